#include "Memo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

namespace {

class MemoTest : public testing::Test {
  protected:
    MemoTest() {
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo.resize(300, 200);
        Memo.show();
    }

    TMemo Memo;
};

// The contract itself is tested on TMemo and TOwnMemo alike in
// tests/platform/own/EditControlContractTest.cpp; these tests need QPlainTextEdit.

TEST_F(MemoTest, PosFromCharSitsOnTheControlsOwnCursor) {
    Memo.LoadText(u"a\tbc\r\n\r\nxyz");
    for (int Pos = 0; Pos < Memo.GetTextLen(); ++Pos) {
        const TPointF Point = Memo.PosFromChar(Pos);
        QTextCursor Cursor = Memo.textCursor();
        Cursor.setPosition(
            Memo.document()->findBlockByNumber(Memo.LineFromChar(Pos)).position() +
            std::min(Pos - Memo.LineIndex(Memo.LineFromChar(Pos)), Memo.LineLength(Pos)));
        const QRect Rect = Memo.cursorRect(Cursor);
        EXPECT_NEAR(Point.X, Rect.left(), 1.0) << "pos " << Pos;
        EXPECT_NEAR(Point.Y, Rect.top(), 1.0) << "pos " << Pos;
    }
}

}  // namespace

// --- geometry held through a paint -------------------------------------------------

// A memo that holds its geometry around a body, as a paint event does.
class THoldingMemo : public TMemo {
  public:
    template <typename TBody>
    void Holding(TBody Body) {
        const TGeometryHold Hold(*this);
        Body();
    }
};

TEST(MemoGeometryHoldTest, HeldPositionsAreTheControlsOwnToTheLastBit) {
    THoldingMemo Memo;
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Memo.setFont(Font);
    Memo.resize(300, 400);
    Memo.show();
    // Wrapped lines make blocks of different heights, whose sum the hold keeps.
    std::u16string Text;
    for (int Line = 0; Line < 80; ++Line)
        Text += std::u16string(static_cast<std::size_t>(Line % 5 == 0 ? 90 : 8), u'a') + u"\r\n";
    Memo.LoadText(Text);
    Memo.verticalScrollBar()->setValue(20);
    QApplication::processEvents();

    const auto Positions = [&Memo] {
        std::vector<TPointF> Points;
        for (int Line = 0; Line < 60; ++Line)
            for (const int Column : {0, 5})
                Points.push_back(Memo.PosFromChar(Memo.LineIndex(Line) + Column));
        return Points;
    };
    const std::vector<TPointF> Free = Positions();
    std::vector<TPointF> Held;
    Memo.Holding([&] { Held = Positions(); });
    ASSERT_EQ(Held.size(), Free.size());
    for (std::size_t I = 0; I < Free.size(); ++I) {
        EXPECT_EQ(Held[I].X, Free[I].X) << I;
        EXPECT_EQ(Held[I].Y, Free[I].Y) << I;
    }
    EXPECT_GT(Free.back().Y, Memo.ClientRect().Bottom);  // the lines reach below the view
    EXPECT_LT(Free.front().Y, 0);                        // and above it
}
