/*
 * Checks TRegexMatcher on text with the editor's CR LF line breaks: a table of patterns run
 * through ReplaceAllMatches, then the backward search and the errors of bad patterns. The table
 * test stops when a pattern is refused, since its replaced text would mean nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "RegexMatcher.h"

namespace {

struct RegexCase {
    const char* Name;
    QString Pattern;
    TFindOptions Options;
    std::u16string Text;
    std::u16string Template;
    std::u16string Replaced;  // the text after Replace all
    // GoogleTest finds this through argument-dependent lookup and prints the name in place of the
    // struct's bytes.
    friend void PrintTo(const RegexCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class RegexReplaceTest : public testing::TestWithParam<RegexCase> {};

TEST_P(RegexReplaceTest, ReplacesWhatThePatternMeansInTheEditorsText) {
    const RegexCase& Case = GetParam();
    const TRegexMatcher Matcher(Case.Pattern, Case.Options);
    ASSERT_TRUE(Matcher.Error().isEmpty()) << Matcher.Error().toStdString();
    EXPECT_EQ(ReplaceAllMatches(Matcher, Case.Text, Case.Template).Text, Case.Replaced);
}

// For "a=b" the template "$2=$1 $& $$ $x" gives "b=a a=b $ $x": groups swapped, the whole match,
// one dollar, and $x kept as it stands. The names become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplaceTest,
    testing::Values(
        // The text breaks its lines with CR LF: a line's end is before the CR.
        RegexCase{"LineEndBeforeTheBreak",
                  "\\d;$",
                  {},
                  u"a1;\r\nb2;\r\nc3; x",
                  u"#",
                  u"a#\r\nb#\r\nc3; x"},
        RegexCase{"DotKeepsToItsLine", "b.*", {}, u"ab\r\nbc", u"X", u"aX\r\nX"},
        RegexCase{"EmptyMatchesAtEachLineStart", "^", {}, u"a\r\nb", u"// ", u"// a\r\n// b"},
        RegexCase{"GroupsWholeMatchAndDollar",
                  "(\\w+)=(\\w+)",
                  {},
                  u"a=b c=d",
                  u"$2=$1 $& $$ $x",
                  u"b=a a=b $ $x d=c c=d $ $x"},
        RegexCase{"CaseFoldsUnlessAsked", "abc", {}, u"ABC abc", u"-", u"- -"},
        RegexCase{"MatchCase", "abc", {.MatchCase = true}, u"ABC abc", u"-", u"ABC -"},
        RegexCase{"WholeWordSkipsPartsOfNames",
                  "id\\w?",
                  {.WholeWord = true},
                  u"id idx $id idx_ i",
                  u"-",
                  u"- - $id idx_ i"}),
    [](const testing::TestParamInfo<RegexCase>& Info) { return Info.param.Name; });

TEST(RegexMatcherTest, FindsBackwardsOverlappingMatchesAsForwards) {
    const TRegexMatcher Matcher("aa", {});
    // The number is a bound that a match must start before: 5 gives the match at 2, and 2 gives
    // the one at 1, which overlaps it. A forward scan that jumps over each match would see only 0
    // and 2.
    EXPECT_EQ(Matcher.Last(u"aaaa", 5), (TTextMatch{2, 2}));
    EXPECT_EQ(Matcher.Last(u"aaaa", 2), (TTextMatch{1, 2}));
    EXPECT_EQ(Matcher.Last(u"aaaa", 0), std::nullopt);
}

TEST(RegexMatcherTest, ABadPatternSaysWhereAndMatchesNothing) {
    const TRegexMatcher Matcher("ab(c", {});
    // The pattern has four characters, so 5, counted from one, is the place just after its end.
    EXPECT_THAT(Matcher.Error().toStdString(),
                testing::StartsWith("Bad regular expression at 5: "));
    EXPECT_EQ(Matcher.First(u"ab(c", 0), std::nullopt);
    EXPECT_EQ(Matcher.Last(u"ab(c", 5), std::nullopt);
    EXPECT_FALSE(TRegexMatcher("[", {}).Error().isEmpty());
    EXPECT_FALSE(TRegexMatcher("", {}).Error().isEmpty());
}

}  // namespace
