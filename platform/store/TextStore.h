#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LineStarts.h"
#include "TextFormat.h"
#include "UninitialisedAllocator.h"

// The text of a document held for editing: UTF-16, one '\n' per line break,
// with the start of every line known. Positions are offsets into that text
// (a break counts one); lines count from 0, and there is always at least one
// line (an empty text is one empty line; a text ending in a break ends with an
// empty line). Toolkit-free: the view maps the edit-control contract's
// positions, in which a break counts two, onto these.
//
// Built for large texts: the text sits in one buffer with a gap at the last
// edit and the line starts in an index with a gap of its own, so typing at one
// place costs O(1) amortised and an edit elsewhere costs the distance moved;
// LineOf is a binary search. About two bytes a character and four a line.
// A text longer than a 32-bit position can reach is refused with
// std::length_error, the store left as it was.
class TTextStore {
  public:
    // The whole text replaced by Text, in which CR LF, a lone CR and a lone LF
    // each become one break; one pass over Text.
    void Load(std::u16string_view Text);
    // The whole text replaced by a file's bytes decoded straight into the
    // store (see DecodeText for how the encoding is chosen and the breaks are
    // read): the text and the format come out as DecodeText's with every CR LF
    // one break, without building that text first.
    TTextFormat LoadDecoded(std::string_view Bytes);

    std::int32_t Length() const;
    std::int32_t LineCount() const;
    // The position of the line's first character; Line is clipped to the lines.
    std::int32_t LineStart(std::int32_t Line) const;
    // The line's length without its break.
    std::int32_t LineLength(std::int32_t Line) const;
    // The line holding Pos (clipped to 0..Length()); a break belongs to the
    // line it ends.
    std::int32_t LineOf(std::int32_t Pos) const;

    char16_t At(std::int32_t Pos) const;
    // Count characters from Start, both clipped to the text, breaks as '\n'.
    std::u16string Range(std::int32_t Start, std::int32_t Count) const;
    std::u16string LineText(std::int32_t Line) const;
    std::u16string Text() const;
    // Whether Load(Text) would leave the text as it is; nothing is copied.
    bool Holds(std::u16string_view Text) const;

    // Count characters from Start (both clipped) replaced by Text, whose
    // breaks are '\n' alone (a CR in it is kept as a character).
    void Replace(std::int32_t Start, std::int32_t Count, std::u16string_view Text);

    // Counts the changes of the text.
    std::uint64_t Revision() const { return FRevision; }

  private:
    // Its gap and a load's spare room are never read, nor need zeroing.
    using TBuffer = std::vector<char16_t, TUninitialisedAllocator<char16_t>>;

    std::size_t GapSize() const { return FGapEnd - FGapBegin; }
    // The buffer index of a position.
    std::size_t IndexOf(std::int32_t Pos) const {
        return std::size_t(Pos) < FGapBegin ? std::size_t(Pos) : std::size_t(Pos) + GapSize();
    }
    void CopyOut(std::int32_t Start, std::int32_t Count, char16_t* Out) const;
    void MoveGapTo(std::int32_t Pos);
    void MakeRoom(std::size_t Units);
    // A loaded text: Length units at the buffer's start, the rest the gap.
    void Loaded(TBuffer&& Buffer, std::size_t Length, TLineStarts::TItems&& Starts);

    // The units [0, FGapBegin) and [FGapEnd, size) are the text.
    TBuffer FBuffer;
    std::size_t FGapBegin = 0;
    std::size_t FGapEnd = 0;
    TLineStarts FLines;
    std::uint64_t FRevision = 0;
};
