#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QMouseEvent>

#include "OwnMemo.h"
#include "OwnMemoMenu.h"

// The memo's events handed to its parts: the clipboard and the X selection,
// the drag of text, input methods and the context menu.

QMenu* TOwnMemo::createStandardContextMenu() { return CreateOwnMemoMenu(*this, this); }

QMenu* TOwnMemo::createStandardContextMenu(const QPoint&) { return createStandardContextMenu(); }

std::int32_t TOwnMemo::DropCaretPos() const {
    const std::optional<std::int32_t> At = Drag.DropCaret();
    return At ? ContractPos(*At) : -1;
}

Qt::DropAction TOwnMemo::ExecDrag(QDrag& Running, Qt::DropActions Actions, Qt::DropAction Default) {
    return Running.exec(Actions, Default);
}

// Presses on the selection start drags, the middle button's release pastes
// the X selection; the rest goes on to the mouse handlers, and what a release
// or a double click selected becomes the X selection.
bool TOwnMemo::viewportEvent(QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseMove &&
        Type != QEvent::MouseButtonRelease && Type != QEvent::MouseButtonDblClick)
        return QAbstractScrollArea::viewportEvent(Event);
    const auto& Mouse = static_cast<const QMouseEvent&>(*Event);
    bool Taken = false;
    CallEvent([&] {
        if (Type == QEvent::MouseButtonPress) {
            // A click ends the composing: the input method commits its text.
            if (InputMethod.Composing()) QGuiApplication::inputMethod()->commit();
            InputMethod.Drop();
            // A triple click selects its line even inside the selection.
            Taken = !TripleClickDue(Mouse.position()) && Drag.Press(Mouse);
        } else if (Type == QEvent::MouseMove) {
            Taken = Drag.Move(Mouse);
        } else if (Type == QEvent::MouseButtonRelease) {
            // As in QPlainTextEdit, the middle button pastes on its release.
            Taken = (Mouse.button() == Qt::MiddleButton &&
                     Clipboard.PasteSelectionAt(Mouse.position())) ||
                    Drag.Release(Mouse);
        }
    });
    if (Taken) return true;
    const bool Done = QAbstractScrollArea::viewportEvent(Event);
    if ((Type == QEvent::MouseButtonRelease || Type == QEvent::MouseButtonDblClick) &&
        Mouse.button() == Qt::LeftButton)
        CallEvent([&] { Clipboard.OfferSelection(); });
    return Done;
}

void TOwnMemo::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* Menu = createStandardContextMenu(Event->pos());
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(Event->globalPos());
    Event->accept();
}

void TOwnMemo::dragEnterEvent(QDragEnterEvent* Event) {
    CallEvent([&] { Drag.Enter(*Event); });
}

void TOwnMemo::dragMoveEvent(QDragMoveEvent* Event) {
    CallEvent([&] { Drag.Over(*Event); });
}

void TOwnMemo::dragLeaveEvent(QDragLeaveEvent*) { Drag.Leave(); }

void TOwnMemo::dropEvent(QDropEvent* Event) {
    CallEvent([&] { Drag.Drop(*Event); });
}

void TOwnMemo::inputMethodEvent(QInputMethodEvent* Event) {
    CallEvent([&] { InputMethod.Event(*Event); });
}

QVariant TOwnMemo::inputMethodQuery(Qt::InputMethodQuery Query) const {
    return InputMethod.Query(Query);
}
