#include <QScrollBar>
#include <algorithm>

#include "OwnMemo.h"

// The view a colouring memo paints over: every line is one row of the font's
// height, so the visible lines and the caret's row follow from the line
// numbers alone.

std::vector<TTextView::TVisibleLine> TOwnMemo::VisibleLines(double Bottom) const {
    std::vector<TVisibleLine> Lines;
    Bottom = std::min<double>(Bottom, viewport()->height());
    const double Height = Layouts.LineHeight();
    for (std::int32_t Line = FirstVisibleLine(); Line < Text.LineCount(); ++Line) {
        const double Top = TopOf(Line);
        if (Top >= Bottom) break;
        Lines.push_back({Line, Text.LineStart(Line) + Line, Text.LineLength(Line), Top, Height});
    }
    return Lines;
}

TQtCanvas::TMetrics TOwnMemo::LineMetrics() const {
    return {Layouts.LineHeight(), Layouts.LineAscent()};
}

QRectF TOwnMemo::MeasureCaret() const {
    const std::int32_t Line = Text.LineOf(Caret);
    const double X = TextLeft() + Layouts.XOf(Line, Caret - Text.LineStart(Line));
    return QRectF(X, TopOf(Line), 1, Layouts.LineHeight());
}

QRectF TOwnMemo::CaretRow() const {
    return QRectF(0, TopOf(Text.LineOf(Caret)), viewport()->width(), Layouts.LineHeight());
}

bool TOwnMemo::CaretOnLastLine() const { return Text.LineOf(Caret) == Text.LineCount() - 1; }

TTextView::TSelectionEnds TOwnMemo::SelectionEnds() const { return {Caret, Anchor}; }

TTextView::TCharAt TOwnMemo::CharAt(QPointF Point) const {
    const std::int32_t Line = VisibleLineAt(Point.y());
    return {true, Line, Layouts.ColumnAt(Line, Point.x() - TextLeft(), true)};
}

void TOwnMemo::HideCaret() {
    CaretHidden = true;
    RestartBlink();
    viewport()->update();
}
