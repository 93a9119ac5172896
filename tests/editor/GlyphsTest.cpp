/*
 * Draws the list images and toolbar glyphs and judges them by their pixels, with no stored
 * pictures to compare against. InkedPixels shows that something was drawn at all, and PixelsSeenOn
 * lays a picture on a background colour and counts what can be told from it. The limits are low
 * counts rather than exact ones, so a drawing may change in detail without breaking a test.
 */
#include "Glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "Contrast.h"

namespace {

// Pixels that are not fully transparent.
int InkedPixels(const QPixmap& Pixmap) {
    // In this format each pixel carries its own alpha value, whatever format the pixmap came in.
    const QImage Image = Pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Count += qAlpha(Image.pixel(X, Y)) > 0;
    return Count;
}

TEST(GlyphsTest, ListImagesAreSixDistinct16By16Pictures) {
    std::set<QByteArray> Seen;
    for (int Index = 0; Index < ListImageCount; ++Index) {
        const QPixmap Image = DrawListImage(Index);
        EXPECT_EQ(Image.size(), QSize(16, 16)) << Index;
        EXPECT_GT(InkedPixels(Image), 20) << Index;
        const QImage Pixels = Image.toImage();
        // The byte array copies the pixels, so they outlive the image. The set drops equal
        // pictures, so its final size is the number of different ones.
        Seen.insert(
            QByteArray(reinterpret_cast<const char*>(Pixels.constBits()), Pixels.sizeInBytes()));
    }
    EXPECT_EQ(Seen.size(), std::size_t(ListImageCount));
}

TEST(GlyphsTest, EveryToolbarGlyphIsDrawnAtItsSizeWithADisabledForm) {
    for (const TGlyph Glyph :
         {TGlyph::NewFile, TGlyph::Open, TGlyph::Dropdown, TGlyph::Save, TGlyph::SaveAs,
          TGlyph::Html, TGlyph::ExportHtml, TGlyph::Find, TGlyph::About, TGlyph::Website}) {
        const QPixmap Normal = DrawGlyph(Glyph, true);
        const QPixmap Disabled = DrawGlyph(Glyph, false);
        EXPECT_EQ(Normal.size(), GlyphSize(Glyph));
        EXPECT_GT(InkedPixels(Normal), 10);
        // The disabled form only has to differ; how it differs is left open.
        EXPECT_NE(Normal.toImage(), Disabled.toImage());
    }
    // These three have sizes of their own, besides the 20 by 20 of a button such as Save.
    EXPECT_EQ(GlyphSize(TGlyph::Dropdown), QSize(7, 14));
    EXPECT_EQ(GlyphSize(TGlyph::About), QSize(17, 17));
    EXPECT_EQ(GlyphSize(TGlyph::Website), QSize(16, 16));
    EXPECT_EQ(GlyphSize(TGlyph::Save), QSize(20, 20));
}

// Pixels of the picture laid on Ground that stand out from it at 3 to 1.
int PixelsSeenOn(const QPixmap& Pixmap, QColor Ground) {
    QImage Image(Pixmap.size(), QImage::Format_RGB32);
    Image.fill(Ground);
    // The painter is a temporary and is finished at the end of this statement, before the pixels
    // are read.
    QPainter(&Image).drawPixmap(0, 0, Pixmap);
    // TColor has red in the low byte and blue in the high one: red 0x12, green 0x34 and blue 0x56
    // give 0x563412.
    const auto ToColor = [](QColor C) { return TColor(C.red() | C.green() << 8 | C.blue() << 16); };
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += ContrastRatio(ToColor(Image.pixelColor(X, Y)), ToColor(Ground)) >= 3;
    return Count;
}

TEST(GlyphsTest, EveryToolbarGlyphStandsOutOnTheGroundItIsDrawnFor) {
    // The ground of the desktop's light toolbar, and of the dark palette's.
    const QColor LightGround(0xEF, 0xEF, 0xEF), DarkGround(0x2D, 0x2D, 0x2D);
    for (const TGlyph Glyph :
         {TGlyph::NewFile, TGlyph::Open, TGlyph::Dropdown, TGlyph::Save, TGlyph::SaveAs,
          TGlyph::Html, TGlyph::ExportHtml, TGlyph::Find, TGlyph::About, TGlyph::Website}) {
        SCOPED_TRACE(int(Glyph));
        // A twentieth of the area: 400 / 20 = 20 pixels for a 20 by 20 glyph and 98 / 20 = 4 for
        // the drop-down arrow.
        const int Enough = GlyphSize(Glyph).width() * GlyphSize(Glyph).height() / 20;
        EXPECT_GE(PixelsSeenOn(DrawGlyph(Glyph, true, TColorScheme::Light), LightGround), Enough);
        EXPECT_GE(PixelsSeenOn(DrawGlyph(Glyph, true, TColorScheme::Dark), DarkGround), Enough);
    }
    // The strokes on the ground itself turn light: the drop-down arrow, the
    // dots of Save As, the export's arrow and the magnifier.
    for (const TGlyph Glyph : {TGlyph::Dropdown, TGlyph::SaveAs, TGlyph::ExportHtml, TGlyph::Find})
        EXPECT_GT(PixelsSeenOn(DrawGlyph(Glyph, true, TColorScheme::Dark), DarkGround),
                  PixelsSeenOn(DrawGlyph(Glyph, true, TColorScheme::Light), DarkGround))
            << int(Glyph);
}

}  // namespace
