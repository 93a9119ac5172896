#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Comments lines out with // or back in, as one change of their text.

// Lines (CR LF between them) with the // mark taken off every line when each
// non-blank one starts with it after its indentation (with the space after
// the mark); otherwise with "// " put before every non-blank line at the
// smallest indentation among them, so the marks stand in one column. Blank
// lines stay as they are; lines that are all blank come back unchanged.
std::u16string ToggleLineComments(std::u16string_view Lines);

// Where Offset into Before, lines that ToggleLineComments made into After,
// lands in After: on its line, a column before the change stays, one after
// it moves with the text, and one inside removed text goes to where that
// text was; an offset past Before's end moves by the change in length.
std::size_t OffsetAfterToggle(std::u16string_view Before, std::u16string_view After,
                              std::size_t Offset);
