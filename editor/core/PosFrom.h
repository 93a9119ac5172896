#pragma once

#include <cstdint>
#include <string_view>

// The 1-based position in Text of the first occurrence of Sub that begins at
// or after position From (1-based; anything below 1 counts as 1), or 0 when
// there is none. Code units are compared exactly, so the search is
// case-sensitive. An empty Sub, or a From beyond the end of Text, gives 0.
// Text must fit the memo's 32-bit positions.
std::int32_t PosFrom(std::int32_t From, std::u16string_view Text, std::u16string_view Sub);
