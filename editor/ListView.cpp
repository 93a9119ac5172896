/*
 * Hands mouse presses, releases and double-clicks to the Qt base class first and to the optional
 * handlers afterwards, so a handler already finds the selection the press has made. A resize lays
 * the wrapped items out again only when the room they could have has changed.
 */
#include "ListView.h"

#include <QMouseEvent>

TListView::TListView(QWidget* Parent) : QListWidget(Parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QListWidgetItem* TListView::Selected() const {
    const QList<QListWidgetItem*> Items = selectedItems();
    return Items.isEmpty() ? nullptr : Items.front();
}

void TListView::SetOnClick(TNotifyEvent Handler) { OnClick = std::move(Handler); }

void TListView::SetOnDblClick(TNotifyEvent Handler) { OnDblClick = std::move(Handler); }

void TListView::SetOnMouseDown(TMouseDownEvent Handler) { OnMouseDown = std::move(Handler); }

void TListView::mousePressEvent(QMouseEvent* Event) {
    QListWidget::mousePressEvent(Event);
    RaiseMouseDown(*Event);
}

void TListView::mouseReleaseEvent(QMouseEvent* Event) {
    QListWidget::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && OnClick) OnClick();
}

void TListView::mouseDoubleClickEvent(QMouseEvent* Event) {
    QListWidget::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick();
    // Qt reports the second press of a double-click as this event instead of a press, so the
    // handler hears of both presses.
    RaiseMouseDown(*Event);
}

void TListView::RaiseMouseDown(const QMouseEvent& Event) {
    if (!OnMouseDown) return;
    const QPoint Point = Event.position().toPoint();
    OnMouseDown(Event.button(), Event.modifiers(), Point.x(), Point.y());
}

void TListView::resizeEvent(QResizeEvent* Event) {
    // This size leaves the scroll bars out of account: a bar that comes or goes does not start a
    // new layout, which could toggle the bar again.
    const QSize Room = maximumViewportSize();
    if (Room == LaidOutFor) {
        // The scroll area's own bookkeeping, without a new layout.
        QAbstractItemView::resizeEvent(Event);
        return;
    }
    LaidOutFor = Room;
    QListWidget::resizeEvent(Event);
}
