/*
 * Checks ScanDeclarations in two ways: against entries written out by hand, and against
 * PlainDeclScan, which serves as the reference. Each table text goes through both checks, while
 * generated texts are compared with the reference alone. A change to what counts as a declaration
 * therefore has to be made in both scanners and in the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "DeclName.h"
#include "DeclScan.h"
#include "PlainDeclScan.h"
#include "PosFrom.h"

// Stands outside the unnamed namespace so that GoogleTest's argument-dependent lookup for a
// TDeclEntry can find it.
void PrintTo(const TDeclEntry& Entry, std::ostream* Out) {
    *Out << '{' << testing::PrintToString(Entry.Caption) << ", image " << Entry.ImageIndex
         << ", jump " << Entry.JumpPos << '}';
}

namespace {

// The reference takes its search and name functions as arguments; here it gets PosFrom and
// ExtractDeclName.
std::vector<TDeclEntry> ReferenceScan(std::u16string_view T) {
    return PlainDeclScan(T, PosFrom, ExtractDeclName);
}

struct ScanCase {
    std::u16string Text;
    std::vector<TDeclEntry> Expected;
    friend void PrintTo(const ScanCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Text);
    }
};

// Jump is the 1-based position just past the keyword: "var" at 1 gives 4, and "function" at 1
// gives 9. It may lie past the end, as for the text "var", whose caption is then empty.
TDeclEntry Var(std::u16string Caption, std::int32_t Jump) {
    return {std::move(Caption), VarImageIndex, Jump};
}
TDeclEntry Function(std::u16string Caption, std::int32_t Jump) {
    return {std::move(Caption), FunctionImageIndex, Jump};
}

class ScanDeclarationsTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanDeclarationsTest, ListsEveryKeywordInTextOrder) {
    EXPECT_EQ(ScanDeclarations(GetParam().Text), GetParam().Expected);
}

TEST_P(ScanDeclarationsTest, AgreesWithPlainScan) {
    EXPECT_EQ(ScanDeclarations(GetParam().Text), ReferenceScan(GetParam().Text));
}

// Keywords match by exact case and need no word boundary. In "functionvar x" the function entry
// jumps to 9 and the var entry to 12, and both take the name x after the same blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScanDeclarationsTest,
    testing::Values(
        ScanCase{u"", {}}, ScanCase{u"no declarations here", {}},
        ScanCase{u"Var x; FUNCTION f()", {}}, ScanCase{u"var x", {Var(u"x", 4)}},
        ScanCase{u"var a, b;", {Var(u"a,", 4)}}, ScanCase{u"var a=1;", {Var(u"a=1", 4)}},
        ScanCase{u"variable = 5;", {Var(u"=", 4)}}, ScanCase{u"var", {Var(u"", 4)}},
        ScanCase{u"x = 1; var  x", {Var(u" x", 11)}},
        ScanCase{u"function f(x)", {Function(u"f", 9)}},
        ScanCase{u"function ()", {Function(u"(", 9)}},
        ScanCase{u"var a; function f() { var b; }",
                 {Var(u"a", 4), Function(u"f", 16), Var(u"b", 26)}},
        ScanCase{u"function f() {}\r\nfunction g() {}", {Function(u"f", 9), Function(u"g", 26)}},
        // overlapping and embedded occurrences all count
        ScanCase{u"varvar x", {Var(u"x", 4), Var(u"x", 7)}},
        ScanCase{u"myfunction g", {Function(u"g", 11)}},
        ScanCase{u"functionvar x", {Function(u"x", 9), Var(u"x", 12)}},
        ScanCase{u"invariant", {Var(u"", 6)}}, ScanCase{u"var\r\nx = 1", {Var(u"=", 4)}},
        ScanCase{u"var a;\r\nvar\r\n", {Var(u"a", 4), Var(u"", 12)}},
        ScanCase{u"var \u4e2d = 1; var \u00e9", {Var(u"\u4e2d", 4), Var(u"\u00e9", 15)}}));

// Texts built from fragments that provoke overlaps, shared delimiters and
// names across line breaks.
std::u16string GeneratedText(unsigned Seed, int Fragments) {
    static const std::u16string Pieces[] = {
        u"var", u"function", u"fun",  u"ction", u"va", u"r",    u"v", u" ",
        u"  ",  u"(",        u")",    u".",     u";",  u"{",    u"}", u"=",
        u",",   u"\t",       u"\r\n", u"\n",    u"x",  u"name", u"1", u"\u4e2d"};
    std::mt19937 Random(Seed);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pieces) - 1);
    std::u16string Text;
    for (int I = 0; I < Fragments; ++I) Text += Pieces[Pick(Random)];
    return Text;
}

TEST(ScanDeclarationsGeneratedTest, AgreesWithPlainScan) {
    for (unsigned Seed = 1; Seed <= 200; ++Seed) {
        // Gives 1 to 60 fragments, never an empty text: seed 59 makes 60 and seed 60 starts again
        // at 1.
        const std::u16string Text = GeneratedText(Seed, 1 + static_cast<int>(Seed % 60));
        const std::vector<TDeclEntry> Entries = ScanDeclarations(Text);
        EXPECT_EQ(Entries, ReferenceScan(Text)) << testing::PrintToString(Text);
    }
}

TEST(ScanDeclarationsGeneratedTest, ManyVarsThenOneFunction) {
    std::u16string Text;
    // The blanks before the ; cycle through 0, 1 and 2, so the lines are 8, 9 and 10 units long
    // and keyword positions are not evenly spaced.
    for (int I = 0; I < 500; ++I) Text += u"var a" + std::u16string(I % 3, u' ') + u";\r\n";
    Text += u"function last() {}";
    const std::vector<TDeclEntry> Entries = ScanDeclarations(Text);
    ASSERT_EQ(Entries.size(), 501u);
    // No earlier line holds "function", so the first hit is the right one. The 500 lines take 4499
    // units, which puts the keyword at 4500 and the jump at 4508.
    EXPECT_EQ(Entries.back(), Function(u"last", PosFrom(1, Text, u"function") + 8));
    EXPECT_EQ(Entries, ReferenceScan(Text));
}

}  // namespace
