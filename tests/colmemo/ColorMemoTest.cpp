/*
 * Checks a memo that colours its text by rules, running the same tests on two text controls. The
 * tests load a text, send keys, mouse events or settings, and judge the outcome in two main ways:
 * by counting pixels of a colour in the cells of certain characters, or by recording the text each
 * colouring pass hands to an event rule. Painting and the scan after a typing pause both need the
 * event loop, so tests process events or wait before they look. Records are cleared once earlier
 * repaints have run, just before the action under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ColMemo.h"
#include "JSEditorRules.h"
#include "OwnColorMemo.h"

using testing::Each;
using testing::ElementsAre;
using testing::Eq;
using testing::IsEmpty;

namespace {

// Unpacks red from the low byte, green from the next and blue from the third, so 0x0000FF is red.
QColor Rgb(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

// The memo on either text control.
enum class TControlKind { Qt, Own };

// The caller owns the memo and sees only the base class, which keeps the tests free of the choice
// of control.
std::unique_ptr<TColorMemoBase> MakeColorMemo(TControlKind Kind, QWidget* Owner) {
    if (Kind == TControlKind::Own) return std::make_unique<TOwnColorMemo>(Owner);
    return std::make_unique<TColorMemo>(Owner);
}

class ColorMemoTest : public testing::TestWithParam<TControlKind> {
  protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(0);  // no blinking: no paint events of its own
        Area.setFont(QFont("Courier New", -1));
        QFont Font = Area.font();
        // Courier New is 0.6 of its size wide, so 12 pixels give the 7.2 pixel cells that PointAt
        // and Cells reckon with. Another font or size would put both of them out.
        Font.setPixelSize(12);
        Area.setFont(Font);
        Host.resize(480, 240);
        Area.resize(480, 240);
    }

    // Leaves the window exposed, the control focused and the first passes done, so a test that
    // counts passes clears Passes afterwards. The assertion leaves only this function: a test goes
    // on after a failed wait.
    void Show(const std::u16string& Text) {
        Memo.LoadText(Text);
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Host.activateWindow();
        Area.setFocus();
        QApplication::processEvents();
    }

    QImage Grab() {
        // Grabbing makes the viewport paint itself afresh. A test that asks what an earlier
        // repaint left behind needs OnScreen instead.
        return Area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The viewport as the screen shows it now, with no paint of its own.
    QImage OnScreen() {
        // The screen is read through the top-level window, so the viewport's corner has to be
        // given in that window's coordinates.
        const QPoint At = Area.viewport()->mapTo(&Host, QPoint(0, 0));
        return Host.screen()
            ->grabWindow(Host.winId(), At.x(), At.y(), Area.viewport()->width(),
                         Area.viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // A point inside the cell of the character at Pos: Fraction 0 at its left
    // edge, 1 at its right.
    QPoint PointAt(std::int32_t Pos, double Fraction = 0.3) {
        // Six pixels down is near the middle of a row. For a cell that starts at 36, a Fraction of
        // 0.5 gives floor(36 + 3.6) = 39.
        const TPointF P = Memo.PosFromChar(Pos);
        return QPoint(static_cast<int>(std::floor(P.X + Fraction * 7.2)),
                      static_cast<int>(P.Y + 6));
    }

    // The cells of the characters From..To of a line, as drawn.
    QRect Cells(std::int32_t From, std::int32_t To) {
        // The right edge is where the character after To begins. If that one is not further right,
        // for instance because it starts another line, the width comes from the number of cells:
        // characters 0 to 7 give 8 * 7.2 = 57.6, which toAlignedRect rounds outwards to 58.
        const TPointF A = Memo.PosFromChar(From);
        const TPointF B = Memo.PosFromChar(To + 1);
        const double Right = B.X > A.X ? B.X : A.X + 7.2 * (To - From + 1);
        return QRectF(A.X, A.Y, Right - A.X, 14).toAlignedRect();
    }

    // Whether a pixel is mostly ink of colour C antialiased on white: every
    // channel the same blend of C and white, more C than white.
    static bool IsInk(QColor P, QColor C) {
        // Blue ink on white, for example: the pixel (100, 100, 255) gives 155 / 255, about 0.61,
        // for red and green alike, and counts as ink; (200, 200, 255) gives about 0.22 and does
        // not. The ink needs at least one channel of 200 or less, or no coverage is measured at
        // all.
        const int Pixel[] = {P.red(), P.green(), P.blue()};
        const int Ink[] = {C.red(), C.green(), C.blue()};
        double Low = 1, High = 0;
        for (int i = 0; i < 3; ++i) {
            // A channel in which the ink is nearly as bright as white says little about coverage,
            // and its divisor would come close to zero. It only has to be bright in the pixel too.
            if (Ink[i] > 200) {
                if (Pixel[i] < 200) return false;
                continue;
            }
            const double Alpha = (255.0 - Pixel[i]) / (255.0 - Ink[i]);
            Low = std::min(Low, Alpha);
            High = std::max(High, Alpha);
        }
        // The channels must agree to within 0.2; a wider spread means that another colour is mixed
        // in.
        return Low > 0.5 && High - Low < 0.2;
    }

    // Pixels inside a rectangle drawn mostly in one colour.
    static int Count(const QImage& Image, QRect Rect, QColor Color) {
        int N = 0;
        // Cells may reach past the picture's edge. Clipping keeps the reads inside it, and a
        // rectangle wholly outside counts 0.
        Rect = Rect.intersected(Image.rect());
        for (int y = Rect.top(); y <= Rect.bottom(); ++y)
            for (int x = Rect.left(); x <= Rect.right(); ++x)
                if (IsInk(Image.pixelColor(x, y), Color)) ++N;
        return N;
    }

    // Every pixel that is not the background.
    static QImage InkMask(const QImage& Image, QColor Background) {
        // Dropping the colours leaves only the shape, so the same glyphs drawn in other colours
        // give an equal mask.
        QImage Mask(Image.size(), QImage::Format_Mono);
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                Mask.setPixel(x, y, Image.pixelColor(x, y) != Background ? 1 : 0);
        return Mask;
    }

    // Records the text each pass hands to an event rule.
    std::vector<std::string> WatchPasses() {
        // The handler only takes down the text and leaves the key descriptions alone, so watching
        // adds no colours. The limit of 1 gives the event buffer one entry; without a limit it is
        // empty.
        TColorRule& Rule = Memo.ColorRules().Add();
        Rule.SetKeyDrawingType(dtEventDraw);
        Memo.SetColorLimMax(1);
        Memo.SetOnDraw([this](TColorRule&, std::string_view Text, std::span<TKeyDescr>, int&) {
            Passes.emplace_back(Text);
        });
        return {};
    }

    // A line with one hot spot, docs; its clicks are recorded in Clicked.
    void ShowHotSpot() {
        Memo.HotSpot().Active = true;
        // The literal is split because a hex escape swallows all the hex digits after it, and the
        // d of docs is one. The opening marker is character 4, docs 5 to 8 and the closing marker
        // 9.
        Show(
            u"see \x1E"
            u"docs\x1F here");
        Memo.SetOnHotSpotClick([this](TColorMemoBase& Sender, const std::u16string& SRC) {
            EXPECT_EQ(&Sender, &Memo);
            Clicked.push_back(SRC);
        });
        // Qt drops a move to where the pointer already is; start elsewhere.
        QTest::mouseMove(Area.viewport(), QPoint(1, 1));
    }

    QWidget Host;  // the memo colours only inside a parent
    // Declared after Host, so the parent exists when the memo is made and the memo is destroyed
    // before its parent.
    std::unique_ptr<TColorMemoBase> Owned = MakeColorMemo(GetParam(), &Host);
    TColorMemoBase& Memo = *Owned;
    QAbstractScrollArea& Area = Memo.Widget();
    std::vector<std::string> Passes;
    std::vector<std::u16string> Clicked;
};

TEST_P(ColorMemoTest, TheEditorsRulesColourEachKindOfKey) {
    LoadJSEditorRules(Memo.ColorRules());
    // The block comment's opening inside the line comment must count for nothing there, and the
    // next line has a comment of its own.
    const std::u16string Line = u"function f() { document.x = \"s\"; } // c /* d */";
    Show(Line + u"\r\n/* e */");
    Area.clearFocus();  // no caret in the picture
    QApplication::processEvents();
    const QImage Image = Grab();
    // The limits are low because thin antialiased letters have few pixels that are more than half
    // ink.
    EXPECT_GT(Count(Image, Cells(0, 7), Rgb(clBlue)), 5);       // function
    EXPECT_GT(Count(Image, Cells(15, 22), Rgb(clNavy)), 5);     // document
    EXPECT_GT(Count(Image, Cells(28, 30), Rgb(clFuchsia)), 3);  // "s"
    EXPECT_GT(Count(Image, Cells(35, 46), Rgb(clGreen)), 5);    // // c /* d */
    EXPECT_GT(Count(Image, Cells(10, 11), Rgb(clPurple)), 2);   // ()
    // LineIndex gives the line's first character, so the test need not count the line break.
    const std::int32_t Second = Memo.LineIndex(1);
    EXPECT_GT(Count(Image, Cells(Second, Second + 6), Rgb(clGreen)), 5);
    // Black here would mean that the control's own text shows through beneath the coloured text.
    EXPECT_EQ(Count(Image, Cells(0, 7), Qt::black), 0);
}

// Whether the control takes tabs or not, a tab inside a coloured run stays
// where the control put it.
TEST_P(ColorMemoTest, ColouredGlyphsSitExactlyOnTheControlsOwn) {
    // The tab between a and b lies inside the string's coloured run, while the one that opens the
    // second line lies outside any run.
    const std::u16string Text =
        u"function f(a) { return \"x\" + a; } // done\r\n\tvar\tq = [1]; s = \"a\tb\" + c;";
    Show(Text);
    const QColor Paper = Area.palette().color(QPalette::Base);
    Area.clearFocus();
    QApplication::processEvents();
    // Taken before the rules are loaded, this is the control's own drawing that the coloured
    // pictures are held against.
    const QImage Plain = InkMask(Grab(), Paper);
    LoadJSEditorRules(Memo.ColorRules());
    for (bool TabChangesFocus : {false, true}) {
        SCOPED_TRACE(TabChangesFocus);
        // The setting belongs to QPlainTextEdit. On a control of another class the cast gives null
        // and the loop simply checks twice.
        if (auto* Plain = qobject_cast<QPlainTextEdit*>(&Area))
            Plain->setTabChangesFocus(TabChangesFocus);
        Area.viewport()->update();
        QApplication::processEvents();
        const QImage Coloured = Grab();
        // Without this check the masks would also agree if nothing had been coloured.
        EXPECT_GT(Count(Coloured, Cells(0, 7), Rgb(clBlue)), 5);
        EXPECT_EQ(InkMask(Coloured, Paper), Plain);
    }
}

TEST_P(ColorMemoTest, TheCaretShowsAfterAPass) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"function");
    Memo.SetSelStart(4);  // inside the coloured run
    QApplication::processEvents();
    const TPointF Caret = Memo.PosFromChar(4);
    const QImage Image = Grab();
    // Three pixels wide around the caret and eight high, inside the row. The keyword around it is
    // blue, so pixels in the text colour here belong to the caret.
    const QRect Column(static_cast<int>(Caret.X) - 1, static_cast<int>(Caret.Y) + 2, 3, 8);
    EXPECT_GT(Count(Image, Column, Area.palette().color(QPalette::Text)), 4);
}

TEST_P(ColorMemoTest, ASelectionOverAKeywordKeepsItsHighlight) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"function f");
    Memo.SetSelStart(0);
    Memo.SetSelLength(4);
    QApplication::processEvents();
    const QImage Image = Grab();
    const QColor Highlight = Area.palette().color(QPalette::Highlight);
    EXPECT_GT(Count(Image, Cells(0, 3), Highlight), 20);
    // Colouring must leave the four selected letters alone, while the other four of the same
    // keyword stay blue.
    EXPECT_EQ(Count(Image, Cells(0, 3), Rgb(clBlue)), 0);
    EXPECT_GT(Count(Image, Cells(4, 7), Rgb(clBlue)), 3);
}

TEST_P(ColorMemoTest, TypingInsideALineRecoloursThatLineAfterOnChange) {
    WatchPasses();
    // The lists below allow exactly one pass for each key, so with a delay of 0 no scan of the
    // other lines may follow.
    Memo.SetSettleDelay(0);
    Show(u"first\r\nsecond\r\nthird");
    std::vector<std::string> Events;
    // Noting the number of passes so far shows the order: "change after 0" means that the handler
    // ran before the line was coloured.
    Memo.SetOnChange([&] { Events.push_back("change after " + std::to_string(Passes.size())); });
    // The last line too: the control repaints it with the margin below it.
    const struct {
        std::int32_t Line;
        std::string Pass;
    } Cases[] = {{0, "fixrst"}, {1, "sexcond"}, {2, "thxird"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Pass);
        // The x goes in after the second character, which turns first into fixrst. Moving the
        // caret causes a repaint too, so events are processed before the records are cleared.
        Memo.SetSelStart(Memo.LineIndex(Case.Line) + 2);
        QApplication::processEvents();
        Passes.clear();
        Events.clear();
        QTest::keyClick(&Area, Qt::Key_X);
        QApplication::processEvents();
        EXPECT_THAT(Events, ElementsAre("change after 0"));
        EXPECT_THAT(Passes, ElementsAre(Case.Pass));
    }
}

TEST_P(ColorMemoTest, TypingThatClosesACommentRecoloursTheLinesAfterItOnceTypingPauses) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"/* a\r\nb *\r\nc if\r\nd */");
    // The caret stands behind the star of the second line, so a slash typed there closes the
    // comment and frees the if on the third line.
    Memo.SetSelStart(Memo.LineIndex(1) + 3);
    QApplication::processEvents();
    const QRect If = Cells(Memo.LineIndex(2) + 2, Memo.LineIndex(2) + 3);
    ASSERT_GT(Count(Grab(), If, Rgb(clGreen)), 0) << "inside the comment";

    // Watching starts only now, so the passes that showed the text are not among the records.
    WatchPasses();
    QTest::keyClick(&Area, Qt::Key_Slash);
    // Waits for the second pass instead of a fixed time, as the settle delay is left at its
    // default here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Passes.size() >= 2; }, 5000));
    // The caret's line first, then every visible line.
    EXPECT_THAT(Passes, ElementsAre("b */", "/* a\r\nb */\r\nc if\r\nd */"));
    const QImage After = Grab();
    EXPECT_EQ(Count(After, If, Rgb(clGreen)), 0);
    EXPECT_GT(Count(After, If, Rgb(clBlue)), 0);
}

// Records the regions a widget repaints.
class TPaintLog : public QObject {
  public:
    // Qt drops the filter when this object is destroyed. The regions add up until a test empties
    // Painted.
    explicit TPaintLog(QWidget& Widget) { Widget.installEventFilter(this); }
    QRegion Painted;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
        // False passes the event on; true would keep the widget from painting at all.
        return false;
    }
};

// The pass after a pause is found without painting: only the lines whose
// colours changed are repainted, and the screen shows them. The key's own
// repaint reaches a pixel into the lines beside the caret's; they keep their
// colours there.
TEST_P(ColorMemoTest, APauseAfterTypingRepaintsOnlyTheLinesWhoseColoursChanged) {
    LoadJSEditorRules(Memo.ColorRules());
    Memo.SetSettleDelay(30);
    // The first and third lines, on either side of the edited one, have brackets, quotes and
    // letters with tails in several colours, so damage to their edges would show.
    Show(
        u"var s = \"g_j_p|q_y_\" (g) [y];\r\nif (b) c();\r\n{jg} \"pqgy\" (j);\r\n/* e\r\nf *\r\n"
        u"g if\r\nh */\r\nvar i;");
    const int Height = static_cast<int>(Memo.LineTop(1) - Memo.LineTop(0));
    // The rows inside line Line, two from each of its edges.
    const auto LineRect = [&](std::int32_t Line) {
        return QRect(0, static_cast<int>(Memo.LineTop(Line)) + 2, Area.viewport()->width(),
                     Height - 4);
    };
    // The rows of lines 0 and 2, the strips beside the caret's line included.
    const auto Beside = [&] {
        const QImage Screen = OnScreen();
        return std::pair(Screen.copy(LineRect(0).adjusted(0, -2, 0, 2)),
                         Screen.copy(LineRect(2).adjusted(0, -2, 0, 2)));
    };
    const QRect If = Cells(Memo.LineIndex(5) + 2, Memo.LineIndex(5) + 3);
    ASSERT_GT(Count(OnScreen(), If, Rgb(clGreen)), 0) << "inside the comment";

    Memo.SetSelStart(Memo.LineIndex(1) + 10);  // before the ';' of "c();"
    // Longer than the settle delay of 30, so the caret's own repaint and any scan are over before
    // the picture is taken and the log begins.
    QTest::qWait(50);
    const auto Before = Beside();
    TPaintLog Log(*Area.viewport());
    QTest::keyClick(&Area, Qt::Key_X);
    QTest::qWait(150);
    EXPECT_TRUE(Log.Painted.intersects(LineRect(1)));
    // LineRect is inset by two rows, so growing it by four allows paint up to two pixels beyond
    // the line's edges and no further.
    EXPECT_TRUE(Log.Painted.subtracted(LineRect(1).adjusted(0, -4, 0, 4)).isEmpty())
        << "nothing but the caret's line repainted";
    EXPECT_TRUE(Beside() == Before) << "the lines beside it show what they showed";

    Memo.SetSelStart(Memo.LineIndex(4) + 3);  // after "f *"
    QTest::qWait(50);
    // Emptied after the caret has moved, so its repaint of the lines it left and entered does not
    // count.
    Log.Painted = QRegion();
    QTest::keyClick(&Area, Qt::Key_Slash);
    QTest::qWait(150);
    const QImage Screen = OnScreen();
    EXPECT_EQ(Count(Screen, If, Rgb(clGreen)), 0);
    EXPECT_GT(Count(Screen, If, Rgb(clBlue)), 0);
    // The slash ends the comment one line above these two, so both lose the comment's colour and
    // have to be repainted.
    EXPECT_TRUE(Log.Painted.intersects(LineRect(5)));
    EXPECT_TRUE(Log.Painted.intersects(LineRect(6)));
    // These lines lie outside the comment before and after the key, so their colours stay as they
    // are.
    for (const std::int32_t Far : {0, 1, 7}) {
        SCOPED_TRACE(Far);
        EXPECT_FALSE(Log.Painted.intersects(LineRect(Far)));
    }
    // The last line was not repainted, yet its var must still be blue on the screen.
    EXPECT_GT(Count(Screen, Cells(Memo.LineIndex(7), Memo.LineIndex(7) + 2), Rgb(clBlue)), 5);
}

// A handler that tells the caret's line alone changed colours spares the
// pause its scan of the other lines; one that does not, or fails, does not.
TEST_P(ColorMemoTest, APauseScansNoOtherLineWhenOnlyTheCaretsLineChangedColours) {
    WatchPasses();
    Memo.SetSettleDelay(30);
    Show(u"first\r\nsecond\r\nthird");
    std::vector<std::string> Errors;
    Memo.SetOnEventError([&](const std::string& Message) { Errors.push_back(Message); });
    // The cases build on one another: each types one more x at the caret, so sexcond becomes
    // sexxcond and then sexxxcond. Their order cannot be changed without changing the expected
    // texts.
    const struct {
        const char* Name;
        std::function<bool()> Answer;
        std::vector<std::string> Passes;
    } Cases[] = {
        {"only the caret's line", [] { return true; }, {"sexcond"}},
        {"other lines too", [] { return false; }, {"sexxcond", "first\r\nsexxcond\r\nthird"}},
        {"a failing handler",
         []() -> bool { throw std::runtime_error("asked"); },
         {"sexxxcond", "first\r\nsexxxcond\r\nthird"}},
    };
    Memo.SetSelStart(Memo.LineIndex(1) + 2);
    // Lets the passes for showing the text and moving the caret finish before the first case.
    QTest::qWait(100);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Memo.SetOnCaretLineOnly([&](TColorMemoBase&) { return Case.Answer(); });
        Passes.clear();
        QTest::keyClick(&Area, Qt::Key_X);
        // Five times the settle delay, so a scan of the other lines has had time to run if it is
        // going to.
        QTest::qWait(150);
        EXPECT_EQ(Passes, Case.Passes);
    }
    // One entry means that the failing handler was asked once for its key, and that the other two
    // cases raised no error.
    EXPECT_THAT(Errors, ElementsAre("asked"));
}

TEST_P(ColorMemoTest, EnterDeletionAndPasteRecolourEveryVisibleLine) {
    WatchPasses();
    Show(u"ab\r\ncd");
    const std::string All = "ab\r\ncd";
    // From here on each key works on the text the last one left: Delete takes the b after the
    // caret, Return opens an empty line after the a, and the paste fills that line with xy.
    Memo.SetSelStart(1);
    QApplication::processEvents();

    Passes.clear();
    QTest::keyClick(&Area, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("a\r\ncd"));

    Passes.clear();
    QTest::keyClick(&Area, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("a\r\n\r\ncd"));

    QApplication::clipboard()->setText("xy");
    Passes.clear();
    QTest::keyClick(&Area, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Passes.empty());
    // A paste may run more than one pass, so only the last has to show the finished text.
    EXPECT_EQ(Passes.back(), "a\r\nxy\r\ncd");
}

TEST_P(ColorMemoTest, ACaretKeyCollapsesTheSelectionToItsEndFirst) {
    Show(u"abcdef");
    // The selection covers 1 up to 3. The key first collapses it to 3 and then moves one on, so
    // the caret ends at 4. With Shift the end moves from 3 to 4 and the length grows from 2 to 3.
    Memo.SetSelStart(1);
    Memo.SetSelLength(2);
    QTest::keyClick(&Area, Qt::Key_Right);
    EXPECT_EQ(Memo.SelStart(), 4);
    EXPECT_EQ(Memo.SelLength(), 0);

    Memo.SetSelStart(1);
    Memo.SetSelLength(2);
    QTest::keyClick(&Area, Qt::Key_Right, Qt::ShiftModifier);  // extends as usual
    EXPECT_EQ(Memo.SelStart(), 1);
    EXPECT_EQ(Memo.SelLength(), 3);
}

TEST_P(ColorMemoTest, ReleasingShiftRecolours) {
    WatchPasses();
    Show(u"abc");
    Passes.clear();
    // Only the release is sent, so neither a key press nor a change of the text can account for
    // the pass.
    QTest::keyRelease(&Area, Qt::Key_Shift);
    QApplication::processEvents();
    EXPECT_THAT(Passes, ElementsAre("abc"));
}

// The zone is the characters under the pointer: from the left edge of the
// first letter to the right edge of the closing marker.
TEST_P(ColorMemoTest, HotSpotsShowTheHandAndReportTheirText) {
    ShowHotSpot();
    // Counted in ShowHotSpot's text, {4, 0.8} is the right part of the opening marker and still
    // outside, {5, 0.05} the very edge of the d, and {9, 0.8} the right part of the closing marker
    // and still inside.
    const struct {
        std::int32_t Pos;
        double Fraction;
        bool Over;
    } Cases[] = {{5, 0.05, true},  {6, 0.5, true},  {8, 0.9, true},  {9, 0.2, true},
                 {9, 0.8, true},   {1, 0.5, false}, {4, 0.2, false}, {4, 0.8, false},
                 {10, 0.2, false}, {11, 0.5, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Pos << " at " << Case.Fraction);
        const QPoint At = PointAt(Case.Pos, Case.Fraction);
        QTest::mouseMove(Area.viewport(), At);
        EXPECT_EQ(Area.viewport()->cursor().shape(),
                  Case.Over ? Qt::PointingHandCursor : Qt::IBeamCursor);
        Clicked.clear();
        QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, At);
        // The handler gets the text between the markers without the markers themselves, and a
        // click beside the zone must not call it.
        EXPECT_EQ(Clicked,
                  Case.Over ? std::vector<std::u16string>{u"docs"} : std::vector<std::u16string>{});
    }
}

// Sent to the window, the press makes Qt's own context-menu event as well.
TEST_P(ColorMemoTest, ARightClickOnAHotSpotIsItsClickAndOpensNoMenu) {
    ShowHotSpot();
    QWindow* Window = Host.windowHandle();
    ASSERT_NE(Window, nullptr);
    // Tells whether a popup was open between press and release. It also closes one that is left
    // over, since an open popup would take the next click.
    auto RightClick = [&](std::int32_t Pos) {
        // The events go to the window and not to the viewport, so the point is mapped to Host
        // first.
        const QPoint At = Area.viewport()->mapTo(&Host, PointAt(Pos));
        QTest::mouseMove(Window, At);
        QTest::mousePress(Window, Qt::RightButton, {}, At);
        QApplication::processEvents();
        const bool Menu = QApplication::activePopupWidget() != nullptr;
        QTest::mouseRelease(Window, Qt::RightButton, {}, At);
        QApplication::processEvents();
        if (QWidget* Popup = QApplication::activePopupWidget()) Popup->close();
        QApplication::processEvents();
        return Menu;
    };
    EXPECT_FALSE(RightClick(6));
    EXPECT_THAT(Clicked, ElementsAre(u"docs"));
    Clicked.clear();
    EXPECT_TRUE(RightClick(12));  // beside the hot spot, the control's menu
    EXPECT_THAT(Clicked, IsEmpty());
}

TEST_P(ColorMemoTest, WithoutActiveHotSpotsTheCursorNeverChanges) {
    Show(
        u"see \x1E"
        u"docs\x1F here");
    // Character 6 is the o of docs, between the markers, where an active hot spot would show the
    // hand.
    const TPointF P = Memo.PosFromChar(6);
    QTest::mouseMove(Area.viewport(), QPoint(static_cast<int>(P.X + 2), static_cast<int>(P.Y + 6)));
    EXPECT_EQ(Area.viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_P(ColorMemoTest, TheCaretsBlinkRunsNoPassAndKeepsTheColoursUnderIt) {
    // Overrides the 0 from SetUp, and comes before the window is shown so that the caret blinks
    // from the start. The next test's SetUp sets it back to 0.
    QApplication::setCursorFlashTime(60);  // a blink every 30 ms
    LoadJSEditorRules(Memo.ColorRules());
    WatchPasses();
    Show(u"function f() {}\r\nvar x = \"s\";");
    Memo.SetSelStart(4);  // inside the coloured keyword
    QTest::qWait(100);
    const int Before = Count(OnScreen(), Cells(0, 7), Rgb(clBlue));
    ASSERT_GT(Before, 5);
    Passes.clear();
    // Long enough for about 16 blinks of 30 ms, each of which repaints the caret.
    QTest::qWait(500);
    EXPECT_THAT(Passes, IsEmpty());
    // The caret's own column aside, the keyword is as blue as it was.
    EXPECT_GE(Count(OnScreen(), Cells(0, 7), Rgb(clBlue)), Before - 4);
    // The caret stands before character 4, so 5 to 7 lie clear of its column and have to be blue
    // whether it is shown or hidden.
    EXPECT_GE(Count(OnScreen(), Cells(5, 7), Rgb(clBlue)), 5);

    // Anything else, the caret moving among them, runs a pass again.
    Memo.SetSelStart(2);
    QTest::qWait(50);
    EXPECT_FALSE(Passes.empty());
}

TEST_P(ColorMemoTest, SettingRulesHotSpotOrRedrawAlwaysRepaintsTheView) {
    WatchPasses();
    Show(u"x // c");
    // The new rules start as a copy of the memo's own, so the recording rule is among them and the
    // pass that follows can still be seen.
    const std::function<void()> Setters[] = {[&] {
                                                 TDrawRules Copy;
                                                 Copy.Assign(&Memo.ColorRules());
                                                 Memo.SetColorRules(&Copy);
                                             },
                                             [&] {
                                                 THotSpot Settings;
                                                 Settings.Active = true;
                                                 Memo.SetHotSpot(&Settings);
                                             },
                                             [&] { Memo.SetRedrawAlways(true); }};
    for (std::size_t I = 0; I < std::size(Setters); ++I) {
        SCOPED_TRACE(I);
        // Repaints left over from the setter before have to run now; otherwise they would count as
        // a pass of this one.
        QApplication::processEvents();
        Passes.clear();
        Setters[I]();
        QApplication::processEvents();
        EXPECT_THAT(Passes, ElementsAre("x // c"));
    }
}

TEST_P(ColorMemoTest, AssignedRulesDrawLineCommentsOnTheNextPass) {
    // A disabled rule whose keyword is not in the text colours nothing, but gives the memo rules
    // of its own to compile before they are replaced.
    TColorRule& Unused = Memo.ColorRules().Add();
    Unused.SetKeyDrawingType(dtKeyShow);
    Unused.SetEnabled(false);
    Unused.Keywords() = {"zz"};
    Show(u"x // c");
    Area.clearFocus();
    QApplication::processEvents();
    // Whatever the passes so far, the rules have just been compiled.
    if (Memo.ColorRules().NeedsCompile()) Memo.ColorRules().CompileRules();
    ASSERT_FALSE(Memo.ColorRules().NeedsCompile());
    TDrawRules Editor;
    LoadJSEditorRules(Editor);
    Memo.SetColorRules(&Editor);
    QApplication::processEvents();
    // Read from the screen, because a grab would run a pass of its own and hide that the
    // assignment had not caused one.
    EXPECT_GT(Count(OnScreen(), Cells(2, 5), Rgb(clGreen)), 5);
}

// Each handler throws; the error reaches the memo's error handler and the
// program goes on.
TEST_P(ColorMemoTest, AnErrorInAnyEventHandlerGoesToTheErrorHandler) {
    // Without wrapping, the 200 letters x run past the right edge and give the horizontal scroll
    // bar a range; the 40 extra lines do the same for the vertical one.
    if (auto* Plain = qobject_cast<QPlainTextEdit*>(&Area))
        Plain->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo.HotSpot().Active = true;
    std::u16string Text =
        u"if see \x1E"
        u"docs\x1F here" +
        std::u16string(200, u'x');
    for (int Line = 0; Line < 40; ++Line) Text += u"\r\nline";
    LoadJSEditorRules(Memo.ColorRules());
    // This rule is what makes a pass call OnDraw. The keyword at the start of the text is there
    // for OnDrawKey.
    TColorRule& Events = Memo.ColorRules().Add();
    Events.SetKeyDrawingType(dtEventDraw);
    Memo.SetColorLimMax(1);
    Show(Text);
    std::vector<std::string> Errors;
    Memo.SetOnEventError([&](const std::string& Message) { Errors.push_back(Message); });
    const auto Fail = [](const char* Name) { throw std::runtime_error(Name); };
    // Character 12 is the closing marker, the last one of the zone: the opening marker is 7 and
    // docs 8 to 11. The point is worked out once, so the cases that click there stand before those
    // that scroll.
    const QPoint Docs = PointAt(12);
    const struct {
        const char* Name;
        std::function<void()> Set;
        std::function<void()> Raise;
    } Cases[] = {
        {"OnHotSpotClick",
         [&] {
             Memo.SetOnHotSpotClick(
                 [&](TColorMemoBase&, const std::u16string&) { Fail("OnHotSpotClick"); });
         },
         [&] {
             // Moving away first makes the next move a real one, so the memo learns that the
             // pointer is over the hot spot before the click.
             QTest::mouseMove(Area.viewport(), PointAt(1));
             QTest::mouseMove(Area.viewport(), Docs);
             QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, Docs);
         }},
        {"OnMouseDown",
         [&] {
             Memo.SetOnMouseDown([&](TColorMemoBase&, Qt::MouseButton, Qt::KeyboardModifiers,
                                     TPointF) { Fail("OnMouseDown"); });
         },
         [&] { QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, Docs); }},
        {"OnMouseUp",
         [&] {
             Memo.SetOnMouseUp([&](TColorMemoBase&, Qt::MouseButton, Qt::KeyboardModifiers,
                                   TPointF) { Fail("OnMouseUp"); });
         },
         [&] { QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, Docs); }},
        {"OnMouseMove",
         [&] {
             Memo.SetOnMouseMove(
                 [&](TColorMemoBase&, Qt::KeyboardModifiers, TPointF) { Fail("OnMouseMove"); });
         },
         [&] { QTest::mouseMove(Area.viewport(), PointAt(2)); }},
        {"OnKeyUp", [&] { Memo.SetOnKeyUp([&](int&, Qt::KeyboardModifiers) { Fail("OnKeyUp"); }); },
         [&] { QTest::keyClick(&Area, Qt::Key_End); }},
        {"OnHScroll", [&] { Memo.SetOnHScroll([&](TColorMemoBase&) { Fail("OnHScroll"); }); },
         [&] {
             QScrollBar* Bar = Area.horizontalScrollBar();
             // Setting a scroll bar to the value it already has signals nothing. The End key of
             // the case before may have scrolled the view, so the target is 0 from any other place
             // and 30 from 0.
             Bar->setValue(Bar->value() > 0 ? 0 : 30);
         }},
        {"OnVScroll", [&] { Memo.SetOnVScroll([&](TColorMemoBase&) { Fail("OnVScroll"); }); },
         [&] { Area.verticalScrollBar()->setValue(Area.verticalScrollBar()->value() + 3); }},
        {"OnChange", [&] { Memo.SetOnChange([&] { Fail("OnChange"); }); },
         [&] { Memo.SetSelText(u"y"); }},
        {"OnKeyDown",
         [&] { Memo.SetOnKeyDown([&](int&, Qt::KeyboardModifiers) { Fail("OnKeyDown"); }); },
         [&] { QTest::keyClick(&Area, Qt::Key_Z); }},
        {"OnKeyPress", [&] { Memo.SetOnKeyPress([&](char16_t&) { Fail("OnKeyPress"); }); },
         [&] { QTest::keyClick(&Area, Qt::Key_Z); }},
        {"OnDraw",
         [&] {
             Memo.SetOnDraw([&](TColorRule&, std::string_view, std::span<TKeyDescr>, int&) {
                 Fail("OnDraw");
             });
         },
         [&] { Area.viewport()->update(); }},
        {"OnDrawKey",
         [&] {
             Memo.SetOnDrawKey(
                 [&](TCanvas&, std::u16string_view, TRectF, TColor) { Fail("OnDrawKey"); });
         },
         [&] {
             // Earlier cases have scrolled the view. Back at the top left the keyword is visible,
             // so there is a key to draw.
             Area.horizontalScrollBar()->setValue(0);
             Area.verticalScrollBar()->setValue(0);
             Area.viewport()->update();
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Set();
        // Cleared after the handler is set, so only errors from raising the event are judged.
        Errors.clear();
        Case.Raise();
        QApplication::processEvents();
        // The second round runs events that the first one posted, such as a repaint asked for by a
        // handler.
        QApplication::processEvents();
        EXPECT_FALSE(Errors.empty());
        // An event may fire several times in one case, so the number of errors is left open, but
        // each has to carry this case's name.
        EXPECT_THAT(Errors, Each(Eq(Case.Name)));
        // All handlers are taken off again, whichever one was set, so that a failing one cannot
        // add its message to the next case.
        Memo.SetOnHotSpotClick(nullptr);
        Memo.SetOnMouseDown(nullptr);
        Memo.SetOnMouseUp(nullptr);
        Memo.SetOnMouseMove(nullptr);
        Memo.SetOnKeyUp(nullptr);
        Memo.SetOnHScroll(nullptr);
        Memo.SetOnVScroll(nullptr);
        Memo.SetOnChange(nullptr);
        Memo.SetOnKeyDown(nullptr);
        Memo.SetOnKeyPress(nullptr);
        Memo.SetOnDraw(nullptr);
        Memo.SetOnDrawKey(nullptr);
        Area.viewport()->update();  // a pass that succeeds: the next failure is reported
        QApplication::processEvents();
    }
}

TEST_P(ColorMemoTest, ColorLimMaxResizesTheEventBuffer) {
    EXPECT_TRUE(Memo.EventBuffer().empty());
    // The buffer follows the limit both ways: 10 entries for a limit of 10, and none again for 0.
    Memo.SetColorLimMax(10);
    EXPECT_EQ(Memo.EventBuffer().size(), 10u);
    Memo.SetColorLimMax(0);
    EXPECT_TRUE(Memo.EventBuffer().empty());
}

// Each TEST_P above runs once for each control. GoogleTest accepts only letters, digits and
// underscores in these names, and they have to differ from one another.
INSTANTIATE_TEST_SUITE_P(OnEachControl, ColorMemoTest,
                         testing::Values(TControlKind::Qt, TControlKind::Own),
                         [](const testing::TestParamInfo<TControlKind>& Info) {
                             return Info.param == TControlKind::Qt ? "Qt" : "Own";
                         });

}  // namespace
