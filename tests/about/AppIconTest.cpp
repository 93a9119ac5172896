/*
 * Checks that the icon comes in the listed sizes and that its picture fills about the same share
 * of the area when drawn small or large.
 */
#include "AppIcon.h"

#include <gtest/gtest.h>

namespace {

// The share of the picture's pixels that are not transparent.
double Coverage(const QImage& Picture) {
    int Drawn = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) Drawn += Picture.pixelColor(x, y).alpha() > 0;
    return double(Drawn) / (Picture.width() * Picture.height());
}

}  // namespace

TEST(AppIcon, OffersEverySizeTheDesktopAsksFor) {
    const QList<QSize> Sizes = AppIcon().availableSizes();
    for (const int Size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(Sizes.contains(QSize(Size, Size))) << Size;
}

TEST(AppIcon, IsThePictureScaledToEachSize) {
    // The drawing at 32 is the yardstick. A share does not depend on size, so if it is 0.6 here,
    // the others must lie between 0.5 and 0.7.
    const double Design = Coverage(DrawAppIcon(32));
    EXPECT_GT(Design, 0.3);
    EXPECT_LT(Design, 0.95);
    for (const int Size : {16, 256}) {
        const QImage Picture = DrawAppIcon(Size);
        EXPECT_EQ(Picture.size(), QSize(Size, Size));
        EXPECT_NEAR(Coverage(Picture), Design, 0.1) << Size;
    }
}
