/*
 * Checks that LeadingIndent returns the run of tabs and spaces a line starts with, exactly as
 * written and without turning one into the other.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LineIndent.h"

namespace {

struct IndentCase {
    std::u16string Line;
    std::u16string Expected;
    friend void PrintTo(const IndentCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Line);
    }
};

class LeadingIndentTest : public testing::TestWithParam<IndentCase> {};

TEST_P(LeadingIndentTest, CopiesLeadingTabsAndSpacesInOrder) {
    EXPECT_EQ(LeadingIndent(GetParam().Line), GetParam().Expected);
}

// The run ends at the first other character: in "\t x \ty" the tab after x is not collected. A
// line of nothing but blanks is returned whole, and an empty line gives an empty indentation.
INSTANTIATE_TEST_SUITE_P(Lines, LeadingIndentTest,
                         testing::Values(IndentCase{u"\t\tx = 1;", u"\t\t"},
                                         IndentCase{u"  \tif", u"  \t"}, IndentCase{u"x = 1;", u""},
                                         IndentCase{u"", u""}, IndentCase{u" \t ", u" \t "},
                                         IndentCase{u"\t x \ty", u"\t "},
                                         // other blanks are not indentation
                                         IndentCase{u" \u00a0x", u" "}, IndentCase{u"\v x", u""},
                                         IndentCase{u" \u3000x", u" "}));

}  // namespace
