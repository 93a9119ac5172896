#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Equality ignoring case as the std-only core can judge it: the ASCII letters
// fold, every other code unit must match exactly.
bool SameTextIgnoringAsciiCase(std::u16string_view A, std::u16string_view B);

using TTextEquality = std::function<bool(std::u16string_view, std::u16string_view)>;

// Appends S to the history of found texts unless an item already equals it
// under SameText; true when it was appended. A toolkit can pass its own
// case-insensitive comparison.
bool AddToFindHistory(std::vector<std::u16string>& History, std::u16string_view S,
                      const TTextEquality& SameText = SameTextIgnoringAsciiCase);
