/*
 * Paints text in cells: the background is filled first, then the glyphs go over it in the font
 * colour, so a call covers what was drawn there before. Text is placed by the top of its line, and
 * the metrics given at construction supply the cell height and baseline. Where a glyph source
 * answers, its laid-out glyphs are drawn; otherwise the text is measured and drawn with the canvas
 * font.
 */
#include "QtCanvas.h"

#include <QFontMetricsF>

#include "QtText.h"

namespace {

// Only the low byte picks the role; an index without a case falls back to the window text colour.
QPalette::ColorRole SystemColorRole(TColor Color) {
    switch (Color & 0xFF) {
        case 0x05:
            return QPalette::Base;  // window background
        case 0x08:
            return QPalette::Text;  // window text
        case 0x0D:
            return QPalette::Highlight;  // highlight
        case 0x0E:
            return QPalette::HighlightedText;  // highlighted text
        case 0x0F:
            return QPalette::Button;  // button face
        case 0x12:
            return QPalette::ButtonText;  // button text
        default:
            return QPalette::WindowText;
    }
}

}  // namespace

// A plain colour keeps red in its lowest byte and blue in its third: 0x0000FF becomes (255, 0, 0).
QColor ToQColor(TColor Color, const QPalette& Palette) {
    if (IsSystemColor(Color)) return Palette.color(SystemColorRole(Color));
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                  static_cast<int>((Color >> 16) & 0xFF));
}

TQtCanvas::TQtCanvas(QPainter& Painter, const QFont& Font, const QPalette& Palette,
                     TMetrics Metrics, QRectF Clip)
    : FPainter(Painter), FFont(Font), FPalette(Palette), FMetrics(Metrics), FClip(Clip) {}

double TQtCanvas::TextWidth(std::u16string_view Text) const {
    return QFontMetricsF(FFont).horizontalAdvance(ToQString(Text));
}

// The resolved colours are compared, so a plain colour equal to the palette's base also gives way
// to the band. Until SetBand supplies a valid colour, the brush colour stands.
void TQtCanvas::FillCell(const QRectF& Cell) {
    QColor Fill = ToQColor(FBrushColor, FPalette);
    if (FBandColor.isValid() && Fill == FPalette.color(QPalette::Base) &&
        Cell.center().y() > FBand.top() && Cell.center().y() < FBand.bottom())
        Fill = FBandColor;
    FPainter.fillRect(Cell, Fill);
}

void TQtCanvas::TextOut(TPointF Point, std::u16string_view Text) {
    const QString String = ToQString(Text);
    FillCell(QRectF(Point.X, Point.Y, QFontMetricsF(FFont).horizontalAdvance(String),
                    FMetrics.LineHeight));
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(FFontColor, FPalette));
    // drawText takes the baseline, not the top: with Y 40 and an ascent of 12 the text sits at 52.
    FPainter.drawText(QPointF(Point.X, Point.Y + FMetrics.Ascent), String);
}

// An underline is the font's, which the laid-out glyphs do not carry.
void TQtCanvas::TextOutAt(TPointF Point, std::u16string_view Text, std::int32_t Pos) {
    double Right = 0;
    if (!FGlyphs || FFont.underline() ||
        !FGlyphs(Pos, static_cast<std::int32_t>(Text.size()), FPlaced, Right)) {
        TextOut(Point, Text);
        return;
    }
    // The cell ends where the source says the glyphs end, so the fill matches the layout rather
    // than a fresh measurement.
    FillCell(QRectF(Point.X, Point.Y, Right - Point.X, FMetrics.LineHeight));
    FPainter.setPen(ToQColor(FFontColor, FPalette));
    for (const TPlacedGlyphs& Placed : FPlaced) FPainter.drawGlyphRun(Placed.Origin, Placed.Run);
}

TRectF TQtCanvas::ClipRect() const {
    return {FClip.left(), FClip.top(), FClip.right(), FClip.bottom()};
}
