#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "DeclName.h"

namespace {

struct DeclNameCase {
    std::u16string Text;
    std::int32_t Start;
    std::u16string Expected;
    friend void PrintTo(const DeclNameCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Text) << " from " << Case.Start;
    }
};

class ExtractDeclNameTest : public testing::TestWithParam<DeclNameCase> {};

TEST_P(ExtractDeclNameTest, CollectsNameAfterFirstDelimiter) {
    const DeclNameCase& Case = GetParam();
    EXPECT_EQ(ExtractDeclName(Case.Text, Case.Start), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExtractDeclNameTest,
    testing::Values(DeclNameCase{u"var a, b;", 4, u"a,"}, DeclNameCase{u"var a = 1;", 4, u"a"},
                    DeclNameCase{u"var a=1;", 4, u"a=1"}, DeclNameCase{u"function f(x)", 9, u"f"},
                    DeclNameCase{u"function(x)", 9, u"x"}, DeclNameCase{u"function ()", 9, u"("},
                    // blanks and one delimiter before the first visible character are kept
                    DeclNameCase{u"var  x", 4, u" x"}, DeclNameCase{u"var \t(a)", 4, u"\t(a"},
                    DeclNameCase{u"var  ;x;", 4, u" ;x"},
                    // tab, CR and LF are skipped on the way to the first delimiter
                    DeclNameCase{u"var\tx = 1", 4, u"="}, DeclNameCase{u"var\r\nx = 1", 4, u"="},
                    // CR ends a name, LF alone does not
                    DeclNameCase{u"var a\r\nb", 4, u"a"}, DeclNameCase{u"var a\nb c", 4, u"a\nb"},
                    DeclNameCase{u"var \r\nx", 4, u""},
                    // the start itself may be the delimiter
                    DeclNameCase{u"x y z", 2, u"y"}, DeclNameCase{u" a", 0, u"a"},
                    DeclNameCase{u" a", -3, u"a"},
                    // nothing beyond the end, nothing without a delimiter
                    DeclNameCase{u"var", 4, u""}, DeclNameCase{u"var x", 6, u""},
                    DeclNameCase{u"invariant", 6, u""}, DeclNameCase{u"var x", 4, u"x"},
                    DeclNameCase{u"", 1, u""},
                    // characters beyond 0xFF count as visible name characters
                    DeclNameCase{u"var \u00e9t\u00e9 = 1", 4, u"\u00e9t\u00e9"},
                    DeclNameCase{u"var \u4e2d(x)", 4, u"\u4e2d"},
                    DeclNameCase{u"var {\u4e2d}", 4, u"{\u4e2d"}));

TEST(NameDelimiterTest, HoldsExactlyTheSevenCharacters) {
    for (char16_t C : std::u16string_view(u" ().;{}")) EXPECT_TRUE(IsNameDelimiter(C)) << int(C);
    for (char16_t C : std::u16string_view(u"\t\r\n,=[]a_\u00a0\u4e2d"))
        EXPECT_FALSE(IsNameDelimiter(C)) << int(C);
}

}  // namespace
