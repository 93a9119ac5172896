/*
 * Raises one click notification when a key, press or drag changes the current row. Each handler
 * compares the row before and after the base class has acted, so OnClick already sees the new
 * selection.
 */
#include "ListBox.h"

#include <QMouseEvent>

TListBox::TListBox(QWidget* Parent) : QListWidget(Parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::SetOnClick(TNotifyEvent Handler) { OnClick = std::move(Handler); }

void TListBox::keyPressEvent(QKeyEvent* Event) {
    const int Before = currentRow();
    QListWidget::keyPressEvent(Event);
    if (currentRow() != Before) RaiseClick();
}

void TListBox::mousePressEvent(QMouseEvent* Event) {
    const int Before = currentRow();
    QListWidget::mousePressEvent(Event);
    const bool OnRow = itemAt(Event->position().toPoint()) != nullptr;
    // A left press on the row already current also counts, but one on empty space does not unless
    // the current row changed.
    if (currentRow() != Before || (Event->button() == Qt::LeftButton && OnRow)) RaiseClick();
}

void TListBox::mouseMoveEvent(QMouseEvent* Event) {
    const int Before = currentRow();
    QListWidget::mouseMoveEvent(Event);
    if (currentRow() != Before) RaiseClick();
}

void TListBox::RaiseClick() {
    if (OnClick) OnClick();
}
