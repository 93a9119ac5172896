#include "CaptionSizeDelegate.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace {

// Looks kept apart at once (rows with and without a picture, say), and
// captions kept per look, before the oldest are forgotten.
constexpr std::size_t MaxLooks = 4;
constexpr qsizetype MaxCaptions = 1 << 16;

}  // namespace

QSize TCaptionSizeDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                     const QModelIndex& Index) const {
    const QVariant Fixed = Index.data(Qt::SizeHintRole);
    if (Fixed.isValid()) return Fixed.value<QSize>();
    QStyleOptionViewItem Row = Option;
    initStyleOption(&Row, Index);
    QSize& Size = CachedSize(Row);
    // An empty size is not one the style gives a row: it marks a new caption.
    if (Size.isEmpty()) Size = QStyledItemDelegate::sizeHint(Option, Index);
    return Size;
}

QSize& TCaptionSizeDelegate::CachedSize(const QStyleOptionViewItem& Row) const {
    const QWidget* Widget = Row.widget;
    const TLook Look{Row.font,
                     Row.decorationSize,
                     Row.features,
                     Row.decorationPosition,
                     Row.displayAlignment,
                     Widget ? Widget->style() : QApplication::style(),
                     Widget ? Widget->devicePixelRatioF() : qApp->devicePixelRatio()};
    auto Found = std::find_if(Known.begin(), Known.end(),
                              [&](const TSizes& Sizes) { return Sizes.Look == Look; });
    if (Found == Known.end()) {
        if (Known.size() == MaxLooks) Known.erase(Known.begin());
        Known.push_back({Look, {}});
        Found = Known.end() - 1;
    }
    if (Found->ByCaption.size() >= MaxCaptions) Found->ByCaption.clear();
    return Found->ByCaption[Row.text];
}
