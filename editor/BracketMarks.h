#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "BracketMatch.h"
#include "ColorScheme.h"
#include "KeyDescr.h"

class TEditControl;

// The marks on the code bracket beside the caret and on its partner, or the
// other mark on a bracket that has none; kept up to date as the caret moves
// and the text changes, and drawn as keys of the memo's mark priority.
class TBracketMarks {
  public:
    TBracketMarks(const TEditControl& Text, TClassedLineReader ReadLine);

    // What a change of the marks needs drawn again.
    enum class TRedraw { None, CaretLine, View };
    // Matches again at the caret.
    TRedraw Update();
    // Drops the marks (while the colouring draws none).
    TRedraw Clear();
    // Writes the marks within Size characters from From into Keys, as
    // offsets from From, starting at Count.
    void AddKeys(std::int32_t From, std::int32_t Size, std::span<TKeyDescr> Keys, int& Count) const;
    // Where the caret goes to stand by the partner as it stands by the bracket.
    std::optional<std::int32_t> PartnerCaret() const;
    // The marks are drawn in the colours of Scheme's set from the next pass on.
    void SetScheme(TColorScheme Value) { Scheme = Value; }

  private:
    std::int32_t PosOf(TTextPoint Point) const;
    // Whether the marks of Match, if any, lie on Line alone.
    static bool OnLine(const TBracketMatch& Match, std::int32_t Line);
    TRedraw Replace(const TBracketMatch& Found);

    const TEditControl& Text;
    TClassedLineReader ReadLine;
    TBracketMatch Match;
    std::int32_t Caret = -1;
    TColorScheme Scheme = TColorScheme::Light;
};
