/*
 * Checks that HtmlScriptBlock puts text unchanged between a fixed opening and closing, each a
 * script tag and an HTML comment mark on lines of their own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HtmlWrap.h"

namespace {

struct WrapCase {
    std::u16string Text;
    std::u16string Expected;
    friend void PrintTo(const WrapCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Text);
    }
};

class HtmlScriptBlockTest : public testing::TestWithParam<WrapCase> {};

TEST_P(HtmlScriptBlockTest, WrapsTextUnchanged) {
    EXPECT_EQ(HtmlScriptBlock(GetParam().Text), GetParam().Expected);
}

// The line break before the closing mark is added whatever the text ends with: empty text leaves
// one blank line, and "x\r\n" keeps its own break and gets a second.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HtmlScriptBlockTest,
    testing::Values(
        WrapCase{u"", u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\n\r\n-->\r\n</SCRIPT>"},
        WrapCase{
            u"var a;\r\nvar b;",
            u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\nvar a;\r\nvar b;\r\n-->\r\n</SCRIPT>"},
        WrapCase{u"x\r\n",
                 u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\nx\r\n\r\n-->\r\n</SCRIPT>"},
        WrapCase{u"\u4e2d",
                 u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\n\u4e2d\r\n-->\r\n</SCRIPT>"}));

}  // namespace
