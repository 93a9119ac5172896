/*
 * Writes a coloured text as plain text with tags, so that a painting can be stored and compared as
 * text. TagColours walks the code units, changes the open tag where the colour changes and escapes
 * each unit as it goes. At most one tag is open at a time, so tags never nest.
 */
#include "TaggedText.h"

#include <cstdio>

#include "KeyColor.h"

namespace {

void AppendAscii(std::u16string& Out, std::string_view Text) {
    for (char C : Text) Out.push_back(static_cast<char16_t>(C));
}

void AppendEscaped(std::u16string& Out, char16_t C) {
    switch (C) {
        case u'<':
            AppendAscii(Out, "&lt;");
            return;
        case u'>':
            AppendAscii(Out, "&gt;");
            return;
        case u'&':
            AppendAscii(Out, "&amp;");
            return;
        default:
            Out.push_back(C);
    }
}

}  // namespace

std::string ColourTag(TColor Color) {
    const std::string_view Name = KeyColorName(Color);
    if (Name.empty()) {
        // Ten characters hold the dollar sign, eight digits and the terminating null.
        char Hex[10];
        std::snprintf(Hex, sizeof Hex, "$%08X", static_cast<unsigned>(Color));
        return Hex;
    }
    // The shift to lower case works for capital letters only: "BLUE" keeps its B and becomes
    // "clBlue".
    std::string Tag = "cl";
    Tag += Name[0];
    for (char C : Name.substr(1)) Tag += static_cast<char>(C - 'A' + 'a');
    return Tag;
}

std::u16string TagColours(std::u16string_view Text,
                          const std::vector<std::optional<TColor>>& Colours) {
    std::u16string Out;
    std::optional<TColor> Open;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // Two empty optionals compare equal, so an uncoloured run writes no tags. Between two
        // colours the old tag closes before the new one opens.
        if (Colours[i] != Open) {
            if (Open) AppendAscii(Out, "</" + ColourTag(*Open) + ">");
            if (Colours[i]) AppendAscii(Out, "<" + ColourTag(*Colours[i]) + ">");
            Open = Colours[i];
        }
        AppendEscaped(Out, Text[i]);
    }
    // A run that reaches the end of the text meets no change of colour, so it is closed here.
    if (Open) AppendAscii(Out, "</" + ColourTag(*Open) + ">");
    return Out;
}
