/*
 * Checks the reading of colour texts into TColor values and the naming of colours for the way
 * back. Hex digits come in red, green, blue order while a TColor keeps red in its lowest byte, so
 * the outer pairs swap ends; text that is no colour reads as white. The sixteen named colours must
 * survive the trip through both functions.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "KeyColor.h"

namespace {

struct ColorCase {
    std::string Text;
    TColor Expected;
    friend void PrintTo(const ColorCase& Case, std::ostream* Out) {
        *Out << '"' << Case.Text << '"';
    }
};

class StrToKeyColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(StrToKeyColorTest, ReadsNamesAndRedGreenBlueHex) {
    EXPECT_EQ(StrToKeyColor(GetParam().Text), GetParam().Expected) << '"' << GetParam().Text << '"';
}

// "AB123456" loses its top byte AB and the rest reads as red 12, green 34, blue 56, giving
// 0x563412. "0000FF0000zz" is cut to "0000FF0000", whose low three bytes FF0000 are red, while
// "0000FFxyzw" has its stray letters within the first ten characters and so is white.
INSTANTIATE_TEST_SUITE_P(
    ColourTexts, StrToKeyColorTest,
    testing::Values(ColorCase{"red", clRed}, ColorCase{"RED", clRed}, ColorCase{"  Red \t", clRed},
                    ColorCase{"navy", clNavy}, ColorCase{"Aqua", clAqua}, ColorCase{"gray", clGray},
                    ColorCase{"#FF0000", 0x0000FF}, ColorCase{"$FF0000", 0x0000FF},
                    ColorCase{"ff0000", 0x0000FF}, ColorCase{"$0000FF", 0xFF0000},
                    ColorCase{"#00FF00", 0x00FF00}, ColorCase{"#$123456", 0x563412},
                    // the top byte of the number is dropped
                    ColorCase{"AB123456", 0x563412},
                    // no "cl" prefix, and nothing that is not hexadecimal
                    ColorCase{"clRed", clWhite}, ColorCase{"", clWhite}, ColorCase{"#", clWhite},
                    ColorCase{"$", clWhite}, ColorCase{"12$34", clWhite}, ColorCase{"-1", clWhite},
                    ColorCase{"##FF", clWhite}, ColorCase{"FFFFFFFFFF", clWhite},
                    // judged on the first ten characters only
                    ColorCase{"0000FFxyzw", clWhite}, ColorCase{"0000FF0000zz", clRed},
                    ColorCase{"fuchsiaXXXX", clWhite}, ColorCase{"   black   ", clBlack}));

TEST(KeyColorNameTest, NamesTheSixteenColoursAsStrToKeyColorReadsThem) {
    for (TColor Color : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                         clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite}) {
        const std::string_view Name = KeyColorName(Color);
        // An empty name would read back as white, so without this check a missing name for clWhite
        // would pass the comparison below.
        ASSERT_FALSE(Name.empty()) << std::hex << Color;
        EXPECT_EQ(StrToKeyColor(Name), Color) << Name;
    }
    EXPECT_EQ(KeyColorName(clBlue), "BLUE");
    EXPECT_EQ(KeyColorName(0x123456), "");
    EXPECT_EQ(KeyColorName(clWindowText), "");
}

}  // namespace
