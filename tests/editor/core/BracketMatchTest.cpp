/*
 * Lexes small scripts line by line and asks MatchBracket for the partner of the bracket beside a
 * caret. TLexedScript keeps the lines with their lexer classes and hands them out through a
 * counting reader, so a test can check the answer and also how many lines were read for it. The
 * table covers pairing, nesting and brackets in text that is not code; the separate tests cover
 * reading and limits.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BracketMatch.h"
#include "JsLexer.h"

namespace {

using TKind = TBracketMatch::TKind;

// A script split at its \n, each line lexed from the state the one before left.
class TLexedScript {
  public:
    explicit TLexedScript(std::u16string_view Text) {
        TJsLineState State = TJsLineState::FileStart();
        // A \n at the end yields a last empty line, so "a)\n" becomes two lines, and an empty text
        // still becomes one.
        for (std::size_t Start = 0;;) {
            const std::size_t End = Text.find(u'\n', Start);
            Lines.emplace_back(Text.substr(Start, End == Text.npos ? End : End - Start));
            Classes.emplace_back();
            State = LexJsLine(Lines.back(), State, Classes.back());
            if (End == Text.npos) break;
            Start = End + 1;
        }
    }

    // The reader captures this, so the script must outlive it and stay where it is. The line
    // number indexes both lists unchecked and must lie between 0 and LineCount() - 1.
    TClassedLineReader Reader() {
        return [this](std::int32_t Line) {
            ++Reads;
            const auto I = static_cast<std::size_t>(Line);
            return TClassedLine{Lines[I], Classes[I]};
        };
    }
    std::int32_t LineCount() const { return static_cast<std::int32_t>(Lines.size()); }

    int Reads = 0;

  private:
    std::vector<std::u16string> Lines;
    std::vector<std::vector<TJsClass>> Classes;
};

struct TMatchCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and free of
    // blanks.
    const char* Name;
    std::u16string Text;
    TTextPoint Caret;
    TBracketMatch Expected;
    friend void PrintTo(const TMatchCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class BracketMatchTest : public testing::TestWithParam<TMatchCase> {};

TEST_P(BracketMatchTest, FindsThePartnerOfTheCodeBracketBesideTheCaret) {
    TLexedScript Script(GetParam().Text);
    const TBracketMatch Found = MatchBracket(Script.Reader(), Script.LineCount(), GetParam().Caret);
    EXPECT_EQ(Found.Kind, GetParam().Expected.Kind);
    // Bracket is compared only when one was found and Partner only for a pair, so {} is enough as
    // the expected result where there is none.
    if (Found.Kind != TKind::None) {
        EXPECT_EQ(Found.Bracket, GetParam().Expected.Bracket);
    }
    if (Found.Kind == TKind::Matched) {
        EXPECT_EQ(Found.Partner, GetParam().Expected.Partner);
    }
}

constexpr TTextPoint P(std::int32_t Line, std::int32_t Column) { return {Line, Column}; }
TBracketMatch Matched(TTextPoint Bracket, TTextPoint Partner) {
    return {TKind::Matched, Bracket, Partner};
}
TBracketMatch Unmatched(TTextPoint Bracket) { return {TKind::Unmatched, Bracket, Bracket}; }

// Columns count from 0: in f(a), caret column 4 is just past the ) at 3, which pairs with the ( at
// 1. With a bracket on both sides, as in f() at 2, the right one wins. The last two cases show
// when kind matters: f(a] leaves its ( unmatched, yet the bad pair inside { ( ] } does not keep
// the { at 0 from the } at 6.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BracketMatchTest,
    testing::Values(
        TMatchCase{"BeforeAnOpener", u"f(a)", P(0, 1), Matched(P(0, 1), P(0, 3))},
        TMatchCase{"AfterACloser", u"f(a)", P(0, 4), Matched(P(0, 3), P(0, 1))},
        TMatchCase{"TheOneAfterTheCaretFirst", u"f()", P(0, 2), Matched(P(0, 2), P(0, 1))},
        TMatchCase{"NoBracket", u"f(a) + b", P(0, 6), {}},
        TMatchCase{"EmptyLine", u"", P(0, 0), {}},
        TMatchCase{"Nested", u"{ [ (a) ] { } }", P(0, 0), Matched(P(0, 0), P(0, 14))},
        TMatchCase{"NestedBackwards", u"{ [ (a) ] { } }", P(0, 9), Matched(P(0, 8), P(0, 2))},
        TMatchCase{"OverLines", u"function f() {\n  if (a) {\n    b();\n  }\n}", P(0, 13),
                   Matched(P(0, 13), P(4, 0))},
        TMatchCase{"OverLinesBackwards", u"function f() {\n  if (a) {\n    b();\n  }\n}", P(3, 3),
                   Matched(P(3, 2), P(1, 9))},
        TMatchCase{"OverEmptyLines", u"(\n\n\n)", P(3, 0), Matched(P(3, 0), P(0, 0))},
        TMatchCase{"SkipsAString", u"f(\")\", ')')", P(0, 1), Matched(P(0, 1), P(0, 10))},
        TMatchCase{"SkipsATemplate", u"f(`)${x}`)", P(0, 1), Matched(P(0, 1), P(0, 9))},
        TMatchCase{"SkipsComments", u"f( // )\n /* ) */ )", P(0, 1), Matched(P(0, 1), P(1, 9))},
        TMatchCase{"SkipsARegex", u"f(/[)]/)", P(0, 1), Matched(P(0, 1), P(0, 7))},
        TMatchCase{"ABracketInAStringIsNone", u"s = '(a)'", P(0, 5), {}},
        TMatchCase{"ABracketInACommentIsNone", u"// (a)", P(0, 3), {}},
        TMatchCase{"UnclosedToTheEnd", u"f(a\n  b", P(0, 1), Unmatched(P(0, 1))},
        TMatchCase{"UnopenedToTheStart", u"a)\n", P(0, 1), Unmatched(P(0, 1))},
        TMatchCase{"ClosedByAnotherKind", u"f(a]", P(0, 1), Unmatched(P(0, 1))},
        TMatchCase{"AMismatchInsideStillPairs", u"{ ( ] }", P(0, 0), Matched(P(0, 0), P(0, 6))}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(BracketMatchLimitTest, ReadsOnlyTheLinesBetweenThePair) {
    std::u16string Text = u"a\nb\n{\n";
    for (int Line = 0; Line < 50; ++Line) Text += u"  x();\n";
    Text += u"}\nc\nd";
    TLexedScript Script(Text);
    const TBracketMatch Found = MatchBracket(Script.Reader(), Script.LineCount(), P(2, 0));
    EXPECT_EQ(Found, Matched(P(2, 0), P(53, 0)));
    EXPECT_EQ(Script.Reads, 1 + 52);  // the caret's line, then from it to the partner's
}

TEST(BracketMatchLimitTest, GivesUpPastTheLimitOnALongLine) {
    const std::u16string Line = u"f(" + std::u16string(5000, u'x') + u")";
    TLexedScript Script(Line);
    EXPECT_EQ(MatchBracket(Script.Reader(), 1, P(0, 1), 1000).Kind, TKind::TooFar);
    // The ( is at column 1 and the ) at 5002, a distance of 5001, so a limit of exactly that still
    // finds the pair.
    EXPECT_EQ(MatchBracket(Script.Reader(), 1, P(0, 1), 5001).Kind, TKind::Matched);
    // Across lines too: a line break counts against the limit.
    TLexedScript Lines(u"(\n\n\n\n\n\n)");
    EXPECT_EQ(MatchBracket(Lines.Reader(), Lines.LineCount(), P(0, 0), 5).Kind, TKind::TooFar);
    // And past the lines allowed.
    EXPECT_EQ(MatchBracket(Lines.Reader(), Lines.LineCount(), P(0, 0), 1000, 5).Kind,
              TKind::TooFar);
    // The ) is six lines below the (, so six allowed lines are just enough.
    EXPECT_EQ(MatchBracket(Lines.Reader(), Lines.LineCount(), P(0, 0), 1000, 6).Kind,
              TKind::Matched);
}

}  // namespace
