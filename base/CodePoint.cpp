/*
 * Decodes one UTF-8 sequence: the lead byte gives the length, the top bits of the value and the
 * range of the second byte, and each later byte adds six bits.
 */
#include "CodePoint.h"

TCodePoint NextUtf8(std::string_view Bytes, std::size_t I) {
    const auto Byte = [Bytes](std::size_t At) { return static_cast<unsigned char>(Bytes[At]); };
    const unsigned char Lead = Byte(I);
    if (Lead < 0x80) return {Lead, 1};
    std::size_t Length = 0;
    // E0 80 would be overlong and ED A0 a surrogate, so such leads narrow the second byte's range.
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
        // E2 82 AC: 2, then 0x82, then 0x20AC.
        Value = (Value << 6) | (Next & 0x3F);
    }
    return {Value, Length};
}
