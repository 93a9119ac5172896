#include "TextAreaMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

#include "ColorMemo.h"

namespace {

// Palette with every colour set as its own: a widget given it keeps all of
// them rather than taking those it did not set from the application.
QPalette AllSet(const QPalette& Palette) {
    QPalette Own;
    for (const QPalette::ColorGroup Group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
            const auto ColorRole = static_cast<QPalette::ColorRole>(Role);
            Own.setBrush(Group, ColorRole, Palette.brush(Group, ColorRole));
        }
    return Own;
}

}  // namespace

TTextAreaMenu::TTextAreaMenu(TColorMemoBase& Memo) : QObject(&Memo.Widget()), Memo(Memo) {
    // A right-click reaches the viewport, the menu key the memo itself.
    Memo.Widget().installEventFilter(this);
    Memo.Widget().viewport()->installEventFilter(this);
}

void TTextAreaMenu::AddAction(QAction* Action) { Actions.push_back(Action); }

bool TTextAreaMenu::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched != &Memo.Widget() && Watched != Memo.Widget().viewport()) ||
        Event->type() != QEvent::ContextMenu || Memo.HotSpot().Active)
        return QObject::eventFilter(Watched, Event);
    const auto& Request = static_cast<QContextMenuEvent&>(*Event);
    const std::unique_ptr<QMenu> Menu(Memo.StandardMenu(Request.pos()));
    // A popup is a window of its own, which takes the application's palette
    // rather than one the editor's window was given.
    Menu->setPalette(AllSet(Memo.Widget().palette()));
    Menu->addSeparator();
    for (QAction* Action : Actions) Menu->addAction(Action);
    Menu->exec(Request.globalPos());
    return true;
}
