/*
 * Drives the editor window by key presses and checks what each command did to the text, the files
 * on disk, the dialogs and the title. A table of rows, each with a key, a step that arranges and a
 * step that checks, is crossed with two starting places for the focus, so a command has to work
 * from the text and from the find box alike. Dialogs are answered by a scripted fake, and the
 * answers must be in place before the key is pressed because the command asks for them while it
 * runs. Separate tests after the table cover the editing keys, the Enter and Escape keys of the
 * find box, a shown error, the title and Go to line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <tuple>

#include "EditorWindow.h"
#include "JumpInView.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a missing file shows up as a mismatch with the expected text.
std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

enum class TFocus { Text, FindBox };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TFocus.
void PrintTo(TFocus Focus, std::ostream* Out) {
    *Out << (Focus == TFocus::Text ? "text" : "find box");
}

// The accessors are public because the lambdas in the key table are not members of the fixture and
// reach it only through a CommandsTest reference.
class CommandsTest : public EditorWindowTest {
  public:
    // What the table of keys below arranges and checks.
    TScriptedUiServices& Scripted() { return Ui; }
    TColorMemoBase& Text() const { return Memo(); }
    TJSEditor& Window() const { return *Editor; }
    // The box is looked up by its object name, so renaming it in the window breaks every use here.
    QComboBox& FindBox() const { return *Child<QComboBox>("cboFindings"); }
    std::string PathOf(const char* Name) const { return Folder.filePath(Name).toStdString(); }
    // An editable combo box and the line edit inside it act as one input, so focus on either of
    // them counts.
    bool FindBoxHasFocus() const {
        QWidget* Focused = QApplication::focusWidget();
        return Focused == &FindBox() || Focused == FindBox().lineEdit();
    }
    // The caret goes to the start so that the rows which search or jump begin from a known place.
    void SetText(std::u16string_view Typed) {
        Memo().LoadText(Typed);
        Memo().SetSelStart(0);
    }

  protected:
    // The window must be shown before a test runs, since a hidden window cannot take the focus
    // that the key presses rely on.
    void SetUp() override {
        Open();
        Show();
    }

    // Read from the native window, which is null until the window has been created, so this works
    // only after SetUp.
    QString Title() const { return Editor->windowHandle()->title(); }

    // Pending events are handled before the check so that the focus change has settled. The ASSERT
    // leaves only this helper when it fails; the calling test goes on.
    void FocusOn(TFocus Focus) {
        QWidget* Target = Focus == TFocus::Text ? static_cast<QWidget*>(&MemoWidget()) : &FindBox();
        Target->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Target->hasFocus());
    }
    // The key as the focused widget gets it from the keyboard.
    static void Press(const QKeySequence& Key) {
        QWidget* Focused = QApplication::focusWidget();
        // Stops before a null widget is handed to QTest. ASSERT macros return without a value,
        // which is why the helper returns void.
        ASSERT_NE(Focused, nullptr);
        QTest::keySequence(Focused, Key);
    }
};

// --- every command on its key, wherever the focus is ------------------------------------

struct TKeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* Name;
    QKeySequence Key;
    // What the command needs (scripted answers, text); then what it did.
    std::function<void(CommandsTest&)> Arrange;
    std::function<void(CommandsTest&)> Check;
    // Without this GoogleTest would fall back to dumping the bytes of the row when a test fails.
    friend void PrintTo(const TKeyCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class KeyTest : public CommandsTest,
                public testing::WithParamInterface<std::tuple<TKeyCase, TFocus>> {};

// The focus is set after Arrange, so nothing the arranging does to the text or the find box can
// move it before the key arrives.
TEST_P(KeyTest, RunsItsCommand) {
    const auto& [Case, Focus] = GetParam();
    Case.Arrange(*this);
    FocusOn(Focus);
    Press(Case.Key);
    Case.Check(*this);
}

// Rows that need unsaved changes insert their text with SetSelText, as a user typing would. Rows
// that only need some content use SetText, which loads it and rewinds the caret.
std::vector<TKeyCase> KeyCases() {
    const auto Nothing = [](CommandsTest&) {};
    return {
        {"New", QKeySequence(Qt::CTRL | Qt::Key_N),
         [](CommandsTest& T) {
             // The typed text is what makes New ask. Answering No drops it, and the single
             // question counted afterwards shows that it was not dropped silently.
             T.Text().SetSelText(u"typed");
             T.Scripted().AnswerBox(TMsgAnswer::No);
         },
         [](CommandsTest& T) {
             EXPECT_EQ(T.Text().GetTextStr(), u"");
             EXPECT_EQ(T.Scripted().Questions().size(), 1U);
         }},
        {"Open", QKeySequence(Qt::CTRL | Qt::Key_O),
         [](CommandsTest& T) {
             // The temporary stream closes at the end of the statement, so the bytes are on disk
             // before the command reads them.
             std::ofstream(T.PathOf("opened.js")) << "opened";
             T.Scripted().AnswerOpen(T.PathOf("opened.js"));
         },
         [](CommandsTest& T) { EXPECT_EQ(T.Text().GetTextStr(), u"opened"); }},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S),
         [](CommandsTest& T) {
             // The document has no name yet, so Save has to ask for one, and the scripted path
             // answers it.
             T.Text().SetSelText(u"saved");
             T.Scripted().AnswerSave(T.PathOf("saved.js"));
         },
         [](CommandsTest& T) {
             EXPECT_EQ(ReadFile(T.PathOf("saved.js")), "saved");
             EXPECT_FALSE(T.Text().Modified());
         }},
        {"SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [](CommandsTest& T) {
             T.SetText(u"as");
             T.Scripted().AnswerSave(T.PathOf("as.js"));
         },
         [](CommandsTest& T) { EXPECT_EQ(ReadFile(T.PathOf("as.js")), "as"); }},
        {"CopyAsHtml", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         [](CommandsTest& T) { T.SetText(u"var html;"); },
         [](CommandsTest& T) {
             // The breaks are CR LF, and the script's text follows the opening of the HTML comment
             // directly.
             EXPECT_THAT(QString::fromStdU16String(T.Scripted().ClipboardText()).toStdString(),
                         HasSubstr("<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\nvar html;"));
         }},
        {"ExportAsHtml", QKeySequence(Qt::CTRL | Qt::Key_E),
         [](CommandsTest& T) {
             T.SetText(u"var page;");
             T.Scripted().AnswerExport(T.PathOf("page.html"));
         },
         [](CommandsTest& T) {
             EXPECT_THAT(ReadFile(T.PathOf("page.html")), HasSubstr("page"));
             // The suggested name comes from the unnamed document's title with the extension for
             // HTML.
             EXPECT_EQ(T.Scripted().ExportSuggestion(), "Untitled.html");
         }},
        {"Find", QKeySequence(Qt::CTRL | Qt::Key_F),
         [](CommandsTest& T) { T.FindBox().setEditText("wanted"); },
         [](CommandsTest& T) {
             EXPECT_TRUE(T.FindBoxHasFocus());
             // The whole content is selected, so typing at once replaces the old search text.
             EXPECT_EQ(T.FindBox().lineEdit()->selectedText(), "wanted");
         }},
        {"FindNext", QKeySequence(Qt::Key_F3),
         [](CommandsTest& T) {
             T.SetText(u"ab ab ab");
             T.FindBox().setEditText("ab");
         },
         [](CommandsTest& T) {
             // The first search finds the match at the caret itself, not the next one at 3. The
             // focus ends in the text even when the key was pressed in the find box.
             EXPECT_EQ(T.Text().SelStart(), 0);
             EXPECT_EQ(T.Text().SelLength(), 2);
             EXPECT_TRUE(T.Text().Widget().hasFocus());
         }},
        {"FindPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3),
         [](CommandsTest& T) {
             T.SetText(u"ab ab ab");
             T.FindBox().setEditText("ab");
         },
         [](CommandsTest& T) {
             // The matches lie at 0, 3 and 6. Nothing precedes position 0, so the search goes
             // round to the last one.
             EXPECT_EQ(T.Text().SelStart(), 6);
             EXPECT_EQ(T.Text().SelLength(), 2);
         }},
        {"GoToLine", QKeySequence(Qt::CTRL | Qt::Key_G),
         [](CommandsTest& T) {
             T.SetText(u"one\r\ntwo\r\nthree");
             T.Scripted().AnswerLine("2:3");
         },
         [](CommandsTest& T) {
             EXPECT_EQ(T.Text().SelStart(), 7);
             EXPECT_THAT(T.Scripted().LineQuestions(), ElementsAre("Line (1-3), or line:column:"));
             EXPECT_TRUE(T.Text().Widget().hasFocus());
         }},
        {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), Nothing,
         [](CommandsTest& T) { EXPECT_FALSE(T.Window().isVisible()); }},
        {"QuitAsksAboutUnsavedChanges", QKeySequence(Qt::CTRL | Qt::Key_Q),
         [](CommandsTest& T) {
             T.Text().SetSelText(u"unsaved");
             T.Scripted().AnswerBox(TMsgAnswer::Cancel);
         },
         [](CommandsTest& T) {
             // Cancel has to keep both the window and the typed text.
             EXPECT_TRUE(T.Window().isVisible());
             EXPECT_EQ(T.Text().GetTextStr(), u"unsaved");
         }},
        {"Redo", QKeySequence(Qt::CTRL | Qt::Key_Y),
         [](CommandsTest& T) {
             T.Text().SetSelText(u"again");
             T.Text().Undo();
             // Confirms that the undo emptied the text; otherwise the check would pass without
             // Redo doing anything.
             ASSERT_EQ(T.Text().GetTextStr(), u"");
         },
         [](CommandsTest& T) { EXPECT_EQ(T.Text().GetTextStr(), u"again"); }},
    };
}

// The 13 rows and 2 focuses make 26 tests, with names such as NewInTheText and NewInTheFindBox.
INSTANTIATE_TEST_SUITE_P(Commands, KeyTest,
                         testing::Combine(testing::ValuesIn(KeyCases()),
                                          testing::Values(TFocus::Text, TFocus::FindBox)),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) == TFocus::Text ? "InTheText"
                                                                             : "InTheFindBox");
                         });

TEST_F(CommandsTest, TheTextAreaKeepsTheKeysItNeeds) {
    FocusOn(TFocus::Text);
    QTest::keyClicks(&MemoWidget(), "ab");
    // One undo takes back both letters, so they were typed as a single step.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(Memo().GetTextStr(), u"");
    // Tab has to insert a tab character here and not move the focus to the next widget, or the x
    // would go elsewhere.
    QTest::keyClick(&MemoWidget(), Qt::Key_Tab);
    QTest::keyClicks(&MemoWidget(), "x");
    EXPECT_EQ(Memo().GetTextStr(), u"\tx");
    Press(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Memo().SelLength(), 2);
    Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Right drops the selection and leaves the caret at its end. Without it the paste would
    // replace the selected text and the result would look unchanged.
    QTest::keyClick(&MemoWidget(), Qt::Key_Right);
    Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Memo().GetTextStr(), u"\tx\tx");
    // Selects just the last x, so the cut turns tab x tab x into tab x tab.
    QTest::keyClick(&MemoWidget(), Qt::Key_Left, Qt::ShiftModifier);
    Press(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(Memo().GetTextStr(), u"\tx\t");
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(CommandsTest, EnterInTheFindBoxSearchesOnShiftEnterBackAndEscapeReturnsToTheText) {
    Memo().LoadText(u"ab ab ab");
    FindBox().setEditText("ab");
    // The focus is put back before each press because a search that finds something moves it to
    // the text.
    const auto EnterInFindBox = [this](Qt::KeyboardModifiers Modifiers) {
        FocusOn(TFocus::FindBox);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Modifiers);
        return Memo().SelStart();
    };
    // From the start of the text, Enter finds 0 and then 3, and Shift+Enter goes back to 0.
    EXPECT_EQ(EnterInFindBox(Qt::NoModifier), 0);
    EXPECT_EQ(EnterInFindBox(Qt::NoModifier), 3);
    EXPECT_EQ(EnterInFindBox(Qt::ShiftModifier), 0);
    // Before the first match: round to the last one.
    EXPECT_EQ(EnterInFindBox(Qt::ShiftModifier), 6);
    // The stored position is one past the start of the match: 6 gives 7 here, and the match at 0
    // gives 1 below.
    EXPECT_EQ(Editor->FindPos(), 7);
    // The keypad's Enter is Enter too: past the last match, round to the first.
    FocusOn(TFocus::FindBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Editor->FindPos(), 1);

    FocusOn(TFocus::FindBox);
    // Escape moves the focus only; the search text stays for the next search.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(MemoWidget().hasFocus());
    EXPECT_EQ(FindBox().currentText(), "ab");
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(CommandsTest, ACommandsErrorIsShown) {
    // A save into a folder that is not there fails.
    Memo().SetSelText(u"text");
    Ui.AnswerSave(PathOf("missing/folder/x.js"));
    FocusOn(TFocus::Text);
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Ui.Errors().size(), 1U);
    // The failed save must leave the text marked as changed, or it could be lost without a
    // question.
    EXPECT_TRUE(Memo().Modified());
}

// --- the title ------------------------------------------------------------------------

TEST_F(CommandsTest, TitleNamesTheDocumentAndMarksUnsavedChanges) {
    EXPECT_EQ(Title(), "Untitled - Quillet");
    Memo().SetSelText(u"a");
    // The star stands directly after the name and before the application's part of the title.
    EXPECT_EQ(Title(), "Untitled* - Quillet");

    Ui.AnswerSave(PathOf("first.js"));
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(Title(), "first.js - Quillet");
    Memo().SetSelText(u"b");
    EXPECT_EQ(Title(), "first.js* - Quillet");

    // A failed Save As keeps the name and the mark.
    Ui.AnswerSave(PathOf("missing/second.js"));
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_EQ(Ui.Errors().size(), 1U);
    EXPECT_EQ(Title(), "first.js* - Quillet");

    // No answer is scripted for this save: the document still has the name first.js, so it is
    // written there without a dialog.
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Title(), "first.js - Quillet");
    // Both insertions are in the file, the second one after the first, because the caret follows
    // the inserted text.
    EXPECT_EQ(ReadFile(PathOf("first.js")), "ab");

    std::ofstream(PathOf("other.txt")) << "other";
    Ui.AnswerOpen(PathOf("other.txt"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Title(), "other.txt - Quillet");

    Memo().SetSelText(u"c");
    Ui.AnswerBox(TMsgAnswer::No);
    Press(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(Title(), "Untitled - Quillet");
    // Still only the error from the failed Save As; the commands after it added none.
    EXPECT_EQ(Ui.Errors().size(), 1U);
}

// --- Go to line -----------------------------------------------------------------------

TEST_F(CommandsTest, GoToLineKeepsThePlaceInTheTextAndShowsAThirdOfTheViewAboveAFarLine) {
    std::u16string Lines;
    for (int Line = 1; Line <= 200; ++Line)
        Lines += (Line > 1 ? u"\r\n" : u"") + QString("line %1").arg(Line).toStdU16String();
    Memo().LoadText(Lines);
    const std::int32_t Shown = VisibleLines(Memo()).Count;
    // With 9 lines in view a third is 3 lines, enough to tell it from a line placed at the very
    // top.
    ASSERT_GE(Shown, 9) << "the view is too small to tell a third of it";
    struct TCase {
        const char* Typed;
        std::int32_t Line;
        std::int32_t Column;
        std::optional<std::int32_t> Top;  // none: the view stays
    };
    // The highest first line the view can scroll to, which limits a jump near the end of the text.
    const std::int32_t Bottom = MemoWidget().verticalScrollBar()->maximum();
    for (const TCase& Case :
         {TCase{"120", 119, 0, 119 - Shown / 3}, TCase{"121:3", 120, 2, std::nullopt},
          TCase{"7:999", 6, 6, std::max(6 - Shown / 3, 0)}, TCase{"0", 0, 0, std::nullopt},
          TCase{"99999", 199, 0, Bottom}}) {
        const std::int32_t Before = Memo().FirstVisibleLine();
        Ui.AnswerLine(Case.Typed);
        Press(QKeySequence(Qt::CTRL | Qt::Key_G));
        EXPECT_EQ(Memo().SelStart(), Memo().LineIndex(Case.Line) + Case.Column) << Case.Typed;
        EXPECT_EQ(Memo().SelLength(), 0) << Case.Typed;
        EXPECT_EQ(Memo().FirstVisibleLine(), Case.Top.value_or(Before)) << Case.Typed;
    }
    // Anything but a place, like a cancel, leaves the caret where it was.
    for (const std::optional<std::string>& Typed :
         {std::optional<std::string>("next"), std::optional<std::string>(),
          std::optional<std::string>("")}) {
        Ui.AnswerLine(Typed);
        Press(QKeySequence(Qt::CTRL | Qt::Key_G));
        // Line index 199 is where the case "99999" left the caret.
        EXPECT_EQ(Memo().SelStart(), Memo().LineIndex(199));
    }
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

}  // namespace
