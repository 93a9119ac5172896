#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// What a person typed to go to a line: "LINE" or "LINE:COLUMN", both counted
// from 1 as the eye counts them.
struct TTypedPlace {
    std::int32_t Line = 1;
    std::int32_t Column = 1;
};

// A place in the text, line and column counted from 0.
struct TTextPlace {
    std::int32_t Line = 0;
    std::int32_t Column = 0;
};

// "LINE" or "LINE:COLUMN": decimal digits, spaces allowed around each
// number; a number too large for 32 bits counts as the largest. Anything
// else is no place (nullopt).
std::optional<TTypedPlace> ParseTypedPlace(std::string_view Typed);

// The typed place kept within a text of LineCount lines (0 for an empty one),
// LineLength giving a line's length: a line before the first is the first,
// one past the last is the last; a column past the end of its line is the
// line's end.
TTextPlace ClampToText(const TTypedPlace& Typed, std::int32_t LineCount,
                       const std::function<std::int32_t(std::int32_t Line)>& LineLength);
