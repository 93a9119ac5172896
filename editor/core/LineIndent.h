#pragma once

#include <string>
#include <string_view>

// The leading run of tabs and spaces of Line, exactly and in order; it stops
// at the first other character.
std::u16string LeadingIndent(std::u16string_view Line);
