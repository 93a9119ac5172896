// File text: decoding any bytes and encoding the text again gives the bytes
// back with every line break in the convention of the first, in UTF-16 too;
// encoding any text writes what its format promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "TextCodec.h"

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

std::string_view BreakOf(TLineBreak Kind) {
    return Kind == TLineBreak::CrLf ? "\r\n" : Kind == TLineBreak::Cr ? "\r" : "\n";
}

// The characters (bytes, or UTF-16 units) with every CR LF, lone CR and lone
// LF written as Break.
template <class TChar>
std::basic_string<TChar> WithBreaks(std::basic_string_view<TChar> Chars, std::string_view Break) {
    std::basic_string<TChar> Result;
    for (std::size_t I = 0; I < Chars.size(); ++I) {
        if (Chars[I] != '\r' && Chars[I] != '\n') {
            Result += Chars[I];
            continue;
        }
        // A CR LF pair is taken as one break by stepping over its LF; otherwise it would be
        // written as two. With Break "\n", "\r\n\r" becomes "\n\n".
        if (Chars[I] == '\r' && I + 1 < Chars.size() && Chars[I + 1] == '\n') ++I;
        for (const char B : Break) Result += static_cast<TChar>(B);
    }
    return Result;
}

// The convention of the first break; LF when there is none.
template <class TChar>
TLineBreak FirstBreak(std::basic_string_view<TChar> Chars) {
    std::size_t At = 0;
    while (At < Chars.size() && Chars[At] != '\r' && Chars[At] != '\n') ++At;
    if (At == Chars.size() || Chars[At] == '\n') return TLineBreak::Lf;
    // A CR as the very last character has nothing after it and counts as a lone CR.
    return At + 1 < Chars.size() && Chars[At + 1] == '\n' ? TLineBreak::CrLf : TLineBreak::Cr;
}

// Whether the breaks are of more than one kind.
template <class TChar>
bool HasMixedBreaks(std::basic_string_view<TChar> Chars) {
    // Every later break is compared with the first: "a\r\nb\n" starts with CR LF and then has a
    // lone LF, so it is mixed.
    const TLineBreak First = FirstBreak(Chars);
    for (std::size_t I = 0; I < Chars.size(); ++I) {
        if (Chars[I] != '\r' && Chars[I] != '\n') continue;
        const bool CrLf = Chars[I] == '\r' && I + 1 < Chars.size() && Chars[I + 1] == '\n';
        const TLineBreak Kind = CrLf               ? TLineBreak::CrLf
                                : Chars[I] == '\r' ? TLineBreak::Cr
                                                   : TLineBreak::Lf;
        if (Kind != First) return true;
        // The LF of a pair is skipped, or the next turn would take it for a lone LF and report
        // pure CR LF text as mixed.
        I += CrLf ? 1 : 0;
    }
    return false;
}

bool IsUtf16(TTextEncoding Encoding) {
    return Encoding == TTextEncoding::Utf16Le || Encoding == TTextEncoding::Utf16Be;
}

// The units of UTF-16 bytes behind their mark, and back.
std::u16string Utf16Units(std::string_view Bytes, bool BigEndian) {
    std::u16string Units;
    // Reading starts behind the two bytes of the mark, and an odd byte at the end is left out.
    for (std::size_t I = 2; I + 1 < Bytes.size(); I += 2) {
        const auto First = static_cast<unsigned char>(Bytes[I]);
        const auto Second = static_cast<unsigned char>(Bytes[I + 1]);
        // The bytes 00 41 in big-endian order and 41 00 in little-endian order both give 0x0041.
        Units += static_cast<char16_t>(BigEndian ? First << 8 | Second : Second << 8 | First);
    }
    return Units;
}

std::string Utf16Bytes(std::u16string_view Units, bool BigEndian) {
    std::string Bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t U : Units) {
        Bytes += static_cast<char>(BigEndian ? U >> 8 : U & 0xFF);
        Bytes += static_cast<char>(BigEndian ? U & 0xFF : U >> 8);
    }
    return Bytes;
}

bool HoldsOnlyCrLfBreaks(std::u16string_view Text) {
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // Both directions are needed: a CR must be followed by an LF, and an LF must follow a CR.
        if (Text[I] == u'\r' && (I + 1 == Text.size() || Text[I + 1] != u'\n')) return false;
        if (Text[I] == u'\n' && (I == 0 || Text[I - 1] != u'\r')) return false;
    }
    return true;
}

bool IsSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDFFF; }

// The text as UTF-8 can hold it: every lone surrogate U+FFFD.
std::u16string WithoutLoneSurrogates(std::u16string_view Text) {
    std::u16string Result(Text);
    for (std::size_t I = 0; I < Result.size(); ++I) {
        const bool High = Result[I] >= 0xD800 && Result[I] <= 0xDBFF;
        // A high unit followed by a low one is stepped over as a pair, so the low one is not then
        // seen alone. D800 D83D DE00 becomes FFFD D83D DE00.
        if (High && I + 1 < Result.size() && Result[I + 1] >= 0xDC00 && Result[I + 1] <= 0xDFFF)
            ++I;
        else if (IsSurrogate(Result[I]))
            Result[I] = u'\uFFFD';
    }
    return Result;
}

TTextEncoding ExpectedEncoding(std::string_view Bytes) {
    if (HasUtf16Bom(Bytes) && FindUtf16Fault(Bytes) == TUtf16Fault::None)
        return Bytes.starts_with("\xFE\xFF") ? TTextEncoding::Utf16Be : TTextEncoding::Utf16Le;
    // Bytes with a UTF-16 mark but faulty content also get here. FE and FF never occur in valid
    // UTF-8, so these end up as Latin-1.
    if (!IsValidUtf8(Bytes)) return TTextEncoding::Latin1;
    return Bytes.starts_with(Bom) ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
}

void CheckBytesRoundTrip(std::string_view Bytes) {
    const TDecodedText Decoded = DecodeText(Bytes);
    const TTextEncoding Encoding = ExpectedEncoding(Bytes);
    FUZZ_CHECK(Decoded.Format.Encoding == Encoding);
    FUZZ_CHECK(DecodedLength(Bytes) == Decoded.Text.size());
    FUZZ_CHECK(HoldsOnlyCrLfBreaks(Decoded.Text));

    const TEncodedText Encoded = EncodeText(Decoded.Text, Decoded.Format);
    TTextFormat Written = Decoded.Format;
    // Encoding writes every break in one convention, so the format it returns must no longer say
    // mixed, whatever was decoded.
    Written.MixedLineBreaks = false;
    FUZZ_CHECK(Encoded.Format == Written);
    const std::string_view Break = BreakOf(Decoded.Format.LineBreak);
    if (IsUtf16(Encoding)) {
        const bool BigEndian = Encoding == TTextEncoding::Utf16Be;
        const std::u16string Units = Utf16Units(Bytes, BigEndian);
        // The template argument is spelled out because it cannot be deduced from a std::u16string,
        // only from a view.
        FUZZ_CHECK(Decoded.Format.LineBreak == FirstBreak<char16_t>(Units));
        FUZZ_CHECK(Decoded.Format.MixedLineBreaks == HasMixedBreaks<char16_t>(Units));
        FUZZ_CHECK(Encoded.Bytes == Utf16Bytes(WithBreaks<char16_t>(Units, Break), BigEndian));
    } else {
        FUZZ_CHECK(Decoded.Format.LineBreak == FirstBreak(Bytes));
        FUZZ_CHECK(Decoded.Format.MixedLineBreaks == HasMixedBreaks(Bytes));
        // A UTF-8 mark is still part of Bytes and is copied through, so this also requires the
        // encoder to write the mark back.
        FUZZ_CHECK(Encoded.Bytes == WithBreaks(Bytes, Break));
    }
}

void CheckTextEncoding(std::u16string_view Text, TTextFormat Format) {
    const TEncodedText Encoded = EncodeText(Text, Format);
    bool FitsLatin1 = true;
    for (const char16_t U : Text) FitsLatin1 = FitsLatin1 && U <= 0xFF;
    // A single unit above 0xFF moves the whole text from Latin-1 to UTF-8 without a mark, and the
    // returned format has to say so.
    if (Format.Encoding == TTextEncoding::Latin1 && !FitsLatin1)
        Format.Encoding = TTextEncoding::Utf8;
    Format.MixedLineBreaks = false;
    FUZZ_CHECK(Encoded.Format == Format);
    if (Format.Encoding == TTextEncoding::Latin1) {
        std::string Narrow;
        for (const char16_t U : Text) Narrow += static_cast<char>(U);
        FUZZ_CHECK(Encoded.Bytes == WithBreaks<char>(Narrow, BreakOf(Format.LineBreak)));
        // Latin-1 is not decoded again, because its bytes can also be valid UTF-8, as plain ASCII
        // is, and would then be read as that.
        return;
    }
    if (IsUtf16(Format.Encoding)) {
        // What is written reads back as the same UTF-16.
        FUZZ_CHECK(HasUtf16Bom(Encoded.Bytes) &&
                   FindUtf16Fault(Encoded.Bytes) == TUtf16Fault::None);
    } else {
        FUZZ_CHECK(IsValidUtf8(Encoded.Bytes));
        FUZZ_CHECK(Encoded.Bytes.starts_with(Bom) || Format.Encoding != TTextEncoding::Utf8Bom);
    }
    // A text that starts with U+FEFF reads back as a marked file.
    if (Format.Encoding == TTextEncoding::Utf8 && Text.starts_with(u'\uFEFF')) return;
    const TDecodedText Decoded = DecodeText(Encoded.Bytes);
    // The text itself need not come back: decoding gives CR LF for every break, and lone
    // surrogates come back as U+FFFD, so the expected text gets both changes first.
    FUZZ_CHECK(Decoded.Text == WithoutLoneSurrogates(WithCrLfBreaks(Text)));
    FUZZ_CHECK(Decoded.Format.Encoding == Format.Encoding);
    // Without a break the written bytes carry no trace of the convention, and decoding reports LF
    // whatever was asked for.
    if (Text.find_first_of(u"\r\n") != std::u16string_view::npos)
        FUZZ_CHECK(Decoded.Format.LineBreak == Format.LineBreak);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    CheckBytesRoundTrip(Bytes);

    // The same input serves twice, first whole as the bytes of a file, then again as a source of
    // choices and text.
    FuzzedDataProvider Input(Data, Size);
    TTextFormat Format;
    // The ranges must cover the enumerators of both enums; one added beyond them would not be
    // tried.
    Format.Encoding = static_cast<TTextEncoding>(Input.ConsumeIntegralInRange(0, 4));
    Format.LineBreak = static_cast<TLineBreak>(Input.ConsumeIntegralInRange(0, 2));
    // A format read from mixed breaks writes the same bytes, noted as one kind.
    Format.MixedLineBreaks = Input.ConsumeBool();
    // This takes all bytes that are left, so every other choice has to be drawn before it.
    CheckTextEncoding(UnitsOfBytes(Input.ConsumeRemainingBytesAsString()), Format);
    return 0;
}
