/*
 * Keeps a list of found texts free of repeats, as judged by a comparison the caller may replace.
 */
#include "FindHistory.h"

#include <algorithm>

#include "TextUtil.h"

bool SameTextIgnoringAsciiCase(std::u16string_view A, std::u16string_view B) {
    return std::ranges::equal(A, B, {}, UpperAscii<char16_t>, UpperAscii<char16_t>);
}

bool AddToFindHistory(std::vector<std::u16string>& History, std::u16string_view S,
                      const TTextEquality& SameText) {
    // By default "foo" after "Foo" adds nothing, and "Foo" keeps its spelling.
    const bool Known =
        std::ranges::any_of(History, [&](const std::u16string& Item) { return SameText(Item, S); });
    if (!Known) History.emplace_back(S);
    return !Known;
}
