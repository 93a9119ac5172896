/*
 * Trims by narrowing the view, so the result points into the caller's bytes; upper-casing makes a
 * copy.
 */
#include "TextUtil.h"

namespace {
// Without the cast, bytes from 0x80 up would count as blanks where char is signed.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 0x20; }
}  // namespace

std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
    return Text;
}

std::string UpperCaseAscii(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result) C = UpperAscii(C);
    return Result;
}
