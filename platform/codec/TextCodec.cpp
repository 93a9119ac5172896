/*
 * Turns file bytes into UTF-16 text with CR LF breaks and turns such text back into bytes.
 * Decoding first settles the encoding by trying UTF-16, then UTF-8, then Latin-1, next measures
 * the result, and only then fills a string through a sink. Measuring and filling are separate
 * walks over the same bytes, so both must count breaks and surrogate pairs alike. Encoding runs
 * from a format, which it may change when the text does not fit, and returns the format actually
 * used.
 */
#include "TextCodec.h"

#include <cstring>

#include "CodePoint.h"
#include "TextDecoder.h"

namespace {

using namespace TextDecoding;

constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';
constexpr std::string_view Bom = Utf8Bom;

bool HasBom(std::string_view Bytes) { return Bytes.substr(0, Bom.size()) == Bom; }

// Decoded text as the edit control holds it: every break CR LF.
class TCrLfSink {
  public:
    explicit TCrLfSink(std::u16string& Text) : Text(Text) {}

    void Put(char16_t Unit) { Text.push_back(Unit); }
    void PutAscii(const char* Eight) {
        char16_t Units[8];
        // Going through unsigned char keeps the widening free of sign extension where char is
        // signed.
        for (int I = 0; I < 8; ++I) Units[I] = static_cast<unsigned char>(Eight[I]);
        Text.append(Units, 8);
    }
    void PutBreak() { Text += u"\r\n"; }

  private:
    std::u16string& Text;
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

// Counts a CR LF pair once as two positions and a lone CR or LF also as two, so the units a, CR,
// LF, LF give 1 + 2 + 2 = 5. Surrogates need no special case: each half is a position.
std::uint64_t DecodedUtf16Length(const TUtf16Units& Units) {
    std::uint64_t Length = 0;
    for (std::size_t I = 0; I < Units.Size(); ++I) {
        const char16_t U = Units[I];
        if (U == Cr && I + 1 < Units.Size() && Units[I + 1] == Lf) {
            Length += 2;
            ++I;
        } else {
            Length += (U == Cr || U == Lf) ? 2 : 1;
        }
    }
    return Length;
}

// U+20AC goes out as 20 AC in big-endian order and as AC 20 in little-endian.
void PutUtf16(std::string& Bytes, char16_t Unit, bool BigEndian) {
    const char High = static_cast<char>(Unit >> 8), Low = static_cast<char>(Unit & 0xFF);
    Bytes += BigEndian ? High : Low;
    Bytes += BigEndian ? Low : High;
}

// Looking at single units is enough: both halves of a surrogate pair are above 0xFF, so a
// character beyond U+FFFF fails too.
bool FitsLatin1(std::u16string_view Text) {
    for (const char16_t U : Text)
        if (U > 0xFF) return false;
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view Bytes) {
    for (std::size_t I = 0; I < Bytes.size();) {
        // ASCII, nearly all of a script, is valid a word at a time.
        if (I + 8 <= Bytes.size() && IsAsciiWord(WordAt(Bytes, I))) {
            I += 8;
            continue;
        }
        const TCodePoint Next = NextUtf8(Bytes, I);
        if (Next.Length == 0) return false;
        I += Next.Length;
    }
    return true;
}

bool HasUtf16Bom(std::string_view Bytes) {
    return Bytes.starts_with(Utf16LeBom) || Bytes.starts_with(Utf16BeBom);
}

// Expects bytes that begin with a mark, since TUtf16Units drops the first two whatever they are.
// The length is tested before the units are built because they need whole pairs of bytes.
TUtf16Fault FindUtf16Fault(std::string_view MarkedBytes) {
    if (MarkedBytes.size() % 2 != 0) return TUtf16Fault::OddLength;
    const TUtf16Units Units(MarkedBytes);
    for (std::size_t I = 0; I < Units.Size(); ++I) {
        if (IsHighSurrogate(Units[I]) && I + 1 < Units.Size() && IsLowSurrogate(Units[I + 1]))
            ++I;
        else if (IsHighSurrogate(Units[I]) || IsLowSurrogate(Units[I]))
            return TUtf16Fault::LoneSurrogate;
    }
    return TUtf16Fault::None;
}

// The bytes FF and FE never occur in valid UTF-8, so marked bytes with a UTF-16 fault end up as
// Latin-1. Empty input counts as UTF-8 without a mark.
TTextEncoding DetectEncoding(std::string_view Bytes) {
    if (HasUtf16Bom(Bytes) && FindUtf16Fault(Bytes) == TUtf16Fault::None)
        return Bytes.starts_with(Utf16BeBom) ? TTextEncoding::Utf16Be : TTextEncoding::Utf16Le;
    if (IsValidUtf8(Bytes)) return HasBom(Bytes) ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
    return TTextEncoding::Latin1;
}

TDecodedText DecodeText(std::string_view Bytes) {
    TDecodedText Result;
    const TTextEncoding Encoding = DetectEncoding(Bytes);
    // Exactly: a text of LF breaks grows past its byte count, and growing
    // would copy it and, for a moment, hold it twice.
    Result.Text.reserve(DecodedLength(Bytes, Encoding));
    TCrLfSink Sink(Result.Text);
    Result.Format = DecodeInto(Bytes, Encoding, Sink);
    return Result;
}

std::uint64_t DecodedLength(std::string_view Bytes) {
    return DecodedLength(Bytes, DetectEncoding(Bytes));
}

std::uint64_t DecodedLength(std::string_view Bytes, TTextEncoding Encoding) {
    if (IsUtf16(Encoding)) return DecodedUtf16Length(TUtf16Units(Bytes));
    const bool Utf8 = Encoding != TTextEncoding::Latin1;
    if (Encoding == TTextEncoding::Utf8Bom) Bytes.remove_prefix(Bom.size());
    std::uint64_t Length = 0;
    for (std::size_t I = 0; I < Bytes.size();) {
        if (I + 8 <= Bytes.size()) {
            // Eight ASCII characters without a CR: one position each, two per LF.
            const std::uint64_t Word = WordAt(Bytes, I);
            // A word with a CR is left to the steps below, as its LF may lie in the next word.
            // Without one, "ab\ncd\nef" adds 8 + 2 = 10.
            if (IsAsciiWord(Word) && CountInAsciiWord(Word, '\r') == 0) {
                Length += 8 + CountInAsciiWord(Word, '\n');
                I += 8;
                continue;
            }
        }
        const unsigned char B = Byte(Bytes, I);
        if (B < 0x80 && B != '\r') {
            Length += B == '\n' ? 2 : 1;
            ++I;
            continue;
        }
        // Latin-1 steps by one, so its bytes from 0x80 up are never taken for parts of a longer
        // sequence.
        const std::size_t Step = Utf8 ? NextUtf8(Bytes, I).Length : 1;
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

TEncodedText EncodeText(std::u16string_view Text, const TTextFormat& Format) {
    TEncodedText Result{{}, Format};
    Result.Format.MixedLineBreaks = false;
    // Must precede the three flags below, which follow the encoding finally chosen.
    if (Format.Encoding == TTextEncoding::Latin1 && !FitsLatin1(Text))
        Result.Format.Encoding = TTextEncoding::Utf8;
    const bool Latin1 = Result.Format.Encoding == TTextEncoding::Latin1;
    const bool Utf16 = IsUtf16(Result.Format.Encoding);
    const bool BigEndian = Result.Format.Encoding == TTextEncoding::Utf16Be;
    const std::string_view Break = BreakBytes(Format.LineBreak);
    std::string& Bytes = Result.Bytes;
    // Only a starting size: in UTF-8 a unit can take up to three bytes, and the string then grows.
    Bytes.reserve((Utf16 ? 2 : 1) * Text.size() + Bom.size());
    if (Result.Format.Encoding == TTextEncoding::Utf8Bom) Bytes += Bom;
    if (Utf16) Bytes += BigEndian ? Utf16BeBom : Utf16LeBom;
    for (std::size_t I = 0; I < Text.size();) {
        const char16_t U = Text[I];
        if (U == Cr || U == Lf) {
            if (Utf16)
                for (const char B : Break) PutUtf16(Bytes, static_cast<char16_t>(B), BigEndian);
            else
                Bytes += Break;
            // CR LF is consumed as one break, so CR CR LF is written as two breaks.
            I += (U == Cr && I + 1 < Text.size() && Text[I + 1] == Lf) ? 2 : 1;
        } else if (Utf16) {
            const TCodePoint Next = NextUtf16(Text, I);
            // A pair is copied unit by unit. A single unit is written from the decoded value
            // rather than from Text, which lets the replacement for a lone surrogate through.
            if (Next.Length == 2) {
                PutUtf16(Bytes, Text[I], BigEndian);
                PutUtf16(Bytes, Text[I + 1], BigEndian);
            } else {
                PutUtf16(Bytes, static_cast<char16_t>(Next.Value), BigEndian);
            }
            I += Next.Length;
        } else if (Latin1) {
            // The cast loses nothing, because FitsLatin1 has already ruled out units above 0xFF.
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
