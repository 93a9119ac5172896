/*
 * Checks how a jump to a place in the text moves the view. ContextTopLine is tested on plain
 * numbers: it gives nothing when the line is already visible, and otherwise the line to put at the
 * top. JumpTo is then tested on a fake edit control, where both the selection and the first
 * visible line can be read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "FakeEditControl.h"
#include "JumpInView.h"

namespace {

TEST(ContextTopLineTest, LeavesAVisibleLineAndPutsAThirdOfTheViewAboveAnOther) {
    const TViewLines View{100, 30};
    EXPECT_EQ(ContextTopLine(100, View), std::nullopt);
    EXPECT_EQ(ContextTopLine(129, View), std::nullopt);
    EXPECT_EQ(ContextTopLine(130, View), 120);
    EXPECT_EQ(ContextTopLine(99, View), 89);
    EXPECT_EQ(ContextTopLine(5, View), 0) << "no line above the first";
}

// Gives Count + 1 lines, as "end" follows the last break.
std::u16string Lines(int Count) {
    std::u16string Text;
    for (int Line = 0; Line < Count; ++Line) Text += u"line\r\n";
    return Text + u"end";
}

TEST(JumpToTest, AFarLineLandsWithContextAboveItAndANearOneMovesNothing) {
    TFakeEditControl Text(Lines(1000));
    Text.SetClient(640, 30 * TFakeEditControl::LineHeight);  // thirty lines
    EXPECT_EQ(VisibleLines(Text).Count, 30);

    JumpTo(Text, Text.LineIndex(500) + 1, 2);
    EXPECT_EQ(Text.FirstVisibleLine(), 490);
    EXPECT_EQ(Text.SelStart(), Text.LineIndex(500) + 1);
    EXPECT_EQ(Text.SelLength(), 2);

    JumpTo(Text, Text.LineIndex(515), 0);
    EXPECT_EQ(Text.FirstVisibleLine(), 490) << "already in view";

    // 3 - 10 would lie before the text, so the top stops at 0.
    JumpTo(Text, Text.LineIndex(3), 0);
    EXPECT_EQ(Text.FirstVisibleLine(), 0);
}

TEST(JumpToTest, ASingleLineTextIsMeasuredAsOneLine) {
    TFakeEditControl Text(u"just one");
    EXPECT_EQ(VisibleLines(Text).Count, 1);
    JumpTo(Text, 5, 3);
    EXPECT_EQ(Text.FirstVisibleLine(), 0);
    EXPECT_EQ(Text.SelStart(), 5);
}

}  // namespace
