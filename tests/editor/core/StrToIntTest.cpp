/*
 * Pins down which texts StrToInt reads as a 32-bit number, that it throws EConvertError quoting
 * the text for the others, and that StrToIntDef returns its default instead.
 */
#include "StrToInt.h"

#include <gtest/gtest.h>

#include "ConvertError.h"

namespace {

struct TValidCase {
    const char* Text;
    std::int32_t Value;
};

class ValidIntegers : public testing::TestWithParam<TValidCase> {};

TEST_P(ValidIntegers, Convert) { EXPECT_EQ(StrToInt(GetParam().Text), GetParam().Value); }

// "$" starts a hex number: $1F is 16 + 15 = 31, and $FFFFFFFF fills all 32 bits and so reads as
// -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidIntegers,
    testing::Values(TValidCase{"2", 2}, TValidCase{" 2", 2}, TValidCase{"+2", 2},
                    TValidCase{"-1", -1}, TValidCase{"007", 7}, TValidCase{"$1F", 31},
                    TValidCase{"  $ff", 255}, TValidCase{"2147483647", 2147483647},
                    TValidCase{"-2147483648", -2147483647 - 1}, TValidCase{"$FFFFFFFF", -1}));

class InvalidIntegers : public testing::TestWithParam<const char*> {};

TEST_P(InvalidIntegers, ThrowWithTheText) {
    const std::string Text = GetParam();
    try {
        StrToInt(Text);
        // Reached only if nothing was thrown; without it a wrongly accepted text would pass.
        ADD_FAILURE() << "no error for '" << Text << "'";
    } catch (const EConvertError& Error) {
        EXPECT_EQ(std::string(Error.what()), "'" + Text + "' is not a valid integer value");
    }
}

// Spaces are allowed in front but not behind, and a tab nowhere. 2147483648 is one too many, and
// $100000000 needs 33 bits.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidIntegers,
                         testing::Values("2x", "", "0x10", " ", "+", "-", "$", "2 ", "\t2", "-$1F",
                                         "2147483648", "-2147483649", "$100000000", "1.5"));

TEST(StrToIntDef, GivesTheDefaultForWhatIsNoWholeNumber) {
    EXPECT_EQ(StrToIntDef("42", 7), 42);
    EXPECT_EQ(StrToIntDef("abc", 7), 7);
    EXPECT_EQ(StrToIntDef("", 0), 0);
}

}  // namespace
