/*
 * Runs ParseWholeNumber over a table of texts and expected results, where nullopt marks a text it
 * must refuse, such as one with blanks, a second sign or a value past int32.
 */
#include "WholeNumber.h"

#include <gtest/gtest.h>

namespace {

struct TNumberCase {
    const char* Text;
    std::optional<std::int32_t> Value;
};

class WholeNumberTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(WholeNumberTest, ParsesOnlyASignedRunOfDigits) {
    EXPECT_EQ(ParseWholeNumber(GetParam().Text), GetParam().Value) << '"' << GetParam().Text << '"';
}

// The smallest int32 is written as -2147483647 - 1 because the literal 2147483648 exceeds a 32-bit
// int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    testing::Values(TNumberCase{"0", 0}, TNumberCase{"129", 129}, TNumberCase{"+7", 7},
                    TNumberCase{"-7", -7}, TNumberCase{"2147483647", 2147483647},
                    TNumberCase{"-2147483648", -2147483647 - 1},
                    TNumberCase{"2147483648", std::nullopt}, TNumberCase{"", std::nullopt},
                    TNumberCase{"abc", std::nullopt}, TNumberCase{"12px", std::nullopt},
                    TNumberCase{" 12", std::nullopt}, TNumberCase{"+", std::nullopt},
                    TNumberCase{"-", std::nullopt}, TNumberCase{"+-1", std::nullopt},
                    TNumberCase{"++1", std::nullopt}, TNumberCase{"1.5", std::nullopt}));

}  // namespace
