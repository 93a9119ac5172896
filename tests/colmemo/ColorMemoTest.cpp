#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ColorMemo.h"
#include "JSEditorRules.h"

using testing::ElementsAre;

namespace {

QColor Rgb(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

class ColorMemoTest : public testing::Test {
  protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(0);  // no blinking: no paint events of its own
        Memo.setFont(QFont("Courier New", -1));
        QFont Font = Memo.font();
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Host.resize(480, 240);
        Memo.resize(480, 240);
    }

    void Show(const std::u16string& Text) {
        Memo.LoadText(Text);
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Host.activateWindow();
        Memo.setFocus();
        QApplication::processEvents();
    }

    QImage Grab() {
        return Memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The cells of the characters From..To of a line, as drawn.
    QRect Cells(std::int32_t From, std::int32_t To) {
        const TPointF A = Memo.PosFromChar(From);
        const TPointF B = Memo.PosFromChar(To + 1);
        const double Right = B.X > A.X ? B.X : A.X + 7.2 * (To - From + 1);
        return QRectF(A.X, A.Y, Right - A.X, 14).toAlignedRect();
    }

    // Whether a pixel is mostly ink of colour C antialiased on white: every
    // channel the same blend of C and white, more C than white.
    static bool IsInk(QColor P, QColor C) {
        const int Pixel[] = {P.red(), P.green(), P.blue()};
        const int Ink[] = {C.red(), C.green(), C.blue()};
        double Low = 1, High = 0;
        for (int i = 0; i < 3; ++i) {
            if (Ink[i] > 200) {
                if (Pixel[i] < 200) return false;
                continue;
            }
            const double Alpha = (255.0 - Pixel[i]) / (255.0 - Ink[i]);
            Low = std::min(Low, Alpha);
            High = std::max(High, Alpha);
        }
        return Low > 0.5 && High - Low < 0.2;
    }

    // Pixels inside a rectangle drawn mostly in one colour.
    static int Count(const QImage& Image, QRect Rect, QColor Color) {
        int N = 0;
        Rect = Rect.intersected(Image.rect());
        for (int y = Rect.top(); y <= Rect.bottom(); ++y)
            for (int x = Rect.left(); x <= Rect.right(); ++x)
                if (IsInk(Image.pixelColor(x, y), Color)) ++N;
        return N;
    }

    // Every pixel that is not the background.
    static QImage InkMask(const QImage& Image, QColor Background) {
        QImage Mask(Image.size(), QImage::Format_Mono);
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                Mask.setPixel(x, y, Image.pixelColor(x, y) != Background ? 1 : 0);
        return Mask;
    }

    // Records the text each pass hands to an event rule.
    std::vector<std::string> WatchPasses() {
        TColorRule& Rule = Memo.ColorRules().Add();
        Rule.SetKeyDrawingType(dtEventDraw);
        Memo.SetColorLimMax(1);
        Memo.SetOnDraw([this](TColorRule&, std::string_view Text, std::span<TKeyDescr>, int&) {
            Passes.emplace_back(Text);
        });
        return {};
    }

    QWidget Host;  // the memo colours only inside a parent
    TColorMemo Memo{&Host};
    std::vector<std::string> Passes;
};

TEST_F(ColorMemoTest, TheEditorsRulesColourEachKindOfKey) {
    LoadJSEditorRules(Memo.ColorRules());
    const std::u16string Line = u"function f() { document.x = \"s\"; } // c /* d */";
    Show(Line + u"\r\n/* e */");
    Memo.clearFocus();  // no caret in the picture
    QApplication::processEvents();
    const QImage Image = Grab();
    EXPECT_GT(Count(Image, Cells(0, 7), Rgb(clBlue)), 5);       // function
    EXPECT_GT(Count(Image, Cells(15, 22), Rgb(clNavy)), 5);     // document
    EXPECT_GT(Count(Image, Cells(28, 30), Rgb(clFuchsia)), 3);  // "s"
    EXPECT_GT(Count(Image, Cells(35, 46), Rgb(clGreen)), 5);    // // c /* d */
    EXPECT_GT(Count(Image, Cells(10, 11), Rgb(clPurple)), 2);   // ()
    const std::int32_t Second = Memo.LineIndex(1);
    EXPECT_GT(Count(Image, Cells(Second, Second + 6), Rgb(clGreen)), 5);
    EXPECT_EQ(Count(Image, Cells(0, 7), Qt::black), 0);
}

TEST_F(ColorMemoTest, ColouredGlyphsSitExactlyOnTheControlsOwn) {
    const std::u16string Text = u"function f(a) { return \"x\" + a; } // done\r\n\tvar\tq = [1];";
    Show(Text);
    const QColor Paper = Memo.palette().color(QPalette::Base);
    Memo.clearFocus();
    QApplication::processEvents();
    const QImage Plain = InkMask(Grab(), Paper);
    LoadJSEditorRules(Memo.ColorRules());
    Memo.viewport()->update();
    QApplication::processEvents();
    const QImage Coloured = Grab();
    EXPECT_GT(Count(Coloured, Cells(0, 7), Rgb(clBlue)), 5);
    EXPECT_EQ(InkMask(Coloured, Paper), Plain);
}

TEST_F(ColorMemoTest, TheCaretShowsAfterAPass) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"function");
    Memo.SetSelStart(4);  // inside the coloured run
    QApplication::processEvents();
    const TPointF Caret = Memo.PosFromChar(4);
    const QImage Image = Grab();
    const QRect Column(static_cast<int>(Caret.X) - 1, static_cast<int>(Caret.Y) + 2, 3, 8);
    EXPECT_GT(Count(Image, Column, Memo.palette().color(QPalette::Text)), 4);
}

TEST_F(ColorMemoTest, ASelectionOverAKeywordKeepsItsHighlight) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"function f");
    Memo.SetSelStart(0);
    Memo.SetSelLength(4);
    QApplication::processEvents();
    const QImage Image = Grab();
    const QColor Highlight = Memo.palette().color(QPalette::Highlight);
    EXPECT_GT(Count(Image, Cells(0, 3), Highlight), 20);
    EXPECT_EQ(Count(Image, Cells(0, 3), Rgb(clBlue)), 0);
    EXPECT_GT(Count(Image, Cells(4, 7), Rgb(clBlue)), 3);
}

TEST_F(ColorMemoTest, TypingInsideALineRecoloursThatLineAfterOnChange) {
    WatchPasses();
    Memo.SetSettleDelay(0);
    Show(u"first\r\nsecond\r\nthird");
    std::vector<std::string> Events;
    Memo.SetOnChange([&] { Events.push_back("change after " + std::to_string(Passes.size())); });
    // The last line too: the control repaints it with the margin below it.
    const struct {
        std::int32_t Line;
        std::string Pass;
    } Cases[] = {{0, "fixrst"}, {1, "sexcond"}, {2, "thxird"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Pass);
        Memo.SetSelStart(Memo.LineIndex(Case.Line) + 2);
        QApplication::processEvents();
        Passes.clear();
        Events.clear();
        QTest::keyClick(&Memo, Qt::Key_X);
        QApplication::processEvents();
        EXPECT_THAT(Events, ElementsAre("change after 0"));
        EXPECT_THAT(Passes, ElementsAre(Case.Pass));
    }
}

TEST_F(ColorMemoTest, TypingThatClosesACommentRecoloursTheLinesAfterItOnceTypingPauses) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"/* a\r\nb *\r\nc if\r\nd */");
    Memo.SetSelStart(Memo.LineIndex(1) + 3);
    QApplication::processEvents();
    const QRect If = Cells(Memo.LineIndex(2) + 2, Memo.LineIndex(2) + 3);
    ASSERT_GT(Count(Grab(), If, Rgb(clGreen)), 0) << "inside the comment";

    WatchPasses();
    QTest::keyClick(&Memo, Qt::Key_Slash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Passes.size() >= 2; }, 5000));
    // The caret's line first, then every visible line.
    EXPECT_THAT(Passes, ElementsAre("b */", "/* a\r\nb */\r\nc if\r\nd */"));
    const QImage After = Grab();
    EXPECT_EQ(Count(After, If, Rgb(clGreen)), 0);
    EXPECT_GT(Count(After, If, Rgb(clBlue)), 0);
}

TEST_F(ColorMemoTest, EnterDeletionAndPasteRecolourEveryVisibleLine) {
    WatchPasses();
    Show(u"ab\r\ncd");
    const std::string All = "ab\r\ncd";
    Memo.SetSelStart(1);
    QApplication::processEvents();

    Passes.clear();
    QTest::keyClick(&Memo, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("a\r\ncd"));

    Passes.clear();
    QTest::keyClick(&Memo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("a\r\n\r\ncd"));

    QApplication::clipboard()->setText("xy");
    Passes.clear();
    Memo.paste();
    QApplication::processEvents();
    ASSERT_FALSE(Passes.empty());
    EXPECT_EQ(Passes.back(), "a\r\nxy\r\ncd");
}

TEST_F(ColorMemoTest, ACaretKeyCollapsesTheSelectionToItsEndFirst) {
    Show(u"abcdef");
    Memo.SetSelStart(1);
    Memo.SetSelLength(2);
    QTest::keyClick(&Memo, Qt::Key_Right);
    EXPECT_EQ(Memo.SelStart(), 4);
    EXPECT_EQ(Memo.SelLength(), 0);

    Memo.SetSelStart(1);
    Memo.SetSelLength(2);
    QTest::keyClick(&Memo, Qt::Key_Right, Qt::ShiftModifier);  // extends as usual
    EXPECT_EQ(Memo.SelStart(), 1);
    EXPECT_EQ(Memo.SelLength(), 3);
}

TEST_F(ColorMemoTest, ReleasingShiftRecolours) {
    WatchPasses();
    Show(u"abc");
    Passes.clear();
    QTest::keyRelease(&Memo, Qt::Key_Shift);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("abc"));
}

TEST_F(ColorMemoTest, HotSpotsShowTheHandAndReportTheirText) {
    Memo.HotSpot().Active = true;
    Show(
        u"see \x1E"
        u"docs\x1F here");
    std::vector<std::u16string> Clicked;
    Memo.SetOnHotSpotClick([&](TColorMemo& Sender, const std::u16string& SRC) {
        EXPECT_EQ(&Sender, &Memo);
        Clicked.push_back(SRC);
    });
    auto PointAt = [&](std::int32_t Pos) {
        const TPointF P = Memo.PosFromChar(Pos);
        return QPoint(static_cast<int>(P.X + 2), static_cast<int>(P.Y + 6));
    };
    for (std::int32_t Pos : {5, 6, 7, 8, 9}) {  // d o c s and the closing marker
        QTest::mouseMove(Memo.viewport(), PointAt(Pos));
        EXPECT_EQ(Memo.viewport()->cursor().shape(), Qt::PointingHandCursor) << Pos;
        QTest::mouseClick(Memo.viewport(), Qt::RightButton, {}, PointAt(Pos));
    }
    EXPECT_THAT(Clicked, ElementsAre(u"docs", u"docs", u"docs", u"docs", u"docs"));
    for (std::int32_t Pos : {1, 4, 11}) {  // before, the opening marker, after
        QTest::mouseMove(Memo.viewport(), PointAt(Pos));
        EXPECT_EQ(Memo.viewport()->cursor().shape(), Qt::IBeamCursor) << Pos;
    }
}

TEST_F(ColorMemoTest, WithoutActiveHotSpotsTheCursorNeverChanges) {
    Show(
        u"see \x1E"
        u"docs\x1F here");
    const TPointF P = Memo.PosFromChar(6);
    QTest::mouseMove(Memo.viewport(), QPoint(static_cast<int>(P.X + 2), static_cast<int>(P.Y + 6)));
    EXPECT_EQ(Memo.viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ColorMemoTest, ColorLimMaxResizesTheEventBuffer) {
    EXPECT_TRUE(Memo.EventBuffer().empty());
    Memo.SetColorLimMax(10);
    EXPECT_EQ(Memo.EventBuffer().size(), 10u);
    Memo.SetColorLimMax(0);
    EXPECT_TRUE(Memo.EventBuffer().empty());
}

}  // namespace
