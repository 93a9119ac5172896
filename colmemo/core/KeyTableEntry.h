#pragma once

#include <cstdint>
#include <string>

#include "Color.h"

// One compiled begin/end or line-end key of a rule.
struct TKeyTableEntry {
    static constexpr std::size_t MaxKeyLength = 6;
    static constexpr std::int32_t NotFound = -1;    // not found from the last search on
    static constexpr std::int32_t Unsearched = -2;  // not searched yet in this scan

    std::string BeginKey;  // at most MaxKeyLength characters; empty ends the table
    std::string EndKey;    // at most MaxKeyLength characters; empty for line-end keys
    TColor Color = 0;
    // The scanner's scratch: offset in the scanned text where BeginKey was last
    // found, NotFound or Unsearched.
    std::int32_t FoundAt = Unsearched;
};
