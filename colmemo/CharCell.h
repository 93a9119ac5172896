#pragma once

#include <cstdint>

#include "Color.h"

// One character's resolved colour in a paint pass.
struct TCharCell {
    TColor Color = 0;
    std::uint8_t ZOrder = 0;
    std::uint8_t IsKeyword = 0;
    std::uint8_t Covered = 0;

    bool SameRun(const TCharCell& Other) const {
        return Color == Other.Color && ZOrder == Other.ZOrder && IsKeyword == Other.IsKeyword;
    }
};
