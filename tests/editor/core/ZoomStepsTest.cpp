/*
 * Walks the zoom steps in both directions and checks how stored settings are parsed and pixel
 * sizes rounded.
 */
#include <gtest/gtest.h>

#include "ZoomSteps.h"

TEST(ZoomStepsTest, StepsGoUpAndDownAndStopAtTheEnds) {
    EXPECT_EQ(ZoomedIn(100), 110);
    EXPECT_EQ(ZoomedOut(100), 90);
    EXPECT_EQ(ZoomedIn(400), 400);
    EXPECT_EQ(ZoomedOut(50), 50);
    // From between two steps, to the next one either way.
    EXPECT_EQ(ZoomedIn(120), 125);
    EXPECT_EQ(ZoomedOut(120), 110);
    int Zoom = 50;
    // Starts at 1 to count the step at 50 itself, as the loop counts only the moves up from it.
    // Each move must enlarge a 12 pixel font even after rounding, and zooming out must undo it.
    int Count = 1;
    for (; ZoomedIn(Zoom) != Zoom; ++Count) {
        EXPECT_GT(ZoomedPixelSize(12, ZoomedIn(Zoom)), ZoomedPixelSize(12, Zoom)) << Zoom;
        EXPECT_EQ(ZoomedOut(ZoomedIn(Zoom)), Zoom);
        Zoom = ZoomedIn(Zoom);
    }
    EXPECT_EQ(Count, 14);
}

TEST(ZoomStepsTest, StoredTextsThatAreNoStepOrSizeGiveTheDefault) {
    const struct {
        const char* Text;
        int Zoom;
        int Pixels;
    } Cases[] = {{"150", 150, 12}, {" 50 ", 50, 50},  {"120", 100, 12},        {"", 100, 12},
                 {"abc", 100, 12}, {"-5", 100, 12},   {"6", 100, 6},           {"5", 100, 12},
                 {"97", 100, 12},  {"400x", 100, 12}, {"99999999999", 100, 12}};
    // Both parsers get the same text and judge it separately: "150" is a zoom but no font size,
    // "6" the reverse.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(ParseZoom(Case.Text), Case.Zoom);
        EXPECT_EQ(ParseFontPixels(Case.Text, 12), Case.Pixels);
    }
    // 22.5 and 0.5 both round up.
    EXPECT_EQ(ZoomedPixelSize(15, 150), 23);
    EXPECT_EQ(ZoomedPixelSize(1, 50), 1);
}
