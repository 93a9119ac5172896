#pragma once

#include <cstdint>

// The lowest StartPos and the highest EndPos of the keys written in one paint
// pass; -1 while there is none.
struct TKeyExtent {
    std::int32_t Low = -1;
    std::int32_t High = -1;

    void Reset() { Low = High = -1; }
    void Widen(std::int32_t StartPos, std::int32_t EndPos) {
        if (Low < 0 || Low > StartPos) Low = StartPos;
        if (High < 0 || High < EndPos) High = EndPos;
    }
    bool Empty() const { return Low < 0 || High < Low; }
};
