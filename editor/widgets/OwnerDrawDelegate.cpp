/*
 * Paints a row in two stages: the handler draws it with a painter prepared from the option's
 * palette and font, then the style adds the focus frame. Without a handler the row gets its
 * background and no text. The width of a row still comes from the base delegate; only the height
 * is fixed.
 */
#include "OwnerDrawDelegate.h"

#include <QApplication>
#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(int ItemHeight, TDrawItemEvent OnDrawItem, QObject* Parent)
    : QStyledItemDelegate(Parent), ItemHeight(ItemHeight), OnDrawItem(std::move(OnDrawItem)) {}

void TOwnerDrawDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                               const QModelIndex& Index) const {
    const bool Selected = Option.state & QStyle::State_Selected;
    const QPalette& Palette = Option.palette;
    // Paired with the restore below, so that a pen, brush or font the handler changes does not
    // reach the focus frame or the next row.
    Painter->save();
    Painter->setBrush(Selected ? Palette.highlight() : Palette.base());
    Painter->setFont(Option.font);
    Painter->setPen(Selected ? Palette.highlightedText().color() : Palette.text().color());
    if (OnDrawItem) {
        OnDrawItem(*Painter, Index.row(), Option.rect, Option.state);
    } else {
        Painter->fillRect(Option.rect, Painter->brush());
    }
    Painter->restore();
    if (Option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect Focus;
        // Copies only the part both option types share, such as state and rectangle; the
        // background colour is not in it and is set next.
        Focus.QStyleOption::operator=(Option);
        Focus.backgroundColor = Selected ? Palette.highlight().color() : Palette.base().color();
        const QWidget* Widget = Option.widget;
        QStyle* Style = Widget ? Widget->style() : QApplication::style();
        Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, Painter, Widget);
    }
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), ItemHeight};
}
