/*
 * Checks FindPreviousStep, which takes the last match position and returns the nearest match that
 * begins before it. Positions count from 1, and 0 stands both for "nothing found" and for a start
 * from the end of the text. The caller feeds each result into the next call, so a walk passes
 * through 0 once before it wraps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FindNext.h"
#include "FindPrevious.h"

namespace {

TEST(FindPreviousStepTest, WalksOverlappingMatchesBackThenWrapsToTheEnd) {
    std::int32_t FindPos = 0;
    std::vector<std::int32_t> Steps;
    // Five steps cover the matches at 3, 2 and 1, the 0 after them and the wrap back to 3.
    for (int Click = 0; Click < 5; ++Click) {
        const std::optional<std::int32_t> Previous = FindPreviousStep(FindPos, u"aaaa", u"aa");
        ASSERT_TRUE(Previous.has_value());
        FindPos = *Previous;
        Steps.push_back(FindPos);
    }
    EXPECT_EQ(Steps, (std::vector<std::int32_t>{3, 2, 1, 0, 3}));
}

TEST(FindPreviousStepTest, EmptyTextToFindDoesNothing) {
    EXPECT_EQ(FindPreviousStep(3, u"abcabc", u""), std::nullopt);
}

TEST(FindPreviousStepTest, StepsBackToWhereFindNextCameFrom) {
    const std::u16string Text = u"x = x + x;";
    // The x stands at 1, 5 and 9; two steps forward from 0 reach 5 and a third reaches 9.
    const std::int32_t Second = *FindNextStep(*FindNextStep(0, Text, u"x"), Text, u"x");
    const std::int32_t Third = *FindNextStep(Second, Text, u"x");
    EXPECT_EQ(FindPreviousStep(Third, Text, u"x"), Second);
}

struct StepCase {
    std::int32_t FindPos;
    std::u16string Text;
    std::u16string S;
    std::int32_t Expected;
    friend void PrintTo(const StepCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.S) << " before " << Case.FindPos << " in "
             << testing::PrintToString(Case.Text);
    }
};

class FindPreviousStepCaseTest : public testing::TestWithParam<StepCase> {};

TEST_P(FindPreviousStepCaseTest, SearchesBeforeThePreviousMatch) {
    const StepCase& Case = GetParam();
    // A nullopt would not equal any Expected, so 0 here means a search that ran and found nothing.
    EXPECT_EQ(FindPreviousStep(Case.FindPos, Case.Text, Case.S), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FindPreviousStepCaseTest,
    testing::Values(StepCase{0, u"var x", u"Var", 0}, StepCase{0, u"var Var", u"var", 1},
                    StepCase{0, u"ab ab", u"ab", 4}, StepCase{4, u"ab ab", u"ab", 1},
                    StepCase{1, u"ab ab", u"ab", 0},
                    // a match that ends past FindPos still begins before it
                    StepCase{3, u"abc", u"bc", 2},
                    // a position past the end of a shorter new text searches all of it
                    StepCase{40, u"xa_xa", u"x", 4}, StepCase{0, u"a\r\nb", u"\r\nb", 2},
                    StepCase{0, u"", u"a", 0}));

}  // namespace
