/*
 * Opens the editor with various stored values of the TextControl option and checks which control
 * the window gets, and that loading, typing and reading lines work on it. Each TChoiceCase pairs a
 * stored value, or none, with whether a TOwnMemo is expected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <ostream>
#include <string>

#include "ColorMemoBase.h"
#include "EditorWindow.h"
#include "OwnMemo.h"

namespace {

struct TChoiceCase {
    std::optional<std::string> Stored;
    bool Own;
};

void PrintTo(const TChoiceCase& Case, std::ostream* Out) {
    *Out << (Case.Stored ? '"' + *Case.Stored + '"' : std::string("nothing stored"));
}

class TextControlChoiceTest : public EditorWindowTest,
                              public testing::WithParamInterface<TChoiceCase> {};

// The control is chosen when the window is made; the window types, colours
// and saves its choice the same way on either.
TEST_P(TextControlChoiceTest, TheSettingChoosesTheControlAndTheWindowWorksOnIt) {
    Store.TextControl.reset();  // this test chooses
    // Has to be stored before Open makes the window. With nullopt the entry stays absent, which is
    // a case of its own.
    if (GetParam().Stored) Store.Values[{"Options", "TextControl"}] = *GetParam().Stored;
    TJSEditor& Window = Open();
    Show();
    auto* Area = Child<QAbstractScrollArea>("ColorMemo");
    ASSERT_NE(Area, nullptr);
    EXPECT_EQ(qobject_cast<TOwnMemo*>(Area) != nullptr, GetParam().Own);
    TColorMemoBase& Text = Window.TextArea();
    EXPECT_EQ(&Text.Widget(), Area);
    Text.LoadText(u"function f() {\r\n  return 1;\r\n}");
    Area->setFocus();
    // The caret goes behind the two spaces of indentation. Return then pushes "return 1;" onto a
    // line of its own, which makes four lines of three.
    Text.SetSelStart(Text.LineIndex(1) + 2);
    QTest::keyClicks(Area, "var x = 'a'; ");
    QTest::keyClick(Area, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Text.GetLine(1), u"  var x = 'a'; ");
    EXPECT_EQ(Text.LineCount(), 4);
    EXPECT_TRUE(Text.Modified());
}

// Case matters: only "qt" gives the other control, while "Qt" ends up with TOwnMemo just as no
// value does.
INSTANTIATE_TEST_SUITE_P(Values, TextControlChoiceTest,
                         testing::Values(TChoiceCase{std::nullopt, true}, TChoiceCase{"qt", false},
                                         TChoiceCase{"own", true}, TChoiceCase{"Qt", true}));

}  // namespace
