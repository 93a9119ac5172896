#pragma once

#include <cstdint>
#include <limits>

// Text positions are 32-bit signed, and the end of the text is a position too.
inline constexpr std::uint64_t MemoCapacity = std::numeric_limits<std::int32_t>::max();

// Whether a text of Positions positions (UTF-16 units, two per line break) fits.
constexpr bool FitsMemoCapacity(std::uint64_t Positions) { return Positions <= MemoCapacity; }

// Every position costs at most three bytes of a file (UTF-8; UTF-16 costs
// two at the most, and a BOM adds up to three that cost none), so a larger
// file cannot fit: it is refused before it is decoded.
inline constexpr std::uint64_t MaxFittingFileBytes = 3 * MemoCapacity + 3;
