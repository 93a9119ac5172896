#include "TextCodec.h"

#include <cstring>

#include "CodePoint.h"

namespace {

constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';
constexpr std::string_view Bom = "\xEF\xBB\xBF";

unsigned char Byte(std::string_view Bytes, std::size_t I) {
    return static_cast<unsigned char>(Bytes[I]);
}

bool HasBom(std::string_view Bytes) { return Bytes.substr(0, Bom.size()) == Bom; }

constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

bool IsUtf16(TTextEncoding Encoding) {
    return Encoding == TTextEncoding::Utf16Le || Encoding == TTextEncoding::Utf16Be;
}

// The UTF-16 code units of marked bytes of even length, after the mark.
class TUtf16Units {
  public:
    explicit TUtf16Units(std::string_view Marked)
        : Bytes(Marked.substr(Utf16LeBom.size())), BigEndian(Marked.starts_with(Utf16BeBom)) {}

    std::size_t Size() const { return Bytes.size() / 2; }
    char16_t operator[](std::size_t I) const {
        const char16_t First = Byte(Bytes, 2 * I), Second = Byte(Bytes, 2 * I + 1);
        return BigEndian ? char16_t(First << 8 | Second) : char16_t(Second << 8 | First);
    }

  private:
    std::string_view Bytes;
    bool BigEndian;
};

// Appends characters to a text, turning CR LF, lone CR and lone LF into CR LF
// and noting which of them came first.
class TBreakNormaliser {
  public:
    explicit TBreakNormaliser(std::u16string& Text) : Text(Text) {}

    // A character that is neither a line break nor above U+FFFF, straight in
    // when no CR waits for its LF: most of a script goes this way.
    void PutPlain(char16_t C) {
        if (PendingCr) {
            Put(C);
            return;
        }
        Text.push_back(C);
    }

    // Whether ASCII without line breaks can go in as it is.
    bool Plain() const { return !PendingCr; }
    // Eight characters of that kind, while Plain.
    void PutPlainWord(std::string_view Eight) {
        char16_t Units[8];
        for (int I = 0; I < 8; ++I) Units[I] = static_cast<unsigned char>(Eight[I]);
        Text.append(Units, 8);
    }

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
            C -= 0x10000;
            Text += static_cast<char16_t>(0xD800 + (C >> 10));
            Text += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
        } else {
            Text += static_cast<char16_t>(C);
        }
    }

    // The convention of the first break, once the last character is in.
    TLineBreak Finish() {
        if (PendingCr) PutBreak(TLineBreak::Cr);
        PendingCr = false;
        return SawBreak ? FirstBreak : TLineBreak::Lf;
    }
    // Whether a break of another kind than the first came.
    bool Mixed() const { return AnotherBreak; }

  private:
    void PutBreak(TLineBreak Kind) {
        Text += u"\r\n";
        if (!SawBreak) FirstBreak = Kind;
        SawBreak = true;
        AnotherBreak = AnotherBreak || Kind != FirstBreak;
    }

    std::u16string& Text;
    bool PendingCr = false;
    // A plain pair rather than an optional: g++ 12 at -O3 takes the optional's
    // value for uninitialised.
    bool SawBreak = false;
    TLineBreak FirstBreak = TLineBreak::Lf;
    bool AnotherBreak = false;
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

void PutUtf16(std::string& Bytes, char16_t Unit, bool BigEndian) {
    const char High = static_cast<char>(Unit >> 8), Low = static_cast<char>(Unit & 0xFF);
    Bytes += BigEndian ? High : Low;
    Bytes += BigEndian ? Low : High;
}

std::uint64_t WordAt(std::string_view Bytes, std::size_t I) {
    std::uint64_t Word;
    std::memcpy(&Word, Bytes.data() + I, sizeof Word);
    return Word;
}

bool IsAsciiWord(std::uint64_t Word) { return (Word & 0x8080808080808080u) == 0; }

// How many bytes of an all-ASCII word are C (itself ASCII): no byte sum
// below carries into the next, so each byte's top bit tells whether it
// differs, and the multiplication adds the equal bytes' flags up in the top byte.
int CountInAsciiWord(std::uint64_t Word, unsigned char C) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const std::uint64_t Differ = Word ^ (Ones * C);
    const std::uint64_t Equal = ~(Differ + 0x7F * Ones) & 0x80 * Ones;
    return static_cast<int>(((Equal >> 7) * Ones) >> 56);
}

TTextEncoding EncodingOf(std::string_view Bytes) {
    if (HasUtf16Bom(Bytes) && FindUtf16Fault(Bytes) == TUtf16Fault::None)
        return Bytes.starts_with(Utf16BeBom) ? TTextEncoding::Utf16Be : TTextEncoding::Utf16Le;
    if (IsValidUtf8(Bytes)) return HasBom(Bytes) ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
    return TTextEncoding::Latin1;
}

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

TDecodedText DecodeText(std::string_view Bytes) {
    TDecodedText Result;
    Result.Format.Encoding = EncodingOf(Bytes);
    // Exactly: a text of LF breaks grows past its byte count, and growing
    // would copy it and, for a moment, hold it twice.
    Result.Text.reserve(DecodedLength(Bytes, Result.Format.Encoding));
    TBreakNormaliser Out(Result.Text);
    switch (Result.Format.Encoding) {
        case TTextEncoding::Utf16Le:
        case TTextEncoding::Utf16Be: {
            // Valid: every surrogate is half of a pair, which stays as it is.
            const TUtf16Units Units(Bytes);
            for (std::size_t I = 0; I < Units.Size(); ++I) Out.Put(Units[I]);
            break;
        }
        case TTextEncoding::Utf8Bom:
            Bytes.remove_prefix(Bom.size());
            [[fallthrough]];
        case TTextEncoding::Utf8:
            for (std::size_t I = 0; I < Bytes.size();) {
                if (I + 8 <= Bytes.size() && Out.Plain()) {
                    const std::uint64_t Word = WordAt(Bytes, I);
                    if (IsAsciiWord(Word) && CountInAsciiWord(Word, '\r') == 0 &&
                        CountInAsciiWord(Word, '\n') == 0) {
                        Out.PutPlainWord(Bytes.substr(I, 8));
                        I += 8;
                        continue;
                    }
                }
                const unsigned char B = Byte(Bytes, I);
                if (B < 0x80 && B != '\r' && B != '\n') {
                    Out.PutPlain(B);
                    ++I;
                    continue;
                }
                const TCodePoint Next = NextUtf8(Bytes, I);
                Out.Put(Next.Value);
                I += Next.Length;
            }
            break;
        case TTextEncoding::Latin1:
            for (std::size_t I = 0; I < Bytes.size(); ++I) Out.Put(Byte(Bytes, I));
            break;
    }
    Result.Format.LineBreak = Out.Finish();
    Result.Format.MixedLineBreaks = Out.Mixed();
    return Result;
}

std::uint64_t DecodedLength(std::string_view Bytes) {
    return DecodedLength(Bytes, EncodingOf(Bytes));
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
    if (Format.Encoding == TTextEncoding::Latin1 && !FitsLatin1(Text))
        Result.Format.Encoding = TTextEncoding::Utf8;
    const bool Latin1 = Result.Format.Encoding == TTextEncoding::Latin1;
    const bool Utf16 = IsUtf16(Result.Format.Encoding);
    const bool BigEndian = Result.Format.Encoding == TTextEncoding::Utf16Be;
    const std::string_view Break = BreakBytes(Format.LineBreak);
    std::string& Bytes = Result.Bytes;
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
            I += (U == Cr && I + 1 < Text.size() && Text[I + 1] == Lf) ? 2 : 1;
        } else if (Utf16) {
            const TCodePoint Next = NextUtf16(Text, I);
            if (Next.Length == 2) {
                PutUtf16(Bytes, Text[I], BigEndian);
                PutUtf16(Bytes, Text[I + 1], BigEndian);
            } else {
                PutUtf16(Bytes, static_cast<char16_t>(Next.Value), BigEndian);
            }
            I += Next.Length;
        } else if (Latin1) {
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
