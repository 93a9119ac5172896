/*
 * Turns a file's bytes into UTF-16 text with CR LF line breaks, and such text back into bytes.
 * Decoding takes the input as UTF-8 if all of it is valid and as Latin-1 otherwise, and records
 * the encoding and the first line break in the format. Encoding uses that format to restore the
 * byte order mark and the break style. DecodedLength walks the bytes by the same rules to tell the
 * length of the text without building it, so a change to decoding has to be made there too.
 */
#include "TextCodec.h"

#include <optional>

namespace {

constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';
constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr char32_t ReplacementChar = 0xFFFD;

// Goes through unsigned char because a plain char may be signed, and bytes from 0x80 up would then
// compare as negative.
unsigned char Byte(std::string_view Bytes, std::size_t I) {
    return static_cast<unsigned char>(Bytes[I]);
}

struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 0;  // 0: no valid sequence starts here
};

// The UTF-8 sequence at I, strictly: no overlong forms, no surrogates, nothing
// above U+10FFFF.
TCodePoint NextUtf8(std::string_view Bytes, std::size_t I) {
    const unsigned char Lead = Byte(Bytes, I);
    if (Lead < 0x80) return {Lead, 1};
    std::size_t Length = 0;
    unsigned char SecondMin = 0x80, SecondMax = 0xBF;
    char32_t Value = 0;
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Value = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Value = Lead & 0x0F;
        // The second byte alone decides these limits: below E0 A0 the value would fit two bytes,
        // and from ED A0 on it would be a surrogate.
        if (Lead == 0xE0) SecondMin = 0xA0;
        if (Lead == 0xED) SecondMax = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Value = Lead & 0x07;
        // F0 90 begins U+10000, the first value that needs four bytes, and F4 8F holds the last
        // ones up to U+10FFFF.
        if (Lead == 0xF0) SecondMin = 0x90;
        if (Lead == 0xF4) SecondMax = 0x8F;
    } else {
        return {};
    }
    // A sequence cut off by the end of the input is invalid, and the test keeps the loop inside
    // Bytes.
    if (I + Length > Bytes.size()) return {};
    for (std::size_t K = 1; K < Length; ++K) {
        const unsigned char Next = Byte(Bytes, I + K);
        const unsigned char Min = K == 1 ? SecondMin : 0x80;
        const unsigned char Max = K == 1 ? SecondMax : 0xBF;
        if (Next < Min || Next > Max) return {};
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        Value = (Value << 6) | (Next & 0x3F);
    }
    return {Value, Length};
}

bool HasBom(std::string_view Bytes) { return Bytes.substr(0, Bom.size()) == Bom; }

// Appends characters to a text, turning CR LF, lone CR and lone LF into CR LF
// and noting which of them came first.
class TBreakNormaliser {
  public:
    // Keeps a reference, so the text has to outlive the normaliser.
    explicit TBreakNormaliser(std::u16string& Text) : Text(Text) {}

    // A CR is held back until the next character shows whether it belongs to a CR LF. For a, CR,
    // CR, b the second CR first releases the held one as a break of its own and is then held in
    // turn, giving two breaks.
    void Put(char32_t C) {
        if (PendingCr) {
            PendingCr = false;
            if (C == Lf) {
                PutBreak(TLineBreak::CrLf);
                return;
            }
            PutBreak(TLineBreak::Cr);
        }
        if (C == Cr) {
            PendingCr = true;
        } else if (C == Lf) {
            PutBreak(TLineBreak::Lf);
        } else if (C > 0xFFFF) {
            // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            C -= 0x10000;
            Text += static_cast<char16_t>(0xD800 + (C >> 10));
            Text += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
        } else {
            Text += static_cast<char16_t>(C);
        }
    }

    // The convention of the first break, once the last character is in.
    TLineBreak Finish() {
        // Without this call a CR at the very end of the input would be lost. A text with no break
        // at all reports Lf.
        if (PendingCr) PutBreak(TLineBreak::Cr);
        PendingCr = false;
        return FirstBreak.value_or(TLineBreak::Lf);
    }

  private:
    void PutBreak(TLineBreak Kind) {
        Text += u"\r\n";
        if (!FirstBreak) FirstBreak = Kind;
    }

    std::u16string& Text;
    bool PendingCr = false;
    std::optional<TLineBreak> FirstBreak;
};

std::string_view BreakBytes(TLineBreak Kind) {
    switch (Kind) {
        case TLineBreak::CrLf:
            return "\r\n";
        case TLineBreak::Cr:
            return "\r";
        case TLineBreak::Lf:
            break;
    }
    return "\n";
}

// U+00E9 becomes C3 A9. C must not be a surrogate, which NextUtf16 ensures by replacing lone ones.
void PutUtf8(std::string& Bytes, char32_t C) {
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

bool IsHighSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char16_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

// The code point starting at I of a UTF-16 text; Length says how many units it took.
TCodePoint NextUtf16(std::u16string_view Text, std::size_t I) {
    const char16_t U = Text[I];
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
    if (IsHighSurrogate(U) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1]))
        return {0x10000 + ((char32_t(U) - 0xD800) << 10) + (char32_t(Text[I + 1]) - 0xDC00), 2};
    // A half without its partner has no UTF-8 form, so it is written as U+FFFD and does not come
    // back when the bytes are read again.
    if (IsHighSurrogate(U) || IsLowSurrogate(U)) return {ReplacementChar, 1};
    return {U, 1};
}

bool FitsLatin1(std::u16string_view Text) {
    for (const char16_t U : Text)
        if (U > 0xFF) return false;
    return true;
}

}  // namespace

// Empty input and pure ASCII are valid, so both are decoded as UTF-8.
bool IsValidUtf8(std::string_view Bytes) {
    for (std::size_t I = 0; I < Bytes.size();) {
        const TCodePoint Next = NextUtf8(Bytes, I);
        if (Next.Length == 0) return false;
        I += Next.Length;
    }
    return true;
}

TDecodedText DecodeText(std::string_view Bytes) {
    TDecodedText Result;
    Result.Text.reserve(Bytes.size());
    TBreakNormaliser Out(Result.Text);
    // The whole input is checked first, so one invalid byte makes all of it Latin-1, and a mark at
    // its start then becomes three ordinary characters. The check also guarantees the loop below a
    // Length above 0, without which it would not advance.
    if (IsValidUtf8(Bytes)) {
        Result.Format.Encoding = TTextEncoding::Utf8;
        if (HasBom(Bytes)) {
            Result.Format.Encoding = TTextEncoding::Utf8Bom;
            Bytes.remove_prefix(Bom.size());
        }
        for (std::size_t I = 0; I < Bytes.size();) {
            const TCodePoint Next = NextUtf8(Bytes, I);
            Out.Put(Next.Value);
            I += Next.Length;
        }
    } else {
        Result.Format.Encoding = TTextEncoding::Latin1;
        // Latin-1 bytes have the same values as their code points, so no table is needed.
        for (std::size_t I = 0; I < Bytes.size(); ++I) Out.Put(Byte(Bytes, I));
    }
    Result.Format.LineBreak = Out.Finish();
    return Result;
}

std::uint64_t DecodedLength(std::string_view Bytes) {
    const bool Utf8 = IsValidUtf8(Bytes);
    if (Utf8 && HasBom(Bytes)) Bytes.remove_prefix(Bom.size());
    std::uint64_t Length = 0;
    for (std::size_t I = 0; I < Bytes.size();) {
        const unsigned char B = Byte(Bytes, I);
        const std::size_t Step = Utf8 ? NextUtf8(Bytes, I).Length : 1;
        // Taken as a pair, because counting CR and LF one by one would give four positions where
        // the text has two.
        const bool CrLf = B == '\r' && I + 1 < Bytes.size() && Bytes[I + 1] == '\n';
        if (CrLf) {
            Length += 2;
            I += 2;
            continue;
        }
        // A lone CR or LF becomes two positions, a character above U+FFFF two units.
        Length += (B == '\r' || B == '\n' || Step == 4) ? 2 : 1;
        I += Step;
    }
    return Length;
}

// Text that does not fit Latin-1 is written as UTF-8 without a mark. The format returned names the
// encoding really used, which may differ from the one asked for.
TEncodedText EncodeText(std::u16string_view Text, const TTextFormat& Format) {
    TEncodedText Result{{}, Format};
    if (Format.Encoding == TTextEncoding::Latin1 && !FitsLatin1(Text))
        Result.Format.Encoding = TTextEncoding::Utf8;
    const bool Latin1 = Result.Format.Encoding == TTextEncoding::Latin1;
    const std::string_view Break = BreakBytes(Format.LineBreak);
    std::string& Bytes = Result.Bytes;
    Bytes.reserve(Text.size() + Bom.size());
    if (Result.Format.Encoding == TTextEncoding::Utf8Bom) Bytes += Bom;
    for (std::size_t I = 0; I < Text.size();) {
        const char16_t U = Text[I];
        if (U == Cr || U == Lf) {
            Bytes += Break;
            // CR LF counts as one break, and a lone CR or LF is accepted too, so whatever breaks
            // the text mixes, all come out in the one style of Format.
            I += (U == Cr && I + 1 < Text.size() && Text[I + 1] == Lf) ? 2 : 1;
        } else if (Latin1) {
            // Nothing is cut off by the cast, since FitsLatin1 has shown every unit to be at most
            // 0xFF.
            Bytes += static_cast<char>(U);
            ++I;
        } else {
            const TCodePoint Next = NextUtf16(Text, I);
            PutUtf8(Bytes, Next.Value);
            I += Next.Length;
        }
    }
    return Result;
}
