#include <gtest/gtest.h>

#include "TextUtil.h"

namespace {

// The fold every case-blind comparison of the cores rests on: a locale's
// toupper would also change bytes of UTF-8 characters (0xE0 to 0xFE in a
// Latin-1 locale) and so break the text they belong to.
TEST(UpperAscii, ChangesTheLettersAToZAndNoOtherCodeUnit) {
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char C = static_cast<char>(Byte);
        const char Expected = Byte >= 'a' && Byte <= 'z' ? static_cast<char>(Byte - 32) : C;
        EXPECT_EQ(UpperAscii(C), Expected) << "byte " << Byte;
    }
    for (const char16_t Unit : {u'\u00E0', u'\u00FF', u'\u0131', u'\uFF41'})
        EXPECT_EQ(UpperAscii(Unit), Unit);
    EXPECT_EQ(UpperAscii(u'q'), u'Q');
    EXPECT_EQ(UpperCaseAscii("a\xC3\xA9z{`"), "A\xC3\xA9Z{`");
}

}  // namespace
