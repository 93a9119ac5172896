#include <gtest/gtest.h>

#include "ShownLines.h"

namespace {

using TCover = TShownLines::TCover;

TEST(ShownLines, AWholePaintIsKnownUntilAPartPaintOfOtherColoursOrAMove) {
    TShownLines Shown;
    EXPECT_FALSE(Shown.Knows(7));
    Shown.Follow(7);
    EXPECT_TRUE(Shown.Knows(7));
    EXPECT_FALSE(Shown.Shows(3, 100));  // never painted

    Shown.Painted(3, TCover::Whole, 100);
    Shown.Painted(4, TCover::Part, 200);  // a strip of a line: its colours unknown
    EXPECT_TRUE(Shown.Shows(3, 100));
    EXPECT_FALSE(Shown.Shows(3, 101));
    EXPECT_FALSE(Shown.Shows(4, 200));

    Shown.Painted(3, TCover::Part, 100);  // the same colours again: still known
    EXPECT_TRUE(Shown.Shows(3, 100));
    Shown.Painted(3, TCover::Part, 101);  // part old, part new colours
    EXPECT_FALSE(Shown.Shows(3, 100));
    EXPECT_FALSE(Shown.Shows(3, 101));

    Shown.Painted(5, TCover::Whole, 300);
    Shown.Follow(7);  // the same place: nothing forgotten
    EXPECT_TRUE(Shown.Shows(5, 300));
    Shown.Follow(8);  // the view moved
    EXPECT_TRUE(Shown.Knows(8));
    EXPECT_FALSE(Shown.Shows(5, 300));

    Shown.Painted(5, TCover::Whole, 300);
    Shown.Forget();
    EXPECT_FALSE(Shown.Knows(8));
    EXPECT_FALSE(Shown.Shows(5, 300));
}

}  // namespace
