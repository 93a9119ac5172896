#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "JsClass.h"
#include "JsLineState.h"

// The lexer's state at the start of every line of a text that is being
// edited, computed lazily: a state is lexed only when a line at or after it
// is asked for, or when idle time extends the index towards the end. An edit
// marks the states after its first line as stale without any work
// proportional to the text; re-lexing after an edit stops as soon as a line
// past the edit starts in the state it had before, since the rest then lexes
// as it did.
class TJsLineIndex {
  public:
    // Copies line Line's text (without its break) into Out.
    using TLineReader = std::function<void(std::int32_t Line, std::u16string& Out)>;

    // Told of each line lexed on the way to a state: its text, its units'
    // classes and the states at its start and its end.
    using TLexedLine = std::function<void(std::int32_t Line, std::u16string_view Text,
                                          const std::vector<TJsClass>& Classes,
                                          const TJsLineState& Start, const TJsLineState& End)>;

    explicit TJsLineIndex(TLineReader ReadLine);
    void SetOnLexed(TLexedLine Handler) { OnLexed = std::move(Handler); }

    // A new text of LineCount lines: every state but the first is unknown.
    void Reset(std::int32_t LineCount);
    // The text changed within lines First..Last (their numbers after the
    // change), and now has LineCount lines; the lines after Last are the
    // lines that followed the change before it.
    void Changed(std::int32_t First, std::int32_t Last, std::int32_t LineCount);

    // The state at the start of Line (0 ≤ Line < the line count), lexing the
    // lines before it as far as they are not known.
    const TJsLineState& StateAt(std::int32_t Line);
    // Lexes Line from its start state into Classes (one per unit of its text)
    // and returns the line's text.
    const std::u16string& LexLine(std::int32_t Line, std::vector<TJsClass>& Classes);

    // Whether the changes since the last call kept to their own line: there
    // was one, within one line, and the line after it starts in the state it
    // had before, so every later line lexes as it did. Lexes that far.
    bool ChangeKeptToItsLine();

    // Lexes unknown lines for about Budget; true once every state is known.
    bool Extend(std::chrono::steady_clock::duration Budget);
    bool Complete() const { return Confirmed >= Lines; }
    std::int32_t LineCount() const { return Lines; }
    // How many leading lines have a known start state.
    std::int32_t KnownLines() const { return Confirmed; }

  private:
    void Step();

    TLineReader ReadLine;
    TLexedLine OnLexed;
    // States[i]: the state at the start of line i. Right for i < Confirmed;
    // for Confirmed ≤ i < Computed, lexed before an edit that may have
    // changed it, and right again once a line from Resume on is lexed into
    // the state stored for it.
    std::vector<TJsLineState> States;
    std::int32_t Lines = 0;
    std::int32_t Confirmed = 1;
    std::int32_t Computed = 1;
    std::int32_t Resume = 0;
    std::u16string Text;
    std::vector<TJsClass> Scratch;
    // The changes since ChangeKeptToItsLine last answered, and what lexing
    // found after the last of them.
    enum class TSpread { Unknown, Kept, Spread };
    int Changes = 0;
    bool OneLine = false;
    std::int32_t ChangedLine = 0;
    TSpread Spread = TSpread::Unknown;
};
