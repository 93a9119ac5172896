#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "ColorMemo.h"
#include "ColorSet.h"
#include "DarkPalette.h"
#include "LanguageColouring.h"

namespace {

using enum TColorScheme;

// One word of each class: keyword, window object, string, comment, bracket.
constexpr char16_t Script[] = u"function f() { document.x = \"s\"; } // a comment";

// The text area of the editor, coloured by the language, its caret hidden.
class ColourSchemeTest : public testing::Test {
  protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(0);
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Host.resize(480, 120);
        Memo.resize(480, 120);
        Memo.LoadText(Script);
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    QImage Shot() {
        QApplication::processEvents();
        return Memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels drawn in Color itself, or all but: the cores of glyphs drawn in it.
    static int Inked(const QImage& Image, TColor Color) {
        const int Red = int(Color & 0xFF), Green = int((Color >> 8) & 0xFF),
                  Blue = int((Color >> 16) & 0xFF);
        int Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) {
                const QColor P = Image.pixelColor(X, Y);
                Count += std::abs(P.red() - Red) + std::abs(P.green() - Green) +
                             std::abs(P.blue() - Blue) <=
                         24;
            }
        return Count;
    }

    // Every class shows in the colours of Scheme's set; on a dark ground
    // none in the light set's. (On white the edges of light glyphs come near
    // the dark set's colours, which are the light ones lightened.)
    void ExpectSet(TColorScheme Scheme) {
        const QImage Image = Shot();
        const TColorSet& Shown = ColorSetOf(Scheme);
        for (const auto Field : {&TColorSet::Keyword, &TColorSet::WindowObject, &TColorSet::String,
                                 &TColorSet::Comment, &TColorSet::Bracket}) {
            EXPECT_GT(Inked(Image, Shown.*Field), 2) << std::hex << Shown.*Field;
            if (Scheme == Dark) {
                EXPECT_EQ(Inked(Image, ColorSetOf(Light).*Field), 0);
            }
        }
    }

    QWidget Host;  // the memo colours only inside a parent
    TColorMemo Memo{&Host};
    TLanguageColouring Colouring{Memo};
};

TEST_F(ColourSchemeTest, TheSetFollowsTheTextAreasPaletteLiveBothWays) {
    EXPECT_EQ(Colouring.Scheme(), Light);
    ExpectSet(Light);
    Memo.setPalette(DarkPalette());
    EXPECT_EQ(Colouring.Scheme(), Dark);
    ExpectSet(Dark);
    Memo.setPalette(QPalette());
    EXPECT_EQ(Colouring.Scheme(), Light);
    ExpectSet(Light);
}

TEST_F(ColourSchemeTest, TheApplicationsPaletteSwitchesTheSet) {
    const QPalette Desktop = QApplication::palette();
    // The widgets hear of it in a posted event.
    QApplication::setPalette(DarkPalette());
    const QImage Image = Shot();
    const TColorScheme WhileDark = Colouring.Scheme();
    QApplication::setPalette(Desktop);
    QApplication::processEvents();
    EXPECT_EQ(WhileDark, Dark);
    EXPECT_GT(Inked(Image, ColorSetOf(Dark).Keyword), 2);
    EXPECT_EQ(Colouring.Scheme(), Light);
}

TEST_F(ColourSchemeTest, AStyleSheetsDarkBackgroundCountsAsTheGround) {
    Host.setStyleSheet("QPlainTextEdit { background: #202020; color: #e0e0e0; }");
    EXPECT_EQ(Colouring.Scheme(), Dark);
    ExpectSet(Dark);
    Host.setStyleSheet("");
    EXPECT_EQ(Colouring.Scheme(), Light);
}

TEST_F(ColourSchemeTest, TheClassicRulesTakeTheSetOfTheGroundAndSwitchWithIt) {
    Colouring.SetMode(TLanguageColouring::TMode::Classic);
    Memo.setPalette(DarkPalette());
    ExpectSet(Dark);
    Memo.setPalette(QPalette());
    ExpectSet(Light);
    // Set up on a dark ground from the start.
    Memo.setPalette(DarkPalette());
    Colouring.SetMode(TLanguageColouring::TMode::Language);
    Colouring.SetMode(TLanguageColouring::TMode::Classic);
    ExpectSet(Dark);
}

TEST_F(ColourSchemeTest, TheBracketMarksTurnDarkWithTheGround) {
    Memo.setPalette(DarkPalette());
    Memo.setFocus();
    Memo.SetSelStart(12);  // after ")" of f()
    const QImage Image = Shot();
    const QColor Matched(0x1F, 0x4E, 0x6E);
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Count += Image.pixelColor(X, Y) == Matched;
    EXPECT_GT(Count, 20);
    EXPECT_EQ(Inked(Image, ColorSetOf(Light).MatchedMark), 0);
}

}  // namespace
