#pragma once

#include <QColor>
#include <QObject>
#include <QTextCursor>

class QPalette;
class TColorMemo;

// A faint band across the text area under the caret's line, from the
// palette (a touch of the highlight colour over the background), so that it
// suits a light and a dark palette alike and follows a change of palette.
// The control paints it beneath the text as a full-width extra selection, the
// memo fills its coloured cells there with the same colour, and the
// selection keeps its own colours over it. The band is set again only when
// the caret moves to another line.
class TCaretLineBand : public QObject {
  public:
    explicit TCaretLineBand(TColorMemo& Memo);

    bool Shown() const { return On; }
    void SetShown(bool Shown);

    // The band's colour in Palette.
    static QColor ColorIn(const QPalette& Palette);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FollowCaret();
    void Apply();

    TColorMemo& Memo;
    bool On = true;
    // Where the band was put: on the caret's line while that stays so.
    QTextCursor At;
};
