#include "LineNumberGutter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "TextArea.h"

namespace {

// The room before and after the widest number, in pixels.
constexpr int LeftPad = 4;
constexpr int RightPad = 6;
// So few digits take the room of this many: the text does not move at line 10.
constexpr int MinDigits = 2;
// How far the numbers away from the caret fade into the ground.
constexpr double FaintShare = 0.45;

int DigitsOf(int Number) {
    int Digits = 1;
    for (; Number >= 10; Number /= 10) ++Digits;
    return Digits;
}

QColor Mix(const QColor& A, const QColor& B, double Share) {
    const auto Channel = [Share](int X, int Y) {
        return static_cast<int>(std::lround(X + (Y - X) * Share));
    };
    return QColor(Channel(A.red(), B.red()), Channel(A.green(), B.green()),
                  Channel(A.blue(), B.blue()));
}

}  // namespace

TLineNumberGutter::TLineNumberGutter(TTextArea& Text)
    : QWidget(&Text.Widget()), Text(Text), View(Text.Widget()) {
    setObjectName("LineNumberGutter");
    const TTextAreaEvents& Events = Text.Events();
    connect(&Events, &TTextAreaEvents::UpdateRequest, this, &TLineNumberGutter::FollowUpdate);
    connect(&Events, &TTextAreaEvents::LineCountChanged, this, &TLineNumberGutter::FollowLineCount);
    connect(&Events, &TTextAreaEvents::CaretMoved, this, &TLineNumberGutter::FollowCaret);
    View.installEventFilter(this);
    // The viewport moves and resizes when the margin or the scroll bars change.
    View.viewport()->installEventFilter(this);
    FollowFont();
    show();
}

void TLineNumberGutter::SetShown(bool Shown) {
    if (Shown == On) return;
    On = Shown;
    setVisible(On);
    Digits = 0;
    FollowLineCount();
}

int TLineNumberGutter::WidthFor(int LineCount) const {
    const int Digits = std::max(DigitsOf(std::max(LineCount, 1)), MinDigits);
    const QString Widest(Digits, QLatin1Char('9'));
    const double Advance = std::max(QFontMetricsF(View.font()).horizontalAdvance(Widest),
                                    QFontMetricsF(Bold).horizontalAdvance(Widest));
    return LeftPad + static_cast<int>(std::ceil(Advance)) + RightPad;
}

QColor TLineNumberGutter::NumberColor(const QPalette& Palette, bool AtCaret) {
    const QColor Ink = Palette.color(QPalette::WindowText);
    return AtCaret ? Ink : Mix(Ink, Palette.color(QPalette::Window), FaintShare);
}

void TLineNumberGutter::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    const QPalette& Colors = View.palette();
    Painter.fillRect(Event->rect(), Colors.color(QPalette::Window));
    const int Caret = Text.CursorLine();
    const QRect Area = Event->rect();
    for (const TTextArea::TLineRow& Row : Text.LineRows(Area.top(), Area.bottom() + 1)) {
        const bool AtCaret = Row.Line == Caret;
        Painter.setFont(AtCaret ? Bold : View.font());
        Painter.setPen(NumberColor(Colors, AtCaret));
        const QString Number = QString::number(Row.Line + 1);
        // From a whole pixel: every number's digits are drawn alike.
        const double Left = std::floor(width() - RightPad -
                                       QFontMetricsF(Painter.font()).horizontalAdvance(Number));
        Painter.drawText(QPointF(Left, Row.Top + QFontMetricsF(Painter.font()).ascent()), Number);
    }
}

bool TLineNumberGutter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == View.viewport() &&
        (Event->type() == QEvent::Resize || Event->type() == QEvent::Move))
        Place();
    if (Watched == &View) {
        switch (Event->type()) {
            case QEvent::FontChange:
                FollowFont();
                break;
            case QEvent::PaletteChange:
                update();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// The control asks its viewport for Rect, or scrolls it by Dy: the same rows
// of the gutter follow.
void TLineNumberGutter::FollowUpdate(const QRect& Rect, int Dy) {
    if (!On) return;
    if (Dy != 0) {
        scroll(0, Dy);
        return;
    }
    // A change inside lines leaves every number where it was (typing most
    // of all); a change of the line count, of the top line, or one that
    // reaches the foot of the view (lines laid out anew) moves them.
    const int Count = ViewLineCount();
    const int Top = Text.FirstVisibleLine();
    const bool Moved = Count != NumberedCount || Top != NumberedTop ||
                       Rect.bottom() + 1 >= View.viewport()->height();
    NumberedCount = Count;
    NumberedTop = Top;
    if (Moved) update(0, Rect.top(), width(), Rect.height());
}

// The rows of the line the caret left and of the one it entered, found where
// they stand now: a zoom or a relayout since may have moved the first.
void TLineNumberGutter::FollowCaret() {
    if (!On) return;
    const int Line = Text.CursorLine();
    if (Line == CaretLine) return;
    const int Left = CaretLine;
    CaretLine = Line;
    for (const TTextArea::TLineRow& Row : Text.LineRows(0, height()))
        if (Row.Line == Left || Row.Line == Line)
            update(QRectF(0, Row.Top, width(), Row.Height).toAlignedRect().adjusted(0, -1, 0, 1));
}

void TLineNumberGutter::FollowLineCount() {
    const int Count = ViewLineCount();
    const int Needed = std::max(DigitsOf(Count), MinDigits);
    if (Needed == Digits) return;
    Digits = Needed;
    Room = On ? WidthFor(Count) : 0;
    Text.SetLeftMargin(Room);
    Place();
}

// An empty text still shows its one line.
int TLineNumberGutter::ViewLineCount() const { return std::max(Text.LineCount(), 1); }

void TLineNumberGutter::FollowFont() {
    Bold = View.font();
    Bold.setBold(true);
    Digits = 0;
    FollowLineCount();
    update();
}

void TLineNumberGutter::Place() {
    const QRect Shown = View.viewport()->geometry();
    setGeometry(Shown.left() - Room, Shown.top(), Room, Shown.height());
}
