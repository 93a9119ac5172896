#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text of a document held for editing: UTF-16, one '\n' per line break,
// with the start of every line known. Positions are offsets into that text
// (a break counts one); lines count from 0, and there is always at least one
// line (an empty text is one empty line; a text ending in a break ends with an
// empty line). Toolkit-free: the view maps the edit-control contract's
// positions, in which a break counts two, onto these.
class TTextStore {
  public:
    // The whole text replaced by Text, in which CR LF, a lone CR and a lone LF
    // each become one break; one pass over Text.
    void Load(std::u16string_view Text);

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

    // Count characters from Start (both clipped) replaced by Text, whose
    // breaks are '\n' alone (a CR in it is kept as a character).
    void Replace(std::int32_t Start, std::int32_t Count, std::u16string_view Text);

    // Counts the changes of the text.
    std::uint64_t Revision() const { return FRevision; }

  private:
    std::u16string FText;
    std::uint64_t FRevision = 0;
};
