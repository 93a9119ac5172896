#include "CaretColumn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TColumnCase {
    std::u16string Line;
    int TabWidth;
    int Column;
};

TEST(CaretColumn, CountsTabsToTheirStopsAndPairsAsOneCharacter) {
    const TColumnCase Cases[] = {
        {u"", 3, 1},
        {u"abc", 3, 4},
        {u"\t", 3, 4},
        {u"a\t", 3, 4},
        {u"ab\t", 3, 4},
        {u"abc\t", 3, 7},
        {u"\t\tx", 3, 8},
        {u"a\tb\t", 4, 9},
        {u"\t", 1, 2},
        {u"\t", 0, 2},
        {u"\U0001F600x", 3, 3},
        // A lone half, as a broken file may hold, is a character of its own.
        {u"\xDC00\xDC00", 3, 3},
        {u"\xD800", 3, 2},
    };
    for (const TColumnCase& Case : Cases)
        EXPECT_EQ(CaretColumn(Case.Line, Case.TabWidth), Case.Column)
            << "line of " << Case.Line.size() << " units, tab width " << Case.TabWidth;
}

}  // namespace
