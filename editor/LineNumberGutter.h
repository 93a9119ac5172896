#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

class QAbstractScrollArea;
class TTextArea;

// The line numbers left of the text area, in the room the memo leaves
// beside its viewport, so that the viewport's coordinates (the colours
// drawn over the text, the caret, the hot spots) stay as they are. Only the
// visible lines are numbered, right-aligned, the caret's line in bold and
// in the text colour; the width grows with the number of digits of the last
// line. It scrolls as the control scrolls and repaints the rows the control
// repaints when the numbers there can have changed, and the two rows the
// caret leaves and enters: typing inside a line repaints none of it.
class TLineNumberGutter : public QWidget {
  public:
    explicit TLineNumberGutter(TTextArea& Text);

    bool Shown() const { return On; }
    void SetShown(bool Shown);
    // The width the numbers of LineCount lines take in the memo's font.
    int WidthFor(int LineCount) const;
    // The numbers' colour on the gutter's ground (the palette's window
    // colour): the window text at the caret, fainter elsewhere.
    static QColor NumberColor(const QPalette& Palette, bool AtCaret);

  protected:
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FollowUpdate(const QRect& Rect, int Dy);
    void FollowCaret();
    void FollowLineCount();
    void FollowFont();
    void Place();
    int ViewLineCount() const;

    TTextArea& Text;
    QAbstractScrollArea& View;  // the text area as a widget
    bool On = true;
    int Digits = 0;
    int Room = 0;  // the margin left of the viewport
    QFont Bold;
    int CaretLine = -1;
    // The line count and the top line the numbers were last moved for.
    int NumberedCount = -1;
    int NumberedTop = -1;
};
