#include "Memo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <map>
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

// --- the text area beyond the contract ------------------------------------------

// An offset counts a break as one: the n-th offset is the n-th position
// that is not the LF of a break, and the end of the text is one too.
TEST_F(MemoTest, OffsetsMapToTheirPositionsAndLines) {
    for (const std::u16string Text :
         {u"", u"abc", u"abc\r\n", u"\r\n\r\n", u"a\r\nbc\r\n\r\ndef"}) {
        SCOPED_TRACE(QString::fromStdU16String(Text).toStdString());
        Memo.LoadText(Text);
        std::vector<int> Positions;
        std::vector<int> Lines;
        for (int Pos = 0, Line = 0; Pos <= int(Text.size()); ++Pos) {
            if (Pos > 0 && Text[Pos - 1] == u'\n') ++Line;
            if (Pos > 0 && Text[Pos - 1] == u'\r') continue;
            Positions.push_back(Pos);
            Lines.push_back(Line);
        }
        ASSERT_EQ(Memo.OffsetLength(), int(Positions.size()) - 1);
        for (int Offset = 0; Offset < int(Positions.size()); ++Offset) {
            EXPECT_EQ(Memo.PosOfOffset(Offset), Positions[Offset]) << "offset " << Offset;
            EXPECT_EQ(Memo.LineOfOffset(Offset), Lines[Offset]) << "offset " << Offset;
        }
        EXPECT_EQ(Memo.LineOfOffset(-1), 0);
        EXPECT_EQ(Memo.LineOfOffset(Memo.OffsetLength() + 1), Lines.back());
    }
}

TEST_F(MemoTest, AnEditIsNoticedInOffsets) {
    Memo.LoadText(u"ab\r\ncd\r\nef");
    std::vector<std::vector<int>> Changes;
    QObject::connect(&Memo.Events(), &TTextAreaEvents::ContentsChanged,
                     [&](int Offset, int Removed, int Added) {
                         Changes.push_back({Offset, Removed, Added});
                     });
    Memo.SetSelStart(8);  // the start of "ef"
    Memo.SetSelText(u"x\r\ny");
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], (std::vector<int>{6, 0, 3}));
    EXPECT_EQ(Memo.PosOfOffset(6), 8);
    EXPECT_EQ(Memo.GetTextRange(8, 4), u"x\r\ny");
}

// The text cursor is the selection's moving end, at either end of it.
TEST_F(MemoTest, TheCursorIsTheSelectionsMovingEnd) {
    Memo.LoadText(u"one\r\ntwo\r\nthree");
    QTextCursor Cursor = Memo.textCursor();
    for (const bool Backwards : {false, true}) {
        SCOPED_TRACE(Backwards);
        Cursor.setPosition(Backwards ? 10 : 1);  // "th|ree" or "o|ne"
        Cursor.setPosition(Backwards ? 1 : 10, QTextCursor::KeepAnchor);
        Memo.setTextCursor(Cursor);
        EXPECT_EQ(Memo.CursorLine(), Backwards ? 0 : 2);
        EXPECT_EQ(Memo.CursorColumn(), Backwards ? 1 : 2);
        EXPECT_EQ(Memo.SelStart(), 1);
    }
}

// A class built on the control connects in its constructor, before any
// feature asks for the notices: it has taken a change when they come.
TEST_F(MemoTest, TheNoticesComeAfterTheControlsOwnHandlers) {
    std::map<std::string, std::string> Heard;
    const auto Hear = [&Heard](const char* Kind, const char* Who) {
        return [&Heard, Kind, Who] { Heard[Kind] += Who; };
    };
    QObject::connect(&Memo, &QPlainTextEdit::cursorPositionChanged, Hear("caret", "own "));
    QObject::connect(&Memo, &QPlainTextEdit::textChanged, Hear("text", "own "));
    QObject::connect(Memo.document(), &QTextDocument::contentsChange, Hear("contents", "own "));
    const TTextAreaEvents& Events = Memo.Events();
    QObject::connect(&Events, &TTextAreaEvents::CaretMoved, Hear("caret", "area"));
    QObject::connect(&Events, &TTextAreaEvents::TextChanged, Hear("text", "area"));
    QObject::connect(&Events, &TTextAreaEvents::ContentsChanged, Hear("contents", "area"));
    QTest::keyClick(&Memo, 'x');
    EXPECT_THAT(Heard, testing::ElementsAre(testing::Pair("caret", "own area"),
                                            testing::Pair("contents", "own area"),
                                            testing::Pair("text", "own area")));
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
