/*
 * Tests TOwnMemo in two ways: beside TMemo, where both get the same calls and must agree on
 * positions, scrolling and pixels, and alone, where keys, mouse, undo, layout cost and repainting
 * are held to fixed expectations. The comparisons go through OnBoth, which drives both controls as
 * TEditControl and then lets pending events run. The other tests send events to the memo or its
 * viewport and read its state back, and those on repainting count paint events with a TPaintLog.
 * The cursor flash time belongs to the whole application, so tests that change it set it to 1000
 * afterwards.
 */
#include "OwnMemo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "Memo.h"
#include "TestTexts.h"

namespace {

// The size is in pixels, not points, so it does not vary with the screen's resolution, and both
// controls get the same one.
QFont TestFont() {
    QFont Font("Courier New");
    Font.setPixelSize(12);
    return Font;
}

// The viewport's paint events: how many and what they covered.
class TPaintLog : public QObject {
  public:
    // Logs from here on, so create it after the paints that should not count have been delivered.
    explicit TPaintLog(QWidget& Viewport) { Viewport.installEventFilter(this); }
    int Paints = 0;
    QRegion Painted;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            // Adds up the regions the events asked to repaint, which can be much smaller than the
            // viewport; tests take the bounding rectangle of the sum.
            Painted += static_cast<QPaintEvent*>(Event)->region();
        }
        // False passes the event on, so the viewport still paints as it would without the log.
        return false;
    }
};

class OwnMemoTest : public testing::Test {
  protected:
    OwnMemoTest() {
        Memo.setFont(TestFont());
        Memo.resize(300, 200);
        Memo.show();
        // Waits until the window is on screen, since painting and focus depend on that; otherwise
        // the first paint could come in the middle of a test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Memo));
        Memo.SetOnChange([this] { ++Changes; });
    }

    void Keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> Presses) {
        for (const auto& [Key, Modifiers] : Presses) QTest::keyClick(&Memo, Key, Modifiers);
    }

    TOwnMemo Memo;
    int Changes = 0;
};

// --- the same pixels as QPlainTextEdit ------------------------------------------------

// TOwnMemo beside TMemo, both shown alike.
class OwnMemoBesideMemoTest : public testing::Test {
  protected:
    OwnMemoBesideMemoTest() {
        Plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The two controls are of different classes, and a braced list needs one element type,
        // hence the casts to their common base.
        for (QAbstractScrollArea* Area :
             {static_cast<QAbstractScrollArea*>(&Plain), static_cast<QAbstractScrollArea*>(&Own)}) {
            Area->setFont(TestFont());
            Area->resize(300, 200);
            Area->show();
        }
    }
    // The same calls on both.
    template <typename TBody>
    void OnBoth(TBody Body) {
        Body(static_cast<TEditControl&>(Plain));
        Body(static_cast<TEditControl&>(Own));
        // Runs what the calls left in the event queue, such as repaints, so that both controls
        // have settled before the caller compares them.
        QApplication::processEvents();
    }

    TMemo Plain;
    TOwnMemo Own;
};

TEST_F(OwnMemoBesideMemoTest, TextAndCaretLandWhereTMemoPutsThem) {
    // Mixes what could shift an x or a line: tabs in mid-line and in a row, an empty line, leading
    // blanks, a character outside ASCII, enough lines to scroll, and a last line of 150 wide
    // letters that overflows the 300 pixel width.
    const std::u16string Text = u"a\tbc\t\td\r\n\r\n  \u00e9x\tlast\r\n" + ManyLines(60) + u"\r\n" +
                                std::u16string(150, u'w');
    OnBoth([&](TEditControl& Edit) {
        Edit.SetTabStops(13);
        Edit.LoadText(Text);
    });
    EXPECT_EQ(Own.viewport()->size(), Plain.viewport()->size());
    EXPECT_EQ(Own.verticalScrollBar()->maximum(), Plain.verticalScrollBar()->maximum());
    EXPECT_EQ(Own.verticalScrollBar()->pageStep(), Plain.verticalScrollBar()->pageStep());
    // Sideways the bar reaches the longest line's end, give or take the margin.
    EXPECT_NEAR(Own.horizontalScrollBar()->maximum(), Plain.horizontalScrollBar()->maximum(), 8);
    EXPECT_EQ(Own.horizontalScrollBar()->pageStep(), Plain.horizontalScrollBar()->pageStep());
    // Each scroll offset is set on both controls before positions are read, because PosFromChar
    // answers relative to the view; characters above or left of it are compared too.
    for (const int Top : {0, 1, 30}) {
        for (const int Left : {0, 37}) {
            Plain.SetFirstVisibleLine(Top);
            Own.SetFirstVisibleLine(Top);
            Plain.horizontalScrollBar()->setValue(Left);
            Own.horizontalScrollBar()->setValue(Left);
            for (int Pos = 0; Pos < Plain.GetTextLen(); Pos += 3) {
                SCOPED_TRACE(testing::Message()
                             << "top " << Top << " left " << Left << " pos " << Pos);
                const TPointF Expected = Plain.PosFromChar(Pos);
                const TPointF Got = Own.PosFromChar(Pos);
                // QPlainTextEdit has not laid out what lies well below its view.
                if (Expected.Y > Plain.viewport()->height()) continue;
                EXPECT_NEAR(Got.X, Expected.X, 0.01);
                EXPECT_EQ(Got.Y, Expected.Y);
            }
        }
    }
}

TEST_F(OwnMemoBesideMemoTest, TheTextViewAnswersAsTMemos) {
    OnBoth([](TEditControl& Edit) {
        Edit.LoadText(u"a\tb\r\n" + ManyLines(40));
        Edit.SetSelStart(4 + 7);  // in "line 0"... on the second line
    });
    for (const int Top : {0, 20}) {
        OnBoth([Top](TEditControl& Edit) { Edit.SetFirstVisibleLine(Top); });
        SCOPED_TRACE(Top);
        const TTextView& Want = Plain;
        const TTextView& Have = Own;
        EXPECT_EQ(Have.LineMetrics().LineHeight, Want.LineMetrics().LineHeight);
        EXPECT_EQ(Have.LineMetrics().Ascent, Want.LineMetrics().Ascent);
        const auto Lines = Have.VisibleLines(1e9);
        const auto Expected = Want.VisibleLines(1e9);
        // Stops the test here when the counts differ, as the loop below indexes both lists by the
        // size of one.
        ASSERT_EQ(Lines.size(), Expected.size());
        for (std::size_t I = 0; I < Lines.size(); ++I) {
            EXPECT_EQ(Lines[I].Line, Expected[I].Line);
            EXPECT_EQ(Lines[I].Start, Expected[I].Start);
            EXPECT_EQ(Lines[I].Length, Expected[I].Length);
            EXPECT_EQ(Lines[I].Top, Expected[I].Top);
        }
        if (Top == 0) {  // the caret in view; above it the two place it differently
            EXPECT_EQ(Have.MeasureCaret(), Want.MeasureCaret());
            EXPECT_EQ(Have.CaretRow(), Want.CaretRow());
        }
        for (const QPointF Point :
             {QPointF(2, 2), QPointF(30, 20), QPointF(200, 40), QPointF(9, 190)}) {
            // A point is turned into a line and column by each control on its own, so this checks
            // the way back from pixels to text, after a scroll as well as at the top.
            const TTextView::TCharAt Got = Have.CharAt(Point);
            const TTextView::TCharAt Expect = Want.CharAt(Point);
            EXPECT_EQ(Got.Line, Expect.Line) << Point.x() << "," << Point.y();
            EXPECT_EQ(Got.Column, Expect.Column) << Point.x() << "," << Point.y();
        }
    }
}

TEST_F(OwnMemoBesideMemoTest, TheCaretScrollsIntoViewAsInTMemo) {
    // How far a control scrolls depends on where it stood before, so the steps below build on each
    // other: reordering them or reloading between them would test other scrolls. A difference in
    // one step can carry over into the next.
    OnBoth([](TEditControl& Edit) {
        Edit.LoadText(ManyLines(100) + u"\r\n" + std::u16string(400, u'x'));
    });
    // Down from the top, up from there, and out to the long last line's end.
    for (const auto& [Line, Column] : std::initializer_list<std::pair<int, int>>{{14, 2},
                                                                                 {15, 2},
                                                                                 {30, 2},
                                                                                 {29, 2},
                                                                                 {10, 2},
                                                                                 {3, 2},
                                                                                 {100, 400},
                                                                                 {100, 200},
                                                                                 {100, 150},
                                                                                 {100, 390},
                                                                                 {100, 380},
                                                                                 {100, 100},
                                                                                 {60, 2}}) {
        OnBoth([&](TEditControl& Edit) {
            Edit.SetSelStart(Edit.LineIndex(Line) + Column);
            Edit.SetSelLength(0);
        });
        EXPECT_EQ(Own.FirstVisibleLine(), Plain.FirstVisibleLine()) << Line;
        EXPECT_NEAR(Own.horizontalScrollBar()->value(), Plain.horizontalScrollBar()->value(), 8)
            << Line;
    }
}

// The number of pixels in which two pictures differ; -1 for other sizes.
int DifferingPixels(const QImage& Want, const QImage& Have) {
    if (Want.size() != Have.size()) return -1;
    int Differing = 0;
    // Compares whole colours, and each unequal pair adds 1, so even the slightest difference in
    // shade counts as a full pixel.
    for (int Y = 0; Y < Have.height(); ++Y)
        for (int X = 0; X < Have.width(); ++X) Differing += Have.pixel(X, Y) != Want.pixel(X, Y);
    return Differing;
}

// The viewport's picture, its window made the active one first when Focused.
QImage Picture(QAbstractScrollArea& Area, bool Focused) {
    // Only one window is active at a time, so the two controls are activated and pictured in turn.
    // Waiting matters, as activation is up to the window system and the caret and selection
    // colours may depend on it.
    if (Focused) {
        Area.activateWindow();
        Area.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Area));
        QApplication::processEvents();
    }
    return Area.viewport()->grab().toImage();
}

// One row of the pixel test. SelStart counts characters of the loaded text from 0, and a SelLength
// of 0 means a caret alone.
struct TPixelCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    int SelStart;
    int SelLength;
    bool Focused;
    bool ReadOnly = false;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class OwnMemoPixelTest : public OwnMemoBesideMemoTest,
                         public testing::WithParamInterface<TPixelCase> {};

TEST_P(OwnMemoPixelTest, PaintsTheSamePixelsAsTMemo) {
    // A steady caret: both show it from the focus on.
    QApplication::setCursorFlashTime(0);
    OnBoth([](TEditControl& Edit) {
        Edit.LoadText(u"function f(a, b) {\r\n\treturn a + b;\r\n}\r\n\r\n// end");
        Edit.SetSelStart(GetParam().SelStart);
        Edit.SetSelLength(GetParam().SelLength);
    });
    Plain.setReadOnly(GetParam().ReadOnly);
    Own.setReadOnly(GetParam().ReadOnly);
    // Taken before the other control is activated, so with Focused each picture shows its control
    // as the active one.
    const QImage Expected = Picture(Plain, GetParam().Focused);
    const QImage Got = Picture(Own, GetParam().Focused);
    EXPECT_EQ(DifferingPixels(Expected, Got), 0);
    if (GetParam().Focused && GetParam().SelLength == 0 && !GetParam().ReadOnly) {
        // The caret is there to compare.
        const TPointF Caret = Plain.PosFromChar(GetParam().SelStart);
        // Equal pictures would also result if neither control drew a caret, so this looks for a
        // pixel that is not white, five pixels below the caret's top.
        EXPECT_NE(Expected.pixel(int(std::lround(Caret.X)), int(Caret.Y) + 5),
                  QColor(Qt::white).rgb());
    }
    QApplication::setCursorFlashTime(1000);
}

// Offsets count \r and \n separately: the first line has 18 characters and its break two, so the
// second starts at 20 with its tab. Start 22 and length 9 thus select "eturn a +", and 25 puts the
// caret between "retu" and "rn".
INSTANTIATE_TEST_SUITE_P(Pixels, OwnMemoPixelTest,
                         testing::Values(TPixelCase{"WithinALine", 22, 9, false},
                                         TPixelCase{"ReadOnlyShowsNoCaret", 25, 0, true, true},
                                         TPixelCase{"OverBreaksAndAnEmptyLine", 10, 30, false},
                                         TPixelCase{"AnEmptyLinesBreak", 38, 3, false},
                                         TPixelCase{"TheCaret", 25, 0, true},
                                         TPixelCase{"FocusedSelection", 10, 30, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- keys ---------------------------------------------------------------------------

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

TEST_F(OwnMemoTest, ReadOnlyTakesNoEditFromTheKeys) {
    Memo.LoadText(u"ab");
    Memo.setReadOnly(true);
    Memo.setFocus();
    QTest::keyClicks(&Memo, "xy");
    Keys({{Qt::Key_Backspace, None}, {Qt::Key_Return, None}});
    EXPECT_EQ(Memo.GetTextStr(), u"ab");
    EXPECT_FALSE(Memo.Modified());
    // The insertion lands in front of "ab" because the caret is still at 0 after loading; neither
    // the typed letters nor the keys have moved it.
    Memo.SetSelText(u"c");  // the program still can
    EXPECT_EQ(Memo.GetTextStr(), u"cab");
}

// --- undo ----------------------------------------------------------------------------

TEST_F(OwnMemoTest, UndoTakesBackTypingInGroups) {
    // Builds three undo groups: typing "abc", typing "XY" at 2 after the Left key, and erasing
    // both again. The text goes "abc", "abXYc", "abc", then back through the same states, one
    // group for each Ctrl+Z, to the empty text. Ctrl+Shift+Z and Ctrl+Y both redo.
    Memo.setFocus();
    QTest::keyClicks(&Memo, "abc");
    Keys({{Qt::Key_Left, None}});
    QTest::keyClicks(&Memo, "XY");
    Keys({{Qt::Key_Backspace, None}, {Qt::Key_Backspace, None}});
    ASSERT_EQ(Memo.GetTextStr(), u"abc");
    Keys({{Qt::Key_Z, Ctrl}});
    EXPECT_EQ(Memo.GetTextStr(), u"abXYc");  // both erased characters at once
    Keys({{Qt::Key_Z, Ctrl}});
    EXPECT_EQ(Memo.GetTextStr(), u"abc");  // the move ended the first group
    EXPECT_EQ(Memo.SelStart(), 2);
    Keys({{Qt::Key_Z, Ctrl}});
    EXPECT_EQ(Memo.GetTextStr(), u"");
    // Undoing down to the starting text also clears the modified mark, and the redo further down
    // sets it again.
    EXPECT_FALSE(Memo.Modified());
    Keys({{Qt::Key_Z, Ctrl | Shift}});
    EXPECT_EQ(Memo.GetTextStr(), u"abc");
    Keys({{Qt::Key_Y, Ctrl}});
    EXPECT_EQ(Memo.GetTextStr(), u"abXYc");
    EXPECT_TRUE(Memo.Modified());
}

TEST_F(OwnMemoTest, UndoAfterLoadingHasNothingToTake) {
    Memo.setFocus();
    QTest::keyClicks(&Memo, "abc");
    // Loading replaces the text and drops the undo history; were the typing still on record, undo
    // would apply it to a text it does not belong to.
    Memo.LoadText(u"loaded");
    Memo.undo();
    EXPECT_EQ(Memo.GetTextStr(), u"loaded");
    EXPECT_FALSE(Memo.isUndoAvailable());
}

// --- the mouse ------------------------------------------------------------------------

TEST_F(OwnMemoTest, DragAndShiftClickSelect) {
    Memo.LoadText(u"alpha beta\r\ngamma");
    // Aims one pixel right of the character's left edge and three below its top, so that the click
    // resolves to Pos itself and not to a neighbour or the row above.
    const auto At = [this](int Pos) {
        const TPointF Point = Memo.PosFromChar(Pos);
        return QPoint(int(Point.X) + 1, int(Point.Y) + 3);
    };
    QTest::mousePress(Memo.viewport(), Qt::LeftButton, {}, At(2));
    // A move is caused by no button, hence NoButton, while the next argument says that the left
    // one is held, which makes it a drag.
    QMouseEvent Drag(QEvent::MouseMove, At(14), Memo.viewport()->mapToGlobal(At(14)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Memo.viewport(), &Drag);
    QTest::mouseRelease(Memo.viewport(), Qt::LeftButton, {}, At(14));
    // The drag runs from 2 to 14 across the line break, and the break counts towards the length of
    // 12.
    EXPECT_EQ(Memo.SelStart(), 2);
    EXPECT_EQ(Memo.SelLength(), 12);
    QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, At(7));
    // The click at 7 sets the anchor and the shift-click extends backwards from it to 4. SelStart
    // is the lower end whatever the direction, so the result is 4 with length 3.
    QTest::mouseClick(Memo.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(4));
    EXPECT_EQ(Memo.SelStart(), 4);
    EXPECT_EQ(Memo.SelLength(), 3);
}

TEST_F(OwnMemoTest, ADragBelowTheViewScrollsOnUntilReleased) {
    Memo.LoadText(ManyLines(300));
    const QPoint Inside(20, 20);
    const QPoint Below(20, Memo.viewport()->height() + 30);
    // Taken before the press, since the same point stands for another character once the view has
    // scrolled.
    const int Anchor = Memo.PositionAt(Inside);
    QTest::mousePress(Memo.viewport(), Qt::LeftButton, {}, Inside);
    QMouseEvent Drag(QEvent::MouseMove, Below, Memo.viewport()->mapToGlobal(Below), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // This is the only move sent. The scrolling during the wait must therefore come from the
    // control itself, with the mouse held still below the view.
    QApplication::sendEvent(Memo.viewport(), &Drag);
    QTest::qWait(300);
    const int Scrolled = Memo.FirstVisibleLine();
    EXPECT_GT(Scrolled, 1);
    // The selection reaches the last line the view shows whole.
    const int CaretLine = Memo.LineFromChar(Memo.SelStart() + Memo.SelLength());
    const double Height = Memo.LineLayouts().LineHeight();
    // The caret's line must end within the view and the one after it must not, which pins the
    // caret to a single line however far the wait has scrolled.
    EXPECT_LE(Memo.LineTop(CaretLine) + Height, Memo.ClientRect().Bottom);
    EXPECT_GT(Memo.LineTop(CaretLine + 1) + Height, Memo.ClientRect().Bottom);
    EXPECT_EQ(Memo.SelStart(), Anchor);
    QTest::mouseRelease(Memo.viewport(), Qt::LeftButton, {}, Below);
    QTest::qWait(150);
    EXPECT_EQ(Memo.FirstVisibleLine(), Scrolled);  // the scroll ended with the drag
}

// --- scrolling ---------------------------------------------------------------------------

TEST_F(OwnMemoTest, TheCaretScrollsIntoViewAndTheWheelScrolls) {
    Memo.LoadText(ManyLines(200) + u"\r\n" + std::u16string(500, u'x'));
    Memo.setFocus();
    Keys({{Qt::Key_End, Ctrl}});
    // The long line has index 200, and fewer than 20 rows fit into the window's 200 pixels, so a
    // view that reaches it starts beyond 180.
    EXPECT_GT(Memo.FirstVisibleLine(), 180);
    EXPECT_GT(Memo.horizontalScrollBar()->value(), 0);
    const TPointF Caret = Memo.PosFromChar(Memo.GetTextLen() - 1);
    EXPECT_LT(Caret.X, Memo.ClientRect().Right);
    EXPECT_GE(Caret.X, 0);
    Keys({{Qt::Key_Home, Ctrl}});
    EXPECT_EQ(Memo.FirstVisibleLine(), 0);
    EXPECT_EQ(Memo.horizontalScrollBar()->value(), 0);
    // An angle of 120 is one notch of a common wheel, and a negative one scrolls down. The empty
    // first delta gives no pixel distance, so the step has to come from the angle and the
    // application's lines per notch.
    QWheelEvent Wheel(QPointF(50, 50), Memo.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Memo.viewport(), &Wheel);
    EXPECT_EQ(Memo.FirstVisibleLine(), QApplication::wheelScrollLines());
}

// --- what is laid out and what is painted ----------------------------------------------------

TEST_F(OwnMemoTest, OnlyTheVisibleLinesAreLaidOut) {
    Memo.LoadText(ManyLines(20000));
    // A function and not a number, because the count of rows in view is taken anew after the
    // scroll.
    const auto Visible = [this] { return Memo.LineRows(0, 1e9).size(); };
    // Paints at once, unlike update(), so the counts read next already include this paint.
    Memo.viewport()->repaint();
    EXPECT_EQ(Memo.LineLayouts().LinesKept(), Visible());
    const std::int64_t Top = Memo.LineLayouts().LayoutsMade();
    EXPECT_LE(Top, std::int64_t(Visible()) + 1);
    Memo.SetFirstVisibleLine(15000);
    Memo.viewport()->repaint();
    EXPECT_EQ(Memo.LineLayouts().LinesKept(), Visible());  // the lines scrolled away let go
    // LayoutsMade keeps counting up, so the cost of the jump is the difference from Top: at most
    // one new layout for each row now in view, and none for the thousands of lines jumped over.
    EXPECT_LE(Memo.LineLayouts().LayoutsMade() - Top, std::int64_t(Visible()));
}

TEST_F(OwnMemoTest, TypingRepaintsTheCaretsLineAlone) {
    Memo.LoadText(ManyLines(50));
    Memo.setFocus();
    Memo.SetSelStart(Memo.LineIndex(3) + 2);
    // Delivers the paints that loading, focus and the caret's move have asked for; without this
    // the log would count them as the key's.
    QApplication::processEvents();
    TPaintLog Log(*Memo.viewport());
    QTest::keyClick(&Memo, Qt::Key_Q);
    QApplication::processEvents();
    ASSERT_GT(Log.Paints, 0);
    const QRect Painted = Log.Painted.boundingRect();
    EXPECT_LE(Painted.height(), int(std::ceil(Memo.LineLayouts().LineHeight())) + 1);
    EXPECT_LE(Painted.top(), int(Memo.LineTop(3)));
    EXPECT_GE(Painted.bottom(), int(Memo.LineTop(3)));
}

// The paints in 150 ms after Setup, the caret blinking every 20 ms when it
// blinks at all; the memo holds a text and the focus before Setup.
template <typename TSetup>
int PaintsWhileIdle(TOwnMemo& Memo, TSetup Setup) {
    // The flash time covers a full cycle of shown and hidden, so 40 ms gives a change every 20 ms
    // and about seven in the 150 ms wait.
    QApplication::setCursorFlashTime(40);
    Memo.LoadText(ManyLines(50));
    Memo.activateWindow();
    Memo.setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Memo));
    // Runs only once the window is active, so that a Setup which drops the focus or hides the
    // caret is not undone by the activation.
    Setup();
    QApplication::processEvents();
    TPaintLog Log(*Memo.viewport());
    QTest::qWait(150);
    QApplication::setCursorFlashTime(1000);
    return Log.Paints;
}

TEST_F(OwnMemoTest, WithoutTheFocusNothingRunsAndNothingPaints) {
    EXPECT_EQ(PaintsWhileIdle(Memo, [this] { Memo.clearFocus(); }), 0);
    EXPECT_GT(PaintsWhileIdle(Memo, [] {}), 0);  // with it, the caret blinks
}

// Read-only, or with the caret drawn by the memo painting over it, the
// control has no caret to blink.
TEST_F(OwnMemoTest, WithNoCaretOfItsOwnNothingBlinks) {
    EXPECT_EQ(PaintsWhileIdle(Memo, [this] { Memo.setReadOnly(true); }), 0);
    // Makes the memo writable again, so that the next count shows the effect of HideCaret alone.
    Memo.setReadOnly(false);
    EXPECT_EQ(PaintsWhileIdle(Memo, [this] { Memo.HideCaret(); }), 0);
}

TEST_F(OwnMemoTest, ACaretBlinkingOnAMegabyteLineLaysNothingOut) {
    QApplication::setCursorFlashTime(40);
    Memo.LoadText(std::u16string(1 << 20, u'x') + u"\r\nshort");
    Memo.activateWindow();
    Memo.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Memo));  // the caret blinks only with the focus
    Memo.SetSelStart(100000);
    Memo.SetSelLength(0);  // scrolled to the middle of the line
    QApplication::processEvents();
    // Lays out what the view needs now, so that the counters read next are settled and a later
    // increase can only come from the blinking.
    Memo.viewport()->repaint();
    const std::int64_t Characters = Memo.LineLayouts().CharactersLaidOut();
    const std::int64_t Layouts = Memo.LineLayouts().LayoutsMade();
    // Measured to the caret once; what shows is a few pieces.
    EXPECT_LT(Characters, 100000 + 8 * TLineLayouts::PieceLength);
    TPaintLog Log(*Memo.viewport());
    // A few blinks, however long the machine takes to paint them.
    EXPECT_TRUE(QTest::qWaitFor([&Log] { return Log.Paints >= 4; }, 10000));
    QApplication::setCursorFlashTime(1000);
    // A blink may repaint just a narrow strip around the caret, and painting it must make do with
    // the layouts already kept.
    EXPECT_LE(Log.Painted.boundingRect().width(), 8);
    EXPECT_EQ(Memo.LineLayouts().LayoutsMade(), Layouts);
}

}  // namespace
