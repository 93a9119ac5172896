#pragma once

#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>

// Draws row Index of an owner-drawn list into Rect, the row's background
// included. The canvas comes with the list's font, the row's background colour
// as brush (the highlight when selected) and the matching text colour as pen;
// the focus rectangle is drawn over the row afterwards.
using TDrawItemEvent =
    std::function<void(QPainter& Canvas, int Index, const QRect& Rect, QStyle::State State)>;

// Rows of a fixed height whose drawing is left to a handler.
class TOwnerDrawDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    TOwnerDrawDelegate(int ItemHeight, TDrawItemEvent OnDrawItem, QObject* Parent);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

  private:
    int ItemHeight;
    TDrawItemEvent OnDrawItem;
};
