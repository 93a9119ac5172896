#pragma once

#include <array>

// The characters that separate words: every code from 0x00 to 0x20, the
// double quote and the apostrophe, "(", ")", ",", ".", ";", "@", "[", "]",
// "{" and "}". Indexed by code; nothing from 0x7F up is a delimiter.
inline constexpr std::array<bool, 0x80> WordDelimiters = [] {
    std::array<bool, 0x80> Table{};
    for (int C = 0; C <= 0x20; ++C) Table[C] = true;
    for (char C : {'"', '\'', '(', ')', ',', '.', ';', '@', '[', ']', '{', '}'}) Table[C] = true;
    return Table;
}();

bool IsWordDelimiter(char16_t C);

// Set when a delimiter query (action 2) finds a word character; the next
// "start of word to the left" request (action 0) then answers its own index
// and clears it. One flag for the whole process, false at start.
extern bool SuppressNextLeft;

// The edit control's word-break procedure over Text[0, Length). Action 0: the
// start of the word to the left of Index; 1: the first delimiter at or after
// Index, or Length; 2: 1 when the character at Index is a delimiter, else 0.
// Any other action throws std::invalid_argument "Invalid action <Action>".
// An Index outside the text reads nothing beyond it: there is no character
// there, which counts as a break.
int WordBreakProc(const char16_t* Text, int Index, int Length, int Action);
