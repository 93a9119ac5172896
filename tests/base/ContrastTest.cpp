#include <gtest/gtest.h>

#include "ColorScheme.h"
#include "Contrast.h"

namespace {

constexpr TColor Grey(unsigned Level) { return Level | Level << 8 | Level << 16; }

TEST(ContrastTest, RatiosRunFromOneToTwentyOneWhicheverColourIsTheGround) {
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clFuchsia, clFuchsia), 1.0);
    // Known figures: the eye weighs green most and blue least; #777777 just
    // misses 4.5 on white, #767676 just makes it.
    EXPECT_NEAR(ContrastRatio(clBlue, clWhite), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(clLime, clBlack), 15.3, 0.01);
    EXPECT_NEAR(ContrastRatio(clRed, clWhite), 4.0, 0.01);
    EXPECT_LT(ContrastRatio(Grey(0x77), clWhite), 4.5);
    EXPECT_GT(ContrastRatio(Grey(0x76), clWhite), 4.5);
    // Red sits in the low byte.
    EXPECT_NEAR(RelativeLuminance(0x0000FF), 0.2126, 1e-9);
    EXPECT_NEAR(RelativeLuminance(0xFF0000), 0.0722, 1e-9);
}

TEST(ColorSchemeTest, TheGroundDecidesAndTheHintOnlyForAMidGrey) {
    using enum TColorScheme;
    struct TCase {
        TColor Ground;
        TSchemeHint Hint;
        TColorScheme Expected;
    };
    const TCase Cases[] = {
        {clWhite, TSchemeHint::None, Light},
        {clWhite, TSchemeHint::Dark, Light},  // a light ground needs the light set
        {Grey(0xF0), TSchemeHint::None, Light},
        {clBlack, TSchemeHint::Light, Dark},
        {Grey(0x1E), TSchemeHint::None, Dark},
        {0x292623, TSchemeHint::None, Dark},   // a blue-black
        {0x00003F, TSchemeHint::None, Dark},   // a deep red
        {clYellow, TSchemeHint::Dark, Light},  // a bright colour
        {clNavy, TSchemeHint::Light, Dark},
        // Mid greys: lighter ones go light and darker ones dark, unless the
        // desktop says otherwise.
        {Grey(0x80), TSchemeHint::None, Light},
        {Grey(0x70), TSchemeHint::None, Dark},
        {Grey(0x80), TSchemeHint::Dark, Dark},
        {Grey(0x70), TSchemeHint::Light, Light},
        // Just outside the mid greys the hint no longer counts.
        {Grey(0x5C), TSchemeHint::Light, Dark},
        {Grey(0x90), TSchemeHint::Dark, Light},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SchemeForGround(Case.Ground, Case.Hint), Case.Expected)
            << std::hex << "ground " << Case.Ground << " hint " << static_cast<int>(Case.Hint);
}

}  // namespace
