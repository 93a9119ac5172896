#pragma once

class QMenu;
class QWidget;
class TOwnMemo;

// The own text area's standard context menu: Undo, Redo, Cut, Copy, Paste,
// Delete and Select All, with their keys shown and each greyed while it has
// nothing to do. The caller owns the menu (its parent is Parent) and may add
// entries of its own before showing it.
QMenu* CreateOwnMemoMenu(TOwnMemo& Memo, QWidget* Parent);
