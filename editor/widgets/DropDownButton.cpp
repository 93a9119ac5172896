/*
 * Shows a menu on a left press and keeps the button looking pressed until that menu hides. The
 * press handler runs first, then the menu is looked up and opened.
 */
#include "DropDownButton.h"

#include <QMenu>
#include <QMouseEvent>

TDropDownButton::TDropDownButton(QWidget* Parent) : QToolButton(Parent) { setAutoRaise(true); }

void TDropDownButton::SetDropDownMenu(QMenu* Menu) {
    // Otherwise the former menu's hiding would still release the button.
    if (DropDownMenu) disconnect(DropDownMenu, nullptr, this, nullptr);
    DropDownMenu = Menu;
    if (DropDownMenu) connect(DropDownMenu, &QMenu::aboutToHide, this, [this] { setDown(false); });
}

void TDropDownButton::SetOnMouseDown(TMouseDownEvent Handler) { OnMouseDown = std::move(Handler); }

void TDropDownButton::mousePressEvent(QMouseEvent* Event) {
    RaiseMouseDown(*Event);
    // Read after the handler, which may have set the menu. The base class does not see this press,
    // so the down state is managed here.
    if (Event->button() == Qt::LeftButton && DropDownMenu) {
        Event->accept();
        OpenMenu();
        return;
    }
    QToolButton::mousePressEvent(Event);
}

void TDropDownButton::mouseDoubleClickEvent(QMouseEvent* Event) {
    // A double click only raises the press; it opens no menu.
    RaiseMouseDown(*Event);
    Event->accept();
}

void TDropDownButton::RaiseMouseDown(const QMouseEvent& Event) {
    if (!OnMouseDown) return;
    const QPoint Point = Event.position().toPoint();
    OnMouseDown(Event.button(), Event.modifiers(), Point.x(), Point.y());
}

void TDropDownButton::OpenMenu() {
    // popup returns at once; the aboutToHide connection raises the button later.
    setDown(true);
    // The menu's top-left corner one pixel left of the button's bottom-left one.
    DropDownMenu->popup(mapToGlobal(QPoint(-1, height())));
}
