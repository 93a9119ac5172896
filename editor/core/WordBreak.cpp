/*
 * Answers word-break queries by scanning from an index to the nearest delimiter. The three actions
 * share one flag, so the order of calls matters: a delimiter query can change what the next left
 * query answers.
 */
#include "WordBreak.h"

#include <algorithm>
#include <stdexcept>
#include <string>

bool SuppressNextLeft = false;

bool IsWordDelimiter(char16_t C) { return C < WordDelimiters.size() && WordDelimiters[C]; }

namespace {

enum TWordBreakAction { WordLeft = 0, WordRight = 1, IsDelimiter = 2 };

int IsDelimiterAt(const char16_t* Text, int Index, int Length) {
    // An index outside the text, like a delimiter, leaves the flag as it was.
    if (Index < 0 || Index >= Length || IsWordDelimiter(Text[Index])) return 1;
    SuppressNextLeft = true;
    return 0;
}

int StartOfWordLeft(const char16_t* Text, int Index, int Length) {
    if (SuppressNextLeft) {
        SuppressNextLeft = false;
        return Index;
    }
    // Nothing lies left of the text's start: an index there answers itself.
    const int End = std::min(Index, Length);
    if (End <= 0) return End;
    // Skips delimiters first, then the word: in "foo bar", index 7 gives 4, and index 4 gives 0.
    int I = End - 1;
    while (I >= 0 && IsWordDelimiter(Text[I])) --I;
    while (I >= 0 && !IsWordDelimiter(Text[I])) --I;
    return I + 1;
}

int BreakRight(const char16_t* Text, int Index, int Length) {
    int I = std::max(Index, 0);
    while (I < Length && !IsWordDelimiter(Text[I])) ++I;
    return I;
}

}  // namespace

int WordBreakProc(const char16_t* Text, int Index, int Length, int Action) {
    // A negative length is treated as an empty text.
    Length = std::max(Length, 0);
    switch (Action) {
        case WordLeft:
            return StartOfWordLeft(Text, Index, Length);
        case WordRight:
            return BreakRight(Text, Index, Length);
        case IsDelimiter:
            return IsDelimiterAt(Text, Index, Length);
        default:
            throw std::invalid_argument("Invalid action " + std::to_string(Action));
    }
}
