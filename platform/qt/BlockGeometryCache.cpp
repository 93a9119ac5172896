/*
 * Adds up block heights on demand: a lookup extends Tops from Last only as far as the block asked
 * for, and later lookups in the same hold reuse them.
 */
#include "BlockGeometryCache.h"

#include <QTextDocument>

void TBlockGeometryCache::Hold(int FirstBlock) {
    IsHeld = true;
    First = FirstBlock;
    Tops.clear();
}

void TBlockGeometryCache::Release() {
    IsHeld = false;
    Tops.clear();
    Last = QTextBlock();
}

std::optional<double> TBlockGeometryCache::Top(const QTextBlock& Block, double Offset,
                                               double Bottom, const THeight& Height) {
    const int Number = Block.blockNumber();
    if (!IsHeld || !Block.isValid() || Number < First) return std::nullopt;
    if (Tops.empty()) {
        Last = Block.document()->findBlockByNumber(First);
        Tops.push_back(0);
    }
    // With heights 10, 12 and 9, all above Bottom, looking up First + 2 measures two blocks and
    // leaves Tops at 0, 10, 22.
    while (static_cast<int>(Tops.size()) <= Number - First) {
        if (Tops.back() + Offset > Bottom) return std::nullopt;
        Tops.push_back(Tops.back() + Height(Last));
        Last = Last.next();
    }
    const double BlockTop = Tops[static_cast<std::size_t>(Number - First)];
    if (BlockTop + Offset > Bottom) return std::nullopt;
    return BlockTop;
}
