#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <string>

#include "OwnMemo.h"

// A shown memo in the font the layouts are measured in, counting its change
// notifications, over an emptied clipboard.
template <typename TMemo = TOwnMemo>
class OwnMemoFixtureOf : public testing::Test {
  protected:
    OwnMemoFixtureOf() {
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Memo.resize(300, 200);
        Memo.show();
        Memo.SetOnChange([this] { ++Changes; });
        QApplication::clipboard()->clear();
    }

    // Loads Text and selects From..To (contract positions).
    void Select(std::u16string_view Text, int From, int To) {
        Memo.LoadText(Text);
        Memo.SetSelStart(From);
        Memo.SetSelLength(To - From);
        Changes = 0;
    }

    // The viewport point in the middle of the character at column Column of
    // line Line, as the memo lays it out.
    QPoint PointOf(int Line, int Column) const {
        const int Pos = Memo.LineIndex(Line) + Column;
        const TPointF Cell = Memo.PosFromChar(Pos);
        return QPoint(int(Cell.X) + 3, int(Cell.Y) + 6);
    }

    // A viewport point just right of the gap before Column: the cursor
    // position nearest to it is that gap.
    QPoint GapOf(int Line, int Column) const {
        const TPointF Cell = Memo.PosFromChar(Memo.LineIndex(Line) + Column);
        return QPoint(int(Cell.X) + 1, int(Cell.Y) + 6);
    }

    TMemo Memo;
    int Changes = 0;
};

using OwnMemoFixture = OwnMemoFixtureOf<>;
