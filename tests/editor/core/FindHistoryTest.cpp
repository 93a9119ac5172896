/*
 * Checks the text comparison that ignores ASCII case and the find history that uses such a
 * comparison to refuse repeats. AddToFindHistory changes the caller's vector and returns whether
 * it appended, so the tests look at both the result and the final list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FindHistory.h"

namespace {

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
    // A refused text leaves the first spelling in place, so the list keeps "abc".
    EXPECT_FALSE(AddToFindHistory(History, u"Abc"));
    EXPECT_TRUE(AddToFindHistory(History, u"abd"));
    EXPECT_FALSE(AddToFindHistory(History, u"ABD"));
    EXPECT_TRUE(AddToFindHistory(History, u"abc "));
    EXPECT_EQ(History, (std::vector<std::u16string>{u"abc", u"abd", u"abc "}));
}

TEST(FindHistoryTest, UsesTheComparisonGiven) {
    std::vector<std::u16string> History{u"abc"};
    const TTextEquality Exact = [](std::u16string_view A, std::u16string_view B) { return A == B; };
    // The third argument replaces the case-blind comparison, so "Abc" now counts as new.
    EXPECT_TRUE(AddToFindHistory(History, u"Abc", Exact));
    EXPECT_FALSE(AddToFindHistory(History, u"abc", Exact));
    EXPECT_EQ(History, (std::vector<std::u16string>{u"abc", u"Abc"}));
}

}  // namespace
