/*
 * Checks the lexer by spelling its classes as one letter per code unit and comparing strings. The
 * table feeds each case line by line, handing the state returned for one line to the next, and
 * then feeds the same lines again as one text. The tests after it cover the word lists, the kinds
 * of line break, and the states themselves: when two are equal, how they keep deep nesting and
 * where they stop growing.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "JsLexer.h"

namespace {

// One letter per class: K keyword, W window object, S string, C comment,
// B bracket, . plain.
char Letter(TJsClass Class) { return ".KWSCB"[static_cast<int>(Class)]; }

// The result has one letter per entry, so an index in a failed comparison is also the index of the
// code unit in the line.
std::string Letters(const std::vector<TJsClass>& Classes) {
    std::string Result;
    for (const TJsClass Class : Classes) Result += Letter(Class);
    return Result;
}

// Lines of a script from the start of a file, each with the letters of its units.
struct TCase {
    // Lines and Expected are paired by index. The lines carry no break characters, since the line
    // lexer is given a line without its break.
    const char* Name;
    std::vector<std::u16string_view> Lines;
    std::vector<std::string_view> Expected;
};

const TCase Cases[] = {
    {"template over lines with nested substitutions and a string and object inside",
     {u"a = `x ${f(`in ${c}`)}", u"y ${ 'q' + {k: [1]}.k } z`;", u"`${`${`a`}`}` / 2"},
     {"....SSSSS.BSSSSSS.SSBS", "SSSS.SSS...B...B.BB...SSSS.", "SSSSSSSSSSSSS...."}},
    {"template text runs over lines with its escapes",
     {u"t = `a \\` ${", u"x } b", u"c` / 2"},
     {"....SSSSSSSS", "..SSS", "SS...."}},
    {"regular expression holding a quote", {u"x = /'/g;"}, {"....SSSS."}},
    {"regular expression holding / inside a class, and \\/",
     {u"r = /[/]+\\//.test(s)"},
     {"....SSSSSSSS.....B.B"}},
    {"division after a name, ), ], ++ and a number",
     {u"a / b", u"(a) / 2", u"x[0] / 2", u"i++ / 2", u"1e5 / 0x1F / 1_000 / .5 / 10n"},
     {".....", "B.B....", ".B.B....", ".......", "............................."}},
    {"regular expression after (, =, return, an if's ) and an operator",
     {u"f(/a/)", u"x=/a/", u"return /a/i", u"if (x) /a/.exec(s)", u"a = b || /c/"},
     {".BSSSB", "..SSS", "KKKKKK.SSSS", "KK.B.B.SSS.....B.B", ".........SSS"}},
    {"the ) of an if condition over lines, with calls inside",
     {u"while (f(a)", u") /b/"},
     {"KKKKK.B.B.B", "B.SSS"}},
    {"a block's } lets a regular expression begin, an object's } divides",
     {u"if (a) {}", u"/re/.test(s)", u"x = {}", u"/ 2"},
     {"KK.B.B.BB", "SSSS.....B.B", "....BB", "..."}},
    {"function and class expressions end a value; a label's or a case's : begins a statement",
     {u"x = function () {} / 2", u"y = class {} / 2", u"function f() {} /a/", u"l: {} /a/",
      u"case 1: {} /a/", u"z = a ? {} : {} / 2"},
     {"....KKKKKKKK.BB.BB....", "....KKKKK.BB....", "KKKKKKKK..BB.BB.SSS", "...BB.SSS",
      "KKKK....BB.SSS", "........BB...BB...."}},
    {"an unfinished function expression leaves the blocks after it alone",
     {u"x = function;", u"if (a) {} /b/", u"y = f(class);", u"{} /c/"},
     {"....KKKKKKKK.", "KK.B.B.BB.SSS", ".....BKKKKKB.", "BB.SSS"}},
    {"comment markers inside strings",
     {u"s = \"a // b /* c\";", u"t = 'x' // y"},
     {"....SSSSSSSSSSSSS.", "....SSS.CCCC"}},
    {"quotes and backquotes inside comments",
     {u"// it's \"x\" `y`", u"/* ' \" ` */ a"},
     {"CCCCCCCCCCCCCCC", "CCCCCCCCCCC.."}},
    {"escaped quotes and backslashes",
     {u"'it\\'s' + \"a\\\"b\\\\\" + x"},
     {"SSSSSSS...SSSSSSSS...."}},
    {"keywords after . and ?. are property names; window objects stay",
     {u"a.if.delete?.this.document", u"x. /* */ new"},
     {"..................WWWWWWWW", "...CCCCC...."}},
    {"#! on the first line only", {u"#!/usr/bin/env node", u"#!x"}, {"CCCCCCCCCCCCCCCCCCC", "..."}},
    {"a string left open ends with its line; a backslash continues it",
     {u"s = 'abc", u"if (x)", u"s = \"ab\\", u"cd\" + if"},
     {"....SSSS", "KK.B.B", "....SSSS", "SSS...KK"}},
    {"a block comment over three lines",
     {u"a /* b", u"c if", u"d */ if"},
     {"..CCCC", "CCCC", "CCCC.KK"}},
    {"words: digits, _, $, non-ASCII letters and escapes belong to them",
     {u"_this $if for2 \u00e9if if\u00e9 \\u0069f i\\u{66} in"},
     {".......................KKKKKKK.KKKKKKK.KK"}},
    {"window objects as whole words, as written",
     {u"document.window Window mathx math"},
     {"WWWWWWWW.WWWWWW..............WWWW"}},
    {"private names are neither keywords nor window objects",
     {u"#if this.#window / 2"},
     {"....KKKK............"}},
    {"a // comment ends at U+2028", {u"// a\u2028if"}, {"CCCC.KK"}},
};

TEST(JsLexerTable, ClassifiesEachCaseLineByLine) {
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_EQ(Case.Lines.size(), Case.Expected.size());
        // The first line needs the state of a file's start, which differs from that of a later
        // line: #! is a comment only there.
        TJsLineState State = TJsLineState::FileStart();
        std::u16string Text;
        std::string AllLetters;
        for (std::size_t I = 0; I < Case.Lines.size(); ++I) {
            std::vector<TJsClass> Classes;
            // The returned state is all that passes from one line to the next, so an open comment,
            // template or bracket has to survive in it.
            State = LexJsLine(Case.Lines[I], State, Classes);
            EXPECT_EQ(Letters(Classes), Case.Expected[I]) << "line " << I;
            Text += Case.Lines[I];
            Text += u'\n';
            // Every line, the last included, got a break in Text, and a break is classed as plain.
            // This adds the matching letter.
            AllLetters += std::string(Case.Expected[I]) + '.';
        }
        EXPECT_EQ(Letters(ClassifyJsText(Text)), AllLetters);
    }
}

// The lists hold lower-case words only; Math, Document, windows and ifx stand among the others to
// show that case counts and that a word must match whole.
TEST(JsLexerWords, EveryKeywordAndWindowObjectAndNoOtherWord) {
    const std::u16string Keywords =
        u"await break case catch class const continue debugger default delete do else enum export "
        u"extends false finally for function if implements import in instanceof interface let new "
        u"null package private protected public return static super switch this throw true try "
        u"typeof var void while with yield";
    const std::u16string Windows =
        u"anchor button checkbox date document frame form hidden history link location math "
        u"navigator password radio reset select string submit window text textarea";
    const std::u16string Others = u"of async get set as from Math Document windows ifx i";
    for (const auto& [Words, Want] : {std::pair{Keywords, 'K'}, {Windows, 'W'}, {Others, '.'}}) {
        // The semicolon in front moves every letter one place, hence the I + 1 below.
        const std::string Got = Letters(ClassifyJsText(u";" + Words));
        for (std::size_t I = 0; I < Words.size(); ++I)
            EXPECT_EQ(Got[I + 1], Words[I] == u' ' ? '.' : Want) << "at " << I;
    }
}

// If the break failed to end the comment or the open quote, the b or the final if would get C or S
// instead of its own class.
TEST(JsLexerText, LineBreaksOfEachKindArePlainAndEndStringsAndComments) {
    for (const std::u16string_view Break : {u"\r\n", u"\n", u"\r"}) {
        std::u16string Text = u"a //";
        Text += Break;
        Text += u"b '";
        Text += Break;
        Text += u"if";
        // The new variable hides the function of the same name even within its own initialiser, so
        // the call has to be qualified.
        std::string Letters = ::Letters(ClassifyJsText(Text));
        std::string Want = "..CC";
        // CR LF is two code units and so gives two plain letters, the other breaks one.
        Want.append(Break.size(), '.');
        Want += "..S";
        Want.append(Break.size(), '.');
        Want += "KK";
        EXPECT_EQ(Letters, Want) << Break.size();
    }
}

// A state depends on what a line leaves open, not on its wording: a( and b ( end alike, while
// another bracket, or a comment instead of a template, makes a difference. Even an empty line
// leaves the file's start behind.
TEST(JsLineState, EqualStatesAfterEqualOpenings) {
    std::vector<TJsClass> Classes;
    const TJsLineState Start = TJsLineState::FileStart();
    EXPECT_EQ(LexJsLine(u"a(", Start, Classes), LexJsLine(u"b (", Start, Classes));
    EXPECT_FALSE(LexJsLine(u"a(", Start, Classes) == LexJsLine(u"a{", Start, Classes));
    EXPECT_FALSE(LexJsLine(u"/*", Start, Classes) == LexJsLine(u"`", Start, Classes));
    EXPECT_FALSE(LexJsLine(u"", Start, Classes) == Start);
}

TEST(JsLineState, DeepNestingOpenAcrossLinesIsKept) {
    // More open brackets than the state's inline word holds, then closed on later lines.
    std::u16string Open;
    // Even steps open a template with a substitution, odd ones a brace, 15 of each.
    for (int I = 0; I < 30; ++I) Open += I % 2 ? u"{" : u"`${";
    std::vector<TJsClass> Classes;
    TJsLineState State = LexJsLine(Open, TJsLineState::FileStart(), Classes);
    // Lexing goes on from the copy, so the brackets beyond the inline word must have been copied
    // along with it.
    const TJsLineState Copy = State;
    EXPECT_EQ(Copy, State);
    std::u16string Close;
    // The closings run from 29 down to 0, since the bracket opened last must close first. A
    // closing brace that ends a substitution belongs to the template, so it and the backquote give
    // SS, where a plain brace gives B.
    for (int I = 29; I >= 0; --I) Close += I % 2 ? u"}" : u"}`";
    Close += u";";
    State = LexJsLine(Close, Copy, Classes);
    std::string Want;
    for (int I = 29; I >= 0; --I) Want += I % 2 ? "B" : "SS";
    Want += ".";
    // The vector was already filled by the opening line. The comparison holds only because each
    // call replaces its contents.
    EXPECT_EQ(Letters(Classes), Want);
    // With everything closed, the state must act like a default one and keep no trace of the
    // nesting. Both calls write to the same vector, so the check below sees the letters of
    // whichever ran last.
    EXPECT_EQ(LexJsLine(u"/a/", State, Classes), LexJsLine(u"/a/", TJsLineState(), Classes));
    EXPECT_EQ(Letters(Classes), "SSS");
}

TEST(JsLineState, UnmatchedOpeningsPastTheLimitAreNotKept) {
    // A script of nothing but ( must not make each line's state grow without end.
    std::vector<TJsClass> Classes;
    const TJsLineState Start = TJsLineState::FileStart();
    // Equal states for 300 and 1000 brackets put the limit at 300 or less; the different states
    // for 100 and 101 show that at least 101 are still kept.
    EXPECT_EQ(LexJsLine(std::u16string(300, u'('), Start, Classes),
              LexJsLine(std::u16string(1000, u'('), Start, Classes));
    EXPECT_FALSE(LexJsLine(std::u16string(100, u'('), Start, Classes) ==
                 LexJsLine(std::u16string(101, u'('), Start, Classes));
}

}  // namespace
