/*
 * Checks the memo's traffic with the clipboard: the commands, the keys bound to them, and the X
 * selection filled by selecting and pasted by a middle click. Text leaves the memo with LF breaks
 * and enters it with CR LF, whatever form the clipboard held. Tests on the fixture start from an
 * emptied clipboard and a change count that Select zeroes after loading. The X selection tests
 * depend on the platform and are skipped where it has none, while the shortcut test builds its own
 * window to see who gets the keys.
 */
#include <QAction>
#include <QClipboard>
#include <QTest>

#include "OwnMemoFixture.h"

namespace {

QString Clipboard(QClipboard::Mode Mode = QClipboard::Clipboard) {
    return QApplication::clipboard()->text(Mode);
}

using OwnMemoClipboardTest = OwnMemoFixture;

TEST_F(OwnMemoClipboardTest, CopyGivesTheSelectionWithLinuxBreaks) {
    Select(u"one\r\ntwo\r\nthree", 1, 11);
    Memo.copy();
    // Positions 1 to 11 run from the "n" of "one" to the "t" of "three", with each CR LF in
    // between copied as one LF.
    EXPECT_EQ(Clipboard(), QStringLiteral("ne\ntwo\nt"));
    EXPECT_EQ(Memo.GetTextStr(), u"one\r\ntwo\r\nthree");
    EXPECT_EQ(Changes, 0);
}

TEST_F(OwnMemoClipboardTest, CopyOfNoSelectionLeavesTheClipboard) {
    // The known text shows that neither command overwrites the clipboard with an empty string when
    // nothing is selected.
    QApplication::clipboard()->setText("kept");
    Select(u"text", 2, 2);
    Memo.copy();
    Memo.cut();
    EXPECT_EQ(Clipboard(), "kept");
    EXPECT_EQ(Memo.GetTextStr(), u"text");
}

// The pasted text differs in its breaks alone; the expected result is the same for each case and
// stands in the test.
struct TBreakCase {
    const char* Name;
    const char* Pasted;
};

class OwnMemoPasteBreaksTest : public OwnMemoFixture,
                               public testing::WithParamInterface<TBreakCase> {};

// Every form of break on the clipboard becomes one line break of the text.
TEST_P(OwnMemoPasteBreaksTest, PastedBreaksBecomeTheStoresBreaks) {
    Select(u"ab", 1, 1);
    QApplication::clipboard()->setText(QString::fromLatin1(GetParam().Pasted));
    Memo.paste();
    EXPECT_EQ(Memo.GetTextStr(), u"ax\r\ny\r\n\r\nzb");
    EXPECT_EQ(Memo.LineCount(), 4);
    // The caret ends behind the pasted text: "a" and "x" take 0 and 1, the breaks and "y" 2 to 8,
    // "z" 9, so the gap before "b" is 10.
    EXPECT_EQ(Memo.SelStart(), 10);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Memo.Modified());
}

// In "Mixed" the LF followed by CR LF makes two breaks, so a CR is joined with the LF after it but
// not with one before it.
INSTANTIATE_TEST_SUITE_P(Forms, OwnMemoPasteBreaksTest,
                         testing::Values(TBreakCase{"CrLf", "x\r\ny\r\n\r\nz"},
                                         TBreakCase{"Cr", "x\ry\r\rz"},
                                         TBreakCase{"Lf", "x\ny\n\nz"},
                                         TBreakCase{"Mixed", "x\ry\n\r\nz"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OwnMemoClipboardTest, CutThenPasteRoundTripsAndEachIsOneUndoStep) {
    Select(u"alpha\r\nbeta", 2, 9);
    // Positions 2 to 9 hold "pha", CR LF and "be", which leaves "al" and "ta".
    Memo.cut();
    EXPECT_EQ(Memo.GetTextStr(), u"alta");
    EXPECT_EQ(Clipboard(), "pha\nbe");
    Memo.SetSelStart(4);
    Memo.paste();
    EXPECT_EQ(Memo.GetTextStr(), u"altapha\r\nbe");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"alta");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"alpha\r\nbeta");
    // Undoing the cut also brings back the selection it was made from, 2 to 9, and with the loaded
    // text restored the memo no longer counts as modified.
    EXPECT_EQ(Memo.SelStart(), 2);
    EXPECT_EQ(Memo.SelLength(), 7);
    EXPECT_FALSE(Memo.Modified());
    Memo.redo();
    EXPECT_EQ(Memo.GetTextStr(), u"alta");
}

// Typing after a paste starts a step of its own.
TEST_F(OwnMemoClipboardTest, PasteDoesNotJoinTheTypingAfterIt) {
    Select(u"", 0, 0);
    QTest::keyClicks(&Memo, "ab");
    QApplication::clipboard()->setText("XY");
    Memo.paste();
    QTest::keyClicks(&Memo, "cd");
    EXPECT_EQ(Memo.GetTextStr(), u"abXYcd");
    // The first undo takes back "cd" and the second "XY", so the paste is joined neither to the
    // typing after it nor to the "ab" before it.
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"abXY");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"ab");
}

TEST_F(OwnMemoClipboardTest, ReadOnlyCopiesButTakesNothingIn) {
    Select(u"fixed text", 0, 5);
    Memo.setReadOnly(true);
    QApplication::clipboard()->setText("other");
    Memo.paste();
    Memo.cut();
    EXPECT_EQ(Memo.GetTextStr(), u"fixed text");
    // The selection is still there, so a cut that merely spared the text but copied it would show
    // up here as "fixed".
    EXPECT_EQ(Clipboard(), "other");
    Memo.copy();
    EXPECT_EQ(Clipboard(), "fixed");
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.canPaste());
}

// Clipboard is what the clipboard holds after the key: a cut or copy replaces "new" with "two", a
// paste leaves "new" in place.
struct TKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Held;
    const char16_t* Text;  // the text after the key
    const char* Clipboard;
};

class OwnMemoClipboardKeysTest : public OwnMemoFixture,
                                 public testing::WithParamInterface<TKeyCase> {};

// "one two", "two" selected, "new" on the clipboard.
TEST_P(OwnMemoClipboardKeysTest, KeysCutCopyAndPaste) {
    Select(u"one two", 4, 7);
    QApplication::clipboard()->setText("new");
    QTest::keyClick(&Memo, GetParam().Key, GetParam().Held);
    EXPECT_EQ(Memo.GetTextStr(), GetParam().Text);
    EXPECT_EQ(Clipboard(), GetParam().Clipboard);
}

// Both the Ctrl letters and the older Insert and Delete combinations are covered, and the two
// forms of a command share their expectations.
INSTANTIATE_TEST_SUITE_P(
    Bindings, OwnMemoClipboardKeysTest,
    testing::Values(TKeyCase{"CtrlX", Qt::Key_X, Qt::ControlModifier, u"one ", "two"},
                    TKeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, u"one ", "two"},
                    TKeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, u"one two", "two"},
                    TKeyCase{"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, u"one two", "two"},
                    TKeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, u"one new", "new"},
                    TKeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, u"one new", "new"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --- the X selection ----------------------------------------------------------------

class OwnMemoXSelectionTest : public OwnMemoFixture {
  protected:
    // Run on an X server of its own (run_under_x.sh), the platform must
    // have the X selection; offscreen it has none.
    void SetUp() override {
        // With the variable set, a missing X selection is a failure; otherwise the run meant to
        // cover these tests could skip them unnoticed. FAIL and GTEST_SKIP in SetUp both keep the
        // test body from running.
        if (QApplication::clipboard()->supportsSelection()) return;
        if (qEnvironmentVariableIsSet("QUILLET_NEEDS_X_SELECTION"))
            FAIL() << "the platform has no X selection";
        GTEST_SKIP() << "this platform has no X selection";
    }
};

TEST_F(OwnMemoXSelectionTest, MouseAndKeySelectionsAreOffered) {
    Memo.LoadText(u"first line\r\nsecond");
    QTest::mousePress(Memo.viewport(), Qt::LeftButton, {}, GapOf(0, 0));
    QTest::mouseMove(Memo.viewport(), GapOf(0, 5));
    QTest::mouseRelease(Memo.viewport(), Qt::LeftButton, {}, GapOf(0, 5));
    EXPECT_EQ(Clipboard(QClipboard::Selection), "first");
    // "first line" and its break take 12 positions, so this is the start of "second", and
    // Shift+End selects to the end of that line.
    Memo.SetSelStart(12);
    QTest::keyClick(&Memo, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(QClipboard::Selection), "second");
    // Selecting fills the X selection alone; the ordinary clipboard is still empty from the
    // fixture.
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(OwnMemoXSelectionTest, MiddleClickPastesTheSelectionAtTheClickPoint) {
    Memo.LoadText(u"abcdef\r\nghij");
    QApplication::clipboard()->setText("XY", QClipboard::Selection);
    QTest::mousePress(Memo.viewport(), Qt::MiddleButton, {}, GapOf(1, 2));
    // The press alone must not paste; the text goes in on release.
    EXPECT_EQ(Memo.GetTextStr(), u"abcdef\r\nghij");
    QTest::mouseRelease(Memo.viewport(), Qt::MiddleButton, {}, GapOf(1, 2));
    EXPECT_EQ(Memo.GetTextStr(), u"abcdef\r\nghXYij");
    EXPECT_EQ(Memo.SelStart(), 12);
    EXPECT_EQ(Memo.SelLength(), 0);
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"abcdef\r\nghij");
    Memo.setReadOnly(true);
    QTest::mouseClick(Memo.viewport(), Qt::MiddleButton, {}, GapOf(1, 2));
    EXPECT_EQ(Memo.GetTextStr(), u"abcdef\r\nghij");
}

}  // namespace

namespace {

// A window whose own actions have the clipboard's keys: in the memo, the keys
// are the memo's.
TEST(OwnMemoClipboardShortcutTest, TheKeysComeToTheMemoBeforeTheWindowsShortcuts) {
    QWidget Window;
    // The window is the parent and deletes the memo.
    auto* Memo = new TOwnMemo(&Window);
    int Stolen = 0;
    for (const QKeySequence::StandardKey Key :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste}) {
        auto* Action = new QAction(&Window);
        // setShortcuts binds the platform's whole list of keys for the command, so Shift+Insert
        // can compete here as well as Ctrl+V.
        Action->setShortcuts(Key);
        QObject::connect(Action, &QAction::triggered, [&Stolen] { ++Stolen; });
        Window.addAction(Action);
    }
    Window.show();
    Window.activateWindow();
    Memo->setFocus();
    // Window shortcuts fire in the active window, so without this wait a count of zero would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Memo->LoadText(u"one two");
    Memo->SetSelStart(4);
    Memo->SetSelLength(3);
    QTest::keyClick(Memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    QTest::keyClick(Memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Memo, Qt::Key_Insert, Qt::ShiftModifier);
    // The cut leaves "one ", and the two pastes, by Ctrl+V and Shift+Insert, each add "two".
    EXPECT_EQ(Memo->GetTextStr(), u"one twotwo");
    EXPECT_EQ(Stolen, 0);
}

}  // namespace
