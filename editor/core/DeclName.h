#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The characters that end a declared name: space, "(", ")", ".", ";", "{"
// and "}". Tab, comma, "=", CR and LF are not among them.
inline constexpr std::u16string_view NameDelimiters = u" ().;{}";

bool IsNameDelimiter(char16_t C);

// The name that follows position Start (1-based; below 1 counts as 1): the
// text after the first name delimiter at or after Start, up to a CR, the end
// of the text, or a further delimiter once the name holds a character above
// the space (delimiters before that belong to the name). Untrimmed; empty
// when Start lies beyond the end or no delimiter follows.
std::u16string ExtractDeclName(std::u16string_view Text, std::int32_t Start);

// The two halves of ExtractDeclName, for scans that walk many names in text
// order. FirstNameDelimiter gives the 0-based index of the first delimiter at
// or after the 0-based index From, or npos.
std::size_t FirstNameDelimiter(std::u16string_view Text, std::size_t From);
// The name collected from the character after the delimiter at 0-based index
// Delimiter.
std::u16string CollectDeclName(std::u16string_view Text, std::size_t Delimiter);
