/*
 * Converts colour texts to TColor values and back, with one name table serving both directions. A
 * text is normalised first, then tried as a name and last as a hexadecimal number.
 */
#include "KeyColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "TextUtil.h"

namespace {

// Names must be in capitals and at most ten characters long, as the text compared with them is
// upper-cased and cut to ten.
constexpr std::array<std::pair<std::string_view, TColor>, 16> ColorNames{{
    {"BLACK", clBlack},
    {"MAROON", clMaroon},
    {"GREEN", clGreen},
    {"OLIVE", clOlive},
    {"NAVY", clNavy},
    {"PURPLE", clPurple},
    {"TEAL", clTeal},
    {"GRAY", clGray},
    {"SILVER", clSilver},
    {"RED", clRed},
    {"LIME", clLime},
    {"YELLOW", clYellow},
    {"BLUE", clBlue},
    {"FUCHSIA", clFuchsia},
    {"AQUA", clAqua},
    {"WHITE", clWhite},
}};

int HexDigitValue(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

// Reads "$" followed by hexadecimal digits whose value fits in 32 bits.
std::optional<std::uint32_t> ParseDollarHex(std::string_view Text) {
    if (Text.size() < 2 || Text[0] != '$') return std::nullopt;
    std::uint64_t Value = 0;
    for (char C : Text.substr(1)) {
        const int Digit = HexDigitValue(C);
        if (Digit < 0) return std::nullopt;
        Value = Value * 16 + static_cast<std::uint64_t>(Digit);
        // Testing after each digit keeps the 64-bit value from wrapping, however long the text.
        if (Value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(Value);
}

}  // namespace

TColor StrToKeyColor(std::string_view Text) {
    std::string Name = UpperCaseAscii(TrimBlanks(Text));
    // The cut affects numbers too: "$00000000FF" loses its last digit and reads as $F.
    if (Name.size() > 10) Name.resize(10);

    for (const auto& [ColorName, Color] : ColorNames) {
        if (Name == ColorName) return Color;
    }

    // "#FF8000" becomes "$FF8000", which the byte swap below turns into 0x0080FF. A '$' anywhere
    // but in front fails to parse and gives white.
    if (const auto Hash = Name.find('#'); Hash != std::string::npos) Name.erase(Hash, 1);
    if (Name.find('$') == std::string::npos) Name.insert(0, 1, '$');
    const auto Value = ParseDollarHex(Name);
    if (!Value) return clWhite;
    // Written red, green, blue: swap the outer bytes, drop the top byte.
    return ((*Value & 0xFF) << 16) + (*Value & 0xFF00) + ((*Value & 0xFF0000) >> 16);
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view KeyColorName(TColor Color) {
    for (const auto& [Name, Named] : ColorNames) {
        if (Named == Color) return Name;
    }
    return {};
}
