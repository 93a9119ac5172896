#pragma once

#include <cstdint>
#include <optional>

class TEditControl;

// The lines a view shows whole: the first and how many.
struct TViewLines {
    std::int32_t First = 0;
    std::int32_t Count = 0;
};

// Where the view's top goes for a jump to Line: nullopt when Line is in
// view already, so the view stays; otherwise about a third of the view
// above it, so the reader sees where they landed.
std::optional<std::int32_t> ContextTopLine(std::int32_t Line, const TViewLines& View);

// The lines Text shows whole now, measured from its first two visible lines;
// a view that cannot be measured so (a single line of text) counts its
// client height as one line.
TViewLines VisibleLines(const TEditControl& Text);

// Selects Length characters from Start, as Find, the procedure list and Go
// to line do, with the view placed by ContextTopLine for Start's line.
void JumpTo(TEditControl& Text, std::int32_t Start, std::int32_t Length);
