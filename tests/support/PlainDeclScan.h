#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "DeclEntry.h"

// The procedure scan in its plain form, searching both words again after
// every entry. Quadratic, but obviously right: the linear scan must agree
// with it. Pos(From, Text, Sub) finds a word from a 1-based position (0 when
// there is none), Name(Text, Start) gives the name that follows a position.
template <class TPos, class TName>
std::vector<TDeclEntry> PlainDeclScan(std::u16string_view T, TPos Pos, TName Name) {
    std::vector<TDeclEntry> Entries;
    std::int32_t V = Pos(1, T, u"var");
    std::int32_t F = Pos(1, T, u"function");
    auto Base = [&] { return V == 0 ? F : F == 0 ? V : std::min(V, F); };
    std::int32_t B = Base();
    while (V != 0 || F != 0) {
        if (V > 0 && (V < F || F == 0))
            Entries.push_back({Name(T, V + 3), VarImageIndex, V + 3});
        else
            Entries.push_back({Name(T, F + 8), FunctionImageIndex, F + 8});
        V = Pos(B + 1, T, u"var");
        F = Pos(B + 1, T, u"function");
        B = Base();
    }
    return Entries;
}
