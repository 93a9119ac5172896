/*
 * Maps lines to places in the viewport and draws them. The vertical bar counts whole lines and its
 * value is the first visible line; the horizontal bar counts pixels. TopOf and TextLeft turn these
 * into coordinates, on which hit testing, update rectangles and painting all rest. Painting also
 * feeds back: a line found wider than WidestMeasured raises it and widens the horizontal range.
 * The caret's blink runs apart from this through CaretShown, which RestartBlink sets and PaintLine
 * reads.
 */
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "OwnMemo.h"

// Geometry, painting, scrolling and the caret's blink.

double TOwnMemo::TextLeft() const { return Margin() - horizontalScrollBar()->value(); }

// QPlainTextEdit keeps its document margin above the first line only while
// the view shows it; scrolled, the first visible line starts at the top.
double TOwnMemo::TopOf(std::int32_t Line) const {
    const std::int32_t First = FirstVisibleLine();
    return (First == 0 ? Margin() : 0) + (Line - First) * Layouts.LineHeight();
}

std::int32_t TOwnMemo::LastVisibleLine() const {
    const double Height = Layouts.LineHeight();
    const double Rows = std::ceil((viewport()->height() - TopOf(FirstVisibleLine())) / Height);
    // The clamp needs its bounds in order, so the first visible line must be one the text still
    // has.
    return std::clamp(FirstVisibleLine() + std::int32_t(Rows) - 1, FirstVisibleLine(),
                      Text.LineCount() - 1);
}

// The line under height Y among the visible ones: above the view the first,
// below it the last (the one the bottom edge cuts, or the text's last).
std::int32_t TOwnMemo::VisibleLineAt(double Y) const {
    const std::int32_t First = FirstVisibleLine();
    const double Top = TopOf(First);
    const double Height = Layouts.LineHeight();
    const auto Under = std::int32_t(std::max(0.0, std::floor((Y - Top) / Height)));
    const auto Cut =
        std::int32_t(std::max(0.0, std::ceil((viewport()->height() - Top) / Height) - 1));
    // In a view 100 high with rows of 16 from 4 down, a Y of 40 is row 2, and a Y of 500 is held
    // to row 5, the last one showing.
    return std::min({First + Under, First + Cut, Text.LineCount() - 1});
}

int TOwnMemo::PageLines() const {
    // Counts whole rows, and at least one, so that a tiny viewport still has a page to scroll by.
    return std::max(1, int((viewport()->height() - Margin()) / Layouts.LineHeight()));
}

std::int32_t TOwnMemo::FirstVisibleLine() const { return verticalScrollBar()->value(); }

void TOwnMemo::SetFirstVisibleLine(std::int32_t Line) { verticalScrollBar()->setValue(Line); }

TRectF TOwnMemo::ClientRect() const {
    const QRect Rect = viewport()->rect();
    // QRect::right() and bottom() lie one short of the edge, so the edges are added up from the
    // sizes.
    return {double(Rect.left()), double(Rect.top()), double(Rect.left() + Rect.width()),
            double(Rect.top() + Rect.height())};
}

// A position outside the text, its end included, gives -1 for both. On a line above the view just
// Y is -1; a line below the view still gets its real top.
TPointF TOwnMemo::PosFromChar(std::int32_t Pos) const {
    if (Pos < 0 || Pos >= GetTextLen()) return {-1, -1};
    const std::int32_t At = StorePos(Pos);
    const std::int32_t Line = Text.LineOf(At);
    const double X = TextLeft() + Layouts.XOf(Line, At - Text.LineStart(Line));
    return {X, Line < FirstVisibleLine() ? -1.0 : TopOf(Line)};
}

double TOwnMemo::LineTop(std::int32_t Line) const {
    // An empty last line starts at the text's end and so gets -1 too.
    if (Line < 0 || Line >= Text.LineCount() || LineIndex(Line) >= GetTextLen()) return -1;
    return Line < FirstVisibleLine() ? -1 : TopOf(Line);
}

TCharFromPos TOwnMemo::CharFromPos(TPointF Point) const {
    const std::int32_t Line = VisibleLineAt(Point.Y);
    const std::int32_t Column = Layouts.ColumnAt(Line, Point.X - TextLeft());
    return {LineIndex(Line) + Column, Line};
}

std::int32_t TOwnMemo::LineAt(double Y) const { return VisibleLineAt(Y); }

std::int32_t TOwnMemo::PositionAt(QPointF Point) const {
    return CharFromPos({Point.x(), Point.y()}).Pos;
}

// Makes the same hit as CharFromPos but counts from the store's line start, so the result indexes
// Text directly.
std::int32_t TOwnMemo::StorePosAt(QPointF Point) const {
    const std::int32_t Line = VisibleLineAt(Point.y());
    return Text.LineStart(Line) + Layouts.ColumnAt(Line, Point.x() - TextLeft());
}

std::vector<TOwnMemo::TLineRow> TOwnMemo::LineRows(double Top, double Bottom) const {
    std::vector<TLineRow> Rows;
    const double Height = Layouts.LineHeight();
    const double End = std::min<double>(Bottom, viewport()->height());
    for (std::int32_t Line = FirstVisibleLine(); Line <= LastVisibleLine(); ++Line) {
        const double RowTop = TopOf(Line);
        if (RowTop >= End) break;
        // A row that ends exactly at Top is left out, while one that crosses Top or Bottom is kept
        // whole.
        if (RowTop + Height > Top) Rows.push_back({Line, RowTop, Height});
    }
    return Rows;
}

// --- scrolling -------------------------------------------------------------------

// Lines of text not yet laid out count at the average character's width.
double TOwnMemo::WidestLine() const {
    return std::max(WidestMeasured, LongestLine * Layouts.AverageCharWidth());
}

void TOwnMemo::UpdateScrollBars() {
    QScrollBar* Vertical = verticalScrollBar();
    Vertical->setRange(0, std::max(0, Text.LineCount() - PageLines()));
    Vertical->setPageStep(PageLines());
    Vertical->setSingleStep(1);
    QScrollBar* Horizontal = horizontalScrollBar();
    const int Width = viewport()->width();
    Horizontal->setRange(0, std::max(0, int(std::ceil(WidestLine() + 2 * Margin())) - Width));
    Horizontal->setPageStep(Width);
    Horizontal->setSingleStep(20);
}

void TOwnMemo::scrollContentsBy(int, int Dy) {
    viewport()->update();
    NoteUpdate(viewport()->rect(), int(std::lround(Dy * Layouts.LineHeight())));
}

void TOwnMemo::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    // The page sizes and both ranges come from the viewport's size, so they are worked out anew.
    UpdateScrollBars();
}

void TOwnMemo::ensureCursorVisible() {
    const std::int32_t Line = Text.LineOf(Caret);
    QScrollBar* Vertical = verticalScrollBar();
    if (Line < FirstVisibleLine()) {
        Vertical->setValue(Line);
    } else if (TopOf(Line) + Layouts.LineHeight() > viewport()->height()) {
        // Scrolled, the lines start at the top: as many fit as the height holds.
        const int Rows = std::max(1, int(viewport()->height() / Layouts.LineHeight()));
        Vertical->setValue(Line - Rows + 1);
    }
    // A caret out of view sideways comes to the middle, as far as the bar goes.
    const double X = Margin() + Layouts.XOf(Line, Caret - Text.LineStart(Line));
    QScrollBar* Horizontal = horizontalScrollBar();
    const int Width = viewport()->width();
    const double InView = X - Horizontal->value();
    if (InView >= 0 && InView < Width - 1) return;
    // The bar would clamp a value past its range, so the range grows first. With a width of 400, a
    // maximum of 509 and a margin of 4, a caret at 1200 raises the maximum to 808; the wanted 1000
    // is then cut to 808, and the caret shows at 392.
    if (X + Margin() > Horizontal->maximum() + Width) {
        WidestMeasured = std::max(WidestMeasured, X);
        UpdateScrollBars();
    }
    Horizontal->setValue(int(std::lround(X - Width / 2.0)));
}

// --- painting ----------------------------------------------------------------------

QRect TOwnMemo::LineRect(std::int32_t Line) const {
    const double Top = TopOf(Line);
    // Rounded outward, so a row from 16.5 to 33 covers pixels 16 to 32 and a fractional row height
    // leaves no strip unpainted.
    return QRect(0, int(std::floor(Top)), viewport()->width(),
                 int(std::ceil(Top + Layouts.LineHeight()) - std::floor(Top)));
}

void TOwnMemo::UpdateLines(std::int32_t From, std::int32_t To) {
    From = std::max(From, FirstVisibleLine());
    To = std::min(To, LastVisibleLine());
    // Lines wholly out of view need no update, so callers may pass lines without checking them.
    // The union of the two end rows takes in the rows between.
    if (From > To) return;
    const QRect Rect = LineRect(From).united(LineRect(To));
    viewport()->update(Rect);
    NoteUpdate(Rect, 0);
}

QRect TOwnMemo::CaretRectAt(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    if (Line < FirstVisibleLine() || Line > LastVisibleLine()) return {};
    const double X = TextLeft() + Layouts.XOf(Line, Pos - Text.LineStart(Line));
    const QRect Row = LineRect(Line);
    // Four pixels from one left of the caret give room for its fractional x: at 57.6 the rectangle
    // covers 56 to 59. A caret on a line out of view gets an empty rectangle.
    return QRect(int(std::floor(X)) - 1, Row.top(), 4, Row.height());
}

void TOwnMemo::paintEvent(QPaintEvent* Event) {
    QPainter Painter(viewport());
    const QRect Clip = Event->rect();
    const std::int32_t First = VisibleLineAt(Clip.top());
    const std::int32_t Last = std::min(VisibleLineAt(Clip.bottom()), LastVisibleLine());
    for (std::int32_t Line = First; Line <= Last; ++Line) {
        if (InputMethod.PaintsLine(Line)) {
            InputMethod.PaintLine(Painter, Line, Clip);
        } else {
            PaintLine(Painter, Line, Clip);
        }
    }
    // Comes after the lines so that they do not paint over it.
    Drag.PaintDropCaret(Painter);
    // What scrolled away gives its layouts back.
    Layouts.KeepOnly(FirstVisibleLine(), LastVisibleLine());
}

void TOwnMemo::PaintLine(QPainter& Painter, std::int32_t Line, const QRect& Clip) {
    const double Top = TopOf(Line);
    const std::int32_t Start = Text.LineStart(Line);
    const std::int32_t Length = Text.LineLength(Line);
    const std::int32_t Column = Caret - Start;
    const bool CaretHere = CaretShown && !CaretHidden && Column >= 0 && Column <= Length;
    const bool Focused = hasFocus();
    QTextLayout::FormatRange Selected;
    Selected.format.setBackground(
        palette().brush(Focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    Selected.format.setForeground(palette().brush(Focused ? QPalette::Active : QPalette::Inactive,
                                                  QPalette::HighlightedText));
    // The break sits at the position just after the line's text and is selected when the selection
    // spans it; the last line has none.
    const bool BreakSelected = Line + 1 < Text.LineCount() && SelectionStart() <= Start + Length &&
                               Start + Length < SelectionEnd();
    const double BreakWidth = Layouts.SpaceWidth() / 2;
    Painter.setPen(palette().color(QPalette::Text));
    const double Left = TextLeft();
    Layouts.ForEachPiece(
        Line, Clip.left() - Left, Clip.right() + 1 - Left, [&](const TLineLayouts::TPiece& Piece) {
            const std::int32_t PieceLength = std::int32_t(Piece.Layout->text().size());
            // The selection in the piece's own columns: for a line from 1000 and a piece of 50
            // from column 100, a selection of 1120 to 1400 gives 20 to 50.
            const std::int32_t From = std::max(SelectionStart() - Start - Piece.From, 0);
            const std::int32_t To = std::min(SelectionEnd() - Start - Piece.From, PieceLength);
            QList<QTextLayout::FormatRange> Ranges;
            if (From < To) {
                Selected.start = From;
                Selected.length = To - From;
                Ranges.append(Selected);
            }
            const QPointF Origin(Left + Piece.X, Top);
            Piece.Layout->draw(&Painter, Origin, Ranges, Clip);
            // A selected break shows as half a space after the line's text.
            const bool LastPiece = Piece.From + PieceLength == Length;
            if (LastPiece && BreakSelected) {
                const double End = Origin.x() + Piece.Layout->lineAt(0).cursorToX(PieceLength);
                Painter.fillRect(QRectF(End, Top, BreakWidth, Layouts.LineHeight()),
                                 Selected.format.background());
            }
            const std::int32_t InPiece = Column - Piece.From;
            // A caret between two pieces belongs to the later one, at its column 0. Just the last
            // piece draws a caret at its end, so none is drawn twice.
            if (CaretHere && InPiece >= 0 && (InPiece < PieceLength || LastPiece))
                Piece.Layout->drawCursor(&Painter, Origin, InPiece, 1);
        });
    if (const std::optional<double> Width = Layouts.KnownWidth(Line);
        Width && *Width > WidestMeasured) {
        WidestMeasured = *Width;
        // Queued because new ranges can scroll or relayout the view, which must not happen in the
        // middle of a paint.
        QMetaObject::invokeMethod(this, &TOwnMemo::UpdateScrollBars, Qt::QueuedConnection);
    }
}

// --- the caret -----------------------------------------------------------------------

// The caret shows at once after a move or an edit, and blinks only while the
// control has the focus: unfocused, no timer runs.
void TOwnMemo::RestartBlink() {
    NoteCaretMoved();
    // Asked for before the early return below, so that a caret that goes dark is wiped.
    viewport()->update(CaretRect());
    BlinkTimer.stop();
    // Read-only, as QPlainTextEdit, or drawn by whoever paints over it, the
    // caret is not the control's to show: no blink runs.
    CaretShown = hasFocus() && !CaretHidden && !ReadOnlyText;
    if (!CaretShown) return;
    const int Flash = QApplication::cursorFlashTime();
    // The flash time is a full on and off cycle, so each toggle takes half: 1000 ms gives 500. At
    // zero or less no timer starts and the caret stays lit.
    if (Flash > 0) BlinkTimer.start(Flash / 2);
    viewport()->update(CaretRect());
}

void TOwnMemo::Blink() {
    CaretShown = !CaretShown;
    viewport()->update(CaretRect());
}

void TOwnMemo::focusInEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusInEvent(Event);
    RestartBlink();
    // The selection's colours differ with and without the focus, so its lines are redrawn along
    // with the caret.
    UpdateLines(Text.LineOf(SelectionStart()), Text.LineOf(SelectionEnd()));
}

void TOwnMemo::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    BlinkTimer.stop();
    // Turned off by hand, as the stopped timer may have left the caret in its lit half.
    CaretShown = false;
    viewport()->update(CaretRect());
    UpdateLines(Text.LineOf(SelectionStart()), Text.LineOf(SelectionEnd()));
}
