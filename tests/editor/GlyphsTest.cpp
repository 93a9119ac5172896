#include "Glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

namespace {

// Pixels that are not fully transparent.
int InkedPixels(const QPixmap& Pixmap) {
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
        EXPECT_NE(Normal.toImage(), Disabled.toImage());
    }
    EXPECT_EQ(GlyphSize(TGlyph::Dropdown), QSize(7, 14));
    EXPECT_EQ(GlyphSize(TGlyph::About), QSize(17, 17));
    EXPECT_EQ(GlyphSize(TGlyph::Website), QSize(16, 16));
    EXPECT_EQ(GlyphSize(TGlyph::Save), QSize(20, 20));
}

}  // namespace
