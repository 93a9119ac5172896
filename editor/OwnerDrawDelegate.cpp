/*
 * Prepares a row's ground, font and pen to suit its selection and leaves the drawing to a
 * callback; the height is fixed, the width the one the base class measures.
 */
#include "OwnerDrawDelegate.h"

#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(int ItemHeight, TDrawItemEvent OnDrawItem, QObject* Parent)
    : QStyledItemDelegate(Parent), ItemHeight(ItemHeight), OnDrawItem(std::move(OnDrawItem)) {}

void TOwnerDrawDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                               const QModelIndex& Index) const {
    const bool Selected = Option.state & QStyle::State_Selected;
    const QPalette& Palette = Option.palette;
    // The view uses one painter for many rows, so what is set here or by the callback must not
    // carry over to the next.
    Painter->save();
    Painter->fillRect(Option.rect, Selected ? Palette.highlight() : Palette.base());
    Painter->setFont(Option.font);
    Painter->setPen(Selected ? Palette.highlightedText().color() : Palette.text().color());
    if (OnDrawItem) OnDrawItem(*Painter, Index.row(), Option.rect, Option.state);
    Painter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), ItemHeight};
}
