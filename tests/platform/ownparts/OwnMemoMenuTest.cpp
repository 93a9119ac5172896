/*
 * Checks the memo's context menu: which entries it has, when they are enabled, and that triggering
 * them does the work. Most tests build the menu with createStandardContextMenu and own it through
 * a unique_ptr, so it is deleted before the memo that is its parent. Entries are found by object
 * name, which does not depend on the label or the key shown in it. The last test goes through a
 * real context menu event instead and looks for the popup it opens.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

#include "OwnMemoFixture.h"

namespace {

using OwnMemoMenuTest = OwnMemoFixture;

// The entries' texts in order, separators as "-", each followed by '+' when
// enabled and '-' when greyed.
std::vector<std::string> Entries(QMenu& Menu) {
    std::vector<std::string> Out;
    for (QAction* Entry : Menu.actions())
        Out.push_back(Entry->isSeparator()
                          ? "-"
                          : Entry->text().toStdString() + (Entry->isEnabled() ? " +" : " -"));
    return Out;
}

// Gives null when no entry has the name; the action stays the menu's and is valid as long as the
// menu is.
QAction* Entry(QMenu& Menu, const char* Name) {
    for (QAction* Action : Menu.actions())
        if (Action->objectName() == QLatin1String(Name)) return Action;
    return nullptr;
}

// The key the platform binds first to Key, after a tab.
std::string Keys(QKeySequence::StandardKey Key) {
    // QMenu shows what follows a tab in an entry's text as its shortcut, so the key is part of the
    // text compared.
    return "\t" + QKeySequence(Key).toString(QKeySequence::NativeText).toStdString();
}

TEST_F(OwnMemoMenuTest, TheEntriesShowTheirKeysAndWhatTheyCanDo) {
    Select(u"some text", 0, 4);
    QApplication::clipboard()->setText("pasted");
    const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
    EXPECT_EQ(Menu->parent(), &Memo);
    // Undo and Redo are greyed because loading a text is not an undoable edit; the selection and
    // the clipboard text enable the rest.
    EXPECT_EQ(
        Entries(*Menu),
        (std::vector<std::string>{
            "&Undo" + Keys(QKeySequence::Undo) + " -", "&Redo" + Keys(QKeySequence::Redo) + " -",
            "-", "Cu&t" + Keys(QKeySequence::Cut) + " +", "&Copy" + Keys(QKeySequence::Copy) + " +",
            "&Paste" + Keys(QKeySequence::Paste) + " +", "Delete +", "-",
            "Select All" + Keys(QKeySequence::SelectAll) + " +"}));
    // The expected texts above are built with Keys itself, so one key is also checked against a
    // literal.
    EXPECT_EQ(Keys(QKeySequence::Copy), "\tCtrl+C");
}

// The flags say what is done to the memo before the menu is built, and Enabled holds one digit for
// each command in the order given.
struct TStateCase {
    const char* Name;
    bool Selected;
    bool Edited;
    bool Clipboard;
    bool ReadOnly;
    const char* Enabled;  // Undo Redo Cut Copy Paste Delete SelectAll, 1 for enabled
};

class OwnMemoMenuStateTest : public OwnMemoFixture,
                             public testing::WithParamInterface<TStateCase> {};

TEST_P(OwnMemoMenuStateTest, EntriesAreGreyedWhenTheyHaveNothingToDo) {
    const TStateCase& Case = GetParam();
    Select(u"some text", 0, 0);
    // The edit comes before the selection, since SetSelText puts its text in place of what is
    // selected, and read-only comes last, after the edit is made.
    if (Case.Edited) Memo.SetSelText(u"x");
    if (Case.Selected) {
        Memo.SetSelStart(2);
        Memo.SetSelLength(3);
    }
    if (Case.Clipboard) QApplication::clipboard()->setText("pasted");
    Memo.setReadOnly(Case.ReadOnly);
    const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
    std::string Enabled;
    // The order of the names is the order of the digits in Enabled.
    for (const char* Name : {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                             "edit-delete", "select-all"})
        Enabled += Entry(*Menu, Name)->isEnabled() ? '1' : '0';
    EXPECT_EQ(Enabled, Case.Enabled);
}

// "ReadOnly" has a selection, an edit to undo and text to paste, yet Copy and Select All alone
// remain, as they leave the text as it is.
INSTANTIATE_TEST_SUITE_P(
    States, OwnMemoMenuStateTest,
    testing::Values(TStateCase{"Fresh", false, false, false, false, "0000001"},
                    TStateCase{"Selected", true, false, false, false, "0011011"},
                    TStateCase{"Edited", false, true, false, false, "1000001"},
                    TStateCase{"Clipboard", false, false, true, false, "0000101"},
                    TStateCase{"ReadOnly", true, true, true, true, "0001001"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OwnMemoMenuTest, SelectAllIsGreyedForAnEmptyText) {
    Memo.Clear();
    const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
    EXPECT_FALSE(Entry(*Menu, "select-all")->isEnabled());
}

TEST_F(OwnMemoMenuTest, TheEntriesDoTheirCommands) {
    Select(u"one two", 4, 7);
    // A menu is built afresh for each command, so its entries reflect the memo's state at that
    // moment and not at the start.
    const auto Run = [this](const char* Name) {
        const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
        Entry(*Menu, Name)->trigger();
    };
    Run("edit-cut");
    EXPECT_EQ(Memo.GetTextStr(), u"one ");
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    Run("edit-paste");
    Run("edit-paste");
    EXPECT_EQ(Memo.GetTextStr(), u"one twotwo");
    // The two pastes are separate steps, so this takes back the second one alone.
    Run("edit-undo");
    EXPECT_EQ(Memo.GetTextStr(), u"one two");
    Run("edit-redo");
    EXPECT_EQ(Memo.GetTextStr(), u"one twotwo");
    Run("select-all");
    // "one twotwo" has ten characters.
    EXPECT_EQ(Memo.SelLength(), 10);
    Run("edit-copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "one twotwo");
    Run("edit-delete");
    EXPECT_EQ(Memo.GetTextStr(), u"");
}

TEST_F(OwnMemoMenuTest, ARightClickOpensTheMenu) {
    Select(u"text", 0, 0);
    QContextMenuEvent Request(QContextMenuEvent::Mouse, QPoint(20, 20),
                              Memo.viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Memo.viewport(), &Request);
    EXPECT_TRUE(Request.isAccepted());
    // sendEvent has returned while the menu is still open, so the menu must be shown without
    // waiting for a choice; a blocking one would hold the test here.
    auto* Shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Shown, nullptr);
    EXPECT_NE(Entry(*Shown, "select-all"), nullptr);
    // An open popup would stay the application's active one and take the input of whatever runs
    // next.
    Shown->close();
}

}  // namespace
