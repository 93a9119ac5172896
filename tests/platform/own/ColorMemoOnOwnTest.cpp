#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ColorMemo.h"
#include "OwnColorMemo.h"
#include "OwnMemo.h"

// The highlighting memo joined to the own text area paints what it paints
// over TMemo: the same text, the same colour rules, the same pixels.

namespace {

class ColorMemoOnOwnTest : public testing::Test {
  protected:
    ColorMemoOnOwnTest() {
        QApplication::setCursorFlashTime(0);  // a steady caret on both
        for (TColorMemoBase* Memo :
             {static_cast<TColorMemoBase*>(&Plain), static_cast<TColorMemoBase*>(&Own)}) {
            QFont Font("Courier New");
            Font.setPixelSize(12);
            Memo->Widget().setFont(Font);
            Memo->Widget().resize(300, 200);
            TColorRule& Comments = Memo->ColorRules().Add();
            Comments.SetDefKeyColor(clGreen);
            Comments.SetKeyBegEndLst({"/*;*/"});
        }
        PlainHost.resize(300, 200);
        OwnHost.resize(300, 200);
    }
    ~ColorMemoOnOwnTest() override { QApplication::setCursorFlashTime(1000); }

    static int DifferingPixels(const QImage& Want, const QImage& Have) {
        if (Want.size() != Have.size()) return -1;
        int Differing = 0;
        for (int Y = 0; Y < Have.height(); ++Y)
            for (int X = 0; X < Have.width(); ++X)
                Differing += Have.pixel(X, Y) != Want.pixel(X, Y);
        return Differing;
    }

    // Types Keys into the active memo and gives back its viewport once settled.
    static QImage AfterTyping(QWidget& Host, TColorMemoBase& Memo, const char* Keys) {
        Host.activateWindow();
        Memo.Widget().setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Host));
        QTest::keyClicks(&Memo.Widget(), Keys);
        QTest::qWait(50);
        return Memo.Widget().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The viewport of a memo shown active with the text, caret at Caret.
    static QImage Picture(QWidget& Host, TColorMemoBase& Memo, const std::u16string& Text,
                          int Caret) {
        Memo.LoadText(Text);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Host.activateWindow();
        Memo.Widget().setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Host));
        Memo.SetSelStart(Caret);
        QTest::qWait(50);  // the settle pass after the caret's move
        return Memo.Widget().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget PlainHost;  // the memo colours only inside a parent
    QWidget OwnHost;
    TColorMemo Plain{&PlainHost};
    TOwnColorMemo Own{&OwnHost};
};

TEST_F(ColorMemoOnOwnTest, PaintsTheSamePixelsAsOverTMemo) {
    const std::u16string Text =
        u"function f(a, b) {\r\n\treturn a + b; /* sum\r\n  of two */\r\n}\r\n\r\nf(1, 2);";
    const QImage Expected = Picture(PlainHost, Plain, Text, 25);
    const QImage Got = Picture(OwnHost, Own, Text, 25);
    EXPECT_EQ(DifferingPixels(Expected, Got), 0);
    // Something was coloured: the comment's ink is green.
    bool Green = false;
    for (int Y = 0; Y < Got.height() && !Green; ++Y)
        for (int X = 0; X < Got.width() && !Green; ++X) {
            const QColor C = Got.pixelColor(X, Y);
            Green = C.green() > 90 && C.red() < 80 && C.blue() < 80;
        }
    EXPECT_TRUE(Green);
    // Typing opens a comment: the lines after it change colour alike.
    EXPECT_EQ(
        DifferingPixels(AfterTyping(PlainHost, Plain, "/*x"), AfterTyping(OwnHost, Own, "/*x")), 0);
    EXPECT_EQ(Own.GetTextStr(), Plain.GetTextStr());
}

}  // namespace
