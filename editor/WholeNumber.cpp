#include "WholeNumber.h"

#include <charconv>

std::optional<std::int32_t> ParseWholeNumber(std::string_view Text) {
    // from_chars takes a '-' but no '+'; after a '+' no other sign may follow.
    if (!Text.empty() && Text.front() == '+') {
        Text.remove_prefix(1);
        if (Text.empty() || Text.front() == '-') return std::nullopt;
    }
    std::int32_t Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size()) return std::nullopt;
    return Value;
}
