/*
 * Checks the view options of the text area: zoom, font, line numbers and the band behind the
 * caret's line. Much is judged from pixels: a test changes the memo, calls Settle so that pending
 * paints are done, grabs a picture and counts colours or compares ink in rectangles taken from the
 * control's own text positions. The first fixture uses a bare TColorMemo in a host widget. The
 * second uses whole editor windows on one settings store, to see options kept and read back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "CaretLineBand.h"
#include "ColorMemo.h"
#include "JSEditor.h"
#include "JSEditorRules.h"
#include "LineNumberGutter.h"
#include "RecordingSettingsStore.h"
#include "ScriptedUiServices.h"
#include "TextFont.h"
#include "ViewOptions.h"
#include "ZoomSteps.h"

using testing::ElementsAre;

namespace {

// Every pixel that is not the background.
QImage InkMask(const QImage& Image, QColor Background) {
    // One bit for each pixel, so two pictures whose text differs only in colour compare as equal
    // when the same pixels are covered.
    QImage Mask(Image.size(), QImage::Format_Mono);
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            Mask.setPixel(x, y, Image.pixelColor(x, y) != Background ? 1 : 0);
    return Mask;
}

int CountColour(const QImage& Image, QRect Rect, QColor Colour) {
    int N = 0;
    // Clipped first, because pixelColor has no valid colour for a point outside the image. A
    // rectangle wholly outside gives 0.
    Rect = Rect.intersected(Image.rect());
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            if (Image.pixelColor(x, y) == Colour) ++N;
    return N;
}

// Pixels that are mostly blue.
int CountBluish(const QImage& Image, QRect Rect) {
    int N = 0;
    Rect = Rect.intersected(Image.rect());
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x) {
            const QColor P = Image.pixelColor(x, y);
            // Blue must lead both other parts by more than 60, which takes in the softened edges
            // of blue glyphs: (100, 100, 170) leads by 70 and counts, (200, 200, 255) leads by 55
            // and does not. Greys lead by 0.
            if (P.blue() - std::max(P.red(), P.green()) > 60) ++N;
        }
    return N;
}

// The ink inside Rect moved to the corner of its box, and where the box's
// top stood in Rect.
struct TInk {
    QImage Mask;
    // Stays -1 when there is no ink, so a missing number differs from one drawn at the very top,
    // which has 0.
    int Top = -1;
};

TInk InkIn(const QImage& Image, QRect Rect, QColor Ground) {
    Rect = Rect.intersected(Image.rect());
    // Starts as a null rectangle; uniting it with the first ink pixel gives just that pixel, and
    // later ones widen the box.
    QRect Box;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            if (Image.pixelColor(x, y) != Ground) Box |= QRect(x, y, 1, 1);
    if (Box.isEmpty()) return {};
    // The left edge of the box is not kept, so ink that is only shifted sideways compares as
    // equal.
    return {InkMask(Image.copy(Box), Ground), Box.top() - Rect.top()};
}

// Counts the paints of a widget and keeps their rectangles.
class TPaintWatch : public QObject {
  public:
    std::vector<QRect> Rects;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        // The filter only notes the paint; the false below passes the event on, so the widget
        // still paints itself.
        if (Event->type() == QEvent::Paint)
            Rects.push_back(static_cast<QPaintEvent*>(Event)->rect());
        return false;
    }
};

// The highlighting memo with the window's view options, the classic rules
// ready to load.
class ViewOptionsTest : public testing::Test {
  protected:
    void SetUp() override {
        // A steady caret: a blinking one could differ between two grabs that are compared and
        // would cause paints of its own.
        QApplication::setCursorFlashTime(0);
        Memo.setLineWrapMode(QPlainTextEdit::NoWrap);  // as the window has it
        Host.resize(480, 240);
        Memo.resize(480, 240);
    }

    void Show(const std::u16string& Text) {
        Memo.LoadText(Text);
        Host.show();
        // A failed ASSERT_* leaves only this method; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
        QApplication::processEvents();
    }

    void Settle() {
        // The second round takes up events that handlers of the first have posted.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QImage Grab() {
        // grab() has the viewport paint itself anew, so this is its present state and not what
        // earlier partial repaints left on the screen. The fixed format keeps colours exact for
        // comparison.
        return Memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage GrabGutter() {
        return View.Gutter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The gutter as the screen shows it now, with no paint of its own.
    QImage ScreenGutter() {
        // Measured from Host, because grabWindow is given Host's window and takes the offset
        // within it.
        const QPoint At = View.Gutter().mapTo(&Host, QPoint(0, 0));
        return Host.screen()
            ->grabWindow(Host.winId(), At.x(), At.y(), View.Gutter().width(),
                         View.Gutter().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QColor Paper() const { return Memo.palette().color(QPalette::Base); }

    // The cells of the characters From..To of a line, a pixel inside them.
    QRect Cells(std::int32_t From, std::int32_t To) {
        const TPointF A = Memo.PosFromChar(From);
        // The right edge is where the next character starts, so the characters From to To + 1 have
        // to lie on one line.
        const TPointF B = Memo.PosFromChar(To + 1);
        const QFontMetricsF Metrics(Memo.font());
        return QRectF(A.X, A.Y, B.X - A.X, Metrics.height()).toAlignedRect().adjusted(1, 1, -1, -1);
    }

    // The row of line Line as the control places its text, in viewport
    // (and gutter) coordinates.
    QRect RowOf(int Line) {
        QTextCursor At(Memo.document()->findBlockByNumber(Line));
        // The caret's rectangle at the start of the line follows scrolling and zoom. Only its top
        // and height are used, so the row is right even when the line's start is scrolled out of
        // view sideways.
        const QRect Caret = Memo.cursorRect(At);
        return QRect(0, Caret.top(), View.Gutter().width(), Caret.height());
    }

    // Every fully visible row of the gutter holds its line's number, the
    // caret's in bold, each at the height of its line's text.
    void ExpectNumbersOnRows() {
        // Draws each number again with the memo's own font and compares its ink with the gutter's
        // in the same row. The expected picture has the gutter's size, so one rectangle fits both.
        const QImage Gutter = GrabGutter();
        const QColor Ground = Memo.palette().color(QPalette::Window);
        const int Caret = Memo.textCursor().blockNumber();
        int Rows = 0;
        for (int Line = Memo.FirstVisibleLine(); Line < Memo.blockCount(); ++Line) {
            const QRect Row = RowOf(Line);
            // A row cut off by the lower edge would show only part of its number, so the
            // comparison ends there.
            if (Row.bottom() >= Gutter.height()) break;
            SCOPED_TRACE("line " + std::to_string(Line + 1));
            QImage Expected(Gutter.size(), QImage::Format_RGB32);
            Expected.fill(Ground);
            QPainter Painter(&Expected);
            QFont Font = Memo.font();
            Font.setBold(Line == Caret);
            Painter.setFont(Font);
            Painter.setPen(TLineNumberGutter::NumberColor(Memo.palette(), Line == Caret));
            // Drawn at the left edge whatever margin the gutter uses, since InkIn leaves the
            // horizontal place out.
            Painter.drawText(QRectF(Row), Qt::AlignLeft | Qt::AlignTop, QString::number(Line + 1));
            Painter.end();
            const TInk Shown = InkIn(Gutter, Row, Ground);
            const TInk Wanted = InkIn(Expected, Row, Ground);
            EXPECT_EQ(Shown.Top, Wanted.Top);
            EXPECT_EQ(Shown.Mask, Wanted.Mask);
            ++Rows;
        }
        // Without this, a gutter with no full row would pass with nothing compared.
        EXPECT_GT(Rows, 0);
    }

    // The order matters. Members are destroyed from the last to the first, so View goes before the
    // Memo and Ui it was given, and Memo before its parent Host, which would otherwise delete a
    // child that is a member.
    QWidget Host;
    TColorMemo Memo{&Host};
    TScriptedUiServices Ui;
    TViewOptions View{Memo, Ui};
};

// Each line ends with a break, so the control holds one more, empty line: ManyLines(300) makes
// 301.
std::u16string ManyLines(int Count) {
    std::u16string Text;
    for (int Line = 0; Line < Count; ++Line) Text += u"var x = \"s\"; // line\r\n";
    return Text;
}

TEST_F(ViewOptionsTest, AtEveryZoomStepTheColoursSitOnTheGlyphsBesideTheLineNumbers) {
    Show(u"function f(a) { return \"x\" + a; } // done\r\n\tvar\tq = [1]; s = \"a\tb\";");
    Memo.SetSelStart(3);  // the band under the first line, coloured runs in it
    // Starts at 50 and climbs until ZoomedIn gives its argument back, which marks the highest
    // step. The count at the end of the test makes sure that the walk covered 14 steps.
    std::vector<int> Steps{50};
    while (ZoomedIn(Steps.back()) != Steps.back()) Steps.push_back(ZoomedIn(Steps.back()));
    std::vector<QImage> Plain;
    for (const int Step : Steps) {
        View.Font().SetZoom(Step);
        Settle();
        Plain.push_back(InkMask(Grab(), Paper()));
    }
    // The plain pictures have to be complete before this point, because from here on the text is
    // coloured.
    LoadJSEditorRules(Memo.ColorRules());
    for (std::size_t I = 0; I < Steps.size(); ++I) {
        SCOPED_TRACE("zoom " + std::to_string(Steps[I]));
        View.Font().SetZoom(Steps[I]);
        Settle();
        EXPECT_EQ(Memo.font().pixelSize(), ZoomedPixelSize(12, Steps[I]));
        EXPECT_EQ(Memo.viewport()->geometry().left(), View.Gutter().geometry().right() + 1);
        const QImage Coloured = Grab();
        EXPECT_GT(CountBluish(Coloured, Cells(0, 7)), 3);
        // The band is not the paper's colour and so counts as ink in both pictures. A coloured run
        // that left bare paper in the band would show here, while the second line compares the
        // shapes of the glyphs.
        EXPECT_EQ(InkMask(Coloured, Paper()), Plain[I]);
    }
    EXPECT_EQ(Steps.size(), 14u);
}

TEST_F(ViewOptionsTest, TheCaretLineBandLiesUnderTheColoursAndUnderTheSelection) {
    LoadJSEditorRules(Memo.ColorRules());
    Show(u"function f() { return 1; }\r\nvar x;");
    Memo.SetSelStart(15);
    Memo.SetSelLength(6);  // "return", the caret on the first line
    Settle();
    const QColor Band = TCaretLineBand::ColorIn(Memo.palette());
    const QColor Highlight = Memo.palette().color(QPalette::Highlight);
    // With equal colours the counts below could not tell the band from the paper or the selection.
    ASSERT_NE(Band, Paper());
    ASSERT_NE(Band, Highlight);
    const QImage Image = Grab();
    const QRect Keyword = Cells(0, 7);
    // The keyword's cells: its blue on the band, no hole of plain background.
    EXPECT_GT(CountColour(Image, Keyword, Band), Keyword.width() * Keyword.height() / 2);
    EXPECT_EQ(CountColour(Image, Keyword, Paper()), 0);
    EXPECT_GT(CountBluish(Image, Keyword), 3);
    const QRect Brackets = Cells(11, 13);
    EXPECT_EQ(CountColour(Image, Brackets, Paper()), 0);
    // The selection over it keeps its own colour.
    const QRect Selected = Cells(15, 20).adjusted(1, 0, -1, 0);
    // More than half and not all, as the glyphs take some of the pixels. Beside the text, where
    // there are none, every pixel is asked for.
    EXPECT_GT(CountColour(Image, Selected, Highlight), Selected.width() * Selected.height() / 2);
    // (The edge of a white glyph on the highlight can come out in the band's
    // colour; a band over the selection would be a whole cell of it.)
    EXPECT_LE(CountColour(Image, Selected, Band), 2);
    // The band runs to the right edge; the next line has none.
    const QRect AfterText(Cells(25, 25).right() + 10, Keyword.top(), 40, Keyword.height());
    EXPECT_EQ(CountColour(Image, AfterText, Band), AfterText.width() * AfterText.height());
    const std::int32_t Second = Memo.LineIndex(1);
    const QRect NextLine = Cells(Second, Second + 2);
    EXPECT_EQ(CountColour(Image, NextLine, Band), 0);

    // It follows the caret to another line, and goes when switched off.
    Memo.SetSelStart(Second + 1);
    Settle();
    const QImage Moved = Grab();
    EXPECT_EQ(CountColour(Moved, Keyword, Band), 0);
    EXPECT_GT(CountColour(Moved, Cells(Second, Second + 2), Band), 0);
    View.Band().SetShown(false);
    Settle();
    EXPECT_EQ(CountColour(Grab(), Cells(Second, Second + 2), Band), 0);
}

TEST_F(ViewOptionsTest, TheBandsColourComesFromThePaletteAndFollowsIt) {
    Show(u"var x;");
    QPalette Dark = Memo.palette();
    Dark.setColor(QPalette::Base, QColor(30, 30, 30));
    Dark.setColor(QPalette::Text, QColor(220, 220, 220));
    // Only the memo's palette changes; the band is not told, and has to follow by itself.
    Memo.setPalette(Dark);
    Settle();
    const QColor Band = TCaretLineBand::ColorIn(Dark);
    // On paper of lightness 30 the band must be lighter than the paper, yet stay far from the
    // text's 220.
    EXPECT_GT(Band.lightness(), 30);
    EXPECT_LT(Band.lightness(), 80);
    const QRect Row = Memo.cursorRect();
    // Starts at 200, to the right of the short text, and leaves out the row's first and last pixel
    // line.
    const QRect Beyond(200, Row.top() + 1, 40, Row.height() - 2);
    EXPECT_EQ(CountColour(Grab(), Beyond, Band), Beyond.width() * Beyond.height());
}

TEST_F(ViewOptionsTest, TheGutterNumbersTheVisibleLinesAfterScrollingAndZoom) {
    Show(ManyLines(300));
    EXPECT_EQ(View.Gutter().width(), View.Gutter().WidthFor(301));
    EXPECT_GT(View.Gutter().WidthFor(301), View.Gutter().WidthFor(99));
    // One digit gets the same room as two, so the gutter does not change its width between 9 and
    // 10 lines.
    EXPECT_EQ(View.Gutter().WidthFor(9), View.Gutter().WidthFor(99));
    {
        SCOPED_TRACE("at the top");
        ExpectNumbersOnRows();
    }
    Memo.SetFirstVisibleLine(150);
    Memo.SetSelStart(Memo.LineIndex(155));
    Settle();
    {
        SCOPED_TRACE("scrolled to line 151, the caret on line 156");
        ASSERT_EQ(Memo.FirstVisibleLine(), 150);
        ExpectNumbersOnRows();
    }
    View.Font().ZoomIn();
    View.Font().ZoomIn();
    Settle();
    {
        SCOPED_TRACE("zoomed to 125");
        // WidthFor is asked again after the zoom, so the gutter must have been resized for the
        // larger digits.
        EXPECT_EQ(View.Gutter().width(), View.Gutter().WidthFor(301));
        ExpectNumbersOnRows();
    }
}

// A zoom moves every row: a caret moving afterwards repaints the number it
// left where that number stands now, and no bold number stays behind.
TEST_F(ViewOptionsTest, AfterAZoomTheCaretsOldNumberIsRepaintedWhereItNowStands) {
    Show(ManyLines(100));
    Memo.SetSelStart(Memo.LineIndex(10));
    Settle();
    for (int Step = 0; Step < 3; ++Step) View.Font().ZoomIn();
    Settle();
    Memo.SetSelStart(Memo.LineIndex(2));
    Settle();
    // The screen shows what the partial repaints left, the grab a full new paint. A bold 11 left
    // behind from the first caret line would make the two differ.
    EXPECT_TRUE(ScreenGutter() == GrabGutter());
}

TEST_F(ViewOptionsTest, TheGutterNumbersAOneMegabyteLineScrolledToItsMiddle) {
    std::u16string Long(1 << 20, u'a');
    // Replaces eight letters with eight, so the line keeps its 1,048,576 characters.
    Long.replace(0, 8, u"function");
    Show(Long + u"\r\nvar b;");
    Memo.horizontalScrollBar()->setValue(Memo.horizontalScrollBar()->maximum() / 2);
    Settle();
    ExpectNumbersOnRows();
}

// Typing inside a line leaves the numbers alone; a new line repaints the
// rows from there down, and the numbers follow.
TEST_F(ViewOptionsTest, TheGutterRepaintsOnlyWhereTheNumbersChange) {
    Show(ManyLines(100));
    Memo.SetSelStart(Memo.LineIndex(5) + 3);
    Memo.setFocus();
    Settle();
    TPaintWatch Paints;
    // Installed after Settle, so the paints of showing the text and placing the caret are not
    // counted.
    View.Gutter().installEventFilter(&Paints);
    QTest::keyClick(&Memo, 'x');
    Settle();
    EXPECT_TRUE(Paints.Rects.empty());
    QTest::keyClick(&Memo, Qt::Key_Right);
    Settle();
    EXPECT_TRUE(Paints.Rects.empty());
    QTest::keyClick(&Memo, Qt::Key_Down);
    Settle();
    ASSERT_FALSE(Paints.Rects.empty());  // the caret's bold number moved
    const int Row = QFontMetrics(Memo.font()).height();
    // The numbers left and reached stand in neighbouring rows, two in height; the limit of three
    // leaves one to spare, but a paint of the whole gutter fails.
    for (const QRect& Rect : Paints.Rects) EXPECT_LE(Rect.height(), 3 * Row) << Rect.height();
    Paints.Rects.clear();
    QTest::keyClick(&Memo, Qt::Key_Return);
    Settle();
    ASSERT_FALSE(Paints.Rects.empty());
    EXPECT_GE(Paints.Rects.back().bottom(), RowOf(Memo.FirstVisibleLine() + 8).bottom());
    ExpectNumbersOnRows();
}

TEST_F(ViewOptionsTest, WithoutTheGutterTheTextStartsAtTheFrame) {
    Show(u"var x;");
    const int Framed = Memo.viewport()->geometry().left();
    View.Gutter().SetShown(false);
    Settle();
    EXPECT_FALSE(View.Gutter().isVisible());
    // The text moves left by just the width the gutter takes for a single line.
    EXPECT_EQ(Memo.viewport()->geometry().left(), Framed - View.Gutter().WidthFor(1));
    View.Gutter().SetShown(true);
    Settle();
    EXPECT_EQ(Memo.viewport()->geometry().left(), Framed);
}

TEST_F(ViewOptionsTest, HotSpotsFollowTheZoomBesideTheLineNumbers) {
    Memo.HotSpot().Active = true;
    // The literal is in two parts because the "d" of "docs" would otherwise be read as another
    // digit of \x1E. The mark is character 4, so 6 lies inside "docs", and 1 and 12 lie in the
    // words around it.
    Show(
        u"see \x1E"
        u"docs\x1F here");
    for (const int Zoom : {50, 100, 200, 400}) {
        SCOPED_TRACE("zoom " + std::to_string(Zoom));
        View.Font().SetZoom(Zoom);
        Settle();
        const auto Over = [this](std::int32_t Pos) {
            const TPointF At = Memo.PosFromChar(Pos);
            const QPointF Next(Memo.PosFromChar(Pos + 1).X, At.Y);
            // The middle of the character's cell, found anew at each zoom from this position and
            // the next one.
            const QPoint Middle((At.X + Next.x()) / 2, At.Y + Memo.cursorRect().height() / 2);
            QTest::mouseMove(Memo.viewport(), Middle);
            return Memo.OverHotSpot();
        };
        EXPECT_FALSE(Over(1));   // "see"
        EXPECT_TRUE(Over(6));    // "docs"
        EXPECT_FALSE(Over(12));  // "here"
    }
}

TEST_F(ViewOptionsTest, CtrlWheelZoomsAStepPerNotch) {
    Show(u"var x;");
    // Qt reports 120 for one notch of a wheel. The zoom goes from 100 to 110, stays there for the
    // first 60, reaches 125 with the second, and -240 takes it two steps back to 100.
    const auto Wheel = [this](int Delta, Qt::KeyboardModifiers Modifiers) {
        QWheelEvent Event(QPointF(50, 20), Memo.viewport()->mapToGlobal(QPointF(50, 20)), {},
                          QPoint(0, Delta), Qt::NoButton, Modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Memo.viewport(), &Event);
    };
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(View.Font().Zoom(), 110);
    Wheel(60, Qt::ControlModifier);  // half a notch of a smooth wheel
    EXPECT_EQ(View.Font().Zoom(), 110);
    Wheel(60, Qt::ControlModifier);
    EXPECT_EQ(View.Font().Zoom(), 125);
    Wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(View.Font().Zoom(), 100);
    Wheel(-120, Qt::NoModifier);  // a plain wheel scrolls
    EXPECT_EQ(View.Font().Zoom(), 100);
}

TEST_F(ViewOptionsTest, AFontChosenInTheDialogIsShownAsChosen) {
    Show(u"var x;");
    View.Font().ZoomIn();
    Ui.AnswerFont(std::nullopt);
    View.Font().ChooseFont();
    EXPECT_EQ(View.Font().Zoom(), 110);
    Ui.AnswerFont(TFontChoice{"DejaVu Sans Mono", 15});
    View.Font().ChooseFont();
    // Both dialogs are offered the size as seen, 12 pixels at 110 percent being 13, and the
    // cancelled one changes nothing. The 15 chosen next is the size to be seen, so the zoom goes
    // back to 100; at 110 the text would come out larger than picked.
    EXPECT_THAT(Ui.FontOffers(),
                ElementsAre(TFontChoice{"Courier New", 13}, TFontChoice{"Courier New", 13}));
    EXPECT_EQ(Memo.font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(Memo.font().pixelSize(), 15);
    EXPECT_EQ(View.Font().Zoom(), 100);
}

// --- in the window -------------------------------------------------------------------

class ViewOptionsWindowTest : public testing::Test {
  protected:
    void Show(TJSEditor& Editor) {
        Editor.show();
        Editor.activateWindow();
        // Keyboard focus needs an active window, so being visible is not enough for the tests that
        // press keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    }
    // at() throws when the entry is missing, so an option that was never stored fails the test.
    std::string Stored(const std::string& Name) const { return Store.Values.at({"Options", Name}); }

    TScriptedUiServices Ui;
    TRecordingSettingsStore Store;
};

TEST_F(ViewOptionsWindowTest, TheZoomKeysZoomTheTextAreaAndTheZoomIsKept) {
    {
        // The inner block destroys this window before a second one reads the same store.
        TJSEditor Editor(Ui, Store);
        Show(Editor);
        QAbstractScrollArea& Text = Editor.TextArea().Widget();
        Text.setFocus();
        const struct {
            Qt::Key Key;
            int Zoom;
        } Keys[] = {{Qt::Key_Plus, 110},  {Qt::Key_Equal, 125}, {Qt::Key_Plus, 150},
                    {Qt::Key_Minus, 125}, {Qt::Key_0, 100},     {Qt::Key_Plus, 110}};
        for (const auto& Press : Keys) {
            // Ctrl with the equals key zooms in like plus, so that plus needs no Shift where both
            // share a key. Ctrl+0 goes from 125 straight back to 100.
            QTest::keyClick(&Text, Press.Key, Qt::ControlModifier);
            EXPECT_EQ(Editor.View().Font().Zoom(), Press.Zoom);
        }
        EXPECT_EQ(Text.font().pixelSize(), 13);
        EXPECT_EQ(Editor.TextArea().GetTextLen(), 0);  // no key reached the text
        Editor.findChild<QAction*>("LineNumbers")->setChecked(false);
        ASSERT_TRUE(Editor.close());
    }
    EXPECT_EQ(Stored("TextZoom"), "110");
    EXPECT_EQ(Stored("LineNumbers"), "off");
    EXPECT_EQ(Stored("CaretLine"), "on");
    EXPECT_EQ(Stored("TextFont"), "Courier New");
    // The size without the zoom is stored, not the 13 pixels seen; otherwise the next window would
    // apply the zoom a second time.
    EXPECT_EQ(Stored("TextFontSize"), "12");
    TJSEditor Again(Ui, Store);
    Show(Again);
    EXPECT_EQ(Again.View().Font().Zoom(), 110);
    EXPECT_FALSE(Again.View().Gutter().isVisible());
    ASSERT_TRUE(Again.close());
}

TEST_F(ViewOptionsWindowTest, StoredViewSettingsComeBackAndGarbageGivesTheDefaults) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Values;
        bool Numbers;
        bool Band;
        const char* Family;
        // The size as shown, with the zoom applied: 15 pixels at 150 percent are 22.5, which comes
        // out as 23.
        int Pixels;
        int Zoom;
    };
    const TCase Cases[] = {
        {"nothing", {}, true, true, "Courier New", 12, 100},
        {"chosen",
         {{"LineNumbers", "off"},
          {"CaretLine", "off"},
          {"TextFont", "DejaVu Sans Mono"},
          {"TextFontSize", "15"},
          {"TextZoom", "150"}},
         false,
         false,
         "DejaVu Sans Mono",
         23,
         150},
        {"garbage",
         {{"LineNumbers", "maybe"},
          {"CaretLine", ""},
          {"TextFont", "No Such Font At All"},
          {"TextFontSize", "twelve"},
          {"TextZoom", "120"}},
         true,
         true,
         "Courier New",
         12,
         100},
        {"out of range",
         {{"TextFont", ""}, {"TextFontSize", "1000"}, {"TextZoom", "-5"}},
         true,
         true,
         "Courier New",
         12,
         100},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Closing the window of the case before has stored its options, which would otherwise
        // count as stored values here.
        Store.Values.clear();
        for (const auto& [Name, Value] : Case.Values) Store.Values[{"Options", Name}] = Value;
        TJSEditor Editor(Ui, Store);
        Show(Editor);
        EXPECT_EQ(Editor.View().Gutter().isVisible(), Case.Numbers);
        EXPECT_EQ(Editor.View().Band().Shown(), Case.Band);
        EXPECT_EQ(Editor.findChild<QAction*>("LineNumbers")->isChecked(), Case.Numbers);
        EXPECT_EQ(Editor.findChild<QAction*>("CaretLine")->isChecked(), Case.Band);
        EXPECT_EQ(Editor.TextArea().Widget().font().family(), Case.Family);
        EXPECT_EQ(Editor.TextArea().Widget().font().pixelSize(), Case.Pixels);
        EXPECT_EQ(Editor.View().Font().Zoom(), Case.Zoom);
        ASSERT_TRUE(Editor.close());
    }
}

TEST_F(ViewOptionsWindowTest, TheTextAreasMenuOffersTheViewOptions) {
    TJSEditor Editor(Ui, Store);
    Show(Editor);
    QAbstractScrollArea& Text = Editor.TextArea().Widget();
    QStringList Entries;
    // Set before the event is sent, because the call that opens the menu returns only once the
    // menu is closed. The timer fires while the menu is open, collects its entries and closes it.
    QTimer::singleShot(0, [&] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        for (const QAction* Entry : Menu->actions())
            if (!Entry->isSeparator()) Entries << Entry->text();
        Menu->close();
    });
    QContextMenuEvent Request(QContextMenuEvent::Mouse, QPoint(20, 20),
                              Text.viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Text.viewport(), &Request);
    const QStringList Wanted{"Line numbers", "Highlight the caret's line",
                             "Font\u2026",   "Zoom in",
                             "Zoom out",     "Reset zoom"};
    // Looks for each entry anywhere in the menu, so other entries and their order do not matter.
    for (const QString& Entry : Wanted) EXPECT_TRUE(Entries.contains(Entry)) << Entry.toStdString();
    ASSERT_TRUE(Editor.close());
}

}  // namespace
