/*
 * Compares lengths and folded bytes in place, without copying either text.
 */
#include "SameText.h"

#include <algorithm>

#include "TextUtil.h"

bool SameTextIgnoringAsciiCase(std::string_view A, std::string_view B) {
    return std::ranges::equal(A, B, [](char X, char Y) { return UpperAscii(X) == UpperAscii(Y); });
}
