/*
 * Builds the memo's context menu and ties each entry to a command on the memo. AddEntry makes the
 * entries that show a key, and Run connects an entry so that its command goes through the memo's
 * CallEvent. What is enabled is settled once, while the menu is built, so a menu kept for later
 * would show an old state.
 */
#include "OwnMemoMenu.h"

#include <QKeySequence>
#include <QMenu>

#include "OwnMemo.h"

namespace {

// The entry's text, then a tab and the key's first binding on this platform.
QAction* AddEntry(QMenu& Menu, const QString& Text, QKeySequence::StandardKey Key, const char* Name,
                  bool Enabled) {
    const QString Keys = QKeySequence(Key).toString(QKeySequence::NativeText);
    // The key is mere text after the tab, which QMenu shows in its shortcut column. No shortcut is
    // set on the action, so it does not compete with the memo's own key handling.
    QAction* Entry = Menu.addAction(Keys.isEmpty() ? Text : Text + u'\t' + Keys);
    Entry->setObjectName(QString::fromLatin1(Name));
    Entry->setEnabled(Enabled);
    return Entry;
}

}  // namespace

QMenu* CreateOwnMemoMenu(TOwnMemo& Memo, QWidget* Parent) {
    auto* Menu = new QMenu(Parent);
    const bool Editable = !Memo.isReadOnly();
    const bool Selected = Memo.SelLength() > 0;
    // The memo is the connection's context, so the connection ends with it. Command is copied into
    // the slot because the entry fires after Run has returned.
    const auto Run = [&Memo](QAction* Entry, auto Command) {
        QObject::connect(Entry, &QAction::triggered, &Memo,
                         [&Memo, Command] { Memo.CallEvent([&] { Command(Memo); }); });
    };
    Run(AddEntry(*Menu, QMenu::tr("&Undo"), QKeySequence::Undo, "edit-undo",
                 Editable && Memo.isUndoAvailable()),
        [](TOwnMemo& Target) { Target.undo(); });
    Run(AddEntry(*Menu, QMenu::tr("&Redo"), QKeySequence::Redo, "edit-redo",
                 Editable && Memo.isRedoAvailable()),
        [](TOwnMemo& Target) { Target.redo(); });
    Menu->addSeparator();
    Run(AddEntry(*Menu, QMenu::tr("Cu&t"), QKeySequence::Cut, "edit-cut", Editable && Selected),
        [](TOwnMemo& Target) { Target.cut(); });
    Run(AddEntry(*Menu, QMenu::tr("&Copy"), QKeySequence::Copy, "edit-copy", Selected),
        [](TOwnMemo& Target) { Target.copy(); });
    Run(AddEntry(*Menu, QMenu::tr("&Paste"), QKeySequence::Paste, "edit-paste", Memo.canPaste()),
        [](TOwnMemo& Target) { Target.paste(); });
    // Delete shows no key: the Delete key also erases without a selection.
    QAction* Delete = Menu->addAction(QMenu::tr("Delete"));
    Delete->setObjectName(QStringLiteral("edit-delete"));
    Delete->setEnabled(Editable && Selected);
    Run(Delete, [](TOwnMemo& Target) { Target.ReplaceSelection(u""); });
    Menu->addSeparator();
    Run(AddEntry(*Menu, QMenu::tr("Select All"), QKeySequence::SelectAll, "select-all",
                 Memo.GetTextLen() > 0),
        [](TOwnMemo& Target) { Target.selectAll(); });
    return Menu;
}
