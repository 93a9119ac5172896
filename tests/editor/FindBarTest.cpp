/*
 * Drives the find bar through its own boxes, buttons and shortcuts and reads the outcome from the
 * text area's selection, the status bar and the bar's miss mark. A search goes on from the match
 * before it, so the order of clicks within a test matters and a repeated Find walks through the
 * text until it wraps. The parameterised suite runs one text through several option settings, and
 * the other tests cover focus, bad patterns, replacing, undo and scrolling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EditorWindow.h"
#include "FindBar.h"
#include "JumpInView.h"

namespace {

class FindBarTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        Open();
        // Shortcuts and focus checks need an active window, so it has to be shown before a test
        // presses a key.
        Show();
    }

    QComboBox& FindBox() const { return *Child<QComboBox>("cboFindings"); }
    QLineEdit& ReplaceBox() const { return *Child<QLineEdit>("ReplaceBox"); }
    QString Note() const { return Editor->statusBar()->currentMessage(); }
    std::pair<int, int> Selection() const { return {Memo().SelStart(), Memo().SelLength()}; }

    void Options(bool MatchCase, bool WholeWord, bool Regex) {
        Child<QCheckBox>("MatchCaseBox")->setChecked(MatchCase);
        Child<QCheckBox>("WholeWordBox")->setChecked(WholeWord);
        Child<QCheckBox>("RegularExpressionBox")->setChecked(Regex);
    }
    void Click(const char* Button) { Child<QToolButton>(Button)->click(); }
    // Calling this again with the same text does not start over: it moves on to the next match.
    void Find(const QString& S) {
        FindBox().setEditText(S);
        Click("FindBtn");
    }
    void Press(QKeySequence Keys) {
        // The keys go to whichever widget has the focus, so a test sets the focus before its first
        // Press.
        QTest::keySequence(QApplication::focusWidget(), Keys);
        QApplication::processEvents();
    }
};

TEST_F(FindBarTest, CtrlFShowsTheBarAtTheFindBoxCtrlHAtTheReplaceFieldAndEscapePutsItAway) {
    EXPECT_FALSE(Child<QToolBar>("FindBar")->isVisible()) << "out of the way at the start";
    // An empty find box would take the focus when a replacement is asked for, as
    // ReplaceAsksWhatToFindFirst shows, so it gets a text first.
    FindBox().setEditText("x");
    MemoWidget().setFocus();
    Press(QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(Child<QToolBar>("FindBar")->isVisible());
    EXPECT_TRUE(ReplaceBox().hasFocus());
    Press(QKeySequence(Qt::Key_Escape));
    EXPECT_FALSE(Child<QToolBar>("FindBar")->isVisible()) << "Escape puts it away";
    EXPECT_TRUE(MemoWidget().hasFocus());
    Press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(Child<QToolBar>("FindBar")->isVisible());
    // An editable combo box can pass the focus to its line edit, so either one counts.
    EXPECT_TRUE(FindBox().hasFocus() || FindBox().lineEdit()->hasFocus());
    EXPECT_THAT(Ui.Errors(), testing::IsEmpty());
}

struct OptionsCase {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores.
    const char* Name;
    QString Pattern;
    bool MatchCase;
    bool WholeWord;
    bool Regex;
    std::vector<std::pair<int, int>> Steps;  // the selection after each Find next
    friend void PrintTo(const OptionsCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FindOptionsTest : public FindBarTest, public testing::WithParamInterface<OptionsCase> {};

// "idx index IDX idx1 idx" at 0, 4, 10, 14, 19.
TEST_P(FindOptionsTest, EachOptionNarrowsWhatMatches) {
    const OptionsCase& Case = GetParam();
    Memo().LoadText(u"idx index IDX idx1 idx");
    Options(Case.MatchCase, Case.WholeWord, Case.Regex);
    for (std::size_t Step = 0; Step < Case.Steps.size(); ++Step) {
        Find(Case.Pattern);
        EXPECT_EQ(Selection(), Case.Steps[Step]) << "step " << Step + 1;
    }
    EXPECT_FALSE(Editor->FindBar().ShowsMiss());
}

// MatchCase skips IDX at 10, and WholeWord skips idx1 at 14; both have three matches, so the
// fourth step wraps to 0. The first expression needs a digit or an "e" as its fourth character:
// "inde" at 4 and "idx1" at 14 fit, "idx " at 0 does not. The last row combines all options: IDX
// fails on case, and the lengths 3, 5, 4 and 3 show that whole words were taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindOptionsTest,
    testing::Values(
        OptionsCase{"AnyCase", "idx", false, false, false, {{0, 3}, {10, 3}, {14, 3}, {19, 3}}},
        OptionsCase{"MatchCase", "idx", true, false, false, {{0, 3}, {14, 3}, {19, 3}, {0, 3}}},
        OptionsCase{"WholeWord", "idx", false, true, false, {{0, 3}, {10, 3}, {19, 3}, {0, 3}}},
        OptionsCase{"Regex", "i[dn]\\w(\\d|e)", false, false, true, {{4, 4}, {14, 4}, {4, 4}}},
        OptionsCase{"RegexWholeWordMatchCase",
                    "i\\w+",
                    true,
                    true,
                    true,
                    {{0, 3}, {4, 5}, {14, 4}, {19, 3}}}),
    [](const testing::TestParamInfo<OptionsCase>& Info) { return Info.param.Name; });

TEST_F(FindBarTest, ABadRegularExpressionIsShownOnTheBoxAndSearchesNothing) {
    Memo().LoadText(u"a(b");
    Memo().SetSelStart(1);
    Options(false, false, true);
    // The group is never closed, so this is no valid expression, although the text holds these
    // very characters. The caret has to stay at 1.
    Find("a(b");
    EXPECT_EQ(Selection(), std::make_pair(1, 0));
    EXPECT_TRUE(Editor->FindBar().ShowsMiss());
    EXPECT_THAT(FindBox().toolTip().toStdString(), testing::StartsWith("Bad regular expression"));
    EXPECT_EQ(Note(), FindBox().toolTip());
    Click("ReplaceAllBtn");
    EXPECT_EQ(Memo().GetTextStr(), u"a(b");
    EXPECT_THAT(Ui.Errors(), testing::IsEmpty());

    FindBox().setEditText("a\\(b");
    EXPECT_FALSE(Editor->FindBar().ShowsMiss()) << "a new text is a new search";
    EXPECT_NE(FindBox().toolTip(), Note());
    // With the bracket escaped the pattern matches the whole text, three characters from 0.
    Click("FindBtn");
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
}

TEST_F(FindBarTest, FindPreviousWalksBackAndWrapsToTheBottom) {
    Memo().LoadText(u"ab ab ab");
    FindBox().setEditText("ab");
    std::vector<int> Starts;
    for (int Click = 0; Click < 4; ++Click) {
        // The loop counter hides the method Click, hence this->.
        this->Click("FindPreviousBtn");
        Starts.push_back(Memo().SelStart());
    }
    // The matches start at 0, 3 and 6. With no match before it, the first click takes the last
    // one, and the fourth goes from 0 round to 6 again.
    EXPECT_EQ(Starts, (std::vector<int>{6, 3, 0, 6}));
    EXPECT_EQ(Note(), "Wrapped to the bottom");
}

TEST_F(FindBarTest, ReplaceAsksWhatToFindFirst) {
    Editor->FindBar().ShowReplace();
    EXPECT_TRUE(FindBox().hasFocus()) << "nothing to find yet";
    FindBox().setEditText("ab");
    Editor->FindBar().ShowReplace();
    EXPECT_TRUE(ReplaceBox().hasFocus());
}

TEST_F(FindBarTest, ReplaceChangesOnlyASelectedMatchThenSelectsTheNext) {
    Memo().LoadText(u"ab xx ab ab");
    FindBox().setEditText("ab");
    Editor->FindBar().ShowReplace();
    ReplaceBox().setText("abab");
    // Selects "xx", which the pattern does not match, so the first click may only look for a
    // match.
    Memo().SetSelStart(3);
    Memo().SetSelLength(2);
    Click("ReplaceBtn");
    EXPECT_EQ(Memo().GetTextStr(), u"ab xx ab ab") << "the selection was no match";
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    Click("ReplaceBtn");
    EXPECT_EQ(Memo().GetTextStr(), u"abab xx ab ab");
    // The replacement fills 0 to 4, and the search goes on behind it. The next "ab" was at 6 and
    // now stands at 8, as the text grew by two.
    EXPECT_EQ(Selection(), std::make_pair(8, 2)) << "not the pattern inside the replacement";
    Click("ReplaceBtn");
    Click("ReplaceBtn");
    EXPECT_EQ(Memo().GetTextStr(), u"abab xx abab abab");
    // After the last match the search wraps to the top, where it finds the "ab" at the start of
    // the first replacement.
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    EXPECT_EQ(Note(), "Wrapped to the top");
    EXPECT_TRUE(ReplaceBox().hasFocus()) << "ready for the next Replace";
}

TEST_F(FindBarTest, ReplaceAllIsOneUndoStep) {
    Memo().LoadText(u"let a = 1;\r\nlet bb = 22;\r\nconst c = 3;");
    Options(false, false, true);
    FindBox().setEditText("let (\\w+) = (\\d+)");
    // $1 and $2 are the groups of the match and $$ is a plain dollar sign. In the first line $1 is
    // "a" and $2 is "1", which gives "var 1 = a; // $"; the semicolon after it is the old one,
    // which the pattern leaves out.
    ReplaceBox().setText("var $2 = $1; // $$");
    Click("ReplaceAllBtn");
    EXPECT_EQ(Memo().GetTextStr(), u"var 1 = a; // $;\r\nvar 22 = bb; // $;\r\nconst c = 3;");
    EXPECT_EQ(Note(), "Replaced 2 matches");
    Memo().Undo();
    EXPECT_EQ(Memo().GetTextStr(), u"let a = 1;\r\nlet bb = 22;\r\nconst c = 3;");
    Memo().Redo();
    EXPECT_EQ(Memo().GetTextStr(), u"var 1 = a; // $;\r\nvar 22 = bb; // $;\r\nconst c = 3;");

    // Both "let" were replaced and the redo brought that text back, so nothing is left to match.
    FindBox().setEditText("let");
    Click("ReplaceAllBtn");
    EXPECT_EQ(Note(), "Not found");
    EXPECT_TRUE(Editor->FindBar().ShowsMiss());
}

TEST_F(FindBarTest, AFarMatchLandsAThirdOfTheViewDownAndANearOneMovesNothing) {
    std::u16string Text;
    for (int Line = 0; Line < 1000; ++Line)
        Text += Line == 600 || Line == 605 ? u"needle\r\n" : u"hay\r\n";
    Memo().LoadText(Text);
    const std::int32_t Shown = VisibleLines(Memo()).Count;
    // With 9 lines shown the top line is 600 - 3 = 597 and the last is 605, so the second needle
    // is still in view and needs no scrolling.
    ASSERT_GE(Shown, 9);
    Find("needle");
    EXPECT_EQ(Memo().LineFromChar(Memo().SelStart()), 600);
    EXPECT_EQ(Memo().FirstVisibleLine(), 600 - Shown / 3);
    Find("needle");
    EXPECT_EQ(Memo().LineFromChar(Memo().SelStart()), 605);
    EXPECT_EQ(Memo().FirstVisibleLine(), 600 - Shown / 3);
}

}  // namespace
