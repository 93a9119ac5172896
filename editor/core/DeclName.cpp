/*
 * Finds a declared name in two steps: look for the first delimiter, then collect what follows it.
 * For "function foo(a)" and Start 9, the search begins at index 8, finds the space there, and
 * collects "foo" up to the parenthesis.
 */
#include "DeclName.h"

#include <algorithm>

bool IsNameDelimiter(char16_t C) { return NameDelimiters.find(C) != std::u16string_view::npos; }

std::size_t FirstNameDelimiter(std::u16string_view Text, std::size_t From) {
    // An iterator moved past the end would be undefined behaviour, so a start beyond the text is
    // answered here.
    if (From >= Text.size()) return std::u16string_view::npos;
    const auto Found = std::find_if(Text.begin() + From, Text.end(), IsNameDelimiter);
    return Found == Text.end() ? std::u16string_view::npos
                               : static_cast<std::size_t>(Found - Text.begin());
}

std::u16string CollectDeclName(std::u16string_view Text, std::size_t Delimiter) {
    constexpr char16_t Space = u' ';
    std::u16string Name;
    bool HoldsVisible = false;
    for (std::size_t I = Delimiter + 1; I < Text.size(); ++I) {
        const char16_t C = Text[I];
        if (C == u'\r') break;
        // Leading blanks and a first delimiter belong to the name: "function ()" is named "(".
        if (IsNameDelimiter(C) && HoldsVisible) break;
        Name.push_back(C);
        HoldsVisible = HoldsVisible || C > Space;
    }
    return Name;
}

std::u16string ExtractDeclName(std::u16string_view Text, std::int32_t Start) {
    // Raised to 1 while still signed; a negative Start would otherwise become a huge index.
    const std::size_t From = static_cast<std::size_t>(std::max<std::int32_t>(Start, 1)) - 1;
    const std::size_t Delimiter = FirstNameDelimiter(Text, From);
    if (Delimiter == std::u16string_view::npos) return {};
    return CollectDeclName(Text, Delimiter);
}
