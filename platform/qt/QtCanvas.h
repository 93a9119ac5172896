#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <vector>

#include "Canvas.h"

// Resolves a colour for Qt: system colours come from the widget's palette.
QColor ToQColor(TColor Color, const QPalette& Palette);

// The canvas of a paint event: draws on the viewport with the text area's
// font, at the block layout's own coordinates, so coloured text lands exactly
// on the control's glyphs.
class TQtCanvas : public TCanvas {
  public:
    // Glyphs as the control laid them out, drawn at Origin.
    struct TPlacedGlyphs {
        QPointF Origin;
        QGlyphRun Run;
    };
    // The glyphs of the memo's characters Count from position Pos, as the
    // control drew them, and the x just after them; false when the control
    // keeps no layout to give them from.
    using TGlyphSource = std::function<bool(std::int32_t Pos, std::int32_t Count,
                                            std::vector<TPlacedGlyphs>& Glyphs, double& Right)>;

    struct TMetrics {
        double LineHeight = 0;  // the height of one laid-out line of text
        double Ascent = 0;      // from a line's top to its baseline
    };

    TQtCanvas(QPainter& Painter, const QFont& Font, const QPalette& Palette, TMetrics Metrics,
              QRectF Clip);

    // The memo draws its own caret after the pass, so there is nothing to hide.
    void HideCaret() override {}
    void ShowCaret() override {}
    TColor FontColor() const override { return FFontColor; }
    void SetFontColor(TColor Color) override { FFontColor = Color; }
    TColor BrushColor() const override { return FBrushColor; }
    void SetBrushColor(TColor Color) override { FBrushColor = Color; }
    bool FontUnderline() const override { return FFont.underline(); }
    void SetFontUnderline(bool Underline) override { FFont.setUnderline(Underline); }
    double LineHeight() const override { return FMetrics.LineHeight; }
    double TextWidth(std::u16string_view Text) const override;
    void TextOut(TPointF Point, std::u16string_view Text) override;
    // Draws the control's own glyphs where a source gives them: no shaping
    // again, and each glyph exactly over the one the control drew.
    void TextOutAt(TPointF Point, std::u16string_view Text, std::int32_t Pos) override;
    void SetGlyphSource(TGlyphSource Source) { FGlyphs = std::move(Source); }
    TRectF ClipRect() const override;

    // Cells whose middle lies between Band's top and bottom are filled with
    // Color where they would get the background: the caret's line band
    // shows under coloured text as under plain text.
    void SetBand(QRectF Band, QColor Color) {
        FBand = Band;
        FBandColor = Color;
    }

  private:
    void FillCell(const QRectF& Cell);

    QPainter& FPainter;
    QFont FFont;
    QPalette FPalette;
    TMetrics FMetrics;
    QRectF FClip;
    TColor FFontColor = clWindowText;
    TColor FBrushColor = clWindow;
    TGlyphSource FGlyphs;
    std::vector<TPlacedGlyphs> FPlaced;
    QRectF FBand;
    QColor FBandColor;
};
