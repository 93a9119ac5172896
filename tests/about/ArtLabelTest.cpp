/*
 * Compares a painted label with a model of it, pixel by pixel. The fixture puts the label on a
 * parent of a distinct colour; GlyphMask draws the bare caption, and Expected shifts that mask to
 * work out which layer should be on top at a point. The cases vary the label's height and its
 * transparency. A separate test checks that the shades stay within the range of a colour channel.
 */
#include "ArtLabel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>

namespace {

// The dialog's settings for its title.
const QColor Ink(0, 64, 128);
const QColor Shadow(170, 170, 170);
// The two shades are the label's yellow with 64 taken from or added to each channel, held within 0
// to 255: 255 becomes 191 or stays 255, and 0 stays 0 or becomes 64.
const QColor DarkShade(191, 191, 0);
const QColor LightShade(255, 255, 64);
const QColor Yellow(255, 255, 0);
// The parent's own colour, none of the above.
const QColor Behind(40, 160, 40);

const QPoint LabelPlace(10, 6);
const QString Caption = QStringLiteral("Quillet");

QFont TitleFont() {
    QFont Font(QStringLiteral("Arial"));
    Font.setPixelSize(21);
    return Font;
}

struct TArtCase {
    int Height;
    int CaptionTop;  // where the caption's top belongs
    bool Transparent;
};

void PrintTo(const TArtCase& Case, std::ostream* Out) {
    *Out << "height " << Case.Height << (Case.Transparent ? ", transparent" : ", opaque");
}

class ArtLabelPainting : public testing::TestWithParam<TArtCase> {
  protected:
    void SetUp() override {
        QPalette Colors = Parent.palette();
        Colors.setColor(QPalette::Window, Behind);
        Parent.setPalette(Colors);
        // Has the parent paint its window colour itself, which is what must show through a
        // transparent label.
        Parent.setAutoFillBackground(true);
        // The label starts at row 6, so 12 extra rows leave a strip of 6 above and below it, where
        // stray painting would show.
        Parent.resize(310, GetParam().Height + 12);
        Label.setGeometry(QRect(LabelPlace, QSize(285, GetParam().Height)));
        Label.setFont(TitleFont());
        Label.SetCaption(Caption);
        Label.SetArtStyle(TArtLabel::as3DRaise | TArtLabel::asShadow);
        // TColor keeps red in the lowest byte: 8404992 is 0x804000, that is blue 128, green 64,
        // red 0, the same as Ink.
        Label.SetFontColor(8404992);
        Label.SetColor(clYellow);
        Label.SetShadowColor(11184810);
        Label.SetShadowLength(2);
        Label.SetTransparent(GetParam().Transparent);
    }

    // The pixels the caption's glyphs cover when drawn once at its place on
    // the parent, without effects.
    QImage GlyphMask() const {
        QImage Mask(Parent.size(), QImage::Format_RGB32);
        Mask.fill(Qt::white);
        QPainter Paint(&Mask);
        QFont Font = TitleFont();
        // Without smoothing each pixel is pure black or pure white, which Covered relies on.
        Font.setStyleStrategy(QFont::NoAntialias);
        Paint.setFont(Font);
        Paint.setPen(Qt::black);
        const QPoint Top = LabelPlace + QPoint(2, GetParam().CaptionTop);
        // drawText takes the baseline, so the ascent is added to the caption's top.
        Paint.drawText(Top + QPoint(0, Paint.fontMetrics().ascent()), Caption);
        return Mask;
    }

    static bool Covered(const QImage& Mask, QPoint At) {
        // The shifted points can fall outside the image, so the bounds are tested before the pixel
        // is read.
        return Mask.rect().contains(At) && Mask.pixel(At) == qRgb(0, 0, 0);
    }

    // The colour each layer leaves, the last drawn on top: the shadow, the
    // dark and the light shade, the font colour.
    static QColor Expected(const QImage& Mask, QPoint At, QColor Fill) {
        // Asked from the top layer down, the reverse of drawing, so the first match wins. A layer
        // drawn one pixel up and left covers a point if the mask covers the point one down and
        // right of it, hence the opposite signs.
        if (Covered(Mask, At)) return Ink;
        if (Covered(Mask, At + QPoint(1, 1))) return LightShade;
        if (Covered(Mask, At - QPoint(1, 1))) return DarkShade;
        if (Covered(Mask, At - QPoint(2, 2))) return Shadow;
        return Fill;
    }

    QWidget Parent;
    TArtLabel Label{&Parent};
};

TEST_P(ArtLabelPainting, LayersLandWhereTheCaptionPutsThem) {
    const QImage Shot = Parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage Mask = GlyphMask();
    const QRect LabelRect = Label.geometry();
    std::map<QRgb, int> Seen;
    int Wrong = 0;
    for (int y = 0; y < Shot.height(); ++y)
        for (int x = 0; x < Shot.width(); ++x) {
            const QPoint At(x, y);
            const bool InLabel = LabelRect.contains(At);
            const QColor Fill = InLabel && !GetParam().Transparent ? Yellow : Behind;
            const QColor Want = InLabel ? Expected(Mask, At, Fill) : Behind;
            const QColor Got = Shot.pixelColor(At);
            ++Seen[Got.rgb()];
            // Wrong goes up only on a mismatch; all are counted, but only the first five are
            // reported.
            if (Got != Want && Wrong++ < 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << Got.name().toStdString()
                              << " instead of " << Want.name().toStdString();
        }
    EXPECT_EQ(Wrong, 0);
    // Every layer shows somewhere.
    for (const QColor& Layer : {Ink, Shadow, DarkShade, LightShade, Behind})
        EXPECT_GT(Seen[Layer.rgb()], 20) << Layer.name().toStdString();
    // Yellow must turn up in the opaque case and be wholly absent from the transparent ones.
    EXPECT_EQ(Seen.count(Yellow.rgb()) != 0, !GetParam().Transparent);
}

// Half of the extra height goes above the caption: from 28 to 40 is 12 more, which moves the top
// from 2 to 8. At 31 the odd half is rounded up, giving 4.
INSTANTIATE_TEST_SUITE_P(Heights, ArtLabelPainting,
                         testing::Values(TArtCase{28, 2, true},  // the dialog's own label
                                         TArtCase{20, 2, true},  // too low: held at the top
                                         TArtCase{40, 8, true}, TArtCase{31, 4, true},
                                         TArtCase{28, 2, false}));

TEST(ArtLabel, ShadesClampEachChannel) {
    QWidget Parent;
    Parent.resize(120, 40);
    TArtLabel Label(&Parent);
    Label.setGeometry(0, 0, 120, 40);
    Label.setFont(TitleFont());
    Label.SetCaption(QStringLiteral("W"));
    Label.SetArtStyle(TArtLabel::as3DRaise);
    Label.SetColor(0x20E0C0);  // red 192, green 224, blue 32
    Label.SetFontColor(clBlack);
    const QImage Shot = Label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> Seen;
    for (int y = 0; y < Shot.height(); ++y)
        for (int x = 0; x < Shot.width(); ++x) ++Seen[Shot.pixel(x, y)];
    // 64 less than 192, 224 and 32 is 128, 160 and -32, held at 0. 64 more is 256, 288 and 96, the
    // first two held at 255.
    EXPECT_GT(Seen[qRgb(128, 160, 0)], 0) << "darker shade";
    EXPECT_GT(Seen[qRgb(255, 255, 96)], 0) << "lighter shade";
}

}  // namespace
