#pragma once

#include <cstdint>
#include <limits>

#include "Color.h"

// StartPos of a free key record.
constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();

// A key of this priority is painted on a background of its colour, its text
// in the memo's font colour: a mark that leaves the text readable, such as a
// bracket and its partner.
constexpr std::uint8_t MarkedKeyZ = 251;

// One key found in the text: offsets of its first and last character
// (inclusive) in the memo's whole text.
struct TKeyDescr {
    std::int32_t StartPos = 0;
    std::int32_t EndPos = 0;
    TColor Color = 0;
    std::uint8_t ZOrder = 0;
    bool IsKeyword = false;
};
