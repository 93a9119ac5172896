/*
 * Tests the search on plain UTF-16 strings. A TPlainMatcher holds the pattern, the options and, if
 * given, a folding for letters. FindStep uses it to find the next match in either direction and
 * says whether it had to wrap round the end of the text, while ReplaceAllMatches uses it to
 * rewrite the text and reports what part changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "TextSearch.h"

namespace {

struct SearchCase {
    const char* Name;
    std::u16string Text;
    std::u16string Pattern;
    TFindOptions Options;
    // Forwards, the earliest start a match may have without wrapping; backwards, a match has to
    // start before it.
    std::int32_t From;
    bool Forward;
    std::optional<TFoundMatch> Expected;
    friend void PrintTo(const SearchCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FindStepTest : public testing::TestWithParam<SearchCase> {};

TEST_P(FindStepTest, FindsTheMatchThePersonMeant) {
    const SearchCase& Case = GetParam();
    const TPlainMatcher Matcher(Case.Pattern, Case.Options);
    const std::optional<TFoundMatch> Found = FindStep(Matcher, Case.Text, Case.From, Case.Forward);
    // Stops on a mismatch, so after the return below both sides hold a value and may be
    // dereferenced.
    ASSERT_EQ(Found.has_value(), Case.Expected.has_value());
    if (!Found) return;
    EXPECT_EQ(Found->Match, Case.Expected->Match);
    EXPECT_EQ(Found->Wrapped, Case.Expected->Wrapped);
}

constexpr TFindOptions AnyCase{};
constexpr TFindOptions ExactCase{.MatchCase = true};
constexpr TFindOptions Word{.WholeWord = true};

TFoundMatch At(std::int32_t Start, std::int32_t Length, bool Wrapped = false) {
    return {{Start, Length}, Wrapped};
}

// Where a match starts decides, not where it ends. In "x ab" from 3, the match at 2 lies behind,
// so it is found again only by wrapping. Backwards in "ab ab ab" from 6, the match at 6 does not
// count and the one at 3 is taken. Backwards in "aaaa" from 2, "aa" at 1 is found although it
// reaches past 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindStepTest,
    testing::Values(
        SearchCase{"IgnoresCaseByDefault", u"let Value = value", u"VALUE", AnyCase, 0, true,
                   At(4, 5)},
        SearchCase{"MatchCaseSkipsOtherSpellings", u"let Value = value", u"value", ExactCase, 0,
                   true, At(12, 5)},
        SearchCase{"MatchCaseMisses", u"let Value", u"VALUE", ExactCase, 0, true, std::nullopt},
        SearchCase{"OverlappingMatchesFromOnePastTheLast", u"aaaa", u"aa", AnyCase, 1, true,
                   At(1, 2)},
        SearchCase{"WholeWordSkipsPartsOfNames", u"index idx $idx idx_ idx", u"idx", Word, 0, true,
                   At(6, 3)},
        SearchCase{"WholeWordAtTheEnds", u"idx+idx", u"IDX", Word, 1, true, At(4, 3)},
        SearchCase{"WholeWordMisses", u"index", u"ind", Word, 0, true, std::nullopt},
        SearchCase{"WrapsToTheTop", u"ab ab", u"ab", AnyCase, 4, true, At(0, 2, true)},
        SearchCase{"TheOnlyMatchAgainIsAWrap", u"x ab", u"ab", AnyCase, 3, true, At(2, 2, true)},
        SearchCase{"FromTheTopIsNoWrap", u"x ab", u"ab", AnyCase, 0, true, At(2, 2)},
        SearchCase{"BackwardsTakesTheLastBefore", u"ab ab ab", u"AB", AnyCase, 6, false, At(3, 2)},
        SearchCase{"BackwardsFromPastTheEndTakesTheLast", u"ab ab", u"ab", AnyCase, 6, false,
                   At(3, 2)},
        SearchCase{"BackwardsOverlapping", u"aaaa", u"aa", AnyCase, 2, false, At(1, 2)},
        SearchCase{"BackwardsWrapsToTheBottom", u"ab ab", u"ab", AnyCase, 0, false, At(3, 2, true)},
        SearchCase{"BackwardsWholeWord", u"idx index idx1", u"idx", Word, 15, false, At(0, 3)},
        SearchCase{"NothingAnywhere", u"abc", u"x", AnyCase, 0, false, std::nullopt},
        SearchCase{"EmptyPatternFindsNothing", u"abc", u"", AnyCase, 0, true, std::nullopt},
        SearchCase{"PatternLongerThanText", u"ab", u"abc", AnyCase, 0, true, std::nullopt}),
    [](const testing::TestParamInfo<SearchCase>& Info) { return Info.param.Name; });

TEST(TextSearchTest, FoldsThroughTheGivenFolding) {
    // A toolkit's folding reaches past ASCII.
    const auto FoldUmlaut = [](char16_t C) -> char16_t { return C == u'Ä' ? u'ä' : C; };
    // The folding is passed in, so the matcher needs no knowledge of letters outside ASCII; here
    // it turns the text's capital into the pattern's letter.
    const TPlainMatcher Matcher(u"ä", AnyCase, FoldUmlaut);
    EXPECT_EQ(Matcher.First(u"xÄ", 0), (TTextMatch{1, 1}));
}

TEST(ReplaceAllMatchesTest, ReplacesEveryMatchWithoutOverlapAndSaysWhatChanged) {
    const TPlainMatcher Matcher(u"aa", AnyCase);
    // The matches start at 1, 3 and 7, each search going on behind the last match, so "AAaa"
    // counts as two.
    const TReplacedText Replaced = ReplaceAllMatches(Matcher, u"xAAaay aa", u"b");
    EXPECT_EQ(Replaced.Text, u"xbby b");
    EXPECT_EQ(Replaced.Count, 3);
    // Span lies in the new text: "bby b" from 1, five long. It replaced the old text from 1 to the
    // end of the last match at 9, which is 8 long.
    EXPECT_EQ(Replaced.Span, (TTextMatch{1, 5}));
    EXPECT_EQ(Replaced.OldSpanLength, 8);
}

TEST(ReplaceAllMatchesTest, NoMatchLeavesTheText) {
    const TReplacedText Replaced = ReplaceAllMatches(TPlainMatcher(u"q", AnyCase), u"abc", u"z");
    EXPECT_EQ(Replaced.Text, u"abc");
    EXPECT_EQ(Replaced.Count, 0);
}

TEST(ReplaceAllMatchesTest, AReplacementHoldingThePatternIsNotSearchedAgain) {
    // The search goes on in the old text, behind each match. Two matches become two characters
    // each, giving four; searching the inserted text as well would never end.
    const TReplacedText Replaced = ReplaceAllMatches(TPlainMatcher(u"a", AnyCase), u"aa", u"aa");
    EXPECT_EQ(Replaced.Text, u"aaaa");
    EXPECT_EQ(Replaced.Count, 2);
}

}  // namespace
