/*
 * Tests the indentation helpers on plain strings, with no edit control: finding a text's indent
 * unit, building the line break to insert, taking off one level, and judging a typed closing
 * bracket. The last two steps of typing depend on the JavaScript lexer. SmartLineBreak gets the
 * classes ClassifyJsText gave the line, and TypedAsCodeBracket gets the state LexJsLine returned
 * for the line before. That is how a bracket in a string, comment, regex or template text is told
 * from one of the code.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "JsLexer.h"
#include "SmartIndent.h"

namespace {

// DetectIndentUnit pulls lines by index through a callback, so this wraps a list as such a source.
// The lambda refers to the parameter, which outlives the call.
std::u16string Unit(std::vector<std::u16string> Lines) {
    return DetectIndentUnit([&Lines](std::int32_t Line) { return Lines[std::size_t(Line)]; },
                            static_cast<std::int32_t>(Lines.size()));
}

TEST(DetectIndentUnitTest, FollowsTheFirstIndentedCodeLines) {
    EXPECT_EQ(Unit({u"function f() {", u"\treturn 1;", u"}"}), u"\t");
    // Indents of 2 and 4 both occur; the unit is the single step of 2.
    EXPECT_EQ(Unit({u"if (a) {", u"  if (b) {", u"    c();", u"  }", u"}"}), u"  ");
    // The 8 spaces come first, yet the unit is 4, so the first indent seen is not simply taken
    // over.
    EXPECT_EQ(Unit({u"if (a) {", u"        deep();", u"    b();", u"}"}), u"    ");
    // Mostly spaces, a stray tab line does not turn it.
    EXPECT_EQ(Unit({u"{", u"   a;", u"   b;", u"\tc;", u"}"}), u"   ");
}

TEST(DetectIndentUnitTest, IgnoresCommentsAndStringsAndDefaultsToFourSpaces) {
    // With a count of zero no line may be asked for, since Lines[0] would be out of range.
    EXPECT_EQ(Unit({}), u"    ");
    EXPECT_EQ(Unit({u"var a = 1;", u"", u"   ", u"var b;"}), u"    ");
    // A doc comment's " * " and a template's continuation are no indentation.
    EXPECT_EQ(Unit({u"/**", u" * Doc", u" */", u"var s = `", u" text`;", u"{", u"\tx();", u"}"}),
              u"\t");
}

TEST(DetectIndentUnitTest, ReadsOnlyTheFirstLinesOfALongText) {
    // The count claims five million lines without building them. The callback counts how often it
    // is asked, which shows that the cost does not grow with the text.
    std::int32_t Read = 0;
    const std::u16string Found = DetectIndentUnit(
        [&Read](std::int32_t) {
            ++Read;
            return std::u16string(u"x();");
        },
        5'000'000);
    EXPECT_EQ(Found, u"    ");
    EXPECT_LE(Read, 1000);
}

// Caret is an offset into Line, while CaretAt is an offset into Inserted. For Inserted "\r\n" plus
// four spaces, CaretAt is 2 + 4 = 6, the end of the new indent.
struct TBreakCase {
    const char* Name;
    std::u16string Line;
    std::size_t Caret;
    std::u16string Unit;
    std::u16string Inserted;
    std::size_t CaretAt;
    // GoogleTest finds this friend through the argument's type and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const TBreakCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SmartLineBreakTest : public testing::TestWithParam<TBreakCase> {};

TEST_P(SmartLineBreakTest, IndentsOneLevelAfterAnOpeningCodeBracket) {
    const TBreakCase& Case = GetParam();
    // The whole line is classified, including what follows the caret; Caret then tells
    // SmartLineBreak how far to look.
    const std::vector<TJsClass> Classes = ClassifyJsText(Case.Line);
    const TLineBreak Break = SmartLineBreak(Case.Line, Classes, Case.Caret, Case.Unit);
    EXPECT_EQ(Break.Text, Case.Inserted);
    EXPECT_EQ(Break.CaretAt, Case.CaretAt);
}

// The new line takes the line's own indent, plus one unit if the last code before the caret is an
// open bracket. "\tif (a) {" has one tab and gains one, so the caret lands at 2 + 1 + 1 = 4.
// Blanks and comments after the bracket do not hide it. With "\tf() {}" and the caret between the
// braces, a second break with the old indent is added for the closer; CaretAt stays 4, at the end
// of the first new line and before that second break.
INSTANTIATE_TEST_SUITE_P(
    Lines, SmartLineBreakTest,
    testing::Values(
        TBreakCase{"Brace", u"function f() {", 14, u"    ", u"\r\n    ", 6},
        TBreakCase{"TabUnitOnATabLine", u"\tif (a) {", 9, u"\t", u"\r\n\t\t", 4},
        TBreakCase{"ParenAndSquare", u"  f(", 4, u"  ", u"\r\n    ", 6},
        TBreakCase{"Square", u"x = [", 5, u"\t", u"\r\n\t", 3},
        TBreakCase{"BlanksAndACommentAfterIt", u"if (a) { // why ", 16, u"  ", u"\r\n  ", 4},
        TBreakCase{"BlockCommentAfterIt", u"if (a) { /* x */", 16, u"  ", u"\r\n  ", 4},
        TBreakCase{"NoBracket", u"  x = 1;", 8, u"  ", u"\r\n  ", 4},
        TBreakCase{"ClosedOnTheLine", u"f(a)", 4, u"  ", u"\r\n", 2},
        TBreakCase{"BraceInAString", u"s = \"{\"", 7, u"  ", u"\r\n", 2},
        TBreakCase{"UnclosedStringWithABrace", u"s = '{", 6, u"  ", u"\r\n", 2},
        TBreakCase{"BraceInALineComment", u"x; // {", 7, u"  ", u"\r\n", 2},
        TBreakCase{"BraceInARegex", u"r = /{/", 7, u"  ", u"\r\n", 2},
        TBreakCase{"TemplateSubstitution", u"t = `${", 7, u"  ", u"\r\n", 2},
        TBreakCase{"OnlyTheTextBeforeTheCaretCounts", u"f(a) {", 4, u"  ", u"\r\n", 2},
        TBreakCase{"TheBracketBeforeTheCaret", u"if (a) {b", 8, u"  ", u"\r\n  ", 4},
        TBreakCase{"ACloserAtTheCaretGetsItsOwnLine", u"\tf() {}", 6, u"\t", u"\r\n\t\t\r\n\t", 4},
        TBreakCase{"ACloserInAStringStays", u"f('{')", 4, u"  ", u"\r\n", 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(OneLevelLessTest, TakesOffATabOrOneLevelOfSpaces) {
    EXPECT_EQ(OneLevelLess(u"\t\t", u"\t"), u"\t");
    EXPECT_EQ(OneLevelLess(u"        ", u"    "), u"    ");
    EXPECT_EQ(OneLevelLess(u"   ", u"    "), u"") << "what is left of a level";
    // The level comes off the end: the two spaces go and the tab before them stays.
    EXPECT_EQ(OneLevelLess(u"\t  ", u"  "), u"\t");
    EXPECT_EQ(OneLevelLess(u"  \t", u"  "), u"  ") << "a tab is a level";
    EXPECT_EQ(OneLevelLess(u"      ", u"\t"), u"  ") << "a tab level in spaces counts four";
    EXPECT_EQ(OneLevelLess(u"", u"    "), u"");
}

TEST(TypedAsCodeBracketTest, CountsOnlyClosersOfTheCode) {
    // The state of a file's first line, where nothing is open and brackets are code.
    const TJsLineState Code = TJsLineState::FileStart();
    EXPECT_TRUE(TypedAsCodeBracket(u"    ", u'}', Code));
    EXPECT_TRUE(TypedAsCodeBracket(u"", u')', Code));
    EXPECT_TRUE(TypedAsCodeBracket(u"\t", u']', Code));
    EXPECT_FALSE(TypedAsCodeBracket(u"  ", u'x', Code));
    // Lines that start inside a block comment or a template's text.
    std::vector<TJsClass> Classes;
    // The returned state is what counts here: it says what the next line starts inside. Classes is
    // only the place LexJsLine writes to and is not looked at.
    const TJsLineState Comment = LexJsLine(u"/* open", Code, Classes);
    EXPECT_FALSE(TypedAsCodeBracket(u"  ", u'}', Comment));
    const TJsLineState Template = LexJsLine(u"var t = `open", Code, Classes);
    EXPECT_FALSE(TypedAsCodeBracket(u"  ", u'}', Template));
    // An open brace leaves the next line in plain code, unlike the open comment and template
    // above, so the closer counts.
    const TJsLineState Object = LexJsLine(u"var o = {", Code, Classes);
    EXPECT_TRUE(TypedAsCodeBracket(u"  ", u'}', Object));
}

}  // namespace
