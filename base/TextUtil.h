#pragma once

#include <string>
#include <string_view>

// Small byte-text helpers shared by the rule compilers and the scanner.

// Without the blanks and control characters (codes up to 0x20) at both ends.
std::string_view TrimBlanks(std::string_view Text);

// The one case fold of the cores: upper case of the ASCII letters a-z only;
// every other code unit (byte of UTF-8, unit of UTF-16) stays, whatever the
// locale.
template <typename TChar>
constexpr TChar UpperAscii(TChar C) {
    return (C >= TChar('a') && C <= TChar('z')) ? static_cast<TChar>(C - TChar('a') + TChar('A'))
                                                : C;
}
std::string UpperCaseAscii(std::string_view Text);
