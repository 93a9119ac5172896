/*
 * Tests text drags out of, within and into a memo with no platform drag running. Mouse events sent
 * to the viewport start a drag, which the memo hands to its virtual ExecDrag; TDragMemo notes
 * there what was offered, lets the test send drop events from inside the call and returns the
 * outcome the test chose. DragTo plays the incoming half, alone or within such a drag. During and
 * Result therefore have to be set before the mouse is pressed. Positions count a line break as
 * two, CR and LF.
 */
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>

#include "OwnMemoFixture.h"

namespace {

// A memo whose drags run here: During stands for the platform's drag loop
// (it may send the drag's events to the memo), and the drag ends with Result.
class TDragMemo : public TOwnMemo {
  public:
    // Left empty, no drop reaches the memo and it learns the outcome from Result alone.
    std::function<void(QDrag&)> During;
    Qt::DropAction Result = Qt::IgnoreAction;
    // Stays empty until a drag has run, which is how tests tell that a press started none.
    QString Dragged;
    Qt::DropActions Offered;

  protected:
    // The text is copied because the tests look at it after the drag is over. During runs before
    // the return, since a drop inside the memo comes while the memo still waits for its own drag
    // to end.
    Qt::DropAction ExecDrag(QDrag& Running, Qt::DropActions Actions, Qt::DropAction) override {
        Dragged = Running.mimeData()->text();
        Offered = Actions;
        if (During) During(Running);
        return Result;
    }
};

// Enters, moves over and drops at At, as the platform's drag does; whether
// the memo took the drop.
bool DragTo(QWidget* Target, const QMimeData* Data, QPoint At, Qt::KeyboardModifiers Held = {}) {
    const Qt::DropActions Actions = Qt::CopyAction | Qt::MoveAction;
    // QApplication passes a move and a drop to the widget that accepted the enter, so the enter
    // has to come first. If nobody accepts it, Drop keeps the ignored state it was made with.
    QDragEnterEvent Enter(At, Actions, Data, Qt::LeftButton, Held);
    QApplication::sendEvent(Target, &Enter);
    QDragMoveEvent Over(At, Actions, Data, Qt::LeftButton, Held);
    QApplication::sendEvent(Target, &Over);
    QDropEvent Drop(QPointF(At), Actions, Data, Qt::LeftButton, Held);
    QApplication::sendEvent(Target, &Drop);
    return Drop.isAccepted();
}

void SendMouse(QWidget* Target, QEvent::Type Type, QPoint At, Qt::MouseButtons Held) {
    // No button causes a move, so there the pressed one is told by Held alone.
    QMouseEvent Event(Type, QPointF(At), Target->mapToGlobal(QPointF(At)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held, {});
    QApplication::sendEvent(Target, &Event);
}

class TextDragTest : public OwnMemoFixtureOf<TDragMemo> {
  protected:
    // Presses on Line's Column (selected) and moves far enough to drag.
    void DragFrom(int Line, int Column) {
        // Events are handled before sendEvent returns, so the drag, During included, is over when
        // this method ends.
        const QPoint From = PointOf(Line, Column);
        SendMouse(Memo.viewport(), QEvent::MouseButtonPress, From, Qt::LeftButton);
        SendMouse(Memo.viewport(), QEvent::MouseMove, From + QPoint(0, 30), Qt::LeftButton);
    }
};

struct TMoveCase {
    const char* Name;
    const char16_t* Text;
    int SelFrom, SelTo;  // contract positions
    int DropLine, DropColumn;
    Qt::KeyboardModifiers Held;
    const char16_t* Expected;
    // Counted in the text after the drop. A move to the right lands before its drop point by the
    // length taken out: 4..7 dropped at 9 lands at 9 - 3 = 6.
    int LandedStart, LandedLength;
};

class TextDragInsideTest : public TextDragTest, public testing::WithParamInterface<TMoveCase> {};

// The drop arrives while the drag is still running, and MoveAction is returned after it. The memo
// has to treat the two as one move: the text goes out once and in once, counts as one change, and
// one undo brings back the selection too.
TEST_P(TextDragInsideTest, DroppedInsideTheTextMovesOrCopiesInOneUndoStep) {
    const TMoveCase& Case = GetParam();
    Select(Case.Text, Case.SelFrom, Case.SelTo);
    const QPoint Target = GapOf(Case.DropLine, Case.DropColumn);
    Memo.During = [&](QDrag& Running) {
        EXPECT_TRUE(DragTo(Memo.viewport(), Running.mimeData(), Target, Case.Held));
    };
    Memo.Result = Case.Held & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
    // DragFrom wants a line and a column, so the line's start is subtracted from the position.
    DragFrom(Memo.LineFromChar(Case.SelFrom),
             Case.SelFrom - Memo.LineIndex(Memo.LineFromChar(Case.SelFrom)));
    EXPECT_EQ(Memo.GetTextStr(), Case.Expected);
    EXPECT_EQ(Memo.SelStart(), Case.LandedStart);
    EXPECT_EQ(Memo.SelLength(), Case.LandedLength);
    EXPECT_EQ(Changes, 1);
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), Case.Text);
    EXPECT_EQ(Memo.SelStart(), Case.SelFrom);
    EXPECT_EQ(Memo.SelLength(), Case.SelTo - Case.SelFrom);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, TextDragInsideTest,
    testing::Values(
        TMoveCase{"MoveRight", u"one two three", 4, 7, 0, 9, {}, u"one  ttwohree", 6, 3},
        TMoveCase{"MoveLeft", u"one two three", 8, 13, 0, 0, {}, u"threeone two ", 0, 5},
        TMoveCase{"MoveAcrossBreaks", u"ab\r\ncd", 0, 2, 1, 1, {}, u"\r\ncabd", 3, 2},
        TMoveCase{"MoveABreak", u"ab\r\ncd\r\nef", 1, 5, 2, 1, {}, u"ad\r\neb\r\ncf", 5, 4},
        TMoveCase{"CtrlCopies", u"one two", 0, 3, 0, 7 - 1, Qt::ControlModifier, u"one twoneo", 6,
                  3}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Column 5 lies inside the selection 4..7. Result still reports a move, so the memo must know the
// drop as its own and not delete the source; not even an undo step may be left.
TEST_F(TextDragTest, DroppedOnItselfNothingChanges) {
    Select(u"one two three", 4, 7);
    Memo.During = [&](QDrag& Running) { DragTo(Memo.viewport(), Running.mimeData(), GapOf(0, 5)); };
    Memo.Result = Qt::MoveAction;
    DragFrom(0, 5);
    EXPECT_EQ(Memo.GetTextStr(), u"one two three");
    EXPECT_EQ(Memo.SelLength(), 3);
    EXPECT_FALSE(Memo.isUndoAvailable());
}

// Moved to another program the text leaves; copied there it stays.
TEST_F(TextDragTest, DraggedAwayTheTextLeavesOnlyOnAMove) {
    Select(u"keep gone", 5, 9);
    Memo.Result = Qt::CopyAction;
    DragFrom(0, 6);
    EXPECT_EQ(Memo.Dragged, "gone");
    EXPECT_EQ(Memo.Offered, Qt::CopyAction | Qt::MoveAction);
    EXPECT_EQ(Memo.GetTextStr(), u"keep gone");
    // The copy kept the selection, which the second drag needs to start from.
    Memo.Result = Qt::MoveAction;
    DragFrom(0, 6);
    EXPECT_EQ(Memo.GetTextStr(), u"keep ");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"keep gone");
}

TEST_F(TextDragTest, ReadOnlyTextIsOnlyCopiedAway) {
    Select(u"keep gone", 5, 9);
    Memo.setReadOnly(true);
    // A move is reported though only a copy was offered; the text must stay even then.
    Memo.Result = Qt::MoveAction;
    DragFrom(0, 6);
    EXPECT_EQ(Memo.Offered, Qt::CopyAction);
    EXPECT_EQ(Memo.GetTextStr(), u"keep gone");
}

TEST_F(TextDragTest, APressOnTheSelectionThatDoesNotDragPutsTheCaretThere) {
    Select(u"one two three", 4, 13);
    QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, GapOf(0, 6));
    EXPECT_EQ(Memo.SelStart(), 6);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_TRUE(Memo.Dragged.isEmpty());
}

// Past a line's end is not the text, though the line's break is selected.
TEST_F(TextDragTest, APressPastTheLinesEndSelectsAsUsual) {
    Select(u"ab\r\ncd", 0, 6);
    const QPoint PastEnd = GapOf(0, 1) + QPoint(100, 0);
    SendMouse(Memo.viewport(), QEvent::MouseButtonPress, PastEnd, Qt::LeftButton);
    SendMouse(Memo.viewport(), QEvent::MouseMove, GapOf(1, 1), Qt::LeftButton);
    EXPECT_TRUE(Memo.Dragged.isEmpty());
    EXPECT_EQ(Memo.SelStart(), 2);
    EXPECT_EQ(Memo.SelLength(), 3);
}

// --- drops from elsewhere -----------------------------------------------------------

TEST_F(TextDragTest, TextFromElsewhereIsInsertedAtTheDropPointInOneStep) {
    Select(u"ab\r\ncd", 0, 0);
    QMimeData Data;
    // The bare LF comes in as CR LF, which makes six characters of these five. Inserted at
    // position 5, they leave the caret at 5 + 6 = 11.
    Data.setText("x\ny\r\n");
    EXPECT_TRUE(DragTo(Memo.viewport(), &Data, GapOf(1, 1)));
    EXPECT_EQ(Memo.GetTextStr(), u"ab\r\ncx\r\ny\r\nd");
    EXPECT_EQ(Memo.SelStart(), 11);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_EQ(Changes, 1);
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"ab\r\ncd");
    EXPECT_FALSE(Memo.isUndoAvailable());
}

// The drop caret is apart from the selection, which stays at 0 while the drag hovers; -1 means
// there is none.
TEST_F(TextDragTest, TheDropCaretFollowsTheDragAndGoesWhenItLeaves) {
    Select(u"one two", 0, 0);
    QMimeData Data;
    Data.setText("x");
    const Qt::DropActions Actions = Qt::CopyAction;
    QDragEnterEvent Enter(GapOf(0, 2), Actions, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Memo.viewport(), &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    EXPECT_EQ(Memo.DropCaretPos(), 2);
    QDragMoveEvent Over(GapOf(0, 5), Actions, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Memo.viewport(), &Over);
    EXPECT_EQ(Memo.DropCaretPos(), 5);
    EXPECT_EQ(Memo.SelStart(), 0);
    QDragLeaveEvent Leave;
    QApplication::sendEvent(Memo.viewport(), &Leave);
    EXPECT_EQ(Memo.DropCaretPos(), -1);
}

// A URL outweighs text: data with both is refused just like a file alone.
struct TRefusedCase {
    const char* Name;
    bool WithText;
    bool WithUrl;
    bool ReadOnly;
};

class TextDragRefusedTest : public TextDragTest,
                            public testing::WithParamInterface<TRefusedCase> {};

// Files are the window's to open: their drop goes on to the parent.
TEST_P(TextDragRefusedTest, IgnoredDropsLeaveTheTextAndGoToTheParent) {
    Select(u"text", 0, 0);
    Memo.setReadOnly(GetParam().ReadOnly);
    QMimeData Data;
    if (GetParam().WithText) Data.setText("/tmp/a.js");
    if (GetParam().WithUrl) Data.setUrls({QUrl::fromLocalFile("/tmp/a.js")});
    QDragEnterEvent Enter(GapOf(0, 2), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Memo.viewport(), &Enter);
    EXPECT_FALSE(Enter.isAccepted());
    EXPECT_EQ(Memo.DropCaretPos(), -1);
    EXPECT_FALSE(DragTo(Memo.viewport(), &Data, GapOf(0, 2)));
    EXPECT_EQ(Memo.GetTextStr(), u"text");
    EXPECT_EQ(Changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, TextDragRefusedTest,
                         testing::Values(TRefusedCase{"File", false, true, false},
                                         TRefusedCase{"FileWithItsNameAsText", true, true, false},
                                         TRefusedCase{"TextOnReadOnly", true, false, true},
                                         TRefusedCase{"NoText", false, false, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

namespace {

// The window under the memo, taking what the memo leaves.
class TDropWindow : public QWidget {
  public:
    // Without this QApplication passes the window over when it looks for a parent to take the
    // drag.
    TDropWindow() { setAcceptDrops(true); }
    int Entered = 0;
    int Dropped = 0;

  protected:
    void dragEnterEvent(QDragEnterEvent* Event) override {
        ++Entered;
        Event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* Event) override {
        ++Dropped;
        Event->acceptProposedAction();
    }
};

TEST(TextDragWindowTest, AFileDroppedOnTheMemoReachesTheWindow) {
    TDropWindow Window;
    auto* Memo = new TOwnMemo(&Window);
    Memo->resize(200, 100);
    Window.show();
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile("/tmp/a.js")});
    // The memo ignores the file, so the enter climbs to the window and the drop follows it there.
    // The text dropped later stops at the memo, and Dropped remains 1.
    EXPECT_TRUE(DragTo(Memo->viewport(), &Data, QPoint(20, 10)));
    EXPECT_EQ(Window.Entered, 1);
    EXPECT_EQ(Window.Dropped, 1);
    QMimeData Text;
    Text.setText("x");
    EXPECT_TRUE(DragTo(Memo->viewport(), &Text, QPoint(20, 10)));
    EXPECT_EQ(Window.Dropped, 1);
    EXPECT_EQ(Memo->GetTextStr(), u"x");
}

}  // namespace

namespace {

// Held at the bottom edge the drag scrolls down, the drop caret with it; away
// from the edge it stops.
TEST_F(TextDragTest, ADragHeldAtTheViewsEdgeScrollsTheText) {
    std::u16string Lines;
    for (int Line = 0; Line < 100; ++Line) Lines += u"line\r\n";
    Select(Lines, 0, 0);
    QMimeData Data;
    Data.setText("x");
    // Three pixels above the bottom. No further event is sent until the scrolling is seen, so the
    // memo must keep scrolling while the mouse rests.
    const QPoint Edge(20, Memo.viewport()->height() - 3);
    QDragEnterEvent Enter(Edge, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Memo.viewport(), &Enter);
    // Gives up after 300 waits of 10 ms, about three seconds.
    for (int Wait = 0; Wait < 300 && Memo.FirstVisibleLine() < 3; ++Wait) QTest::qWait(10);
    EXPECT_GE(Memo.FirstVisibleLine(), 3);
    // The mouse stood still while the text moved under it, so the drop caret must have been placed
    // anew.
    EXPECT_EQ(Memo.LineFromChar(Memo.DropCaretPos()), Memo.LineAt(Edge.y()));
    QDragMoveEvent Middle(QPoint(20, 60), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Memo.viewport(), &Middle);
    const int Stopped = Memo.FirstVisibleLine();
    QTest::qWait(150);
    EXPECT_EQ(Memo.FirstVisibleLine(), Stopped);
    QDragLeaveEvent Leave;
    QApplication::sendEvent(Memo.viewport(), &Leave);
}

}  // namespace
