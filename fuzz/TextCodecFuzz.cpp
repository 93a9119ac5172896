// File text: decoding any bytes and encoding the text again gives the bytes
// back with every line break in the convention of the first; encoding any
// text writes what its format promises.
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

// The bytes with every CR LF, lone CR and lone LF written as Break.
std::string WithBreaks(std::string_view Bytes, std::string_view Break) {
    std::string Result;
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        if (Bytes[I] != '\r' && Bytes[I] != '\n') {
            Result += Bytes[I];
            continue;
        }
        if (Bytes[I] == '\r' && I + 1 < Bytes.size() && Bytes[I + 1] == '\n') ++I;
        Result += Break;
    }
    return Result;
}

// The convention of the first break in the bytes; LF when there is none.
TLineBreak FirstBreak(std::string_view Bytes) {
    const auto At = Bytes.find_first_of("\r\n");
    if (At == std::string_view::npos || Bytes[At] == '\n') return TLineBreak::Lf;
    return At + 1 < Bytes.size() && Bytes[At + 1] == '\n' ? TLineBreak::CrLf : TLineBreak::Cr;
}

bool HoldsOnlyCrLfBreaks(std::u16string_view Text) {
    for (std::size_t I = 0; I < Text.size(); ++I) {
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
        if (High && I + 1 < Result.size() && Result[I + 1] >= 0xDC00 && Result[I + 1] <= 0xDFFF)
            ++I;
        else if (IsSurrogate(Result[I]))
            Result[I] = u'\uFFFD';
    }
    return Result;
}

void CheckBytesRoundTrip(std::string_view Bytes) {
    const TDecodedText Decoded = DecodeText(Bytes);
    const bool Utf8 = IsValidUtf8(Bytes);
    FUZZ_CHECK(DecodedLength(Bytes) == Decoded.Text.size());
    FUZZ_CHECK(HoldsOnlyCrLfBreaks(Decoded.Text));
    FUZZ_CHECK(Decoded.Format.LineBreak == FirstBreak(Bytes));
    const TTextEncoding Expected = !Utf8                    ? TTextEncoding::Latin1
                                   : Bytes.starts_with(Bom) ? TTextEncoding::Utf8Bom
                                                            : TTextEncoding::Utf8;
    FUZZ_CHECK(Decoded.Format.Encoding == Expected);

    const TEncodedText Encoded = EncodeText(Decoded.Text, Decoded.Format);
    FUZZ_CHECK(Encoded.Format == Decoded.Format);
    FUZZ_CHECK(Encoded.Bytes == WithBreaks(Bytes, BreakOf(Decoded.Format.LineBreak)));
}

void CheckTextEncoding(std::u16string_view Text, TTextFormat Format) {
    const TEncodedText Encoded = EncodeText(Text, Format);
    bool FitsLatin1 = true;
    for (const char16_t U : Text) FitsLatin1 = FitsLatin1 && U <= 0xFF;
    if (Format.Encoding == TTextEncoding::Latin1 && !FitsLatin1)
        Format.Encoding = TTextEncoding::Utf8;
    FUZZ_CHECK(Encoded.Format == Format);
    if (Format.Encoding == TTextEncoding::Latin1) {
        std::string Narrow;
        for (const char16_t U : Text) Narrow += static_cast<char>(U);
        FUZZ_CHECK(Encoded.Bytes == WithBreaks(Narrow, BreakOf(Format.LineBreak)));
        return;
    }
    FUZZ_CHECK(IsValidUtf8(Encoded.Bytes));
    FUZZ_CHECK(Encoded.Bytes.starts_with(Bom) || Format.Encoding != TTextEncoding::Utf8Bom);
    // A text that starts with U+FEFF reads back as a marked file.
    if (Format.Encoding == TTextEncoding::Utf8 && Text.starts_with(u'\uFEFF')) return;
    const TDecodedText Decoded = DecodeText(Encoded.Bytes);
    FUZZ_CHECK(Decoded.Text == WithoutLoneSurrogates(WithCrLfBreaks(Text)));
    FUZZ_CHECK(Decoded.Format.Encoding == Format.Encoding);
    if (Text.find_first_of(u"\r\n") != std::u16string_view::npos)
        FUZZ_CHECK(Decoded.Format.LineBreak == Format.LineBreak);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    CheckBytesRoundTrip(Bytes);

    FuzzedDataProvider Input(Data, Size);
    TTextFormat Format;
    Format.Encoding = static_cast<TTextEncoding>(Input.ConsumeIntegralInRange(0, 2));
    Format.LineBreak = static_cast<TLineBreak>(Input.ConsumeIntegralInRange(0, 2));
    CheckTextEncoding(UnitsOfBytes(Input.ConsumeRemainingBytesAsString()), Format);
    return 0;
}
