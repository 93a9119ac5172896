#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One "Find next" step. Nothing happens for an empty S (nullopt: FindPos keeps
// its value). Otherwise the search for S, case-sensitive, starts one character
// after the previous match FindPos (1-based, 0 for the top), so overlapping
// matches are found; the result is the new FindPos: the match's 1-based
// position, or 0 when there is none, so that the next step starts at the top.
// Selecting the match is the caller's part.
std::optional<std::int32_t> FindNextStep(std::int32_t FindPos, std::u16string_view Text,
                                         std::u16string_view S);

// Equality ignoring case as the std-only core can judge it: the ASCII letters
// fold, every other code unit must match exactly.
bool SameTextIgnoringAsciiCase(std::u16string_view A, std::u16string_view B);

using TTextEquality = std::function<bool(std::u16string_view, std::u16string_view)>;

// Appends S to the history of found texts unless an item already equals it
// under SameText; true when it was appended. A toolkit can pass its own
// case-insensitive comparison.
bool AddToFindHistory(std::vector<std::u16string>& History, std::u16string_view S,
                      const TTextEquality& SameText = SameTextIgnoringAsciiCase);
