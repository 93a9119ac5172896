#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Text that is a whole number: an optional sign and decimal digits, nothing
// else, within 32 bits. Nothing for any other text.
std::optional<std::int32_t> ParseWholeNumber(std::string_view Text);
