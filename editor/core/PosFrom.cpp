/*
 * Turns a 1-based start into the 0-based index that find takes, and the hit back again, which
 * leaves 0 free for "not found".
 */
#include "PosFrom.h"

#include <algorithm>

std::int32_t PosFrom(std::int32_t From, std::u16string_view Text, std::u16string_view Sub) {
    const std::size_t Start = static_cast<std::size_t>(std::max<std::int32_t>(From, 1)) - 1;
    if (Sub.empty() || Start >= Text.size()) return 0;
    // From 3, "ab" in "abcab" is searched from index 2, found at 3 and returned as 4.
    const std::size_t Found = Text.find(Sub, Start);
    return Found == std::u16string_view::npos ? 0 : static_cast<std::int32_t>(Found + 1);
}
