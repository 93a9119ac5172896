/*
 * Checks single search steps forwards and backwards, then the ASCII case-blind comparison and the
 * find history. A step takes the last match position and returns the next one, so the caller
 * carries the state from click to click. Positions count from 1; 0 means no match and also makes
 * the following step start afresh, from the top or from the end. An empty search text gives
 * nullopt instead, which is not the same as 0.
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

// In "aaaa" the matches of "aa" start at 1, 2 and 3. The fourth step finds nothing after 3 and
// returns 0, and only the fifth wraps to 1.
TEST(FindNextStepTest, WalksOverlappingMatchesThenWrapsToTheTop) {
    std::int32_t FindPos = 0;
    std::vector<std::int32_t> Steps;
    for (int Click = 0; Click < 5; ++Click) {
        const std::optional<std::int32_t> Next = FindNextStep(FindPos, u"aaaa", u"aa");
        // Stops the test before the dereference below, which would be undefined on an empty
        // optional.
        ASSERT_TRUE(Next.has_value());
        FindPos = *Next;
        Steps.push_back(FindPos);
    }
    EXPECT_EQ(Steps, (std::vector<std::int32_t>{1, 2, 3, 0, 1}));
}

TEST(FindNextStepTest, EmptyTextToFindDoesNothing) {
    EXPECT_EQ(FindNextStep(3, u"abcabc", u""), std::nullopt);
}

// Shared by the forward and the backward table, so Expected means the position after one step in
// either direction.
struct StepCase {
    std::int32_t FindPos;
    std::u16string Text;
    std::u16string S;
    std::int32_t Expected;
    friend void PrintTo(const StepCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.S) << " after " << Case.FindPos << " in "
             << testing::PrintToString(Case.Text);
    }
};

class FindNextStepCaseTest : public testing::TestWithParam<StepCase> {};

TEST_P(FindNextStepCaseTest, SearchesFromOnePastThePreviousMatch) {
    const StepCase& Case = GetParam();
    // Comparing an optional with a plain number also demands that it holds a value: nullopt would
    // fail even where 0 is expected.
    EXPECT_EQ(FindNextStep(Case.FindPos, Case.Text, Case.S), Case.Expected);
}

// The search respects case: "var" in "Var var" is found at 5, not at 1. From 2 in "xa_xa" the x at
// 4 is next, and from 4 there is none, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, FindNextStepCaseTest,
    testing::Values(StepCase{0, u"var x", u"Var", 0}, StepCase{0, u"Var var", u"var", 5},
                    // a new text continues from the last match of the previous one
                    StepCase{2, u"xa_xa", u"x", 4}, StepCase{4, u"xa_xa", u"x", 0},
                    StepCase{0, u"a\r\nb", u"\r\nb", 2}, StepCase{0, u"", u"a", 0}));

// Going back, 0 stands for the end of the text, so the first step finds the last match at 3. After
// 1 nothing is left and the step returns 0, which sends the fifth step to 3 again.
TEST(FindPreviousStepTest, WalksOverlappingMatchesBackThenWrapsToTheEnd) {
    std::int32_t FindPos = 0;
    std::vector<std::int32_t> Steps;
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
    // The x stands at 1, 5 and 9. The inner step returns 1 and the outer one 5, so Third is 9 and
    // a step back must give 5.
    const std::int32_t Second = *FindNextStep(*FindNextStep(0, Text, u"x"), Text, u"x");
    const std::int32_t Third = *FindNextStep(Second, Text, u"x");
    EXPECT_EQ(FindPreviousStep(Third, Text, u"x"), Second);
}

class FindPreviousStepCaseTest : public testing::TestWithParam<StepCase> {};

TEST_P(FindPreviousStepCaseTest, SearchesBeforeThePreviousMatch) {
    const StepCase& Case = GetParam();
    EXPECT_EQ(FindPreviousStep(Case.FindPos, Case.Text, Case.S), Case.Expected);
}

// The limit applies to where a match begins: from 4 in "ab ab" the match at 4 itself is left out
// and 1 is found, and from 1 nothing remains.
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

struct SameTextCase {
    std::u16string A;
    std::u16string B;
    bool Expected;
    friend void PrintTo(const SameTextCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.A) << " vs " << testing::PrintToString(Case.B);
    }
};

class SameTextTest : public testing::TestWithParam<SameTextCase> {};

TEST_P(SameTextTest, FoldsAsciiLettersOnly) {
    EXPECT_EQ(SameTextIgnoringAsciiCase(GetParam().A, GetParam().B), GetParam().Expected);
}

// Only letters may fold: [ and {, or @ and `, are also 0x20 apart but must stay different. A text
// that is merely a prefix of the other is not equal either.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameTextTest,
    testing::Values(SameTextCase{u"abc", u"ABC", true}, SameTextCase{u"aZ", u"Az", true},
                    SameTextCase{u"", u"", true}, SameTextCase{u"abc", u"abd", false},
                    SameTextCase{u"abc", u"ab", false}, SameTextCase{u"[@", u"{`", false},
                    SameTextCase{u"\u00e9", u"\u00c9", false},
                    SameTextCase{u"x\u4e2d", u"X\u4e2d", true}));

TEST(FindHistoryTest, AppendsOnlyTextsNotYetKnownIgnoringCase) {
    std::vector<std::u16string> History;
    EXPECT_TRUE(AddToFindHistory(History, u"abc"));
    EXPECT_FALSE(AddToFindHistory(History, u"Abc"));
    EXPECT_TRUE(AddToFindHistory(History, u"abd"));
    EXPECT_FALSE(AddToFindHistory(History, u"ABD"));
    // The trailing blank counts, so this is a new text and not a repeat of "abc".
    EXPECT_TRUE(AddToFindHistory(History, u"abc "));
    EXPECT_EQ(History, (std::vector<std::u16string>{u"abc", u"abd", u"abc "}));
}

TEST(FindHistoryTest, UsesTheComparisonGiven) {
    std::vector<std::u16string> History{u"abc"};
    // An exact comparison lets two spellings of one word stand side by side, while an identical
    // text is still refused.
    const TTextEquality Exact = [](std::u16string_view A, std::u16string_view B) { return A == B; };
    EXPECT_TRUE(AddToFindHistory(History, u"Abc", Exact));
    EXPECT_FALSE(AddToFindHistory(History, u"abc", Exact));
    EXPECT_EQ(History, (std::vector<std::u16string>{u"abc", u"Abc"}));
}

}  // namespace
