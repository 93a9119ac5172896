#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ColorSet.h"
#include "Contrast.h"

namespace {

constexpr TColor Grey(unsigned Level) { return Level | Level << 8 | Level << 16; }

// Dark grounds the dark set is read on: black, the dark palette's own base
// and the lighter grounds dark desktop themes use, up to #353535.
const TColor DarkGrounds[] = {clBlack, Grey(0x1E), 0x292623, Grey(0x2D), Grey(0x35)};
// The light text the dark marks lie under: white, and a softer grey.
const TColor LightTexts[] = {clWhite, Grey(0xDC)};

struct TNamed {
    const char* Name;
    TColor TColorSet::*Field;
};
const TNamed TextColours[] = {{"keyword", &TColorSet::Keyword},
                              {"window object", &TColorSet::WindowObject},
                              {"string", &TColorSet::String},
                              {"comment", &TColorSet::Comment},
                              {"bracket", &TColorSet::Bracket}};
const TNamed Marks[] = {{"matched mark", &TColorSet::MatchedMark},
                        {"unmatched mark", &TColorSet::UnmatchedMark}};

// The hue in degrees, from 0 (red) round to 360.
double Hue(TColor Color) {
    const double R = (Color & 0xFF) / 255.0, G = ((Color >> 8) & 0xFF) / 255.0,
                 B = (Color >> 16) / 255.0;
    const double Max = std::max({R, G, B}), Min = std::min({R, G, B});
    if (Max == Min) return 0;
    double Hue = Max == R   ? (G - B) / (Max - Min)
                 : Max == G ? 2 + (B - R) / (Max - Min)
                            : 4 + (R - G) / (Max - Min);
    Hue *= 60;
    return Hue < 0 ? Hue + 360 : Hue;
}

TEST(ColorSetTest, TheDarkSetReadsAtFourAndAHalfToOneOnEveryDarkGround) {
    const TColorSet& Dark = ColorSetOf(TColorScheme::Dark);
    for (const TNamed& Colour : TextColours)
        for (const TColor Ground : DarkGrounds)
            EXPECT_GE(ContrastRatio(Dark.*Colour.Field, Ground), 4.5)
                << Colour.Name << " on " << std::hex << Ground;
    for (const TNamed& Mark : Marks)
        for (const TColor Text : LightTexts)
            EXPECT_GE(ContrastRatio(Text, Dark.*Mark.Field), 4.5)
                << std::hex << Text << " on the " << Mark.Name;
}

TEST(ColorSetTest, TheLightSetReadsOnWhiteAsItAlwaysHas) {
    const TColorSet& Light = ColorSetOf(TColorScheme::Light);
    // Fuchsia is kept as the editor has always drawn strings, at about
    // 3.1 to 1; every other colour reaches 4.5.
    for (const TNamed& Colour : TextColours)
        EXPECT_GE(ContrastRatio(Light.*Colour.Field, clWhite),
                  Colour.Field == &TColorSet::String ? 3.1 : 4.5)
            << Colour.Name;
    for (const TNamed& Mark : Marks)
        EXPECT_GE(ContrastRatio(clBlack, Light.*Mark.Field), 4.5) << "black on the " << Mark.Name;
    EXPECT_EQ(Light.Keyword, clBlue);
    EXPECT_EQ(Light.WindowObject, clNavy);
    EXPECT_EQ(Light.String, clFuchsia);
    EXPECT_EQ(Light.Comment, clGreen);
    EXPECT_EQ(Light.Bracket, clPurple);
}

TEST(ColorSetTest, EachDarkColourKeepsItsLightHueAndTheClassesStayApart) {
    const TColorSet& Light = ColorSetOf(TColorScheme::Light);
    const TColorSet& Dark = ColorSetOf(TColorScheme::Dark);
    const auto SameHue = [&](const TNamed& Colour) {
        EXPECT_NEAR(Hue(Dark.*Colour.Field), Hue(Light.*Colour.Field), 6) << Colour.Name;
    };
    std::for_each(std::begin(TextColours), std::end(TextColours), SameHue);
    std::for_each(std::begin(Marks), std::end(Marks), SameHue);
    // Two classes of one hue differ in lightness, as on white.
    EXPECT_GE(ContrastRatio(Dark.Keyword, Dark.WindowObject), 1.4);
    EXPECT_GE(ContrastRatio(Dark.String, Dark.Bracket), 1.4);
    // The marks stand out from the ground they lie on.
    for (const TNamed& Mark : Marks)
        EXPECT_GE(ContrastRatio(Dark.*Mark.Field, Grey(0x1E)), 1.3) << Mark.Name;
}

}  // namespace
