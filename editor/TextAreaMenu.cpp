#include "TextAreaMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

#include "ColorMemo.h"

TTextAreaMenu::TTextAreaMenu(TColorMemo& Memo) : QObject(&Memo), Memo(Memo) {
    // A right-click reaches the viewport, the menu key the memo itself.
    Memo.installEventFilter(this);
    Memo.viewport()->installEventFilter(this);
}

void TTextAreaMenu::AddAction(QAction* Action) { Actions.push_back(Action); }

bool TTextAreaMenu::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched != &Memo && Watched != Memo.viewport()) || Event->type() != QEvent::ContextMenu ||
        Memo.HotSpot().Active)
        return QObject::eventFilter(Watched, Event);
    const auto& Request = static_cast<QContextMenuEvent&>(*Event);
    const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu(Request.pos()));
    Menu->addSeparator();
    for (QAction* Action : Actions) Menu->addAction(Action);
    Menu->exec(Request.globalPos());
    return true;
}
