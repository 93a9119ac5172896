#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GoToLine.h"

namespace {

// Expected is empty where the text must be refused; otherwise it holds the one-based line and
// column.
struct TParseCase {
    std::string Typed;
    std::optional<std::pair<std::int32_t, std::int32_t>> Expected;
    // Found by GoogleTest through the argument's type, so a failing case shows its typed text.
    friend void PrintTo(const TParseCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Typed);
    }
};

class ParseTypedPlaceTest : public testing::TestWithParam<TParseCase> {};

TEST_P(ParseTypedPlaceTest, ReadsLineAndColumnOrNothing) {
    const TParseCase& Case = GetParam();
    const std::optional<TTypedPlace> Place = ParseTypedPlace(Case.Typed);
    // Stops the test on a mismatch, so the reads below never touch an empty optional.
    ASSERT_EQ(Place.has_value(), Case.Expected.has_value());
    if (!Place) return;
    EXPECT_EQ(Place->Line, Case.Expected->first);
    EXPECT_EQ(Place->Column, Case.Expected->second);
}

// A missing column counts as 1. Twenty nines exceed 32 bits and stop at 2147483647 instead of
// being refused. Blanks may surround a number but not split it, and a sign is refused even when it
// is a plus.
INSTANTIATE_TEST_SUITE_P(
    Typed, ParseTypedPlaceTest,
    testing::Values(TParseCase{"12", {{12, 1}}}, TParseCase{"12:7", {{12, 7}}},
                    TParseCase{" 3 : 4 ", {{3, 4}}}, TParseCase{"0", {{0, 1}}},
                    TParseCase{"99999999999999999999", {{2147483647, 1}}},
                    TParseCase{"", std::nullopt}, TParseCase{"   ", std::nullopt},
                    TParseCase{"abc", std::nullopt}, TParseCase{"12x", std::nullopt},
                    TParseCase{"-3", std::nullopt}, TParseCase{"+3", std::nullopt},
                    TParseCase{"3:", std::nullopt}, TParseCase{":4", std::nullopt},
                    TParseCase{"1:2:3", std::nullopt}, TParseCase{"1 2", std::nullopt},
                    TParseCase{"4.5", std::nullopt}));

TEST(ClampToTextTest, KeepsThePlaceWithinTheText) {
    // Lines of 5, 0 and 2 characters.
    const std::vector<std::int32_t> Lengths = {5, 0, 2};
    // at() throws for a line outside the vector, so ClampToText has to bring the line into range
    // before it asks for a length.
    const auto Length = [&](std::int32_t Line) { return Lengths.at(static_cast<size_t>(Line)); };
    struct TCase {
        TTypedPlace Typed;
        std::int32_t Line;
        std::int32_t Column;
    };
    for (const TCase& Case : std::vector<TCase>{{{1, 1}, 0, 0},
                                                {{1, 6}, 0, 5},
                                                {{1, 60}, 0, 5},
                                                {{2, 4}, 1, 0},
                                                {{3, 2}, 2, 1},
                                                {{0, 0}, 0, 0},
                                                {{2147483647, 2147483647}, 2, 2}}) {
        const TTextPlace Place = ClampToText(Case.Typed, 3, Length);
        EXPECT_EQ(Place.Line, Case.Line) << Case.Typed.Line << ":" << Case.Typed.Column;
        EXPECT_EQ(Place.Column, Case.Column) << Case.Typed.Line << ":" << Case.Typed.Column;
    }
}

// With a count of 0 there is no last line to clamp to, so the result must be 0, 0 without one call
// of the length function.
TEST(ClampToTextTest, AnEmptyTextHasOnlyItsStart) {
    const TTextPlace Place = ClampToText({9, 9}, 0, [](std::int32_t) -> std::int32_t {
        ADD_FAILURE() << "an empty text has no line to measure";
        return 0;
    });
    EXPECT_EQ(Place.Line, 0);
    EXPECT_EQ(Place.Column, 0);
}

}  // namespace
