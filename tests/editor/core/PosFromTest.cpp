/*
 * Checks PosFrom, a search that counts positions from 1 and gives 0 when nothing is found. The
 * start is a position in the same count, and the result is measured from the beginning of the
 * text, not from the start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "PosFrom.h"

namespace {

struct PosFromCase {
    std::int32_t From;
    std::u16string Text;
    std::u16string Sub;
    std::int32_t Expected;
    friend void PrintTo(const PosFromCase& Case, std::ostream* Out) {
        *Out << "From " << Case.From << " in " << testing::PrintToString(Case.Text) << " for "
             << testing::PrintToString(Case.Sub);
    }
};

class PosFromTest : public testing::TestWithParam<PosFromCase> {};

TEST_P(PosFromTest, FindsFirstOccurrenceAtOrAfterFrom) {
    const PosFromCase& Case = GetParam();
    EXPECT_EQ(PosFrom(Case.From, Case.Text, Case.Sub), Case.Expected);
}

// From 2 in "abcabc" skips the match at 1 and gives 4. An empty Sub is never found, even in an
// empty text, and letter case matters. The last case finds half of a surrogate pair: the emoji
// takes units 2 and 3, so a match can begin inside a character.
INSTANTIATE_TEST_SUITE_P(
    Searches, PosFromTest,
    testing::Values(PosFromCase{1, u"abcabc", u"abc", 1}, PosFromCase{2, u"abcabc", u"abc", 4},
                    PosFromCase{4, u"abcabc", u"abc", 4}, PosFromCase{5, u"abcabc", u"abc", 0},
                    // overlapping occurrences are found from one past the last
                    PosFromCase{2, u"aaaa", u"aa", 2}, PosFromCase{4, u"aaaa", u"aa", 0},
                    // From below 1 counts as 1
                    PosFromCase{0, u"abc", u"a", 1}, PosFromCase{-7, u"abc", u"a", 1},
                    // the last position still searches, one past it does not
                    PosFromCase{3, u"abc", u"c", 3}, PosFromCase{4, u"abc", u"c", 0},
                    PosFromCase{1, u"abc", u"", 0}, PosFromCase{1, u"", u"", 0},
                    PosFromCase{1, u"", u"a", 0}, PosFromCase{1, u"ab", u"abc", 0},
                    PosFromCase{1, u"Var var", u"var", 5}, PosFromCase{1, u"VAR", u"var", 0},
                    // wide characters compare code unit for code unit
                    PosFromCase{1, u"x\u00e9\u4e2dy", u"\u4e2dy", 3},
                    PosFromCase{1, u"\u00e9", u"\u00c9", 0},
                    PosFromCase{1, u"a\U0001F600b", u"\xDE00", 3}));

}  // namespace
