/*
 * Checks a panel that rolls its lines of text upwards, both by the position it reports and by
 * pictures grabbed from it. The fixture fixes the font, the size and three lines, so the length of
 * a whole roll can be worked out in steps. The tests call Step themselves instead of waiting for
 * the panel's interval to pass.
 */
#include "SecretPanel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

namespace {

QImage Grab(QWidget& Widget) {
    // One fixed format without alpha lets pictures from separate grabs be compared as a whole or
    // pixel by pixel.
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class SecretPanel : public testing::Test {
  protected:
    void SetUp() override {
        QFont Font(QStringLiteral("Arial"));
        Font.setPixelSize(11);
        Panel.setFont(Font);
        Panel.resize(200, 40);
        Panel.SetLines(
            {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    }

    int CycleSteps() const {
        return 3 * QFontMetrics(Panel.font()).height() + Panel.contentsRect().height();
    }

    TSecretPanel Panel;
};

TEST_F(SecretPanel, StartsWithTheFirstLineAtTheTop) {
    EXPECT_EQ(Panel.TextTop(), 0);
    EXPECT_EQ(Panel.Interval(), 100);
    EXPECT_FALSE(Panel.Active());
}

TEST_F(SecretPanel, EachStepRollsTheLinesUp) {
    const QImage Before = Grab(Panel);
    Panel.Step();
    EXPECT_EQ(Panel.TextTop(), -1);
    const QImage After = Grab(Panel);
    EXPECT_NE(Before, After);
    // One pixel up: the new picture's rows are the old ones moved by one.
    const QRect Inside = Panel.contentsRect();
    // The last y is bottom - 2, so row y + 1 of the old picture still lies inside the contents.
    for (int y = Inside.top() + 2; y < Inside.bottom() - 1; ++y)
        for (int x = Inside.left(); x <= Inside.right(); ++x)
            ASSERT_EQ(After.pixel(x, y), Before.pixel(x, y + 1)) << x << "," << y;
}

TEST_F(SecretPanel, CycledRollComesBackInFromBelowToItsStart) {
    Panel.SetCycled(true);
    const QImage Start = Grab(Panel);
    bool CameFromBelow = false;
    int Steps = 0;
    // The position is 0 before the first step too, so the test comes after it. The limit turns a
    // roll that never returns into a wrong count instead of a hang.
    do {
        Panel.Step();
        ++Steps;
        CameFromBelow = CameFromBelow || Panel.TextTop() > 0;
    } while (Panel.TextTop() != 0 && Steps < 10 * CycleSteps());
    EXPECT_EQ(Steps, CycleSteps());
    EXPECT_TRUE(CameFromBelow);
    EXPECT_EQ(Grab(Panel), Start);
}

TEST_F(SecretPanel, UncycledRollStopsWhenTheLinesHaveGone) {
    Panel.SetActive(true);
    const QImage Empty = [] {
        TSecretPanel Blank;
        Blank.resize(200, 40);
        return Grab(Blank);
    }();
    // No event loop runs here, so these steps alone move the text.
    for (int i = 0; i < CycleSteps(); ++i) Panel.Step();
    EXPECT_FALSE(Panel.Active());
    const int Stopped = Panel.TextTop();
    EXPECT_LT(Stopped, 0);
    EXPECT_EQ(Grab(Panel), Empty);
}

TEST_F(SecretPanel, NewLinesStartTheRollAgain) {
    Panel.Step();
    Panel.Step();
    Panel.SetLines({QStringLiteral("Other")});
    EXPECT_EQ(Panel.TextTop(), 0);
}

// How much of a pixel ink covers, from the background's colour to the ink's.
double Coverage(QColor Pixel, QColor Background, QColor Ink) {
    // With a background of 240 and ink of 255, a red of 250 gives 10 / 15, about 0.67. The two
    // reds must differ, or the divisor is zero.
    return double(Pixel.red() - Background.red()) / (Ink.red() - Background.red());
}

TEST_F(SecretPanel, TextIsEngraved) {
    const QColor Face = Panel.palette().color(QPalette::Window);
    const QColor Light = Panel.palette().color(QPalette::Light);
    const QColor Dark = Panel.palette().color(QPalette::Shadow);
    ASSERT_GT(Light.red(), Face.red());
    ASSERT_LT(Dark.red(), Face.red());
    const QImage Shot = Grab(Panel);
    // The dark letters sit on a light copy one pixel down and to the right:
    // the light copy shows past their lower right edges.
    QRect DarkInk, LightInk;
    const QRect Inside = Panel.contentsRect();
    for (int y = Inside.top(); y <= Inside.bottom(); ++y)
        for (int x = Inside.left(); x <= Inside.right(); ++x) {
            const QColor Pixel = Shot.pixelColor(x, y);
            // Faint antialiased edges are left out, as they would widen the box that these
            // one-pixel rectangles add up to.
            if (Pixel.red() < Face.red() && Coverage(Pixel, Face, Dark) > 0.5)
                DarkInk |= QRect(x, y, 1, 1);
            if (Pixel.red() > Face.red() && Coverage(Pixel, Face, Light) > 0.5)
                LightInk |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(DarkInk.isEmpty());
    ASSERT_FALSE(LightInk.isEmpty());
    EXPECT_EQ(LightInk.bottomRight(), DarkInk.bottomRight() + QPoint(1, 1));
}

}  // namespace
