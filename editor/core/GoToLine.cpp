/*
 * Turns a typed line and optional column into a place in the text: ParseTypedPlace reads the
 * numbers without knowing the text, then ClampToText fits them to it, counting from 0.
 */
#include "GoToLine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

std::string_view Trimmed(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string_view::npos) return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

std::optional<std::int32_t> Number(std::string_view Text) {
    Text = Trimmed(Text);
    if (Text.empty()) return std::nullopt;
    std::int64_t Value = 0;
    for (const char Digit : Text) {
        if (Digit < '0' || Digit > '9') return std::nullopt;
        // Capping at each digit keeps the 64-bit product from overflowing however many are typed,
        // while a later non-digit is still rejected.
        Value = std::min<std::int64_t>(Value * 10 + (Digit - '0'), Largest);
    }
    return static_cast<std::int32_t>(Value);
}

}  // namespace

std::optional<TTypedPlace> ParseTypedPlace(std::string_view Typed) {
    const std::size_t Colon = Typed.find(':');
    // Without a colon, npos makes substr take the whole text.
    const std::optional<std::int32_t> Line = Number(Typed.substr(0, Colon));
    if (!Line) return std::nullopt;
    if (Colon == std::string_view::npos) return TTypedPlace{*Line, 1};
    const std::optional<std::int32_t> Column = Number(Typed.substr(Colon + 1));
    if (!Column) return std::nullopt;
    return TTypedPlace{*Line, *Column};
}

TTextPlace ClampToText(const TTypedPlace& Typed, std::int32_t LineCount,
                       const std::function<std::int32_t(std::int32_t Line)>& LineLength) {
    if (LineCount <= 0) return {};
    // Clamped before LineLength is called, so that it is asked only about an existing line.
    const std::int32_t Line = std::clamp(Typed.Line, 1, LineCount) - 1;
    const std::int32_t Length = std::max(LineLength(Line), 0);
    // With length 10, column 99 gives 10 and column 0 gives 0.
    return {Line, std::clamp(Typed.Column - 1, 0, Length)};
}
