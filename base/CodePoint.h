#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters read from UTF-8 and UTF-16 text and written as UTF-8; inline, for
// the loops over whole files that call them for every character.

inline constexpr char32_t ReplacementChar = 0xFFFD;

struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 0;  // 0: no valid sequence starts here
};

// The UTF-8 sequence at I, strictly: no overlong forms, no surrogates, nothing
// above U+10FFFF.
inline TCodePoint NextUtf8(std::string_view Bytes, std::size_t I) {
    const auto Byte = [Bytes](std::size_t At) { return static_cast<unsigned char>(Bytes[At]); };
    const unsigned char Lead = Byte(I);
    if (Lead < 0x80) return {Lead, 1};
    std::size_t Length = 0;
    unsigned char SecondMin = 0x80, SecondMax = 0xBF;
    char32_t Value = 0;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Value = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Value = Lead & 0x0F;
        if (Lead == 0xE0) SecondMin = 0xA0;
        if (Lead == 0xED) SecondMax = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Value = Lead & 0x07;
        if (Lead == 0xF0) SecondMin = 0x90;
        if (Lead == 0xF4) SecondMax = 0x8F;
    } else {
        return {};
    }
    if (I + Length > Bytes.size()) return {};
    for (std::size_t K = 1; K < Length; ++K) {
        const unsigned char Next = Byte(I + K);
        const unsigned char Min = K == 1 ? SecondMin : 0x80;
        const unsigned char Max = K == 1 ? SecondMax : 0xBF;
        if (Next < Min || Next > Max) return {};
        Value = (Value << 6) | (Next & 0x3F);
    }
    return {Value, Length};
}

inline bool IsHighSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

// The code point starting at I of a UTF-16 text; Length says how many units it
// took. A surrogate without its other half is U+FFFD of one unit.
inline TCodePoint NextUtf16(std::u16string_view Text, std::size_t I) {
    const char16_t U = Text[I];
    if (IsHighSurrogate(U) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1]))
        return {0x10000 + ((char32_t(U) - 0xD800) << 10) + (char32_t(Text[I + 1]) - 0xDC00), 2};
    if (IsHighSurrogate(U) || IsLowSurrogate(U)) return {ReplacementChar, 1};
    return {U, 1};
}

inline void PutUtf8(std::string& Bytes, char32_t C) {
    if (C < 0x80) {
        Bytes += static_cast<char>(C);
    } else if (C < 0x800) {
        Bytes += static_cast<char>(0xC0 | (C >> 6));
        Bytes += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Bytes += static_cast<char>(0xE0 | (C >> 12));
        Bytes += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Bytes += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Bytes += static_cast<char>(0xF0 | (C >> 18));
        Bytes += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Bytes += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Bytes += static_cast<char>(0x80 | (C & 0x3F));
    }
}
