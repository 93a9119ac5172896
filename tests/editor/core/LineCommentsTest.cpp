/*
 * Checks ToggleLineComments, which puts "// " before a group of lines or takes it away, and
 * OffsetAfterToggle, which carries a caret or selection offset across that change. The second
 * works from the texts before and after, so it serves both directions. Offsets count UTF-16 units,
 * with each \r\n as two.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LineComments.h"

namespace {

struct TToggleCase {
    // Also becomes the name of the generated test, so it must be unique and made of letters and
    // digits.
    const char* Name;
    std::u16string Lines;
    std::u16string Toggled;
    friend void PrintTo(const TToggleCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ToggleLineCommentsTest : public testing::TestWithParam<TToggleCase> {};

TEST_P(ToggleLineCommentsTest, CommentsOutOrBackIn) {
    EXPECT_EQ(ToggleLineComments(GetParam().Lines), GetParam().Toggled);
}

// Marks go only when each line that isn't blank has one; a single bare line makes all of them get
// another, so "// a" becomes "// // a". New marks line up at the smallest indentation, here column
// 2, while removal finds each mark at its own line's indentation. At most one space goes with a
// mark, and blank lines neither change nor count in the choice.
INSTANTIATE_TEST_SUITE_P(
    Lines, ToggleLineCommentsTest,
    testing::Values(TToggleCase{"OneLine", u"x = 1;", u"// x = 1;"},
                    TToggleCase{"OneCommentedLine", u"// x = 1;", u"x = 1;"},
                    TToggleCase{"WithoutASpace", u"//x", u"x"},
                    TToggleCase{"OnlyOneSpaceGoes", u"//   x", u"  x"},
                    TToggleCase{"AtTheSmallestIndentation", u"  if (a) {\r\n    b();\r\n  }",
                                u"  // if (a) {\r\n  //   b();\r\n  // }"},
                    TToggleCase{"BackFromTheCommonColumn",
                                u"  // if (a) {\r\n  //   b();\r\n  // }",
                                u"  if (a) {\r\n    b();\r\n  }"},
                    TToggleCase{"EachAtItsOwnIndentation", u"\t// a\r\n  //b", u"\ta\r\n  b"},
                    TToggleCase{"OneUncommentedLineCommentsAll", u"// a\r\nb", u"// // a\r\n// b"},
                    TToggleCase{"BlankLinesStay", u"a\r\n\r\n  \r\nb", u"// a\r\n\r\n  \r\n// b"},
                    TToggleCase{"BlankLinesStayUncommenting", u"// a\r\n \r\n// b", u"a\r\n \r\nb"},
                    TToggleCase{"AllBlank", u"  \r\n", u"  \r\n"}, TToggleCase{"Empty", u"", u""},
                    TToggleCase{"AMarkInsideTheLineIsText", u"x; // y", u"// x; // y"},
                    TToggleCase{"ABlockCommentIsNoLineComment", u"/* x */", u"// /* x */"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(OffsetAfterToggleTest, MovesWithTheTextAroundTheChangeOfItsLine) {
    const std::u16string Lines = u"  a;\r\n    b;";
    const std::u16string Commented = ToggleLineComments(Lines);
    ASSERT_EQ(Commented, u"  // a;\r\n  //   b;");
    // Each mark adds three units: offsets after the first mark grow by 3 and those after the
    // second by 6. "b" thus moves from 10 to 16, and the place after it from 11 to 17.
    const std::vector<std::pair<std::size_t, std::size_t>> Moves{
        {0, 0},    // before the mark
        {2, 5},    // at the mark's column: after it, as if typed there
        {4, 7},    // the end of the first line
        {6, 9},    // the start of the second
        {11, 17},  // between "b" and ";"
        {12, 18},  // the end
        {15, 21},  // past the end: the length's change
    };
    for (const auto& [Before, After] : Moves) {
        EXPECT_EQ(OffsetAfterToggle(Lines, Commented, Before), After) << Before;
        // Offset 15 lies past the twelve units of the text, so it is left out of the way back.
        if (Before <= Lines.size()) {  // and back
            EXPECT_EQ(OffsetAfterToggle(Commented, Lines, After), Before) << After;
        }
    }
    // Inside a removed mark: where the mark was.
    EXPECT_EQ(OffsetAfterToggle(Commented, Lines, 3), 2u);
}

}  // namespace
