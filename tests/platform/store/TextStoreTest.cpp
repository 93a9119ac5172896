#include "TextStore.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "TextCodec.h"
#include "TextStoreReference.h"

namespace {

using namespace std::string_literals;

struct TLoadCase {
    const char* Name;
    std::u16string Text;
    // What the store holds: one '\n' a break.
    std::u16string Stored;
};

void PrintTo(const TLoadCase& Case, std::ostream* Out) { *Out << Case.Name; }

class LoadText : public testing::TestWithParam<TLoadCase> {};

TEST_P(LoadText, HoldsOneBreakForEachKindOfBreak) {
    TTextStore Store;
    Store.Load(GetParam().Text);
    EXPECT_EQ(StoreDifference(Store, TStoreReference{GetParam().Stored}), "");
}

// Holds answers for the text as Load would have it: the case's text and its
// stored form are held, and so is each after the other was loaded; one
// character more, less or other is not.
TEST_P(LoadText, HoldsTellsWhetherALoadWouldChangeTheText) {
    TTextStore Store;
    Store.Load(GetParam().Text);
    EXPECT_TRUE(Store.Holds(GetParam().Text));
    EXPECT_TRUE(Store.Holds(GetParam().Stored));
    EXPECT_FALSE(Store.Holds(GetParam().Text + u"x"));
    if (!GetParam().Stored.empty()) {
        EXPECT_FALSE(Store.Holds(GetParam().Stored.substr(1)));
        std::u16string Other = GetParam().Stored;
        Other.back() = Other.back() == u'z' ? u'y' : u'z';
        EXPECT_FALSE(Store.Holds(Other));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoadText,
    testing::Values(TLoadCase{"Empty", u"", u""}, TLoadCase{"CrLf", u"a\r\nbc\r\nd", u"a\nbc\nd"},
                    TLoadCase{"LoneCr", u"a\rb\r\rc", u"a\nb\n\nc"},
                    TLoadCase{"LoneLf", u"a\nb\n\nc", u"a\nb\n\nc"},
                    TLoadCase{"Mixed", u"a\r\nb\rc\nd\n\re", u"a\nb\nc\nd\n\ne"},
                    TLoadCase{"TrailingBreak", u"ab\r\n", u"ab\n"},
                    TLoadCase{"TrailingCr", u"ab\r", u"ab\n"},
                    TLoadCase{"OnlyBreaks", u"\r\n\n\r", u"\n\n\n"},
                    TLoadCase{"Surrogates", u"\U0001F600\r\n\xD800x\xDC00",
                              u"\U0001F600\n\xD800x\xDC00"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TDecodeCase {
    const char* Name;
    std::string Bytes;
    std::u16string Stored;
};

void PrintTo(const TDecodeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class LoadDecoded : public testing::TestWithParam<TDecodeCase> {};

TEST_P(LoadDecoded, HoldsTheDecodedTextAndGivesItsFormat) {
    TTextStore Store;
    const TTextFormat Format = Store.LoadDecoded(GetParam().Bytes);
    EXPECT_EQ(StoreDifference(Store, TStoreReference{GetParam().Stored}), "");
    EXPECT_EQ(Format, DecodeText(GetParam().Bytes).Format);
}

std::string Utf16Le(std::u16string_view Text) {
    std::string Bytes = "\xFF\xFE";
    for (const char16_t U : Text) {
        Bytes += static_cast<char>(U & 0xFF);
        Bytes += static_cast<char>(U >> 8);
    }
    return Bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadDecoded,
    testing::Values(
        TDecodeCase{"Empty", "", u""}, TDecodeCase{"CrLf", "ab\r\ncd\r\n", u"ab\ncd\n"},
        TDecodeCase{"LoneCr", "ab\rcd\r", u"ab\ncd\n"}, TDecodeCase{"LoneLf", "ab\ncd", u"ab\ncd"},
        TDecodeCase{"Mixed", "a\r\nb\nc\rd", u"a\nb\nc\nd"},
        TDecodeCase{"TrailingBreak", "abc\n", u"abc\n"},
        // Breaks on and across the edge of an eight-byte word of ASCII.
        TDecodeCase{"BreaksAtWordEdges", "abcdefg\r\nhijklmno\rpqrstuvwxyz\n",
                    u"abcdefg\nhijklmno\npqrstuvwxyz\n"},
        TDecodeCase{"Utf8Surrogates", "\xF0\x9F\x98\x80\r\n\xC3\xA9", u"\U0001F600\n\u00e9"},
        TDecodeCase{"Utf8Bom", "\xEF\xBB\xBFx\r\ny", u"x\ny"},
        TDecodeCase{"Latin1", "caf\xE9\r\xFF", u"caf\u00e9\n\u00ff"},
        TDecodeCase{"Utf16LeSurrogates", Utf16Le(u"a\r\n\U0001F600\rb"), u"a\n\U0001F600\nb"},
        TDecodeCase{"Utf16Be",
                    "\xFE\xFF\x00"
                    "a\x00\n\x20\xAC"s,
                    u"a\n\u20ac"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TextStore, ALoadOfThreeByteCharactersKeepsTheTextAndTakesEdits) {
    // Ten thousand characters of three bytes each: the bound taken for the
    // buffer is three times the text.
    std::string Bytes;
    std::u16string Expected;
    for (int I = 0; I < 10000; ++I) {
        Bytes += I % 50 == 49 ? "\n" : "\xE4\xB8\xAD";
        Expected += I % 50 == 49 ? u'\n' : u'\u4e2d';
    }
    TTextStore Store;
    Store.LoadDecoded(Bytes);
    TStoreReference Ref{Expected};
    for (int I = 0; I < 40000; I += 997) {
        Store.Replace(I, 3, u"x\ny");
        Ref.Replace(I, 3, u"x\ny");
    }
    EXPECT_EQ(StoreDifference(Store, Ref), "");
}

TEST(TextStore, EveryChangeCountsAsARevision) {
    TTextStore Store;
    const std::uint64_t First = Store.Revision();
    Store.Load(u"ab");
    Store.Replace(1, 0, u"x");
    Store.LoadDecoded("cd");
    EXPECT_EQ(Store.Revision(), First + 3);
}

TEST(TextStore, AtRefusesAPositionOutsideTheText) {
    TTextStore Store;
    Store.Load(u"ab");
    Store.Replace(1, 0, u"x");
    EXPECT_EQ(Store.At(2), u'b');
    EXPECT_THROW(Store.At(3), std::out_of_range);
    EXPECT_THROW(Store.At(-1), std::out_of_range);
}

// Thousands of random edits and questions, mostly near the last edit as
// typing is, checked against the plain reference.
class Differential : public testing::TestWithParam<std::uint32_t> {};

TEST_P(Differential, AnswersAsThePlainReference) {
    std::mt19937 Random(GetParam());
    auto Pick = [&Random](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    TStoreDifferential Check;
    for (int Step = 0; Step < 3000; ++Step) {
        ASSERT_EQ(Check.Step(Pick), "") << "step " << Step;
        // The whole comparison is linear in the text: every step while the
        // text is short, now and then once it has grown long.
        if (Check.Length() < 2000 || Step % 100 == 0) {
            ASSERT_EQ(Check.Difference(), "") << "step " << Step;
        }
    }
    EXPECT_EQ(Check.Difference(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, Differential, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
