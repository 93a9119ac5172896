/*
 * Exercises the editor's typing and editing aids through real key presses and clicks, then
 * compares the whole text, the caret and the selection. Most behaviours that vary with the text
 * are tables of cases, where one test body loads a text, acts and checks the result. Positions
 * count UTF-16 units from the start of the text, and a line end is "\r\n" and takes two. Dialogs,
 * the clipboard and opened addresses go through the scripted Ui, whose answers are set before the
 * click that asks for them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "BracketMarks.h"
#include "ColorSet.h"
#include "EditorWindow.h"
#include "FindBar.h"
#include "WordBreak.h"

namespace {

using testing::ElementsAre;

class EditingAidsTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        Open();
        Show();
        // Not a member of the fixture, so a value left behind by an earlier test would still hold
        // here.
        SuppressNextLeft = false;
    }
};

// --- automatic indentation --------------------------------------------------------------

struct TIndentCase {
    const char* Name;
    std::u16string Text;
    // The selection is set before the key is pressed; with a length of 0 it is just the caret.
    int SelStart;
    int SelLength;
    Qt::Key Key;
    std::u16string After;
    // Where the caret ends up, counted in the new text. The selection has to be gone by then.
    int Caret;
    friend void PrintTo(const TIndentCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class IndentTest : public EditingAidsTest, public testing::WithParamInterface<TIndentCase> {};

TEST_P(IndentTest, EnterKeepsTheLinesIndentation) {
    const TIndentCase& Case = GetParam();
    Memo().LoadText(Case.Text);
    Memo().SetSelStart(Case.SelStart);
    Memo().SetSelLength(Case.SelLength);
    MemoWidget().setFocus();
    // Qt tells the two Enter keys apart: the main one is Key_Return, and the one on the keypad is
    // Key_Enter with the keypad modifier. Both have to indent.
    const Qt::KeyboardModifiers Keypad =
        Case.Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(&MemoWidget(), Case.Key, Keypad);
    EXPECT_EQ(Memo().GetTextStr(), Case.After);
    EXPECT_EQ(Memo().SelStart(), Case.Caret);
    EXPECT_EQ(Memo().SelLength(), 0);
}

// The caret ends behind the copied indentation: in TwoTabs it goes from 8 over the line end and
// two tabs to 12. InsideTheIndentation breaks after the first of two tabs; the new line gets both
// tabs and then the tab that stood behind the caret, three in all. The replaced selection covers
// "bc", the line end and "d", so "ef" moves up behind the new indentation.
INSTANTIATE_TEST_SUITE_P(
    Lines, IndentTest,
    testing::Values(
        TIndentCase{"TwoTabs", u"\t\tx = 1;", 8, 0, Qt::Key_Return, u"\t\tx = 1;\r\n\t\t", 12},
        TIndentCase{"SpacesAndATabInOrder", u"  \tif", 5, 0, Qt::Key_Return, u"  \tif\r\n  \t", 10},
        TIndentCase{"Unindented", u"x", 1, 0, Qt::Key_Return, u"x\r\n", 3},
        TIndentCase{"KeypadEnter", u"\tx", 2, 0, Qt::Key_Enter, u"\tx\r\n\t", 5},
        TIndentCase{"InsideTheIndentation", u"\t\tx", 1, 0, Qt::Key_Return, u"\t\r\n\t\t\tx", 5},
        TIndentCase{"ASelectionIsReplaced", u"\tabc\r\ndef", 2, 5, Qt::Key_Return, u"\ta\r\n\tef",
                    5},
        TIndentCase{"FromTheSecondLine", u"a\r\n    b", 8, 0, Qt::Key_Return, u"a\r\n    b\r\n    ",
                    14}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Keys typed at a caret in a text: what the text becomes and where the caret goes.
struct TTypingCase {
    const char* Name;
    std::u16string Text;
    // In the text before typing. CaretAfter is counted in the finished text.
    int Caret;
    const char* Typed;  // "\n" is Enter
    std::u16string After;
    int CaretAfter;
    friend void PrintTo(const TTypingCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SmartIndentTest : public EditingAidsTest, public testing::WithParamInterface<TTypingCase> {};

TEST_P(SmartIndentTest, FollowsTheCodesBrackets) {
    const TTypingCase& Case = GetParam();
    Memo().LoadText(Case.Text);
    Memo().SetSelStart(Case.Caret);
    MemoWidget().setFocus();
    // The keys go in one by one because the editor reacts to single keys: an Enter adds the
    // indentation that a later closing bracket may take off again.
    for (const char* Key = Case.Typed; *Key; ++Key) {
        if (*Key == '\n')
            QTest::keyClick(&MemoWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(&MemoWidget(), QString(QChar(*Key)));
    }
    EXPECT_EQ(Memo().GetTextStr(), Case.After);
    EXPECT_EQ(Memo().SelStart(), Case.CaretAfter);
}

// One level is four spaces, unless the document already shows tabs or two spaces. In
// AndTheBraceTakesTheLevelOff the closing brace is the first thing on its line and moves back to
// the margin, which makes 14 + 2 + 6 + 2 + 1 = 25. In BetweenBraces the closer goes to a line of
// its own and the caret stays on the one between, at 7 + 2 + 4 = 13. A closer stays where it was
// typed after other text, in a block comment or in a template, and a brace in a string opens no
// level.
INSTANTIATE_TEST_SUITE_P(
    Keys, SmartIndentTest,
    testing::Values(
        TTypingCase{"EnterAfterABraceIndentsFourSpaces", u"function f() {", 14, "\n",
                    u"function f() {\r\n    ", 20},
        TTypingCase{"AndTheBraceTakesTheLevelOff", u"function f() {", 14, "\nx;\n}",
                    u"function f() {\r\n    x;\r\n}", 25},
        TTypingCase{"ATabbedDocumentIndentsWithTabs", u"if (a) {\r\n\tif (b) {", 19, "\n",
                    u"if (a) {\r\n\tif (b) {\r\n\t\t", 23},
        TTypingCase{"TwoSpaceDocument", u"if (a) {\r\n  f(", 14, "\n)", u"if (a) {\r\n  f(\r\n  )",
                    19},
        TTypingCase{"BetweenBracesTheCloserGoesBelow", u"  x = {}", 7, "\n",
                    u"  x = {\r\n    \r\n  }", 13},
        TTypingCase{"ABraceInAStringAddsNothing", u"  s = '{';", 10, "\n", u"  s = '{';\r\n  ", 14},
        TTypingCase{"ACloserAfterTextIsNotMoved", u"    x", 5, "}", u"    x}", 6},
        TTypingCase{"ACloserInABlockCommentIsNotMoved", u"/*\r\n    ", 8, "}", u"/*\r\n    }", 9},
        TTypingCase{"ACloserInATemplateIsNotMoved", u"t = `\r\n    ", 11, "]", u"t = `\r\n    ]",
                    12}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EditingAidsTest, CtrlSlashTogglesCommentsOnTheSelectedLinesAsOneUndoStep) {
    const std::u16string Text = u"if (a) {\r\n  b();\r\n}\r\nc();";
    Memo().LoadText(Text);
    MemoWidget().setFocus();
    // From inside the first line to the start of the last: the last line is not taken.
    Memo().SetSelStart(3);
    // Ends at 21, where "c();" starts.
    Memo().SetSelLength(18);
    QTest::keyClick(&MemoWidget(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Memo().GetTextStr(), u"// if (a) {\r\n//   b();\r\n// }\r\nc();");
    // Three lines gain three characters each. The start moves by the first marker only, from 3 to
    // 6, and the end by all three, from 21 to 30, which leaves a length of 24.
    EXPECT_EQ(Memo().SelStart(), 6);
    EXPECT_EQ(Memo().SelLength(), 24);
    // One Undo has to take back all three lines.
    Memo().Undo();
    EXPECT_EQ(Memo().GetTextStr(), Text);
    Memo().Redo();
    // Selects the same lines again, so the test does not depend on the selection that Redo leaves.
    Memo().SetSelStart(6);
    Memo().SetSelLength(24);
    QTest::keyClick(&MemoWidget(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Memo().GetTextStr(), Text);
}

TEST_F(EditingAidsTest, CtrlSlashTogglesTheCaretsLineAndTheCaretStaysOnItsText) {
    Memo().LoadText(u"a;\r\n  b();\r\nc;");
    MemoWidget().setFocus();
    Memo().SetSelStart(8);  // between "b" and "("
    QTest::keyClick(&MemoWidget(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Memo().GetTextStr(), u"a;\r\n  // b();\r\nc;");
    // The marker goes in behind the line's indentation and so before the caret, which moves by its
    // three characters.
    EXPECT_EQ(Memo().SelStart(), 11);
    EXPECT_EQ(Memo().SelLength(), 0);
    QTest::keyClick(&MemoWidget(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Memo().GetTextStr(), u"a;\r\n  b();\r\nc;");
    EXPECT_EQ(Memo().SelStart(), 8);
}

// The jump keeps to the caret's side of the bracket: from before one to before its partner, from
// after one to after it. That is why a second jump leads back to the start. Away from a bracket
// the key does nothing, and the text stays as it was throughout.
TEST_F(EditingAidsTest, CtrlMJumpsToTheBracketsPartnerAndBack) {
    Memo().LoadText(u"function f() {\r\n  s = '}';\r\n}\r\nx;");
    MemoWidget().setFocus();
    Memo().SetSelStart(13);  // before the "{"
    QTest::keyClick(&MemoWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Memo().SelStart(), 28) << "before the \"}\", past the one in the string";
    QTest::keyClick(&MemoWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Memo().SelStart(), 13);
    Memo().SetSelStart(29);  // after the "}"
    QTest::keyClick(&MemoWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Memo().SelStart(), 14) << "after the \"{\"";
    Memo().SetSelStart(32);  // no bracket beside it
    QTest::keyClick(&MemoWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Memo().SelStart(), 32);
    EXPECT_EQ(Memo().GetTextStr(), u"function f() {\r\n  s = '}';\r\n}\r\nx;");
}

TEST_F(EditingAidsTest, TheBracketAndItsPartnerAreDrawnOnAMarkedBackground) {
    // The mark's colour, as TColor holds it: blue in the high byte.
    const auto MarkPixels = [this](TColor Color) {
        // Grabbing paints the text area afresh, so the picture shows the marks for the caret as it
        // is now.
        const QImage Image = MemoWidget().viewport()->grab().toImage();
        // Takes the red, green and blue bytes apart from the low end up. Only pixels of exactly
        // this colour count, so the blended edges of letters are left out.
        const QColor Mark(int(Color & 0xFF), int((Color >> 8) & 0xFF), int(Color >> 16));
        int Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) Count += Image.pixelColor(X, Y) == Mark;
        return Count;
    };
    Memo().LoadText(u"f(a);\r\ng(b;");
    MemoWidget().setFocus();
    const TColorSet& Light = ColorSetOf(TColorScheme::Light);
    Memo().SetSelStart(4);  // after ")"
    // Two brackets are marked here and one in the unmatched case below, hence the higher limit.
    EXPECT_GT(MarkPixels(Light.MatchedMark), 20);
    EXPECT_EQ(MarkPixels(Light.UnmatchedMark), 0);
    Memo().SetSelStart(9);  // after the unclosed "("
    EXPECT_EQ(MarkPixels(Light.MatchedMark), 0);
    EXPECT_GT(MarkPixels(Light.UnmatchedMark), 10);
}

// The indentation aids look at keys as they are typed, so plain letters, a blank and Tab have to
// come through as themselves.
TEST_F(EditingAidsTest, OtherKeysPassUnchanged) {
    Memo().LoadText(u"\tx");
    Memo().SetSelStart(2);
    MemoWidget().setFocus();
    QTest::keyClicks(&MemoWidget(), "y z");
    QTest::keyClick(&MemoWidget(), Qt::Key_Tab);
    EXPECT_EQ(Memo().GetTextStr(), u"\txy z\t");
}

// --- word breaks in the text area -----------------------------------------------------

TEST_F(EditingAidsTest, WordMovesAndDoubleClicksFollowTheScriptsDelimiters) {
    Memo().LoadText(u"alpha.beta<b>[c]");
    MemoWidget().setFocus();
    Memo().SetSelStart(2);
    QTest::keyClick(&MemoWidget(), Qt::Key_Right, Qt::ControlModifier);
    // Stops at the dot, the first delimiter after the caret. The next move starts on the dot and
    // goes over it and the whole of "beta<b>".
    EXPECT_EQ(Memo().SelStart(), 5);
    QTest::keyClick(&MemoWidget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Memo().SelStart(), 13);  // "<" and ">" belong to words, "[" breaks
    const TPointF E = Memo().PosFromChar(7);
    // Character 7 is the "e" of "beta". The offset moves the click from the corner of the letter
    // to inside it.
    const QPoint Point(int(E.X) + 3, int(E.Y) + 5);
    DoubleClick(MemoWidget().viewport(), Point);
    EXPECT_EQ(Memo().SelText(), u"beta<b>");
}

// --- find next ---------------------------------------------------------------------------

class FindNextTest : public EditingAidsTest {
  protected:
    QComboBox& Findings() const { return *Child<QComboBox>("cboFindings"); }

    void FindNext(const QString& S) {
        Findings().setEditText(S);
        Child<QToolButton>("FindBtn")->click();
    }

    // The entries in the order of the list, which is how the tests see both duplicates and the
    // place of a new entry.
    std::vector<std::string> History() const {
        std::vector<std::string> Out;
        for (int I = 0; I < Findings().count(); ++I)
            Out.push_back(Findings().itemText(I).toStdString());
        return Out;
    }

    std::pair<int, int> Selection() const { return {Memo().SelStart(), Memo().SelLength()}; }
};

TEST_F(FindNextTest, WalksOverlappingMatchesThenWrapsToTheTop) {
    Memo().LoadText(u"aaaa");
    Findings().setFocus();
    // Each search starts one character after the start of the last match, not after its end, so
    // "aa" is found at 0, 1 and 2. From 3 only one "a" is left, and the search wraps.
    const std::vector<std::pair<int, int>> Expected{{0, 2}, {1, 2}, {2, 2}, {0, 2}};
    for (std::size_t Step = 0; Step < Expected.size(); ++Step) {
        FindNext("aa");
        EXPECT_EQ(Selection(), Expected[Step]) << "click " << Step + 1;
    }
    EXPECT_EQ(Editor->statusBar()->currentMessage(), "Wrapped to the top");
    // A match moves the focus from the find box to the text area.
    EXPECT_EQ(QApplication::focusWidget(), &MemoWidget());
    // Four searches for the same text leave one entry.
    EXPECT_THAT(History(), ElementsAre("aa"));
}

TEST_F(FindNextTest, TheStatusLineSaysWhenASearchMissesOrWraps) {
    Memo().LoadText(u"one two one");
    QStatusBar* Status = Editor->statusBar();
    const auto BoxColour = [this] {
        return Findings().lineEdit()->palette().color(QPalette::Base).name().toStdString();
    };
    // Taken before the miss, so that the later check can tell that the box has its old colour
    // back.
    const std::string Normal = BoxColour();
    FindNext("three");
    EXPECT_EQ(Status->currentMessage(), "Not found");
    EXPECT_TRUE(Editor->FindBar().ShowsMiss());
    EXPECT_EQ(BoxColour(), "#ffc8c8") << "red";
    // Clears "Not found" so that it cannot be mistaken for a message from the searches that
    // follow.
    Status->clearMessage();
    FindNext("one");
    EXPECT_FALSE(Editor->FindBar().ShowsMiss());
    EXPECT_EQ(BoxColour(), Normal);
    // Finds the second "one" at 8 without wrapping. The click after it has nothing left below and
    // goes back to 0.
    FindNext("one");
    EXPECT_TRUE(Status->currentMessage().isEmpty()) << "a match says nothing";
    FindNext("one");
    EXPECT_EQ(Status->currentMessage(), "Wrapped to the top");
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
}

TEST_F(FindNextTest, MatchCaseMissesOtherSpellingsAndAMissChangesNothing) {
    Memo().LoadText(u"var x");
    Memo().SetSelStart(1);
    Child<QCheckBox>("MatchCaseBox")->setChecked(true);
    Findings().setFocus();
    FindNext("Var");
    // After a miss the caret, the focus and the history are all as before.
    EXPECT_EQ(Selection(), std::make_pair(1, 0));
    EXPECT_TRUE(Findings().hasFocus());
    EXPECT_TRUE(History().empty());
    Child<QCheckBox>("MatchCaseBox")->setChecked(false);
    FindNext("Var");
    // The match at 0 lies before the caret at 1, so the first search starts at the top of the text
    // and not at the caret.
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
}

TEST_F(FindNextTest, TheHistoryKeepsOneSpellingOfEachText) {
    Memo().LoadText(u"abc Abc xyz");
    FindNext("abc");
    FindNext("Abc");
    EXPECT_EQ(Selection(), std::make_pair(4, 3));
    FindNext("xyz");
    // "Abc" differs from "abc" only in case, so the entry already there is kept. A new text is
    // added at the end.
    EXPECT_THAT(History(), ElementsAre("abc", "xyz"));
}

TEST_F(FindNextTest, ANewTextContinuesFromTheLastMatchAndTheCaretPlaysNoPart) {
    Memo().LoadText(u"ab ab ab");
    FindNext("ab");
    FindNext("ab");
    // If the caret counted, the next search would find the "b" at 1. It goes on from the match at
    // 3 instead and finds the one at 4.
    Memo().SetSelStart(0);
    FindNext("b");
    EXPECT_EQ(Selection(), std::make_pair(4, 1));
}

TEST_F(FindNextTest, AnEmptyTextDoesNothing) {
    Memo().LoadText(u"ab ab");
    FindNext("ab");
    Memo().SetSelStart(4);
    Findings().setFocus();
    // Neither the caret nor the focus moves, and the last match at 0 is not forgotten, so the
    // search below goes on to the one at 3.
    FindNext("");
    EXPECT_EQ(Selection(), std::make_pair(4, 0));
    EXPECT_TRUE(Findings().hasFocus());
    FindNext("ab");  // the previous match still counts
    EXPECT_EQ(Selection(), std::make_pair(3, 2));
}

// --- copy as HTML -------------------------------------------------------------------------

struct THtmlCase {
    const char* Name;
    std::u16string Text;
    // The whole clipboard text, tags and line ends included.
    std::u16string Clipboard;
    friend void PrintTo(const THtmlCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class HtmlCopyTest : public EditingAidsTest, public testing::WithParamInterface<THtmlCase> {};

TEST_P(HtmlCopyTest, PutsTheScriptBlockOnTheClipboard) {
    Memo().LoadText(GetParam().Text);
    Child<QToolButton>("HTMLBtn")->click();
    EXPECT_EQ(Ui.ClipboardText(), GetParam().Clipboard);
    // Copying only reads: the document keeps its text and does not count as changed.
    EXPECT_EQ(Memo().GetTextStr(), GetParam().Text);
    EXPECT_FALSE(Memo().Modified());
}

// The text goes between two line ends of its own, so an empty document leaves an empty line
// between the comment marks.
INSTANTIATE_TEST_SUITE_P(
    Documents, HtmlCopyTest,
    testing::Values(
        THtmlCase{"Empty", u"",
                  u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\n\r\n-->\r\n</SCRIPT>"},
        THtmlCase{
            "TwoLines", u"var a;\r\nf();",
            u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\nvar a;\r\nf();\r\n-->\r\n</SCRIPT>"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --- the export as an HTML page -----------------------------------------------------------

TEST_F(EditingAidsTest, ExportSavesThePageColouredByTheLanguageWhateverTheChosenRules) {
    // Chooses other colouring rules for the window, which the exported page must not follow.
    Child<QAction>("ClassicColouring")->setChecked(true);
    Memo().LoadText(u"var s = 'a // b';\r\nf(`x${1}`);");
    const std::string Page = Folder.filePath("page.html").toStdString();
    Ui.AnswerExport(Page);
    Child<QToolButton>("ExportHtmlBtn")->click();
    EXPECT_EQ(Ui.ExportSuggestion(), "Untitled.html") << "a new document has no name yet";
    std::ifstream In(Page, std::ios::binary);
    // Opened in binary mode, so the line ends are compared as written: the page has "\n" where the
    // text area has "\r\n".
    const std::string Html{std::istreambuf_iterator<char>(In), {}};
    EXPECT_THAT(Html, testing::HasSubstr("<title>Untitled</title>"));
    // The single-quoted string stays one string: the classic rules would
    // colour the rest of its line as a comment.
    EXPECT_THAT(Html, testing::HasSubstr(">'a // b'</span>;\nf"));
    EXPECT_THAT(Ui.Errors(), testing::IsEmpty());
    EXPECT_FALSE(Memo().Modified());

    // nullopt is a cancelled dialog. This time the export starts from the action instead of the
    // button.
    Ui.AnswerExport(std::nullopt);
    Child<QAction>("ExportHtml")->trigger();
    EXPECT_TRUE(Ui.Errors().empty()) << "a cancelled dialog writes nothing and says nothing";
}

// --- the completion box ---------------------------------------------------------------------

TEST_F(EditingAidsTest, ClickingAnEntryOfTheCompletionBoxReplacesTheSelection) {
    auto& Popupbox = *Child<QListWidget>("Popupbox");
    // The test fills and shows the list itself, so only the click is under test and not how the
    // entries are chosen.
    Popupbox.addItem("alert");
    Popupbox.show();
    Memo().LoadText(u"x.al");
    Memo().SetSelStart(2);
    // Selects "al", which the clicked entry replaces; the "x." before it stays.
    Memo().SetSelLength(2);
    // An item's rectangle is given in the coordinates of the viewport, so the click has to go
    // there and not to the list widget.
    QTest::mouseClick(Popupbox.viewport(), Qt::LeftButton, {},
                      Popupbox.visualItemRect(Popupbox.item(0)).center());
    EXPECT_EQ(Memo().GetTextStr(), u"x.alert");
    EXPECT_FALSE(Popupbox.isVisible());
}

TEST_F(EditingAidsTest, ClickingTheCompletionBoxWithoutAnEntryOnlyHidesIt) {
    auto& Popupbox = *Child<QListWidget>("Popupbox");
    Popupbox.addItem("alert");
    Popupbox.show();
    Memo().LoadText(u"x.al");
    // One entry takes up only the top of the list, so a point near the bottom right corner hits
    // none.
    QTest::mouseClick(Popupbox.viewport(), Qt::LeftButton, {},
                      Popupbox.viewport()->rect().bottomRight() - QPoint(3, 3));
    EXPECT_EQ(Memo().GetTextStr(), u"x.al");
    EXPECT_FALSE(Popupbox.isVisible());
}

// --- the web page ------------------------------------------------------------------------------

struct TAddressCase {
    const char* Name;
    const char* Setting;  // nullptr: none stored
    // Empty where the address must not be opened.
    std::vector<std::string> Opened;
    friend void PrintTo(const TAddressCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class WebpageTest : public EditingAidsTest, public testing::WithParamInterface<TAddressCase> {
  protected:
    // In the window's settings store, read when the button is clicked.
    void StoreWebpage(const char* Address) {
        // With nullptr nothing is stored, and the click falls back to the default address.
        if (Address) Store.Values[{"Options", "Webpage"}] = Address;
    }
};

TEST_P(WebpageTest, OpensOnlyWebAndMailAddresses) {
    StoreWebpage(GetParam().Setting);
    Child<QToolButton>("WebsiteBtn")->click();
    EXPECT_EQ(Ui.Addresses(), GetParam().Opened);
    // A refused address is passed over without an error message.
    EXPECT_TRUE(Ui.Errors().empty());
}

// Decided by the kind of address: web and mail addresses go out exactly as stored, while a file
// address or a bare path, which could start something on the user's own machine, opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Settings, WebpageTest,
    testing::Values(
        TAddressCase{"DefaultIsAPlaceholderPage", nullptr, {"https://www.tarnwick.example/"}},
        TAddressCase{
            "StoredPage", "http://pages.tarnwick.example/q", {"http://pages.tarnwick.example/q"}},
        TAddressCase{
            "Mail", "mailto:quillet@tarnwick.example", {"mailto:quillet@tarnwick.example"}},
        TAddressCase{"FileAddressIsIgnored", "file:///etc/passwd", {}},
        TAddressCase{"PlainPathIsIgnored", "/usr/bin/xterm", {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
