#pragma once

// What the lexer carries from the end of one line to the start of the next:
// inside a block comment, inside a template literal with its stack of open
// substitutions and brackets, after a line continuation in a string, and what
// the last significant token was (whether a / there starts a regular
// expression). Small enough to keep one per line of a large script; equal
// states lex the lines after them alike.
class TJsLineState {
  public:
    // The state at the start of a file, where a #! line may stand.
    static TJsLineState FileStart();

    friend bool operator==(const TJsLineState&, const TJsLineState&) = default;

  private:
    // Chosen by the lexer.
};
