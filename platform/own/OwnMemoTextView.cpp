/*
 * Gives a painter that draws over the memo its geometry in viewport coordinates: visible rows,
 * laid out glyphs, the caret's place and the character under a point. Positions taken by
 * LaidOutGlyphs and given by VisibleLines are not the store's own, so they are converted on the
 * way.
 */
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

bool TOwnMemo::LaidOutGlyphs(std::int32_t Pos, std::int32_t Count,
                             std::vector<TQtCanvas::TPlacedGlyphs>& Glyphs, double& Right) const {
    const std::int32_t From = StorePos(Pos);
    const std::int32_t Line = Text.LineOf(From);
    const std::int32_t Column = From - Text.LineStart(Line);
    // The run stops at the end of its line: from column 7 of 10, a count of 20 ends at 10. With
    // nothing left to show, Glyphs and Right stay untouched.
    const std::int32_t End = std::min(Column + std::max(Count, 0), Text.LineLength(Line));
    if (End <= Column) return false;
    const double Left = TextLeft();
    const double Top = TopOf(Line);
    const double EndX = Layouts.XOf(Line, End);
    Glyphs.clear();
    Layouts.ForEachPiece(
        Line, Layouts.XOf(Line, Column), EndX, [&](const TLineLayouts::TPiece& Piece) {
            const auto Length = std::int32_t(Piece.Layout->text().size());
            // A and B are the wanted columns within this piece. For columns 90 to 130, a piece of
            // 100 from 0 gives 90 to 100, and the next, from 100, gives 0 to 30.
            const std::int32_t A = std::max(Column - Piece.From, 0);
            const std::int32_t B = std::min(End - Piece.From, Length);
            if (A >= B) return;
            const QPointF Origin(Left + Piece.X, Top);
            for (const QGlyphRun& Run : Piece.Layout->lineAt(0).glyphRuns(A, B - A))
                Glyphs.push_back({Origin, Run});
        });
    Right = Left + EndX;
    return true;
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
    // Set before RestartBlink, which reads it and then leaves the caret off and the timer stopped.
    CaretHidden = true;
    RestartBlink();
    viewport()->update();
}
