#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <tuple>

#include "EditorWindow.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

enum class TFocus { Text, FindBox };

void PrintTo(TFocus Focus, std::ostream* Out) {
    *Out << (Focus == TFocus::Text ? "text" : "find box");
}

class CommandsTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        Open();
        Show();
    }

    QComboBox& FindBox() const { return *Child<QComboBox>("cboFindings"); }
    std::string PathOf(const char* Name) const { return Folder.filePath(Name).toStdString(); }
    QString Title() const { return Editor->windowHandle()->title(); }

    void FocusOn(TFocus Focus) {
        QWidget* Target = Focus == TFocus::Text ? static_cast<QWidget*>(&Memo()) : &FindBox();
        Target->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Target->hasFocus());
    }
    bool FindBoxHasFocus() const {
        QWidget* Focused = QApplication::focusWidget();
        return Focused == &FindBox() || Focused == FindBox().lineEdit();
    }
    // The key as the focused widget gets it from the keyboard.
    static void Press(const QKeySequence& Key) {
        QWidget* Focused = QApplication::focusWidget();
        ASSERT_NE(Focused, nullptr);
        QTest::keySequence(Focused, Key);
    }
};

// --- every command on its key, wherever the focus is ------------------------------------

struct TKeyCase {
    const char* Name;
    QKeySequence Key;
    // What the command needs (scripted answers, text); then what it did.
    std::function<void(CommandsTest&)> Arrange;
    std::function<void(CommandsTest&)> Check;
    friend void PrintTo(const TKeyCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class KeyTest : public CommandsTest,
                public testing::WithParamInterface<std::tuple<TKeyCase, TFocus>> {
  public:
    friend struct TKeyCases;
};

TEST_P(KeyTest, RunsItsCommand) {
    const auto& [Case, Focus] = GetParam();
    Case.Arrange(*this);
    FocusOn(Focus);
    Press(Case.Key);
    Case.Check(*this);
}

// The checks reach the fixture's protected parts as a friend would.
struct TKeyCases {
    static TScriptedUiServices& Ui(CommandsTest& Test) { return static_cast<KeyTest&>(Test).Ui; }
    static TColorMemo& Memo(CommandsTest& Test) { return static_cast<KeyTest&>(Test).Memo(); }
    static QComboBox& FindBox(CommandsTest& Test) { return static_cast<KeyTest&>(Test).FindBox(); }
    static std::string PathOf(CommandsTest& Test, const char* Name) {
        return static_cast<KeyTest&>(Test).PathOf(Name);
    }
    static TJSEditor& Editor(CommandsTest& Test) { return *static_cast<KeyTest&>(Test).Editor; }
    static void SetText(CommandsTest& Test, std::u16string_view Text) {
        Memo(Test).LoadText(Text);
        Memo(Test).SetSelStart(0);
    }
    static void SearchFor(CommandsTest& Test, const char* Text) { FindBox(Test).setEditText(Text); }
};

std::vector<TKeyCase> KeyCases() {
    using C = TKeyCases;
    const auto Nothing = [](CommandsTest&) {};
    return {
        {"New", QKeySequence(Qt::CTRL | Qt::Key_N),
         [](CommandsTest& T) {
             C::Memo(T).SetSelText(u"typed");
             C::Ui(T).AnswerBox(TMsgAnswer::No);
         },
         [](CommandsTest& T) {
             EXPECT_EQ(C::Memo(T).GetTextStr(), u"");
             EXPECT_EQ(C::Ui(T).Questions().size(), 1U);
         }},
        {"Open", QKeySequence(Qt::CTRL | Qt::Key_O),
         [](CommandsTest& T) {
             std::ofstream(C::PathOf(T, "opened.js")) << "opened";
             C::Ui(T).AnswerOpen(C::PathOf(T, "opened.js"));
         },
         [](CommandsTest& T) { EXPECT_EQ(C::Memo(T).GetTextStr(), u"opened"); }},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S),
         [](CommandsTest& T) {
             C::Memo(T).SetSelText(u"saved");
             C::Ui(T).AnswerSave(C::PathOf(T, "saved.js"));
         },
         [](CommandsTest& T) {
             EXPECT_EQ(ReadFile(C::PathOf(T, "saved.js")), "saved");
             EXPECT_FALSE(C::Memo(T).Modified());
         }},
        {"SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [](CommandsTest& T) {
             C::SetText(T, u"as");
             C::Ui(T).AnswerSave(C::PathOf(T, "as.js"));
         },
         [](CommandsTest& T) { EXPECT_EQ(ReadFile(C::PathOf(T, "as.js")), "as"); }},
        {"CopyAsHtml", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         [](CommandsTest& T) { C::SetText(T, u"var html;"); },
         [](CommandsTest& T) {
             EXPECT_THAT(QString::fromStdU16String(C::Ui(T).ClipboardText()).toStdString(),
                         HasSubstr("<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\nvar html;"));
         }},
        {"ExportAsHtml", QKeySequence(Qt::CTRL | Qt::Key_E),
         [](CommandsTest& T) {
             C::SetText(T, u"var page;");
             C::Ui(T).AnswerExport(C::PathOf(T, "page.html"));
         },
         [](CommandsTest& T) {
             EXPECT_THAT(ReadFile(C::PathOf(T, "page.html")), HasSubstr("page"));
             EXPECT_EQ(C::Ui(T).ExportSuggestion(), "Untitled.html");
         }},
        {"Find", QKeySequence(Qt::CTRL | Qt::Key_F),
         [](CommandsTest& T) { C::SearchFor(T, "wanted"); },
         [](CommandsTest& T) {
             QWidget* Focused = QApplication::focusWidget();
             EXPECT_TRUE(Focused == &C::FindBox(T) || Focused == C::FindBox(T).lineEdit());
             EXPECT_EQ(C::FindBox(T).lineEdit()->selectedText(), "wanted");
         }},
        {"FindNext", QKeySequence(Qt::Key_F3),
         [](CommandsTest& T) {
             C::SetText(T, u"ab ab ab");
             C::SearchFor(T, "ab");
         },
         [](CommandsTest& T) {
             EXPECT_EQ(C::Memo(T).SelStart(), 0);
             EXPECT_EQ(C::Memo(T).SelLength(), 2);
             EXPECT_TRUE(C::Memo(T).hasFocus());
         }},
        {"FindPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3),
         [](CommandsTest& T) {
             C::SetText(T, u"ab ab ab");
             C::SearchFor(T, "ab");
         },
         [](CommandsTest& T) {
             EXPECT_EQ(C::Memo(T).SelStart(), 6);
             EXPECT_EQ(C::Memo(T).SelLength(), 2);
         }},
        {"GoToLine", QKeySequence(Qt::CTRL | Qt::Key_G),
         [](CommandsTest& T) {
             C::SetText(T, u"one\r\ntwo\r\nthree");
             C::Ui(T).AnswerLine("2:3");
         },
         [](CommandsTest& T) {
             EXPECT_EQ(C::Memo(T).SelStart(), 7);
             EXPECT_THAT(C::Ui(T).LineQuestions(), ElementsAre("Line (1-3), or line:column:"));
             EXPECT_TRUE(C::Memo(T).hasFocus());
         }},
        {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), Nothing,
         [](CommandsTest& T) { EXPECT_FALSE(C::Editor(T).isVisible()); }},
        {"QuitAsksAboutUnsavedChanges", QKeySequence(Qt::CTRL | Qt::Key_Q),
         [](CommandsTest& T) {
             C::Memo(T).SetSelText(u"unsaved");
             C::Ui(T).AnswerBox(TMsgAnswer::Cancel);
         },
         [](CommandsTest& T) {
             EXPECT_TRUE(C::Editor(T).isVisible());
             EXPECT_EQ(C::Memo(T).GetTextStr(), u"unsaved");
         }},
        {"Redo", QKeySequence(Qt::CTRL | Qt::Key_Y),
         [](CommandsTest& T) {
             C::Memo(T).SetSelText(u"again");
             C::Memo(T).undo();
             ASSERT_EQ(C::Memo(T).GetTextStr(), u"");
         },
         [](CommandsTest& T) { EXPECT_EQ(C::Memo(T).GetTextStr(), u"again"); }},
    };
}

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
    QTest::keyClicks(&Memo(), "ab");
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(Memo().GetTextStr(), u"");
    QTest::keyClick(&Memo(), Qt::Key_Tab);
    QTest::keyClicks(&Memo(), "x");
    EXPECT_EQ(Memo().GetTextStr(), u"\tx");
    Press(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Memo().SelLength(), 2);
    Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    QTest::keyClick(&Memo(), Qt::Key_Right);
    Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Memo().GetTextStr(), u"\tx\tx");
    QTest::keyClick(&Memo(), Qt::Key_Left, Qt::ShiftModifier);
    Press(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(Memo().GetTextStr(), u"\tx\t");
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(CommandsTest, EnterInTheFindBoxSearchesOnShiftEnterBackAndEscapeReturnsToTheText) {
    Memo().LoadText(u"ab ab ab");
    FindBox().setEditText("ab");
    const auto EnterInFindBox = [this](Qt::KeyboardModifiers Modifiers) {
        FocusOn(TFocus::FindBox);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Modifiers);
        return Memo().SelStart();
    };
    EXPECT_EQ(EnterInFindBox(Qt::NoModifier), 0);
    EXPECT_EQ(EnterInFindBox(Qt::NoModifier), 3);
    EXPECT_EQ(EnterInFindBox(Qt::ShiftModifier), 0);
    // Before the first match: none, then the search starts again from the end.
    EXPECT_EQ(EnterInFindBox(Qt::ShiftModifier), 0);
    EXPECT_EQ(Editor->FindPos(), 0);
    EXPECT_EQ(EnterInFindBox(Qt::ShiftModifier), 6);
    // The keypad's Enter is Enter too.
    FocusOn(TFocus::FindBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Editor->FindPos(), 0) << "past the last match";

    FocusOn(TFocus::FindBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Memo().hasFocus());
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
    EXPECT_TRUE(Memo().Modified());
}

// --- the title ------------------------------------------------------------------------

TEST_F(CommandsTest, TitleNamesTheDocumentAndMarksUnsavedChanges) {
    EXPECT_EQ(Title(), "Untitled - Quillet");
    Memo().SetSelText(u"a");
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

    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Title(), "first.js - Quillet");
    EXPECT_EQ(ReadFile(PathOf("first.js")), "ab");

    std::ofstream(PathOf("other.txt")) << "other";
    Ui.AnswerOpen(PathOf("other.txt"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Title(), "other.txt - Quillet");

    Memo().SetSelText(u"c");
    Ui.AnswerBox(TMsgAnswer::No);
    Press(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(Title(), "Untitled - Quillet");
    EXPECT_EQ(Ui.Errors().size(), 1U);
}

// --- Go to line -----------------------------------------------------------------------

TEST_F(CommandsTest, GoToLineKeepsThePlaceInTheTextAndShowsLinesAboveIt) {
    std::u16string Lines;
    for (int Line = 1; Line <= 200; ++Line)
        Lines += (Line > 1 ? u"\r\n" : u"") + QString("line %1").arg(Line).toStdU16String();
    Memo().LoadText(Lines);
    struct TCase {
        const char* Typed;
        std::int32_t Line;
        std::int32_t Column;
    };
    for (const TCase& Case : {TCase{"120", 119, 0}, TCase{"50:3", 49, 2}, TCase{"7:999", 6, 6},
                              TCase{"0", 0, 0}, TCase{"99999", 199, 0}}) {
        Ui.AnswerLine(Case.Typed);
        Press(QKeySequence(Qt::CTRL | Qt::Key_G));
        EXPECT_EQ(Memo().SelStart(), Memo().LineIndex(Case.Line) + Case.Column) << Case.Typed;
        EXPECT_EQ(Memo().SelLength(), 0) << Case.Typed;
        if (Case.Line >= 3 && Case.Line < 150)
            EXPECT_EQ(Memo().FirstVisibleLine(), Case.Line - 3) << Case.Typed;
        else
            EXPECT_LE(Memo().FirstVisibleLine(), Case.Line) << Case.Typed;
    }
    // Anything but a place, like a cancel, leaves the caret where it was.
    for (const std::optional<std::string>& Typed :
         {std::optional<std::string>("next"), std::optional<std::string>(),
          std::optional<std::string>("")}) {
        Ui.AnswerLine(Typed);
        Press(QKeySequence(Qt::CTRL | Qt::Key_G));
        EXPECT_EQ(Memo().SelStart(), Memo().LineIndex(199));
    }
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

}  // namespace
