/*
 * Checks what a screen reader gets from the memo through Qt's accessibility interfaces. The
 * fixture asks QAccessible for the memo's interface, and the tests read, select and edit through
 * it, then compare the outcome with the memo's own methods. The two sides count differently: the
 * memo stores a break as CR LF, two positions, where the reader has one character, so each break
 * before a position shifts it by one.
 */
#include <QAccessible>
#include <QScrollBar>

#include "OwnMemoFixture.h"

namespace {

class OwnMemoAccessibleTest : public OwnMemoFixture {
  protected:
    // QAccessible owns the interface it hands out, so callers must not delete it. An ASSERT_ macro
    // cannot stand in a function that returns a value, hence the EXPECT_.
    QAccessibleInterface& Interface() {
        QAccessibleInterface* Found = QAccessible::queryAccessibleInterface(&Memo);
        EXPECT_NE(Found, nullptr);
        return *Found;
    }
    QAccessibleTextInterface& Text() { return *Interface().textInterface(); }
    QAccessibleEditableTextInterface& Editing() { return *Interface().editableTextInterface(); }
};

TEST_F(OwnMemoAccessibleTest, TheMemoIsAnEditableTextWithTheNameItWasGiven) {
    Memo.setAccessibleName("Script");
    Memo.setAccessibleDescription("The script being edited");
    QAccessibleInterface& Memo_ = Interface();
    EXPECT_EQ(Memo_.role(), QAccessible::EditableText);
    EXPECT_EQ(Memo_.text(QAccessible::Name), "Script");
    EXPECT_EQ(Memo_.text(QAccessible::Description), "The script being edited");
    ASSERT_NE(Memo_.textInterface(), nullptr);
    ASSERT_NE(Memo_.editableTextInterface(), nullptr);
    EXPECT_TRUE(Memo_.state().editable);
    EXPECT_TRUE(Memo_.state().multiLine);
    // The interface fetched earlier is asked again, so its state must follow the memo's flag at
    // the time of the call.
    Memo.setReadOnly(true);
    EXPECT_FALSE(Memo_.state().editable);
    EXPECT_TRUE(Memo_.state().readOnly);
}

// A screen reader counts a line break as one character.
TEST_F(OwnMemoAccessibleTest, TheTextReadsWithOneCharacterABreak) {
    Select(u"ab\r\ncd\r\n", 4, 8);  // "cd" and the break after it
    EXPECT_EQ(Text().characterCount(), 6);
    EXPECT_EQ(Text().text(0, 6), "ab\ncd\n");
    EXPECT_EQ(Text().text(1, 4), "b\nc");
    EXPECT_EQ(Interface().text(QAccessible::Value), "ab\ncd\n");
    ASSERT_EQ(Text().selectionCount(), 1);
    int Start = -1;
    int End = -1;
    Text().selection(0, &Start, &End);
    // Stored 4 to 8 reads as 3 to 6: one break lies before the start and two before the end, so 4
    // - 1 = 3 and 8 - 2 = 6.
    EXPECT_EQ(Start, 3);
    EXPECT_EQ(End, 6);
    EXPECT_EQ(Text().cursorPosition(), 6);
}

TEST_F(OwnMemoAccessibleTest, AReaderMovesTheCaretAndTheSelection) {
    Select(u"ab\r\ncd", 0, 0);
    Text().setCursorPosition(4);
    // The reader's offset 4 is the gap before "d"; the break in front of it takes two stored
    // positions, which makes 5.
    EXPECT_EQ(Memo.SelStart(), 5);
    EXPECT_EQ(Text().selectionCount(), 0);
    Text().setSelection(0, 1, 4);
    EXPECT_EQ(Memo.SelText(), u"b\r\nc");
    Text().removeSelection(0);
    // Removing a selection deselects it, and the caret stays at the end where the selection left
    // it.
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_EQ(Text().cursorPosition(), 4);
}

TEST_F(OwnMemoAccessibleTest, CharacterCellsLieOnTheScreenWhereTheMemoDrawsThem) {
    Select(u"ab\r\ncd", 0, 0);
    const QRect Cell = Text().characterRect(4);  // the "d"
    const TPointF Drawn = Memo.PosFromChar(5);
    // PosFromChar answers in viewport coordinates and the reader in screen coordinates, so the
    // viewport's origin is added. One pixel of tolerance takes up the rounding to whole pixels.
    const QPoint Origin = Memo.viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(Cell.left(), Drawn.X + Origin.x(), 1.0);
    EXPECT_NEAR(Cell.top(), Drawn.Y + Origin.y(), 1.0);
    EXPECT_NEAR(Cell.width(), QFontMetricsF(Memo.font()).horizontalAdvance('d'), 1.0);
    // A point left of the cell's centre is nearer to the gap before "d" than to the one after it,
    // so offset 4 is the clear answer.
    EXPECT_EQ(Text().offsetAtPoint(Cell.center() - QPoint(Cell.width() / 4, 0)), 4);
}

struct TEditCase {
    const char* Name;
    int Start, End;
    const char* Inserted;
    const char16_t* Expected;
};

class OwnMemoAccessibleEditTest : public OwnMemoAccessibleTest,
                                  public testing::WithParamInterface<TEditCase> {};

// "ab\ncd" as the reader counts; each edit is one undo step.
TEST_P(OwnMemoAccessibleEditTest, AReaderEditsTheText) {
    const TEditCase& Case = GetParam();
    Select(u"ab\r\ncd", 0, 0);
    const QString Inserted = QString::fromUtf8(Case.Inserted);
    // The case's data picks the call: no text means a deletion, an empty range an insertion,
    // anything else a replacement.
    if (Inserted.isEmpty()) {
        Editing().deleteText(Case.Start, Case.End);
    } else if (Case.Start == Case.End) {
        Editing().insertText(Case.Start, Inserted);
    } else {
        Editing().replaceText(Case.Start, Case.End, Inserted);
    }
    EXPECT_EQ(Memo.GetTextStr(), Case.Expected);
    // Select has set the count back to zero, so a replacement must be reported as one change, not
    // as a deletion and an insertion.
    EXPECT_EQ(Changes, 1);
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"ab\r\ncd");
}

// Offsets are the reader's and expected texts the memo's. Deleting 1 to 4 takes "b", the break and
// "c", leaving "ad"; the LF in "x\ny" is stored as CR LF.
INSTANTIATE_TEST_SUITE_P(Edits, OwnMemoAccessibleEditTest,
                         testing::Values(TEditCase{"Insert", 3, 3, "x\ny", u"ab\r\nx\r\nycd"},
                                         TEditCase{"DeleteABreak", 1, 4, "", u"ad"},
                                         TEditCase{"Replace", 0, 2, "Z", u"Z\r\ncd"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OwnMemoAccessibleTest, AReaderCannotEditAReadOnlyMemo) {
    Select(u"text", 0, 0);
    Memo.setReadOnly(true);
    Editing().insertText(0, "x");
    Editing().deleteText(0, 2);
    EXPECT_EQ(Memo.GetTextStr(), u"text");
}

// A memo of a class of its own (as a highlighting memo is) speaks the same.
class TDerivedMemo : public TOwnMemo {
    Q_OBJECT
};

// Q_OBJECT gives the subclass a class name of its own, and QAccessible looks interfaces up by
// class name, going on to the base classes. The test pins that this search ends at the memo's text
// interface.
TEST(OwnMemoAccessibleDerivedTest, ASubclassIsAnEditableTextToo) {
    TDerivedMemo Memo;
    Memo.LoadText(u"ab\r\ncd");
    QAccessibleInterface* Found = QAccessible::queryAccessibleInterface(&Memo);
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->role(), QAccessible::EditableText);
    ASSERT_NE(Found->textInterface(), nullptr);
    EXPECT_EQ(Found->textInterface()->text(0, 5), "ab\ncd");
}

}  // namespace

#include "OwnMemoAccessibleTest.moc"
