/*
 * Plays the part of an input method by sending the memo QInputMethodEvents and reading back its
 * queries. Composed text is shown at the caret but kept out of the stored text, the change count
 * and the modified flag until a commit types it. Further tests cover what a commit may replace,
 * how a read-only memo refuses input, and how much of the caret's line the input method is told
 * about. Positions in the memo count CR LF as two, while the answers to the input method are
 * relative to the line or count a break as one.
 */
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCharFormat>
#include <cmath>

#include "OwnMemoFixture.h"

namespace {

using OwnMemoInputMethodTest = OwnMemoFixture;

// In a Cursor attribute the first number is the place within the composed text and the second,
// when not zero, makes the cursor visible.
QInputMethodEvent Composing(const QString& Text, int Cursor) {
    return QInputMethodEvent(Text, {{QInputMethodEvent::Cursor, Cursor, 1, {}}});
}

// sendEvent delivers at once and works on the caller's event, so a test can look at isAccepted
// afterwards.
void Send(TOwnMemo& Memo, QInputMethodEvent& Event) { QApplication::sendEvent(&Memo, &Event); }

TEST_F(OwnMemoInputMethodTest, ThePreeditShowsButStaysOutOfTheText) {
    Select(u"ab\r\ncd", 5, 5);
    QInputMethodEvent Preedit = Composing("ni", 2);
    Send(Memo, Preedit);
    EXPECT_TRUE(Preedit.isAccepted());
    EXPECT_EQ(Memo.PreeditText(), "ni");
    EXPECT_EQ(Memo.GetTextStr(), u"ab\r\ncd");
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.Modified());
    // The input method's cursor is at the preedit's end: two characters on.
    const QRectF Before = Memo.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    QInputMethodEvent Back = Composing("ni", 0);
    Send(Memo, Back);
    const QRectF At = Memo.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    // The same text with its cursor at 0 instead of 2 moves the rectangle left by two characters.
    // Measuring "n" twice serves for "ni" because Courier New has one width for its characters.
    EXPECT_NEAR(Before.x() - At.x(), 2 * QFontMetricsF(Memo.font()).horizontalAdvance('n'), 0.01);
}

// The part of the first row from x Left to Right.
QImage RowPart(TOwnMemo& Memo, double Left, double Right) {
    const QImage Whole = Memo.viewport()->grab().toImage();
    const TPointF Cell = Memo.PosFromChar(0);
    // Rounding the left edge up and taking a pixel off the width keeps neighbouring cells out:
    // from 2.2 to 16.6 the copy covers the columns 3 to 15.
    return Whole.copy(QRect(int(std::ceil(Left)), int(Cell.Y), int(Right - Left) - 1, 14));
}

// The composed text pushes the rest of the line aside while it shows: "a",
// then "xy" composed, then "bc" look as the text "axybc" does, but for the
// underline under "xy".
TEST_F(OwnMemoInputMethodTest, ThePreeditIsDrawnAtTheCaretUnderlined) {
    Select(u"axybc", 0, 0);
    const double Start = Memo.PosFromChar(0).X;
    const double AfterA = Memo.PosFromChar(1).X;
    const double AfterXy = Memo.PosFromChar(3).X;
    // "bc" is as wide as "xy" in a fixed-width font, so the end of the row is found by adding that
    // width again.
    const double End = AfterXy + (AfterXy - AfterA);
    // The reference pictures come from the text typed in full, and the composed line is later cut
    // at the same x positions. Each part starts a little right of its cell's edge, which leaves
    // out the columns where a caret may stand.
    const QImage TypedA = RowPart(Memo, Start + 2, AfterA);
    const QImage TypedXy = RowPart(Memo, AfterA + 1, AfterXy);
    const QImage TypedBc = RowPart(Memo, AfterXy + 2, End);
    Select(u"abc", 1, 1);
    // Taken before composing starts, to show at the end that nothing of the composed text stays on
    // the screen.
    const QImage Plain = Memo.viewport()->grab().toImage();
    QInputMethodEvent Preedit = Composing("xy", 0);
    Send(Memo, Preedit);
    EXPECT_EQ(RowPart(Memo, AfterXy + 2, End), TypedBc);
    EXPECT_EQ(RowPart(Memo, Start + 2, AfterA), TypedA);
    EXPECT_NE(RowPart(Memo, AfterA + 1, AfterXy), TypedXy);  // underlined
    // An event with neither composed nor committed text ends the composition.
    QInputMethodEvent Gone(QString(), {});
    Send(Memo, Gone);
    EXPECT_EQ(Memo.viewport()->grab().toImage(), Plain);
}

TEST_F(OwnMemoInputMethodTest, ComposingOverASelectionErasesItFirst) {
    Select(u"abcdef", 1, 4);
    QInputMethodEvent Preedit = Composing("xy", 2);
    Send(Memo, Preedit);
    // The erasure of "bcd" is a real edit made when composing begins, unlike "xy", which is not in
    // the text.
    EXPECT_EQ(Memo.GetTextStr(), u"aef");
    EXPECT_EQ(Memo.SelStart(), 1);
    // This event has no composed text, so it ends the composition, and its attribute selects two
    // characters from the line's start. The undo below then restores "bcd" in one step.
    QInputMethodEvent Selecting(QString(), {{QInputMethodEvent::Selection, 0, 2, {}}});
    Send(Memo, Selecting);
    EXPECT_EQ(Memo.SelText(), u"ae");
    EXPECT_EQ(Memo.PreeditText(), "");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"abcdef");
}

TEST_F(OwnMemoInputMethodTest, TheCommitIsTypedAndJoinsTheTypingAroundIt) {
    Select(u"", 0, 0);
    QTest::keyClicks(&Memo, "a");
    QInputMethodEvent Preedit = Composing("n", 1);
    Send(Memo, Preedit);
    QInputMethodEvent Commit;
    Commit.setCommitString(QStringLiteral("日本"));
    Send(Memo, Commit);
    QTest::keyClicks(&Memo, "b");
    EXPECT_EQ(Memo.GetTextStr(), u"a日本b");
    EXPECT_EQ(Memo.PreeditText(), "");
    EXPECT_EQ(Memo.SelStart(), 4);
    // "a", the commit and "b" are one change each; the composed "n" adds none. A single undo still
    // removes the lot, because the commit joins the typing on both sides.
    EXPECT_EQ(Changes, 3);
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"");
}

// SelFrom and SelTo are stored positions in the loaded text, and Caret is the stored position
// expected after the commit. ReplaceFrom is negative for text before the caret.
struct TCommitCase {
    const char* Name;
    int SelFrom, SelTo;
    const char* Committed;
    int ReplaceFrom, ReplaceLength;  // from the caret
    const char16_t* Expected;
    int Caret;
};

class OwnMemoCommitTest : public OwnMemoFixture, public testing::WithParamInterface<TCommitCase> {};

// "one\r\ntwo three"; replacements stay on the caret's line.
TEST_P(OwnMemoCommitTest, CommitsReplaceWhatTheyAskFor) {
    const TCommitCase& Case = GetParam();
    Select(u"one\r\ntwo three", Case.SelFrom, Case.SelTo);
    QInputMethodEvent Commit;
    Commit.setCommitString(QString::fromUtf8(Case.Committed), Case.ReplaceFrom, Case.ReplaceLength);
    Send(Memo, Commit);
    EXPECT_EQ(Memo.GetTextStr(), Case.Expected);
    EXPECT_EQ(Memo.SelStart(), Case.Caret);
    EXPECT_EQ(Memo.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commits, OwnMemoCommitTest,
    testing::Values(TCommitCase{"AtTheCaret", 8, 8, "X", 0, 0, u"one\r\ntwoX three", 9},
                    TCommitCase{"OverTheSelection", 5, 8, "X", 0, 0, u"one\r\nX three", 6},
                    TCommitCase{"ReplacingTheWordBefore", 8, 8, "2", -3, 3, u"one\r\n2 three", 6},
                    TCommitCase{"ReplacementClippedToTheLine", 8, 8, "2", -5, 4, u"one\r\n2o three",
                                6},
                    TCommitCase{"ReplacementWithNothing", 14, 14, "", -5, 5, u"one\r\ntwo ", 9},
                    TCommitCase{"WithABreak", 8, 8, "\n", 0, 0, u"one\r\ntwo\r\n three", 10}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OwnMemoInputMethodTest, ReadOnlyTakesNoInputMethodText) {
    Select(u"text", 2, 2);
    Memo.setReadOnly(true);
    EXPECT_FALSE(Memo.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(Memo.inputMethodQuery(Qt::ImEnabled).toBool());
    QInputMethodEvent Commit;
    Commit.setCommitString("X");
    // The event is sent although the memo has declared itself closed to input methods, so the
    // refusal must hold in the event handling too.
    Send(Memo, Commit);
    EXPECT_EQ(Memo.GetTextStr(), u"text");
    Memo.setReadOnly(false);
    EXPECT_TRUE(Memo.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(OwnMemoInputMethodTest, QueriesAnswerForTheCaretsLine) {
    Select(u"first\r\nsecond line\r\nthird", 15, 8);  // "second l" back to "s"
    EXPECT_TRUE(Memo.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImSurroundingText).toString(), "second line");
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 8);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImCurrentSelection).toString(), "econd l");
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), "s");
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImTextAfterCursor).toString(), "econd line");
    // The absolute position counts the break as one character: five for "first", one for the break
    // and one for "s", where the stored position is 8.
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 7);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImFont).value<QFont>(), Memo.font());
    EXPECT_TRUE(Memo.inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhMultiLine);
    // The caret's rectangle: on the second row, in the memo's coordinates,
    // a character's width right of the text's start.
    const QRectF Caret = Memo.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    // PosFromChar is relative to the viewport and the query to the memo itself, so the viewport's
    // offset within the memo is added.
    const TPointF Cell = Memo.PosFromChar(Memo.LineIndex(1) + 1);
    const QPoint Viewport = Memo.viewport()->geometry().topLeft();
    EXPECT_NEAR(Caret.x(), Cell.X + Viewport.x(), 0.01);
    EXPECT_NEAR(Caret.y(), Cell.Y + Viewport.y(), 0.01);
    EXPECT_GT(Caret.height(), 10);
}

}  // namespace

namespace {

// From and To are offsets in the line, To being one past the last character the input method sees.
struct TReachCase {
    const char* Name;
    int PairAt;  // a surrogate pair's first half, -1 for none
    int From;    // where the surrounding text starts on the line
    int To;
};

class OwnMemoSurroundingTest : public OwnMemoFixture,
                               public testing::WithParamInterface<TReachCase> {};

// A caret at 3000 on a line of 5000: the input method sees 1024 characters on
// each side, a surrogate pair on the edge whole.
TEST_P(OwnMemoSurroundingTest, OnALongLineTheSurroundingTextIsTheStretchAroundTheCaret) {
    std::u16string Line;
    // Running through the alphabet makes a stretch that is off by one differ from the expected
    // text.
    for (int I = 0; I < 5000; ++I) Line += char16_t(u'a' + I % 26);
    if (GetParam().PairAt >= 0) {
        // The pair overwrites two letters, so the line keeps its length and the caret its place.
        Line[std::size_t(GetParam().PairAt)] = 0xD83D;
        Line[std::size_t(GetParam().PairAt) + 1] = 0xDE00;
    }
    Select(Line + u"\r\nnext", 3000, 3000);
    const int From = GetParam().From;
    const int To = GetParam().To;
    const QString Whole = QString::fromStdU16String(Line);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImSurroundingText).toString(), Whole.mid(From, To - From));
    // The cursor is given relative to the stretch, not to the line: 1024 normally, 1025 when the
    // start has moved back for a pair.
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3000 - From);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 3000 - From);
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImTextBeforeCursor).toString(),
              Whole.mid(From, 3000 - From));
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImTextAfterCursor).toString(), Whole.mid(3000, To - 3000));
    EXPECT_EQ(Memo.inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 3000);
}

// The plain edges are 3000 - 1024 = 1976 and 3000 + 1024 = 4024. A pair at 1975 has its second
// half at 1976, so the start moves back to 1975; a pair at 4023 has its second half at 4024, so
// the end moves on to 4025.
INSTANTIATE_TEST_SUITE_P(Lines, OwnMemoSurroundingTest,
                         testing::Values(TReachCase{"Plain", -1, 1976, 4024},
                                         TReachCase{"PairOnTheStart", 1975, 1975, 4024},
                                         TReachCase{"PairOnTheEnd", 4023, 1976, 4025}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
