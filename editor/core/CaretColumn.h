#pragma once

#include <string_view>

// The caret's column as a person counts it, 1-based: every character is one
// column, a surrogate pair one character, and a tab moves to the next multiple
// of TabWidth columns (a TabWidth below 1 counts a tab as one column).
// LineToCaret is the caret's line up to the caret.
int CaretColumn(std::u16string_view LineToCaret, int TabWidth);
