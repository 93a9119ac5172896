/*
 * Pins down how a colour rule turns its line lists into what a scan reads: a keyword string for
 * keywords, and a table of begin keys, end keys and colours for pairs and line-end keys. The Set
 * calls for the lists compile at once, so the tests read the result straight after them. Writing
 * through the list references leaves the compiled form alone until Compile runs, which picks the
 * list by drawing type. Pair and line-end keys share one table, so the list compiled last decides
 * what it holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ColorRule.h"
#include "DrawRules.h"

using testing::ElementsAre;

namespace {

// Gives the four bytes of a colour, lowest first, as they stand in a keyword string. A std::string
// is needed because bytes may be zero: clBlue is 0xFF0000 and gives 00 00 FF 00, which a C string
// would cut at its first byte.
std::string ColorBytes(TColor C) {
    return {static_cast<char>(C & 0xFF), static_cast<char>((C >> 8) & 0xFF),
            static_cast<char>((C >> 16) & 0xFF), static_cast<char>((C >> 24) & 0xFF)};
}

TEST(ColorRuleDefaults, AreThoseOfANewRule) {
    TColorRule Rule;
    EXPECT_EQ(Rule.ZOrder(), 0);
    EXPECT_EQ(Rule.KeyMaxHeight(), 1);
    EXPECT_EQ(Rule.KeyDrawingType(), dtBeginEnd);
    EXPECT_FALSE(Rule.KeyCase());
    EXPECT_TRUE(Rule.Enabled());
    EXPECT_FALSE(Rule.PartWord());
    EXPECT_EQ(Rule.DefKeyColor(), clRed);
    EXPECT_EQ(Rule.KeySelColor(), clYellow);
    EXPECT_EQ(Rule.KeyBrushColor(), clWindow);
    EXPECT_EQ(Rule.KeyTableSize(), 0);
    // A rule that has not compiled yet holds an empty string, while compiling an empty keyword
    // list gives a lone "*".
    EXPECT_EQ(Rule.KeywordString(), "");
    EXPECT_EQ(Rule.OwnerMemo(), nullptr);
}

TEST(KeywordCompile, StoresWordsWithTheirColourBytes) {
    TColorRule Rule;
    Rule.SetKeyCase(true);
    Rule.SetDefKeyColor(clBlue);
    Rule.SetKeywords({"function", "this"});
    // The "*" that closes one word's colour group also opens the next word, so the string has no
    // doubled separators.
    EXPECT_EQ(Rule.KeywordString(),
              "*function*+" + ColorBytes(clBlue) + "*this*+" + ColorBytes(clBlue) + "*");
}

TEST(KeywordCompile, UpperCasesUnlessKeyCase) {
    TColorRule Rule;
    Rule.SetKeywords({"function"});
    EXPECT_EQ(Rule.KeywordString(), "*FUNCTION*+" + ColorBytes(clRed) + "*");
    Rule.SetKeyCase(true);
    Rule.SetKeywords({"function"});
    EXPECT_EQ(Rule.KeywordString(), "*function*+" + ColorBytes(clRed) + "*");
}

TEST(KeywordCompile, ReadsColourTextsAndSkipsEmptyKeys) {
    TColorRule Rule;
    Rule.SetKeyCase(true);
    Rule.SetDefKeyColor(clNavy);
    Rule.SetKeywords({"if;", ";red", "   ", " do ;lime", "x;nonsense", "y;#0000FF"});
    // "if;" has no colour text; a line starting with ";" and a blank line add
    // nothing; keys keep their blanks; a colour text that is no colour is white.
    EXPECT_EQ(Rule.KeywordString(), "*if*+" + ColorBytes(clNavy) + "* do *+" + ColorBytes(clLime) +
                                        "*x*+" + ColorBytes(clWhite) + "*y*+" + ColorBytes(clBlue) +
                                        "*");
}

TEST(BeginEndCompile, SplitsBeginEndAndColour) {
    TColorRule Rule;
    Rule.SetDefKeyColor(clGreen);
    Rule.SetKeyBegEndLst({"/*;*/", "<!--;-->;navy", "abcdefgh;12345678;", "\";\""});
    // Four lines still give forty entries; the entry after the last line has an empty key, as T[4]
    // shows below.
    ASSERT_EQ(Rule.KeyTableSize(), 40);
    const auto& T = Rule.KeyTable();
    EXPECT_EQ(T[0].BeginKey, "/*");
    EXPECT_EQ(T[0].EndKey, "*/");
    EXPECT_EQ(T[0].Color, clGreen);
    EXPECT_EQ(T[1].BeginKey, "<!--");
    EXPECT_EQ(T[1].EndKey, "-->");
    EXPECT_EQ(T[1].Color, clNavy);
    EXPECT_EQ(T[2].BeginKey, "abcdef");  // cut to six characters
    EXPECT_EQ(T[2].EndKey, "123456");
    // A trailing ";" with nothing after it counts as no colour text, so the default colour
    // applies.
    EXPECT_EQ(T[2].Color, clGreen);
    EXPECT_EQ(T[3].BeginKey, "\"");
    EXPECT_EQ(T[3].EndKey, "\"");
    EXPECT_EQ(T[4].BeginKey, "");
}

TEST(BeginEndCompile, LineWithoutSeparatorLeavesItsEntryEmpty) {
    TColorRule Rule;
    // Entry numbers follow line numbers: the first and third lines yield no begin key but still
    // take entries 0 and 2, which puts "(" in entry 3.
    Rule.SetKeyBegEndLst({"no separator", "/*;*/", ";x", "(;)"});
    const auto& T = Rule.KeyTable();
    EXPECT_EQ(T[0].BeginKey, "");
    EXPECT_EQ(T[1].BeginKey, "/*");
    EXPECT_EQ(T[2].BeginKey, "");
    EXPECT_EQ(T[3].BeginKey, "(");
}

TEST(BeginEndCompile, IgnoresLinesAfterTheFortieth) {
    TColorRule Rule;
    TStrings Lines(45, "a;b");
    Rule.SetKeyBegEndLst(Lines);
    EXPECT_EQ(Rule.KeyTableSize(), 40);
    EXPECT_EQ(Rule.KeyTable()[39].BeginKey, "a");
}

TEST(LineEndCompile, ReadsKeyAndColour) {
    TColorRule Rule;
    Rule.SetDefKeyColor(clGreen);
    // In ";;blue" the second ";" is the separator, so the key is ";" itself. Eight dashes and an x
    // are cut to six characters, the same limit as for pairs.
    Rule.SetKeyLineEndLst({"//", "#;red", ";;blue", ";x", "--------x"});
    const auto& T = Rule.KeyTable();
    EXPECT_EQ(T[0].BeginKey, "//");
    EXPECT_EQ(T[0].Color, clGreen);
    EXPECT_EQ(T[1].BeginKey, "#");
    EXPECT_EQ(T[1].Color, clRed);
    EXPECT_EQ(T[2].BeginKey, ";");
    EXPECT_EQ(T[2].Color, clBlue);
    EXPECT_EQ(T[3].BeginKey, ";x");  // a single leading ";" keeps the whole line
    EXPECT_EQ(T[3].Color, clGreen);
    EXPECT_EQ(T[4].BeginKey, "------");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(T[i].EndKey, "");
}

TEST(RuleCompile, ReportsWhetherItsListsHaveLines) {
    TColorRule Rule;
    Rule.SetKeyDrawingType(dtKeyShow);
    EXPECT_FALSE(Rule.Compile());
    EXPECT_EQ(Rule.KeywordString(), "*");
    Rule.Keywords() = {"if"};  // straight into the list: seen at the next compile
    EXPECT_EQ(Rule.KeywordString(), "*");
    EXPECT_TRUE(Rule.Compile());
    EXPECT_EQ(Rule.KeywordString(), "*IF*+" + ColorBytes(clRed) + "*");

    TColorRule LineEnd;
    LineEnd.SetKeyDrawingType(dtBeginLineEnd);
    LineEnd.KeyBegEndLst() = {"/*;*/"};
    LineEnd.KeyLineEndLst() = {"//"};
    EXPECT_TRUE(LineEnd.Compile());
    EXPECT_EQ(LineEnd.KeyTable()[0].BeginKey, "//");  // line-end keys replace the pairs
    EXPECT_EQ(LineEnd.KeyTable()[0].EndKey, "");
}

TEST(RuleAssign, CopiesSettingsAndListsButKeepsSelColorAndIntChar) {
    TColorRule Source;
    // From the drawing type to the selection colour, the settings differ from the defaults of a
    // new rule, so one that Assign missed would show in Target.
    Source.SetKeyDrawingType(dtBeginLineEnd);
    Source.SetZOrder(7);
    Source.SetKeyMaxHeight(3);
    Source.SetKeyCase(true);
    Source.SetEnabled(false);
    Source.SetPartWord(true);
    Source.SetDefKeyColor(clLime);
    Source.SetKeyBrushColor(clAqua);
    Source.SetKeySelColor(clTeal);
    Source.SetIntChar("src");
    Source.SetKeywords({"if"});
    Source.SetKeyLineEndLst({"//"});
    Source.SetKeyBegEndLst({"/*;*/"});

    TColorRule Target;
    Target.SetKeySelColor(clMaroon);
    Target.SetIntChar("own");
    Target.Assign(&Source);

    EXPECT_EQ(Target.KeyDrawingType(), dtBeginLineEnd);
    EXPECT_EQ(Target.ZOrder(), 7);
    EXPECT_EQ(Target.KeyMaxHeight(), 3);
    EXPECT_TRUE(Target.KeyCase());
    EXPECT_FALSE(Target.Enabled());
    EXPECT_TRUE(Target.PartWord());
    EXPECT_EQ(Target.DefKeyColor(), clLime);
    EXPECT_EQ(Target.KeyBrushColor(), clAqua);
    EXPECT_EQ(Target.KeySelColor(), clMaroon);
    EXPECT_EQ(Target.IntChar(), "own");
    EXPECT_THAT(Target.Keywords(), ElementsAre("if"));
    EXPECT_THAT(Target.KeyLineEndLst(), ElementsAre("//"));
    EXPECT_THAT(Target.KeyBegEndLst(), ElementsAre("/*;*/"));
    // The pair list was written last, so its keys stand in the table until the
    // next compile, even in a line-end rule.
    EXPECT_EQ(Target.KeyTable()[0].BeginKey, "/*");
    EXPECT_EQ(Target.KeyTable()[0].EndKey, "*/");
    // The pair line names no colour, so this lime is the copied default colour, which must be in
    // place before the list compiles.
    EXPECT_EQ(Target.KeyTable()[0].Color, clLime);
}

TEST(RuleAssign, FromAnythingElseFailsWithTheAssignmentError) {
    TColorRule Rule;
    TDrawRules Rules;
    try {
        Rule.Assign(&Rules);
        FAIL() << "no error";
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "Cannot assign a TDrawRules to a TColorRule");
    }
    EXPECT_THROW(Rule.Assign(nullptr), EConvertError);
}

TEST(KeyTableSize, ReallocatesOnlyOnChange) {
    TColorRule Rule;
    Rule.SetKeyBegEndLst({"a;b"});
    Rule.SetKeyTableSize(40);  // same size: the entries stay
    EXPECT_EQ(Rule.KeyTable()[0].BeginKey, "a");
    Rule.SetKeyTableSize(10);
    EXPECT_EQ(Rule.KeyTableSize(), 10);
    // A change of size drops the old entries instead of keeping the first ten, so a list has to
    // compile again to fill the table.
    EXPECT_EQ(Rule.KeyTable()[0].BeginKey, "");
    Rule.SetKeyTableSize(0);
    EXPECT_EQ(Rule.KeyTableSize(), 0);
}

}  // namespace
