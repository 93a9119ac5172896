// Colour texts: StrToKeyColor against a plain reading of its rules, and the
// results that must not depend on blanks around the text or on letter case.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "KeyColor.h"
#include "TextUtil.h"

namespace {

constexpr TColor White = 0xFFFFFF;

// The cast keeps bytes from 0x80 up from counting as blanks where char is signed.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 0x20; }

// The sixteen names in the order they are tried, and their colours.
constexpr std::string_view Names =
    " BLACK MAROON GREEN OLIVE NAVY PURPLE TEAL GRAY SILVER RED LIME YELLOW BLUE FUCHSIA AQUA "
    "WHITE ";
// Red is the low byte, so MAROON is 0x000080. The order must match Names, because a name's
// position there is the index here.
constexpr TColor NamedColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                  0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                  0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

TColor ExpectedColor(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
    // The cut to ten characters comes after the trimming, so blanks around the text cannot push
    // any of it out.
    std::string Name = UpperCaseAscii(Text.substr(0, 10));

    // With a space allowed, "RED LIME" would match across two neighbouring names.
    if (!Name.empty() && Name.find(' ') == std::string::npos) {
        const auto At = Names.find(" " + Name + " ");
        if (At != std::string_view::npos) {
            // One space precedes each name, so the spaces ahead of the match give the index: none
            // for BLACK, one for MAROON.
            const auto Index = std::count(Names.begin(), Names.begin() + At, ' ');
            return NamedColors[Index];
        }
    }

    // Only the first # goes; a second one stays and fails as a digit. "#FF8000" becomes "$FF8000"
    // and ends as 0x0080FF, red and blue swapped.
    if (const auto Hash = Name.find('#'); Hash != std::string::npos) Name.erase(Hash, 1);
    if (Name.find('$') == std::string::npos) Name = "$" + Name;
    if (Name.size() < 2 || Name[0] != '$') return White;
    std::uint64_t Value = 0;
    const char* Digits = Name.data() + 1;
    const char* End = Name.data() + Name.size();
    const auto [Stop, Error] = std::from_chars(Digits, End, Value, 16);
    // Ten hex digits fit in 64 bits, so a value too large for 32 is seen here instead of wrapping.
    // The top byte of an eight-digit value is dropped below.
    if (Error != std::errc{} || Stop != End || Value > 0xFFFFFFFFu) return White;
    const auto Red = Value >> 16 & 0xFF, Green = Value >> 8 & 0xFF, Blue = Value & 0xFF;
    return static_cast<TColor>(Blue << 16 | Green << 8 | Red);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TColor Color = StrToKeyColor(Text);
    FUZZ_CHECK(Color == ExpectedColor(Text));
    FUZZ_CHECK(Color <= White);
    FUZZ_CHECK(StrToKeyColor(" \t" + std::string(Text) + "\r\n") == Color);
    FUZZ_CHECK(StrToKeyColor(UpperCaseAscii(Text)) == Color);
    return 0;
}
