#pragma once

#include <QListWidget>

#include "EditControl.h"
#include "MouseEvents.h"

// A read-only list of captions with small images, laid out in columns from top
// to bottom, with the click, double-click and mouse-press events the window
// handles. Each event is raised after the list has reacted to the mouse itself,
// so a handler sees the selection the press made.
class TListView : public QListWidget {
    Q_OBJECT

  public:
    explicit TListView(QWidget* Parent = nullptr);

    // The selected entry, or none.
    QListWidgetItem* Selected() const;

    // With row select on, a press anywhere in an entry's row hits that
    // entry, right of the last column's captions too.
    void SetRowSelect(bool On) { RowSelect = On; }
    QModelIndex indexAt(const QPoint& Point) const override;

    void SetOnClick(TNotifyEvent Handler);
    void SetOnDblClick(TNotifyEvent Handler);
    void SetOnMouseDown(TMouseDownEvent Handler);

  protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    // Lays the items out again only when the room for them changed, not when
    // a scroll bar of its own came or went: the layout already leaves room
    // for the bar, and a batched layout showing and hiding it would otherwise
    // start itself again for ever.
    void resizeEvent(QResizeEvent* Event) override;
    // A press selects by a rectangle of the point pressed, not by the
    // point: with row select, the entry of the row.
    void setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) override;

  private:
    void RaiseMouseDown(const QMouseEvent& Event);
    bool InLastColumn(const QModelIndex& Index) const;

    QSize LaidOutFor;
    bool RowSelect = false;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseDownEvent OnMouseDown;
};
