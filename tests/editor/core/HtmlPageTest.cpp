#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "HtmlPage.h"

namespace {

// Classes written one letter a unit, in the order of TJsClass: p plain,
// k keyword, w window object, s string, c comment, b bracket.
std::vector<TJsClass> ClassesOf(std::string_view Letters) {
    std::vector<TJsClass> Classes;
    for (const char Letter : Letters)
        Classes.push_back(static_cast<TJsClass>(std::string_view("pkwscb").find(Letter)));
    return Classes;
}

std::string Between(const std::string& Page, std::string_view Open, std::string_view Close) {
    const std::size_t Start = Page.find(Open);
    const std::size_t End = Page.rfind(Close);
    if (Start == std::string::npos || End == std::string::npos || End < Start + Open.size())
        return "(no " + std::string(Open) + " element)";
    return Page.substr(Start + Open.size(), End - Start - Open.size());
}

constexpr const char* Blue = "<span style=\"color:#0000ff\">";
constexpr const char* Navy = "<span style=\"color:#000080\">";
constexpr const char* Fuchsia = "<span style=\"color:#ff00ff\">";
constexpr const char* Green = "<span style=\"color:#008000\">";
constexpr const char* Purple = "<span style=\"color:#800080\">";
constexpr const char* End = "</span>";

struct PreCase {
    std::u16string Text;
    std::string Classes;
    std::string Expected;
    friend void PrintTo(const PreCase& Case, std::ostream* Out) {
        *Out << testing::PrintToString(Case.Text) << " " << Case.Classes;
    }
};

class HtmlPagePreTest : public testing::TestWithParam<PreCase> {};

TEST_P(HtmlPagePreTest, HoldsTheTextInColouredRuns) {
    const PreCase& Case = GetParam();
    EXPECT_EQ(Between(HtmlPage("a.js", Case.Text, ClassesOf(Case.Classes)), "<pre>", "</pre>"),
              Case.Expected);
}

const std::string S = std::string(Fuchsia);
const std::string C = std::string(Green);

INSTANTIATE_TEST_SUITE_P(
    Runs, HtmlPagePreTest,
    testing::Values(
        PreCase{u"", "", ""},
        // Plain text bare; a run of one class is one span.
        PreCase{u"var a;", "kkkppp", std::string(Blue) + "var" + End + " a;"},
        // Each class its colour; neighbouring runs of other classes are spans of their own.
        PreCase{u"if(window)", "kkbwwwwwwb",
                std::string(Blue) + "if" + End + Purple + "(" + End + Navy + "window" + End +
                    Purple + ")" + End},
        PreCase{u"x='a'//c", "ppsssccc", "x=" + S + "'a'" + End + C + "//c" + End},
        // A run ends with the text.
        PreCase{u"/*", "cc", C + "/*" + End},
        // A unit without a class is plain.
        PreCase{u"ab", "k", std::string(Blue) + "a" + End + "b"}));

INSTANTIATE_TEST_SUITE_P(Escaping, HtmlPagePreTest,
                         testing::Values(PreCase{u"a<b && c>\"d\"'", "pppppppppppppp",
                                                 "a&lt;b &amp;&amp; c&gt;&quot;d&quot;'"},
                                         PreCase{u"\"<&>\"", "sssss",
                                                 S + "&quot;&lt;&amp;&gt;&quot;" + End}));

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, HtmlPagePreTest,
    testing::Values(PreCase{u"a\r\nb\nc\rd", "ppppppppp", "a\nb\nc\nd"},
                    PreCase{u"a\r\n", "ppp", "a\n"}, PreCase{u"a\r", "pp", "a\n"},
                    // A break inside a run stays in it.
                    PreCase{u"/*\r\n*/", "cccccc", C + "/*\n*/" + End},
                    PreCase{u"/*\r\n*/", "ccppcc", C + "/*" + End + "\n" + C + "*/" + End},
                    // The break a parser drops after <pre> comes before the text's own.
                    PreCase{u"\r\nx", "ppp", "\n\nx"}, PreCase{u"\nx", "pp", "\n\nx"},
                    PreCase{u"\r\n", "ss", "\n" + S + "\n" + End}));

INSTANTIATE_TEST_SUITE_P(Characters, HtmlPagePreTest,
                         testing::Values(PreCase{u"\u00e9\u4e2d", "pp", "\xc3\xa9\xe4\xb8\xad"},
                                         // A surrogate pair is one character of four bytes.
                                         PreCase{u"'\U0001F600'", "ssss",
                                                 S + "'\xf0\x9f\x98\x80'" + End},
                                         PreCase{u"\U0010FFFF", "pp", "\xf4\x8f\xbf\xbf"},
                                         // A lone surrogate of either half, anywhere, is U+FFFD.
                                         PreCase{std::u16string(1, u'\xd83d'), "p", "\xef\xbf\xbd"},
                                         PreCase{u"a" + std::u16string(1, u'\xde00') + u"b", "ppp",
                                                 "a\xef\xbf\xbd"
                                                 "b"},
                                         PreCase{std::u16string(1, u'\xd83d') + u"x", "pp",
                                                 "\xef\xbf\xbd"
                                                 "x"},
                                         PreCase{std::u16string(1, u'\xde00') + u'\xd83d', "pp",
                                                 "\xef\xbf\xbd\xef\xbf\xbd"}));

struct TitleCase {
    std::string Title;
    std::string Expected;
};

class HtmlPageTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(HtmlPageTitleTest, IsEscapedUtf8) {
    EXPECT_EQ(Between(HtmlPage(GetParam().Title, u"", {}), "<title>", "</title>"),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HtmlPageTitleTest,
    testing::Values(TitleCase{"a<b>&\"'.js", "a&lt;b&gt;&amp;&quot;'.js"},
                    TitleCase{"\xc3\xa9\xf0\x9f\x98\x80.js", "\xc3\xa9\xf0\x9f\x98\x80.js"},
                    // Bytes that are no UTF-8: a stray byte, a cut sequence, an
                    // overlong form, an encoded surrogate, past U+10FFFF.
                    TitleCase{"\xff.js", "\xef\xbf\xbd.js"},
                    TitleCase{"\xe4\xb8", "\xef\xbf\xbd\xef\xbf\xbd"},
                    TitleCase{"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
                    TitleCase{"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                    TitleCase{"\xf4\x90\x80\x80",
                              "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}));

TEST(HtmlPageTest, IsAStandalonePage) {
    EXPECT_EQ(HtmlPage("x<1>.js", u"var s=\"&\";\r\n", ClassesOf("kkkpppssspppp")),
              std::string("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>x&lt;1&gt;.js</title>\n</head>\n<body>\n<pre>") +
                  Blue + "var" + End + " s=" + Fuchsia + "&quot;&amp;&quot;" + End +
                  ";\n</pre>\n</body>\n</html>\n");
}

}  // namespace
