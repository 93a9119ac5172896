#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"

// The tag of a colour: "cl" and its name ("clBlue") for the sixteen named
// colours, "$" and the value's eight hexadecimal digits for any other.
std::string ColourTag(TColor Color);

// Text with every run of characters of one colour wrapped in <tag>..</tag>
// and uncoloured characters as they are; "<", ">" and "&" in the text are
// written "&lt;", "&gt;" and "&amp;" so that the tags stay unambiguous.
// Colours holds one entry per code unit of Text.
std::u16string TagColours(std::u16string_view Text,
                          const std::vector<std::optional<TColor>>& Colours);
