/*
 * Moves the selection and picks the top line that shows it with some text above. JumpTo measures
 * the view before it touches the selection, because selecting may scroll and then the old top line
 * would be lost.
 */
#include "JumpInView.h"

#include <algorithm>
#include <cmath>

#include "EditControl.h"

std::optional<std::int32_t> ContextTopLine(std::int32_t Line, const TViewLines& View) {
    // At least one line counts as shown, so First itself is in view even when Count is 0.
    if (Line >= View.First && Line < View.First + std::max(View.Count, 1)) return std::nullopt;
    return std::max(Line - View.Count / 3, 0);
}

TViewLines VisibleLines(const TEditControl& Text) {
    const std::int32_t First = Text.FirstVisibleLine();
    const TRectF Client = Text.ClientRect();
    const std::int32_t Next = Text.LineIndex(First + 1);
    if (Next < 0 || Next >= Text.GetTextLen()) return {First, 1};
    const double Height = Text.PosFromChar(Next).Y - Text.PosFromChar(Text.LineIndex(First)).Y;
    if (Height <= 0) return {First, 1};
    return {
        First,
        std::max(static_cast<std::int32_t>(std::floor((Client.Bottom - Client.Top) / Height)), 1)};
}

void JumpTo(TEditControl& Text, std::int32_t Start, std::int32_t Length) {
    const std::optional<std::int32_t> Top =
        ContextTopLine(Text.LineFromChar(Start), VisibleLines(Text));
    Text.SetSelStart(Start);
    Text.SetSelLength(Length);  // scrolls the caret into view
    // This comes last so that it overrides wherever the selection scrolled to.
    if (Top) Text.SetFirstVisibleLine(*Top);
}
