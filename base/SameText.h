#pragma once

#include <string_view>

// Equal but for the case of the ASCII letters; every other byte, including
// those of non-ASCII UTF-8 characters, must match exactly. Names in the
// object catalogue are ASCII, so no locale rules are needed there.
bool SameTextIgnoringAsciiCase(std::string_view A, std::string_view B);
