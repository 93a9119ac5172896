#pragma once

#include <cstdint>
#include <string_view>

// A whole number written as the catalogue writes member kinds: leading
// spaces, then an optional sign and decimal digits, or "$" and hexadecimal
// digits, and nothing after. Decimal values must fit 32 bits signed; up to
// eight hexadecimal digits are read as a 32-bit pattern ($FFFFFFFF is -1).
// Anything else throws EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view Text);

// StrToInt, or Default for a text that is no whole number.
std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default);
