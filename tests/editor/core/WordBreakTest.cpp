/*
 * Checks WordBreakProc's moves and delimiter query against fixed answers, and the delimiter set of
 * IsWordDelimiter by itself. Single calls run as a table of cases, each a test with a fresh
 * fixture. Sequences of calls have tests of their own, because SuppressNextLeft carries state from
 * one call to the next: a query that finds a word character sets it, and the next move to the left
 * uses it up. The fixture clears it before and after its tests, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "WordBreak.h"

namespace {

constexpr int WordLeft = 0;
constexpr int WordRight = 1;
constexpr int IsDelimiter = 2;

// The text in a buffer of exactly its length, so that a read past either end
// shows under the address sanitizer.
int Break(std::u16string_view Text, int Index, int Action) {
    // The closing zero of a literal is not copied, so a scan that relied on a terminator instead
    // of the length would leave the buffer.
    const std::vector<char16_t> Buffer(Text.begin(), Text.end());
    return WordBreakProc(Buffer.data(), Index, static_cast<int>(Buffer.size()), Action);
}

class WordBreakTest : public testing::Test {
  protected:
    void SetUp() override { SuppressNextLeft = false; }
    void TearDown() override { SuppressNextLeft = false; }
};

struct BreakCase {
    std::u16string Text;
    int Index;
    int Action;
    // The new index for a move, 1 or 0 for IsDelimiter.
    int Expected;
    friend void PrintTo(const BreakCase& Case, std::ostream* Out) {
        *Out << "action " << Case.Action << " at " << Case.Index << " in "
             << testing::PrintToString(Case.Text);
    }
};

class WordBreakCaseTest : public WordBreakTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(WordBreakCaseTest, AnswersFromFreshState) {
    const BreakCase& Case = GetParam();
    EXPECT_EQ(Break(Case.Text, Case.Index, Case.Action), Case.Expected);
}

// From 11 in "foo bar  \t baz" the move left passes the four delimiters at 10 to 7, then "bar",
// and ends at 4. A move right that starts on a delimiter stays there, as at 5 in "alpha.beta".
// Past the end, a move left from 9 in "ab cd" gives 3, the start of "cd", but a move right from 7
// in "ab" gives 7 back.
INSTANTIATE_TEST_SUITE_P(
    Moves, WordBreakCaseTest,
    testing::Values(
        // to the right: the first delimiter at or after the index, or the length
        BreakCase{u"alpha.beta", 2, WordRight, 5}, BreakCase{u"alpha.beta", 5, WordRight, 5},
        BreakCase{u"alpha.beta", 6, WordRight, 10}, BreakCase{u"alpha", 0, WordRight, 5},
        BreakCase{u"a<b>c[d", 0, WordRight, 5}, BreakCase{u"\u00e9\u00ff\u4e2d@x", 0, WordRight, 3},
        BreakCase{u"ab\x7f"
                  u"c d",
                  0, WordRight, 4},
        // to the left: over delimiters, then over the word before them
        BreakCase{u"alpha.beta", 10, WordLeft, 6}, BreakCase{u"alpha.beta", 0, WordLeft, 0},
        BreakCase{u"alpha.beta", 6, WordLeft, 0}, BreakCase{u"alpha.beta", 8, WordLeft, 6},
        BreakCase{u"foo bar  \t baz", 11, WordLeft, 4}, BreakCase{u"  x", 1, WordLeft, 0},
        BreakCase{u"x]\u00e9\u4e2d", 4, WordLeft, 2}, BreakCase{u"", 0, WordLeft, 0},
        // is the character a delimiter
        BreakCase{u"a.b", 1, IsDelimiter, 1}, BreakCase{u"[", 0, IsDelimiter, 1},
        BreakCase{u"]", 0, IsDelimiter, 1}, BreakCase{u"@", 0, IsDelimiter, 1},
        BreakCase{u"'", 0, IsDelimiter, 1}, BreakCase{u"\"", 0, IsDelimiter, 1},
        BreakCase{u",", 0, IsDelimiter, 1}, BreakCase{u"}", 0, IsDelimiter, 1},
        BreakCase{u"\t", 0, IsDelimiter, 1}, BreakCase{std::u16string(1, u'\0'), 0, IsDelimiter, 1},
        BreakCase{u"\x1f", 0, IsDelimiter, 1}, BreakCase{u" ", 0, IsDelimiter, 1},
        BreakCase{u"<", 0, IsDelimiter, 0}, BreakCase{u">", 0, IsDelimiter, 0},
        BreakCase{u"!", 0, IsDelimiter, 0}, BreakCase{u"\x7f", 0, IsDelimiter, 0},
        BreakCase{u"\x80", 0, IsDelimiter, 0}, BreakCase{u"\xff", 0, IsDelimiter, 0},
        BreakCase{u"\u4e2d", 0, IsDelimiter, 0},
        // an index outside the text reads nothing beyond it
        BreakCase{u"ab", 2, IsDelimiter, 1}, BreakCase{u"ab", -1, IsDelimiter, 1},
        BreakCase{u"ab cd", 9, WordLeft, 3}, BreakCase{u"ab cd", -2, WordRight, 2},
        BreakCase{u"ab", 7, WordRight, 7}, BreakCase{u"ab cd", -3, WordLeft, -3},
        BreakCase{u"ab cd", std::numeric_limits<int>::min(), WordLeft,
                  std::numeric_limits<int>::min()}));

TEST(WordDelimitersTest, CountsTwelveBeyondTheControlCodes) {
    int Count = 0;
    // The cases above name eight of the twelve; the count also catches a character added to the
    // set by mistake.
    for (char16_t C = 0x21; C < 0x100; ++C) Count += IsWordDelimiter(C) ? 1 : 0;
    EXPECT_EQ(Count, 12);
    for (char16_t C = 0; C <= 0x20; ++C) EXPECT_TRUE(IsWordDelimiter(C)) << int(C);
    EXPECT_FALSE(IsWordDelimiter(u'\uFFFF'));
}

// Index 7 is the "e" of "beta". The first move left stays at 7 and clears the flag, so the second
// reaches 6, where the word starts.
TEST_F(WordBreakTest, WordCharacterQuerySuppressesOneLeftMove) {
    EXPECT_EQ(Break(u"alpha beta", 7, IsDelimiter), 0);
    EXPECT_TRUE(SuppressNextLeft);
    EXPECT_EQ(Break(u"alpha beta", 7, WordLeft), 7);
    EXPECT_FALSE(SuppressNextLeft);
    EXPECT_EQ(Break(u"alpha beta", 7, WordLeft), 6);
}

TEST_F(WordBreakTest, DelimiterQueryLeavesLeftMoveAlone) {
    EXPECT_EQ(Break(u"alpha beta", 5, IsDelimiter), 1);
    EXPECT_FALSE(SuppressNextLeft);
    EXPECT_EQ(Break(u"alpha beta", 7, WordLeft), 6);
}

// The flag isn't tied to the index of the query: set at 1, it survives the move right and still
// holds the later move left at 9.
TEST_F(WordBreakTest, RightMoveKeepsSuppression) {
    EXPECT_EQ(Break(u"alpha beta", 1, IsDelimiter), 0);
    EXPECT_EQ(Break(u"alpha beta", 1, WordRight), 5);
    EXPECT_EQ(Break(u"alpha beta", 9, WordLeft), 9);
}

TEST_F(WordBreakTest, OtherActionsFailWithTheirCode) {
    // Values on both sides of the valid range 0 to 2.
    for (int Action : {3, -1, 100}) {
        try {
            Break(u"abc", 0, Action);
            ADD_FAILURE() << "action " << Action << " accepted";
        } catch (const std::invalid_argument& Error) {
            EXPECT_EQ(std::string(Error.what()), "Invalid action " + std::to_string(Action));
        }
    }
}

}  // namespace
