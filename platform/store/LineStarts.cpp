#include "LineStarts.h"

#include <algorithm>

void TLineStarts::Assign(TItems&& Starts, std::int32_t TextLength) {
    FItems = std::move(Starts);
    FGapBegin = std::int32_t(FItems.size());
    FItems.resize(FItems.capacity());
    FGapEnd = std::int32_t(FItems.size());
    FTextLength = TextLength;
}

std::int32_t TLineStarts::LineOf(std::int32_t Pos) const {
    const auto Items = FItems.begin();
    // Past the gap the starts are distances from the end, falling as the
    // starts rise: a start at most Pos is a distance at least FTextLength - Pos.
    if (FGapEnd < std::int32_t(FItems.size()) && FTextLength - FItems[FGapEnd] <= Pos) {
        const std::int32_t Distance = FTextLength - Pos;
        const auto After = std::partition_point(
            Items + FGapEnd, FItems.end(), [Distance](std::int32_t D) { return D >= Distance; });
        return FGapBegin + std::int32_t(After - (Items + FGapEnd)) - 1;
    }
    return std::int32_t(std::upper_bound(Items, Items + FGapBegin, Pos) - Items) - 1;
}

void TLineStarts::Replace(std::int32_t From, std::int32_t Count, std::u16string_view Inserted) {
    // Room first, so that running out of memory leaves the index as it was.
    const auto Breaks = std::int32_t(std::count(Inserted.begin(), Inserted.end(), u'\n'));
    if (GapSize() < Breaks) Grow(Breaks);
    MoveGapTo(LineOf(From) + 1);
    // The lines after the gap start past From; those the removed stretch
    // held breaks for are gone.
    const std::int32_t RemovedEnd = From + Count;
    while (FGapEnd < std::int32_t(FItems.size()) && FTextLength - FItems[FGapEnd] <= RemovedEnd)
        ++FGapEnd;
    FTextLength += std::int32_t(Inserted.size()) - Count;
    for (std::size_t I = 0; I < Inserted.size(); ++I)
        if (Inserted[I] == u'\n') FItems[FGapBegin++] = From + std::int32_t(I) + 1;
}

void TLineStarts::MoveGapTo(std::int32_t Line) {
    while (FGapBegin > Line) FItems[--FGapEnd] = FTextLength - FItems[--FGapBegin];
    while (FGapBegin < Line) FItems[FGapBegin++] = FTextLength - FItems[FGapEnd++];
}

void TLineStarts::Grow(std::int32_t Least) {
    // By a share of the size as well, so that many breaks inserted one at a
    // time cost O(1) each.
    const std::size_t Added = std::size_t(Least) + std::max<std::size_t>(64, FItems.size() / 4);
    TItems Grown(FItems.size() + Added);
    std::copy(FItems.begin(), FItems.begin() + FGapBegin, Grown.begin());
    std::copy(FItems.begin() + FGapEnd, FItems.end(),
              Grown.begin() + FGapEnd + std::ptrdiff_t(Added));
    FItems = std::move(Grown);
    FGapEnd += std::int32_t(Added);
}
