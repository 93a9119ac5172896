#pragma once

#include <string_view>

#include "Color.h"

// Turns a colour text into a colour: one of sixteen colour names, or a
// hexadecimal number written red, green, blue ("#FF0000", "$FF0000",
// "ff0000"). Anything else gives white. Never fails.
TColor StrToKeyColor(std::string_view Text);

// The colour name StrToKeyColor reads as Color, in capitals ("BLUE"); empty
// when Color is none of the sixteen named colours.
std::string_view KeyColorName(TColor Color);
