#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>

#include "JsClass.h"

// The partner of a bracket of the code, found by the lexer's classes: brackets
// in strings, comments, template text and regular expressions are skipped.

// A line's text and the class of each of its units, valid until the next read.
struct TClassedLine {
    std::u16string_view Text;
    std::span<const TJsClass> Classes;
};
using TClassedLineReader = std::function<TClassedLine(std::int32_t Line)>;

struct TTextPoint {
    std::int32_t Line = 0;
    std::int32_t Column = 0;
    bool operator==(const TTextPoint&) const = default;
};

struct TBracketMatch {
    enum class TKind {
        None,       // no code bracket beside the caret
        Matched,    // Bracket and Partner pair off
        Unmatched,  // Bracket has no partner: the text ends first, or a bracket of another kind
                    // closes
        TooFar,     // the search gave up: its bound was reached before an answer
    };
    TKind Kind = TKind::None;
    TTextPoint Bracket;
    TTextPoint Partner;
    bool operator==(const TBracketMatch&) const = default;
};

// Units a search examines at most before it gives up: one long line costs no
// more than this, whatever its length.
inline constexpr std::size_t BracketSearchLimit = 100'000;

// The code bracket beside the caret (the one right after it, else the one
// right before it) and its partner, reading the lines between the two and no
// others but the caret's; it gives up after Limit units or past MaxLines
// lines from the caret's.
TBracketMatch MatchBracket(const TClassedLineReader& ReadLine, std::int32_t LineCount,
                           TTextPoint Caret, std::size_t Limit = BracketSearchLimit,
                           std::int32_t MaxLines = std::numeric_limits<std::int32_t>::max());
