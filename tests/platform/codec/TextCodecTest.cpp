/*
 * Decodes bytes into UTF-16 text with CR LF breaks plus a format record, then encodes that text
 * with the record and compares the bytes. Two parameterized suites carry most cases: content that
 * must survive the round trip, and content with mixed breaks, which encoding makes uniform. Plain
 * tests cover the fallbacks of the encoder, the fault finder for marked UTF-16, the length
 * forecast and the capacity limits. No state passes from one test to another.
 */
#include "TextCodec.h"

#include <gtest/gtest.h>

#include "TextCapacity.h"

namespace {

// Text as UTF-16 bytes behind the byte-order mark of that byte order.
std::string Utf16(std::u16string_view Text, bool BigEndian = false) {
    std::string Bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t U : Text) {
        // For U+20AC the halves are 20 and AC: little-endian appends AC 20, big-endian 20 AC.
        // Units are taken singly, so a lone surrogate passes through and tests can build broken
        // UTF-16.
        const char High = static_cast<char>(U >> 8), Low = static_cast<char>(U & 0xFF);
        Bytes += BigEndian ? High : Low;
        Bytes += BigEndian ? Low : High;
    }
    return Bytes;
}

// Bytes is both the input and the expected output, so only content with a single kind of break
// fits here. A literal would be cut at a zero byte, which is why UTF-16 content comes from
// Utf16().
struct TRoundTripCase {
    const char* Name;
    std::string Bytes;
    TTextEncoding Encoding;
    TLineBreak LineBreak;
    std::u16string Text;
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the raw struct.
void PrintTo(const TRoundTripCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RoundTrip : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTrip, DecodesAndEncodesBackToTheSameBytes) {
    const TRoundTripCase& Case = GetParam();
    const TDecodedText Decoded = DecodeText(Case.Bytes);
    EXPECT_EQ(Decoded.Text, Case.Text);
    EXPECT_EQ(Decoded.Format.Encoding, Case.Encoding);
    EXPECT_EQ(Decoded.Format.LineBreak, Case.LineBreak);
    EXPECT_FALSE(Decoded.Format.MixedLineBreaks);
    // The forecast from the bytes alone must agree with what decoding produced.
    EXPECT_EQ(DecodedLength(Case.Bytes), Decoded.Text.size());
    const TEncodedText Encoded = EncodeText(Decoded.Text, Decoded.Format);
    EXPECT_EQ(Encoded.Bytes, Case.Bytes);
    EXPECT_EQ(Encoded.Format, Decoded.Format);
}

using enum TTextEncoding;
using enum TLineBreak;

// Content without a break counts as Lf. Bytes that are not valid UTF-8 fall back to Latin-1, where
// a byte becomes the character of the same number, so nothing is lost: EF BB BF FF gives four
// characters, the mark included. Name becomes part of the test's name, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrip,
    testing::Values(
        TRoundTripCase{"Empty", "", Utf8, Lf, u""},
        TRoundTripCase{"NoFinalBreak", "a\nb", Utf8, Lf, u"a\r\nb"},
        TRoundTripCase{"Lf", "a\nb\n", Utf8, Lf, u"a\r\nb\r\n"},
        TRoundTripCase{"CrLf", "a\r\nb\r\n", Utf8, CrLf, u"a\r\nb\r\n"},
        TRoundTripCase{"CrOnly", "a\rb\r", Utf8, Cr, u"a\r\nb\r\n"},
        TRoundTripCase{"EmptyLines", "\n\n", Utf8, Lf, u"\r\n\r\n"},
        TRoundTripCase{"Utf8", "h\xC3\xA9llo \xE2\x82\xAC\n", Utf8, Lf, u"h\u00e9llo \u20ac\r\n"},
        TRoundTripCase{"Utf8AboveBmp", "\xF0\x9F\x98\x80", Utf8, Lf, u"\U0001F600"},
        TRoundTripCase{"Utf8Bom", "\xEF\xBB\xBFx\r\ny", Utf8Bom, CrLf, u"x\r\ny"},
        TRoundTripCase{"BomOnly", "\xEF\xBB\xBF", Utf8Bom, Lf, u""},
        TRoundTripCase{"Latin1", "caf\xE9\n\x80\xFF", Latin1, Lf, u"caf\u00e9\r\n\u0080\u00ff"},
        TRoundTripCase{"Latin1AfterBom", "\xEF\xBB\xBF\xFF", Latin1, Lf,
                       u"\u00ef\u00bb\u00bf\u00ff"},
        TRoundTripCase{"OverlongIsLatin1", "\xC0\xAF", Latin1, Lf, u"\u00c0\u00af"},
        TRoundTripCase{"SurrogateIsLatin1", "\xED\xA0\x80", Latin1, Lf, u"\u00ed\u00a0\u0080"},
        TRoundTripCase{"AboveUnicodeIsLatin1", "\xF4\x90\x80\x80", Latin1, Lf,
                       u"\u00f4\u0090\u0080\u0080"},
        TRoundTripCase{"TruncatedIsLatin1", "x\xE2\x82", Latin1, Lf, u"x\u00e2\u0082"},
        // Past a run of ASCII longer than a machine word, across its edge.
        TRoundTripCase{"Utf8AfterLongAscii", "abcdefg\xE2\x82\xAC\rhijklmnop\xC3\xA9", Utf8, Cr,
                       u"abcdefg\u20ac\r\nhijklmnop\u00e9"},
        TRoundTripCase{"LongAsciiLines", "abcdefghij\nklmnopq\n\nrstuvwxyz0123\n", Utf8, Lf,
                       u"abcdefghij\r\nklmnopq\r\n\r\nrstuvwxyz0123\r\n"},
        TRoundTripCase{"CrLfAcrossWordEdge", "abcdefg\r\nhijklmnopqrstu\r\n", Utf8, CrLf,
                       u"abcdefg\r\nhijklmnopqrstu\r\n"},
        TRoundTripCase{"FaultAfterLongAsciiIsLatin1", "abcdefghijklmnop\xE9", Latin1, Lf,
                       u"abcdefghijklmnop\u00e9"},
        TRoundTripCase{"Utf16Le", Utf16(u"a\r\n\u20ac\U0001F600\r\n"), Utf16Le, CrLf,
                       u"a\r\n\u20ac\U0001F600\r\n"},
        TRoundTripCase{"Utf16Be", Utf16(u"a\nb\u00e9\n", true), Utf16Be, Lf, u"a\r\nb\u00e9\r\n"},
        TRoundTripCase{"Utf16Cr", Utf16(u"a\rb", true), Utf16Be, Cr, u"a\r\nb"},
        TRoundTripCase{"Utf16BomOnly", Utf16(u""), Utf16Le, Lf, u""},
        TRoundTripCase{"Utf16OddLengthIsLatin1", Utf16(u"\u4E2D") + "a", Latin1, Lf,
                       u"\u00ff\u00fe\u002d\u004e\u0061"},
        TRoundTripCase{"Utf16LoneSurrogateIsLatin1", Utf16(u"\xD83D\u4E2D"), Latin1, Lf,
                       u"\u00ff\u00fe\u003d\u00d8\u002d\u004e"}),
    [](const testing::TestParamInfo<TRoundTripCase>& Info) { return Info.param.Name; });

// The inputs all decode to the same four lines, so the text is no field; Saved has the first kind
// of break throughout.
struct TMixedCase {
    const char* Name;
    std::string Bytes;
    TLineBreak LineBreak;
    std::string Saved;
};

void PrintTo(const TMixedCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MixedBreaks : public testing::TestWithParam<TMixedCase> {};

TEST_P(MixedBreaks, AreNotedAndFollowTheFirstBreakOnSaving) {
    const TDecodedText Decoded = DecodeText(GetParam().Bytes);
    EXPECT_EQ(Decoded.Text, u"a\r\nb\r\nc\r\nd");
    EXPECT_EQ(Decoded.Format.LineBreak, GetParam().LineBreak);
    EXPECT_TRUE(Decoded.Format.MixedLineBreaks);
    // The decoded text no longer tells which break stood where; only the first kind survives, in
    // the format.
    const TEncodedText Encoded = EncodeText(Decoded.Text, Decoded.Format);
    EXPECT_EQ(Encoded.Bytes, GetParam().Saved);
    EXPECT_FALSE(Encoded.Format.MixedLineBreaks) << "written with one kind";
}

INSTANTIATE_TEST_SUITE_P(
    Files, MixedBreaks,
    testing::Values(TMixedCase{"CrLfFirst", "a\r\nb\nc\rd", CrLf, "a\r\nb\r\nc\r\nd"},
                    TMixedCase{"LfFirst", "a\nb\r\nc\rd", Lf, "a\nb\nc\nd"},
                    TMixedCase{"CrFirst", "a\rb\nc\r\nd", Cr, "a\rb\rc\rd"},
                    // A CR before a CR LF is a break of its own.
                    TMixedCase{"CrThenCrLf", "a\rb\r\nc\r\nd", Cr, "a\rb\rc\rd"},
                    TMixedCase{"Utf16", Utf16(u"a\nb\r\nc\nd"), Lf, Utf16(u"a\nb\nc\nd")}),
    [](const testing::TestParamInfo<TMixedCase>& Info) { return Info.param.Name; });

// A default format means UTF-8 with LF: the CR LF in memory shrinks to one byte.
TEST(EncodeText, NewDocumentWritesUtf8WithLf) {
    const TEncodedText Encoded = EncodeText(u"x\r\n\u00e9", TTextFormat{});
    EXPECT_EQ(Encoded.Bytes, "x\n\xC3\xA9");
    EXPECT_EQ(Encoded.Format, TTextFormat{});
}

// U+20AC lies above FF, the last Latin-1 character, so the whole text changes encoding and the E9
// of Latin-1 becomes C3 A9. The break kind stays, and the returned format tells the caller of the
// switch.
TEST(EncodeText, Latin1TextWithACharacterLatin1CannotHoldIsWrittenAsUtf8) {
    const TTextFormat Latin1Crlf{Latin1, CrLf};
    const TEncodedText Encoded = EncodeText(u"\u00e9\r\n\u20ac", Latin1Crlf);
    EXPECT_EQ(Encoded.Bytes, "\xC3\xA9\r\n\xE2\x82\xAC");
    EXPECT_EQ(Encoded.Format, (TTextFormat{Utf8, CrLf}));
}

TEST(EncodeText, StrayLoneBreaksFollowTheConvention) {
    EXPECT_EQ(EncodeText(u"a\rb\nc\r\n", TTextFormat{Utf8, CrLf}).Bytes, "a\r\nb\r\nc\r\n");
}

// UTF-8 has no form for half a pair, so each half becomes U+FFFD, the bytes EF BF BD.
TEST(EncodeText, LoneSurrogateBecomesTheReplacementCharacter) {
    EXPECT_EQ(EncodeText(u"a\xD800z\xDC00", TTextFormat{}).Bytes, "a\xEF\xBF\xBDz\xEF\xBF\xBD");
}

// Without its mark an empty file would be read back as plain UTF-8, and the encoding would be
// lost.
TEST(EncodeText, BomIsWrittenEvenForAnEmptyText) {
    EXPECT_EQ(EncodeText(u"", TTextFormat{Utf8Bom, Lf}).Bytes, "\xEF\xBB\xBF");
    EXPECT_EQ(EncodeText(u"", TTextFormat{Utf16Be, Lf}).Bytes, "\xFE\xFF");
}

// D800 is followed by D83D, another high half, so it has no partner and is replaced; D83D and DE00
// form a pair and stay.
TEST(EncodeText, Utf16KeepsEveryCharacterAndWritesLoneSurrogatesAsTheReplacement) {
    const TEncodedText Encoded =
        EncodeText(u"\u20ac\xD800\U0001F600\r\n", TTextFormat{Utf16Le, Cr});
    EXPECT_EQ(Encoded.Bytes, Utf16(u"\u20ac\uFFFD\U0001F600\r"));
    EXPECT_EQ(Encoded.Format, (TTextFormat{Utf16Le, Cr}));
}

TEST(Utf16Fault, NamesWhyMarkedBytesAreNotUtf16) {
    EXPECT_EQ(FindUtf16Fault(Utf16(u"a\U0001F600")), TUtf16Fault::None);
    EXPECT_EQ(FindUtf16Fault(Utf16(u"ab") + "c"), TUtf16Fault::OddLength);
    EXPECT_EQ(FindUtf16Fault(Utf16(u"a\xDC00")), TUtf16Fault::LoneSurrogate);
    EXPECT_EQ(FindUtf16Fault(Utf16(u"a\xD800", true)), TUtf16Fault::LoneSurrogate);
    // The literal is split because a hex escape takes in the hex digits that follow, and a is one.
    EXPECT_EQ(FindUtf16Fault(Utf16(u"\xD800"
                                   u"a",
                                   true)),
              TUtf16Fault::LoneSurrogate);
}

TEST(DecodedLength, CountsBreaksAsTwoAndAstralCharactersAsTwoUnits) {
    EXPECT_EQ(DecodedLength("a\rb"), 4u);
    EXPECT_EQ(DecodedLength("a\nb"), 4u);
    EXPECT_EQ(DecodedLength("a\r\nb"), 4u);
    // The mark counts nothing, the euro sign one and U+1F600 two.
    EXPECT_EQ(DecodedLength("\xEF\xBB\xBF\xE2\x82\xAC\xF0\x9F\x98\x80"), 3u);
    // FF makes this Latin-1: one unit, and two for the break.
    EXPECT_EQ(DecodedLength("\xFF\n"), 3u);
    // UTF-16: one position a unit, and a lone CR or LF becomes two.
    EXPECT_EQ(DecodedLength(Utf16(u"a\rb\nc\r\n\U0001F600")), 11u);
}

TEST(MemoCapacity, HoldsExactlyTheThirtyTwoBitSignedPositions) {
    EXPECT_TRUE(FitsMemoCapacity(2147483647u));
    EXPECT_FALSE(FitsMemoCapacity(2147483648u));
    // Three bytes per position at the most, plus a BOM.
    EXPECT_TRUE(FitsMemoCapacity((MaxFittingFileBytes - 3) / 3));
    // With the checks above, the quotient must be exactly 2147483647. A file larger than
    // MaxFittingFileBytes therefore has too many positions whatever it holds, and its size alone
    // can rule it out.
    EXPECT_FALSE(FitsMemoCapacity((MaxFittingFileBytes - 3) / 3 + 1));
}

}  // namespace
