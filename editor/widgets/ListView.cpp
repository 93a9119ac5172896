/*
 * Sets up a wrapping, single-selection list and passes its mouse events on to handlers that may be
 * empty, so each is tested before it is called. Row select widens the hit test in indexAt, and
 * setSelection asks that same function, so a press selects the entry it hits. resizeEvent
 * remembers the size last laid out for and skips the layout while that size stands.
 */
#include "ListView.h"

#include <QMouseEvent>

#include "CaptionSizeDelegate.h"

TListView::TListView(QWidget* Parent) : QListWidget(Parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TCaptionSizeDelegate(this));
}

QListWidgetItem* TListView::Selected() const {
    const QList<QListWidgetItem*> Items = selectedItems();
    return Items.isEmpty() ? nullptr : Items.front();
}

QModelIndex TListView::indexAt(const QPoint& Point) const {
    const QModelIndex Hit = QListWidget::indexAt(Point);
    if (Hit.isValid() || !RowSelect) return Hit;
    // Every column but the last is as wide as the room up to the next one:
    // only right of the last column is a row left without an entry. Going
    // left along the row, the first entry met is the row's.
    for (int X = Point.x() - 1; X >= 0; --X) {
        const QModelIndex Left = QListWidget::indexAt(QPoint(X, Point.y()));
        if (Left.isValid()) return InLastColumn(Left) ? Left : QModelIndex();
    }
    return {};
}

void TListView::setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) {
    const QRect Pressed = Rect.normalized();
    if (RowSelect && Pressed.size() == QSize(1, 1))
        if (const QModelIndex Row = indexAt(Pressed.topLeft()); Row.isValid()) {
            selectionModel()->select(Row, Command);
            return;
        }
    QListWidget::setSelection(Rect, Command);
}

bool TListView::InLastColumn(const QModelIndex& Index) const {
    const QModelIndex Last = model()->index(count() - 1, 0);
    // Entries flow down and then wrap into a new column, so the last entry stands in the last
    // column and an equal left edge means the same column.
    return visualRect(Index).left() == visualRect(Last).left();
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
    // Qt sends a double click as press, release, double click, release, so OnClick runs before
    // OnDblClick and once more after it.
    if (Event->button() == Qt::LeftButton && OnClick) OnClick();
}

void TListView::mouseDoubleClickEvent(QMouseEvent* Event) {
    QListWidget::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick();
    // The second press of a double click arrives here and not in mousePressEvent, so it is
    // reported from here.
    RaiseMouseDown(*Event);
}

void TListView::RaiseMouseDown(const QMouseEvent& Event) {
    if (!OnMouseDown) return;
    const QPoint Point = Event.position().toPoint();
    OnMouseDown(Event.button(), Event.modifiers(), Point.x(), Point.y());
}

void TListView::resizeEvent(QResizeEvent* Event) {
    // The viewport's size as if no scroll bar were shown, so a bar coming or going leaves it
    // unchanged.
    const QSize Room = maximumViewportSize();
    if (Room == LaidOutFor) {
        // The scroll area's own bookkeeping, without a new layout.
        QAbstractItemView::resizeEvent(Event);
        return;
    }
    // Set before the base call, so that a resize nested in the layout finds the same room and
    // returns early.
    LaidOutFor = Room;
    QListWidget::resizeEvent(Event);
}
