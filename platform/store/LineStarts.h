#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "UninitialisedAllocator.h"

// Where every line of a text starts, kept up to date through edits at a cost
// that depends on how far an edit is from the last one, not on the number of
// lines. The starts sit in one array with a gap at the line last edited:
// those before the gap are positions, those after it distances from the
// text's end, which an edit before them leaves valid. Lines count from 0,
// and line 0 starts at 0.
class TLineStarts {
  public:
    // Spare room past the starts, kept for the gap, costs no resident pages.
    using TItems = std::vector<std::int32_t, TUninitialisedAllocator<std::int32_t>>;

    // The starts of a text already read, in order, beginning with 0; the
    // spare capacity of the vector becomes the gap.
    void Assign(TItems&& Starts, std::int32_t TextLength);

    std::int32_t Count() const { return std::int32_t(FItems.size()) - GapSize(); }
    // Line in 0..Count()-1.
    std::int32_t Start(std::int32_t Line) const {
        return Line < FGapBegin ? FItems[Line] : FTextLength - FItems[Line + GapSize()];
    }
    // The last line whose start is at most Pos, for Pos in 0..text length.
    std::int32_t LineOf(std::int32_t Pos) const;

    // The text's Count units from From gave way to Inserted, whose breaks
    // are '\n'.
    void Replace(std::int32_t From, std::int32_t Count, std::u16string_view Inserted);

  private:
    std::int32_t GapSize() const { return FGapEnd - FGapBegin; }
    // Moves the gap so that Line lines come before it.
    void MoveGapTo(std::int32_t Line);
    // Makes the gap at least Least longer.
    void Grow(std::int32_t Least);

    TItems FItems{0};
    std::int32_t FGapBegin = 1;
    std::int32_t FGapEnd = 1;
    std::int32_t FTextLength = 0;
};
