#pragma once

#include <QLabel>
#include <QString>

#include "Color.h"
#include "UiServices.h"

class QMenu;

// A label that is a link: blue, underlined, under a pointing hand. A click
// opens URL, or the caption itself when URL is blank; while the left button
// is held the text shows ActiveColor. Its pop-up menu copies URL.
class TUrlLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TUrlLabel(TUiServices& Ui, QWidget* Parent = nullptr);

    const QString& URL() const { return FURL; }
    void SetURL(const QString& Address) { FURL = Address; }
    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor Color) { FActiveColor = Color; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Color);

    // Opens the link, as a click does.
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

  private:
    void CopyClick();

    TUiServices& FUi;
    QMenu* FPopupMenu;
    QString FURL;
    TColor FActiveColor = clPurple;
    TColor FFontColor = clBlue;
    TColor FColorBeforePress = clBlue;
    bool FPressed = false;
};
