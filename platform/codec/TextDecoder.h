#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "CodePoint.h"
#include "TextFormat.h"

// Bytes of a file decoded in one pass into whatever keeps the text, so that a
// large file is never held as an intermediate string. The receiver (a sink)
// gets UTF-16 units and line breaks, each break once whatever its bytes were:
//
//   void Put(char16_t Unit);          // a unit that is no line break
//   void PutAscii(const char* Eight); // eight ASCII bytes, none a line break
//   void PutBreak();                  // one line break
//
// The sink is a template argument so that the per-character calls inline.

namespace TextDecoding {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

inline unsigned char Byte(std::string_view Bytes, std::size_t I) {
    return static_cast<unsigned char>(Bytes[I]);
}

inline bool IsUtf16(TTextEncoding Encoding) {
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

inline std::uint64_t WordAt(std::string_view Bytes, std::size_t I) {
    std::uint64_t Word;
    std::memcpy(&Word, Bytes.data() + I, sizeof Word);
    return Word;
}

inline bool IsAsciiWord(std::uint64_t Word) { return (Word & 0x8080808080808080u) == 0; }

// How many bytes of an all-ASCII word are C (itself ASCII): no byte sum
// below carries into the next, so each byte's top bit tells whether it
// differs, and the multiplication adds the equal bytes' flags up in the top byte.
inline int CountInAsciiWord(std::uint64_t Word, unsigned char C) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const std::uint64_t Differ = Word ^ (Ones * C);
    const std::uint64_t Equal = ~(Differ + 0x7F * Ones) & 0x80 * Ones;
    return static_cast<int>(((Equal >> 7) * Ones) >> 56);
}

// Hands characters to a sink, turning CR LF, lone CR and lone LF into one
// break each and noting which of them came first.
template <class TSink>
class TBreakNormaliser {
  public:
    explicit TBreakNormaliser(TSink& Sink) : Sink(Sink) {}

    // A character that is neither a line break nor above U+FFFF, straight in
    // when no CR waits for its LF: most of a script goes this way.
    void PutPlain(char16_t C) {
        if (PendingCr) {
            Put(C);
            return;
        }
        Sink.Put(C);
    }

    // Whether ASCII without line breaks can go in as it is.
    bool Plain() const { return !PendingCr; }
    // Eight characters of that kind, while Plain.
    void PutPlainWord(const char* Eight) { Sink.PutAscii(Eight); }

    void Put(char32_t C) {
        if (PendingCr) {
            PendingCr = false;
            if (C == u'\n') {
                PutBreak(TLineBreak::CrLf);
                return;
            }
            PutBreak(TLineBreak::Cr);
        }
        if (C == u'\r') {
            PendingCr = true;
        } else if (C == u'\n') {
            PutBreak(TLineBreak::Lf);
        } else if (C > 0xFFFF) {
            C -= 0x10000;
            Sink.Put(static_cast<char16_t>(0xD800 + (C >> 10)));
            Sink.Put(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
        } else {
            Sink.Put(static_cast<char16_t>(C));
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
        Sink.PutBreak();
        if (!SawBreak) FirstBreak = Kind;
        SawBreak = true;
        AnotherBreak = AnotherBreak || Kind != FirstBreak;
    }

    TSink& Sink;
    bool PendingCr = false;
    // A plain pair rather than an optional: g++ 12 at -O3 takes the optional's
    // value for uninitialised.
    bool SawBreak = false;
    TLineBreak FirstBreak = TLineBreak::Lf;
    bool AnotherBreak = false;
};

}  // namespace TextDecoding

// UTF-16 when the bytes are marked as UTF-16 and valid, UTF-8 when they are
// valid UTF-8 (with or without its mark), otherwise Latin-1.
TTextEncoding DetectEncoding(std::string_view Bytes);

// At most this many UTF-16 units come from decoding Bytes in Encoding: every
// byte of UTF-8 or Latin-1 gives at most one, UTF-16 one per two bytes.
inline std::uint64_t DecodedUnitsBound(std::string_view Bytes, TTextEncoding Encoding) {
    return TextDecoding::IsUtf16(Encoding) ? Bytes.size() / 2 : Bytes.size();
}

// Decodes Bytes, whose encoding is known to be Encoding (DetectEncoding's
// answer), into Sink: a leading mark is dropped, each line break becomes one
// PutBreak. The format tells the encoding, the convention of the first break
// (LF when there is none) and whether another kind came too.
template <class TSink>
TTextFormat DecodeInto(std::string_view Bytes, TTextEncoding Encoding, TSink& Sink) {
    using namespace TextDecoding;
    TTextFormat Format;
    Format.Encoding = Encoding;
    TBreakNormaliser<TSink> Out(Sink);
    switch (Encoding) {
        case TTextEncoding::Utf16Le:
        case TTextEncoding::Utf16Be: {
            // Valid: every surrogate is half of a pair, which stays as it is.
            const TUtf16Units Units(Bytes);
            for (std::size_t I = 0; I < Units.Size(); ++I) Out.Put(Units[I]);
            break;
        }
        case TTextEncoding::Utf8Bom:
            Bytes.remove_prefix(Utf8Bom.size());
            [[fallthrough]];
        case TTextEncoding::Utf8:
            for (std::size_t I = 0; I < Bytes.size();) {
                if (I + 8 <= Bytes.size() && Out.Plain()) {
                    const std::uint64_t Word = WordAt(Bytes, I);
                    if (IsAsciiWord(Word) && CountInAsciiWord(Word, '\r') == 0 &&
                        CountInAsciiWord(Word, '\n') == 0) {
                        Out.PutPlainWord(Bytes.data() + I);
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
    Format.LineBreak = Out.Finish();
    Format.MixedLineBreaks = Out.Mixed();
    return Format;
}
