#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>
#include <vector>

// The style's own drawing and size for each row, with each caption measured
// once: a large script's procedure list has tens of thousands of rows but far
// fewer names (every "var i" is another row), and laying the list out asks
// each row's size, which shapes its caption's text.
class TCaptionSizeDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

  private:
    // What besides its caption decides a row's size: rows alike in all of
    // it differ in size only by their captions.
    struct TLook {
        QFont Font;
        QSize DecorationSize;
        QStyleOptionViewItem::ViewItemFeatures Features;
        QStyleOptionViewItem::Position DecorationPosition = QStyleOptionViewItem::Left;
        Qt::Alignment DisplayAlignment;
        const QStyle* Style = nullptr;
        qreal PixelRatio = 1;
        bool operator==(const TLook&) const = default;
    };
    struct TSizes {
        TLook Look;
        QHash<QString, QSize> ByCaption;
    };

    QSize& CachedSize(const QStyleOptionViewItem& Option) const;

    mutable std::vector<TSizes> Known;
};
