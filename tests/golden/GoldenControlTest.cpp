// The golden scripts coloured on each real text control, at its own geometry,
// against the same references as the stand-in control's colouring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "GoldenFiles.h"
#include "LineDiff.h"
#include "Memo.h"
#include "OwnMemo.h"
#include "ScriptPaint.h"

namespace {

enum class TControlKind { Qt, Own };

// Builds a new control for each script, so nothing carries over between them. Its signature fits
// the Paint argument of TaggedScript.
template <class TControl>
TScriptPaint PaintOn(std::u16string_view Text) {
    TControl Memo;
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Memo.setFont(Font);
    // Without wrapping each line takes one row, which the height below counts on. The check is
    // made at compile time, so a control not derived from QPlainTextEdit needs no setLineWrapMode.
    if constexpr (std::is_base_of_v<QPlainTextEdit, TControl>)
        Memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo.LoadText(Text);
    // Room for every line and the longest one, so the whole script is in view.
    std::int32_t Longest = 0;
    // LineLength is given a character position, so LineIndex first turns the line number into one.
    for (std::int32_t Line = 0; Line < Memo.LineCount(); ++Line)
        Longest = std::max(Longest, Memo.LineLength(Memo.LineIndex(Line)));
    const QFontMetrics Metrics(Font);
    // The widest character's width is used for every column, so a longest line of 80 gets 84 such
    // widths plus 40 pixels.
    Memo.resize((Longest + 4) * Metrics.maxWidth() + 40,
                (Memo.LineCount() + 2) * Metrics.height() + 40);
    Memo.show();
    // Lets the pending show and resize events through before the colours are taken.
    QApplication::processEvents();
    return PaintScriptOn(Memo);
}

class GoldenControlTest : public testing::TestWithParam<std::tuple<TControlKind, std::string>> {};

TEST_P(GoldenControlTest, ColouringMatchesTheReference) {
    const auto& [Kind, Name] = GetParam();
    const std::filesystem::path Reference = ReferenceOf(Name);
    // Needed because ReadBytes gives an empty string for a missing file. This test only compares,
    // even while GoldenTest is rewriting references.
    ASSERT_TRUE(std::filesystem::exists(Reference)) << Reference << " is missing";
    const std::string Actual =
        TaggedScript(ReadBytes(Inputs / (Name + ".js")),
                     Kind == TControlKind::Qt ? PaintOn<TMemo> : PaintOn<TOwnMemo>);
    const std::string Expected = ReadBytes(Reference);
    EXPECT_TRUE(Expected == Actual) << Reference << " differs from the colouring on the control:\n"
                                    << DescribeLineDifferences(Expected, Actual);
}

// Each script runs once on each control. The prefix keeps the two names apart, as gtest wants them
// unique.
INSTANTIATE_TEST_SUITE_P(Scripts, GoldenControlTest,
                         testing::Combine(testing::Values(TControlKind::Qt, TControlKind::Own),
                                          testing::ValuesIn(InputNames())),
                         [](const testing::TestParamInfo<GoldenControlTest::ParamType>& Info) {
                             return std::string(std::get<0>(Info.param) == TControlKind::Qt
                                                    ? "Qt_"
                                                    : "Own_") +
                                    TestName(std::get<1>(Info.param));
                         });

}  // namespace
