#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Stops the run on a broken invariant; libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(Condition)                                                                  \
    do {                                                                                       \
        if (!(Condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #Condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// One UTF-16 code unit per input byte: bytes below 0xF8 stand for themselves,
// the last eight for code units beyond Latin-1, lone surrogates among them.
inline char16_t UnitOfByte(unsigned char Byte) {
    constexpr std::array<char16_t, 8> Wide{0x0100, 0x0131, 0x20AC, 0x4E2D,
                                           0xD800, 0xDC00, 0xFFFD, 0xFFFF};
    return Byte < 0xF8 ? char16_t{Byte} : Wide[Byte - 0xF8];
}

inline std::u16string UnitsOfBytes(std::string_view Bytes) {
    std::u16string Units;
    Units.reserve(Bytes.size());
    for (const char C : Bytes) Units.push_back(UnitOfByte(static_cast<unsigned char>(C)));
    return Units;
}

// The text with every lone CR or LF made a CR LF pair: the text model keeps
// no other line break.
inline std::u16string WithCrLfBreaks(std::u16string_view Text) {
    std::u16string Result;
    Result.reserve(Text.size() * 2);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char16_t C = Text[I];
        if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') {
            Result += u"\r\n";
            ++I;
        } else if (C == u'\r' || C == u'\n') {
            Result += u"\r\n";
        } else {
            Result.push_back(C);
        }
    }
    return Result;
}

// Up to MaxLines lines of at most MaxLength bytes each.
inline std::vector<std::string> ConsumeLines(FuzzedDataProvider& Input, std::size_t MaxLines,
                                             std::size_t MaxLength) {
    std::vector<std::string> Lines(Input.ConsumeIntegralInRange<std::size_t>(0, MaxLines));
    for (std::string& Line : Lines) Line = Input.ConsumeRandomLengthString(MaxLength);
    return Lines;
}
