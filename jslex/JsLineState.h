#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// What the lexer carries from the end of one line to the start of the next:
// inside a block comment, inside a template literal with its stack of open
// substitutions and brackets, after a line continuation in a string, and what
// the last significant token was (whether a / there starts a regular
// expression). Small enough to keep one per line of a large script; equal
// states lex the lines after them alike.
//
// Sixteen bytes: one word holds the mode, the last token and the innermost
// open brackets; only brackets nested deeper than the word holds, open across
// the line's end, go to the heap.
class TJsLineState {
  public:
    // The state at the start of a file, where a #! line may stand.
    static TJsLineState FileStart();

    TJsLineState() = default;
    TJsLineState(const TJsLineState& Other);
    TJsLineState& operator=(const TJsLineState& Other);
    TJsLineState(TJsLineState&&) noexcept = default;
    TJsLineState& operator=(TJsLineState&&) noexcept = default;
    ~TJsLineState() = default;

    friend bool operator==(const TJsLineState& A, const TJsLineState& B);

  private:
    friend class TJsScanner;

    // Mode, last token kind, the count of inline entries and the entries
    // themselves, innermost last; the layout is the scanner's.
    std::uint64_t FPacked = 0;
    // The open brackets outside those in FPacked, outermost first; null when none.
    std::unique_ptr<std::vector<std::uint8_t>> FOuter;
};
