#pragma once

#include <string>
#include <string_view>

// Small byte-text helpers shared by the rule compilers and the scanner.

// Without the blanks and control characters (codes up to 0x20) at both ends.
std::string_view TrimBlanks(std::string_view Text);

// Upper case of the ASCII letters a-z only; every other byte stays.
char UpperAscii(char C);
std::string UpperCaseAscii(std::string_view Text);
