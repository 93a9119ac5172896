#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JsClass.h"
#include "JsLineState.h"
#include "JsOutlineLine.h"

// The declarations of a script that is being edited, kept line by line: an
// edit marks its lines, and a refresh reads those lines again, then the lines
// after them only as long as they start in a lexer or outline state other
// than the one they had, so typing costs the lines it touched, not the text.
class TJsOutline {
  public:
    // Copies line Line's text (without its break) into Out.
    using TLineReader = std::function<void(std::int32_t Line, std::u16string& Out)>;

    // The rows of Decls() a refresh replaced: from First, Removed of the
    // rows before it became Added new ones; the rows after them are as they
    // were, though their lines may have moved.
    struct TRows {
        std::size_t First = 0;
        std::size_t Removed = 0;
        std::size_t Added = 0;
        friend bool operator==(const TRows&, const TRows&) = default;
    };

    explicit TJsOutline(TLineReader ReadLine);

    // A new text of LineCount lines: every line is to be read.
    void Reset(std::int32_t LineCount);
    // The text changed within lines First..Last (their numbers after the
    // change), and now has LineCount lines; the lines after Last are the
    // lines that followed the change before it.
    void Changed(std::int32_t First, std::int32_t Last, std::int32_t LineCount);
    // Reads what the changes since the last refresh left to read.
    TRows Refresh();
    // Line as a lexer just lexed it, from state Start to End, into Classes:
    // taken as read when it is the next line to read, it starts in Start and
    // no rows follow its own, so that a text lexed from the top (after
    // opening, say) is not lexed a second time for its outline.
    void Take(std::int32_t Line, std::u16string_view Text, const std::vector<TJsClass>& Classes,
              const TJsLineState& Start, const TJsLineState& End);

    const std::vector<TJsDecl>& Decls() const { return FDecls; }
    std::int32_t LineCount() const { return Lines; }
    // How many lines the refreshes have read so far.
    std::int64_t LinesRead() const { return Read; }

  private:
    struct TLineStart {
        TJsLineState Lexer;
        TJsOutlineState Outline;
    };
    using TRange = std::pair<std::int32_t, std::int32_t>;

    void MarkDirty(std::int32_t First, std::int32_t OldLast, std::int32_t Last, std::int32_t Delta);
    std::int32_t ReadFrom(std::int32_t First, std::int32_t Last);
    void ReplaceRows(std::size_t Row, std::size_t Removed, std::vector<TJsDecl>& Added);
    std::size_t FirstRowOf(std::int32_t Line) const;

    TLineReader ReadLine;
    std::int32_t Lines = 0;
    // Starts[i]: the states at the start of line i; right for every line
    // outside the dirty ranges and for the first line of each.
    std::vector<TLineStart> Starts;
    // Line ranges still to read, in order and apart.
    std::vector<TRange> Dirty;
    std::vector<TJsDecl> FDecls;
    // The rows kept at the head and the tail since the last refresh.
    bool RowsChanged = false;
    std::size_t HeadKept = 0;
    std::size_t TailKept = 0;
    std::size_t RowsBefore = 0;
    std::int64_t Read = 0;
    std::u16string Text;
    std::vector<TJsClass> Classes;
    std::vector<TJsDecl> Scratch;
};
