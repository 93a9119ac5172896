#pragma once

#include <cstdint>

#include "Color.h"

// One character's resolved colour in a paint pass.
struct TCharCell {
    TColor Color = 0;
    std::uint8_t ZOrder = 0;
    std::uint8_t IsKeyword = 0;
    std::uint8_t Covered = 0;

    // Coverage counts too: a black key of priority 0 would otherwise merge
    // with the uncovered text beside it and never be drawn.
    bool SameRun(const TCharCell& Other) const {
        return Color == Other.Color && ZOrder == Other.ZOrder && IsKeyword == Other.IsKeyword &&
               Covered == Other.Covered;
    }
};
