/*
 * Each test gives the painter some colour rules, puts a text in a fake edit control, runs a pass
 * and compares what a recording canvas was asked to draw. Keywords and Pairs append rules to the
 * painter, Paint sets the text and runs one pass, and Text turns a column and a line into an
 * expected output. Rules, selection, scroll position and client size last from one Paint to the
 * next within a test, so many tests change one setting and paint again. Paint clears the recorded
 * outputs but not the Hides and Shows counters, which add up over passes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeEditControl.h"
#include "JSEditorRules.h"
#include "LinePainter.h"
#include "RecordingCanvas.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Output = TRecordingCanvas::Output;

namespace {

constexpr double W = TFakeEditControl::CharWidth;
constexpr double H = TFakeEditControl::LineHeight;
constexpr TColor Paper = clWhite;
constexpr TColor Ink = clWindowText;

// googletest builds a new fixture for each test, so rules and memo state never carry over from one
// test to another.
class LinePainterTest : public testing::Test {
  protected:
    TLinePainter Painter;
    TFakeEditControl Memo;
    TRecordingCanvas Canvas;
    TPaintContext Context{.Color = Paper, .FontColor = Ink};

    // Selection, scrolling and client size are set before the call and must survive SetText. The
    // outputs are returned as a copy, so a test can keep one result while it clears the canvas or
    // paints again.
    std::vector<Output> Paint(const std::u16string& Text, bool CurrentLineOnly = false) {
        Memo.SetText(Text);
        Canvas.Outputs.clear();
        Painter.DrawColors(CurrentLineOnly, Memo, Canvas, Context);
        return Canvas.Outputs;
    }

    // The new rule goes to the end of the list, and that place matters: between rules of equal
    // priority the later one wins.
    TColorRule& Keywords(const TStrings& Words, TColor Color, std::uint8_t ZOrder = 0,
                         bool PartWord = false) {
        TColorRule& Rule = Painter.ColorRules().Add();
        Rule.SetKeyDrawingType(dtKeyShow);
        Rule.SetKeyCase(true);
        Rule.SetPartWord(PartWord);
        Rule.SetZOrder(ZOrder);
        Rule.SetDefKeyColor(Color);
        Rule.Keywords() = Words;
        return Rule;
    }

    TColorRule& Pairs(const TStrings& Lines, TColor Color, std::uint8_t ZOrder = 1) {
        TColorRule& Rule = Painter.ColorRules().Add();
        Rule.SetZOrder(ZOrder);
        Rule.SetDefKeyColor(Color);
        Rule.KeyBegEndLst() = Lines;
        return Rule;
    }

    static Output Text(int Column, int Line, std::string S, TColor Font) {
        return {Column * W, Line * H, std::move(S), Font, Paper, false};
    }
};

TEST_F(LinePainterTest, EmptyMemoHidesAndShowsTheCaretAndDrawsNothing) {
    // One rule is enough to let the pass run, so the caret is hidden and must be shown again even
    // though there is no text to colour.
    Keywords({"if"}, clBlue);
    EXPECT_THAT(Paint(u""), IsEmpty());
    EXPECT_EQ(Canvas.Hides, 1);
    EXPECT_EQ(Canvas.Shows, 1);
}

TEST_F(LinePainterTest, WithoutRulesOrHotSpotsThePassReturnsAtOnce) {
    EXPECT_THAT(Paint(u"if x"), IsEmpty());
    EXPECT_EQ(Canvas.Hides, 0);
    EXPECT_EQ(Canvas.Shows, 0);
    // The count is still -1, so the pass asked the memo for no text at all.
    EXPECT_EQ(Memo.RangeAskedCount, -1);
}

TEST_F(LinePainterTest, GuardNeedsAColourableVisibleEnabledParentedMemo) {
    Keywords({"if"}, clBlue);
    // Each round switches off one flag in a copy of the context and leaves the other three on.
    // Outputs are not cleared between rounds, so the checks after the loop cover all four.
    for (bool TPaintContext::*Flag : {&TPaintContext::ColoringCapable, &TPaintContext::Enabled,
                                      &TPaintContext::Visible, &TPaintContext::HasParent}) {
        TPaintContext Off = Context;
        Off.*Flag = false;
        Memo.SetText(u"if");
        Painter.DrawColors(false, Memo, Canvas, Off);
    }
    EXPECT_THAT(Canvas.Outputs, IsEmpty());
    EXPECT_EQ(Canvas.Hides, 0);
}

TEST_F(LinePainterTest, KeywordAsTheLastCharactersIsColoured) {
    Keywords({"this"}, clBlue);
    // The key covers characters 4 to 7, and 7 is the last of the text, so the match has to succeed
    // with no character after it.
    EXPECT_THAT(Paint(u"x = this"), ElementsAre(Text(4, 0, "this", clBlue)));
    EXPECT_EQ(Canvas.Hides, 1);
    EXPECT_EQ(Canvas.Shows, 1);
}

TEST_F(LinePainterTest, LinesCutByTheBottomEdgeKeepTheControlsColours) {
    Keywords({"if"}, clBlue);
    // The fourth line reaches from 3 to 4 line heights and the client area ends at 3.5, so that
    // line is left out.
    Memo.SetClient(640, 3.5 * H);
    EXPECT_THAT(
        Paint(u"if\r\nif\r\nif\r\nif"),
        ElementsAre(Text(0, 0, "if", clBlue), Text(0, 1, "if", clBlue), Text(0, 2, "if", clBlue)));
    // A line ending exactly on the bottom edge is wholly visible; one a
    // pixel taller is cut off.
    Memo.SetClient(640, 3 * H);
    EXPECT_THAT(
        Paint(u"if\r\nif\r\nif\r\nif"),
        ElementsAre(Text(0, 0, "if", clBlue), Text(0, 1, "if", clBlue), Text(0, 2, "if", clBlue)));
    // The third line ends at 3 * H, one pixel below the edge, so only two lines remain.
    Memo.SetClient(640, 3 * H - 1);
    EXPECT_THAT(Paint(u"if\r\nif\r\nif\r\nif"),
                ElementsAre(Text(0, 0, "if", clBlue), Text(0, 1, "if", clBlue)));
    // Scrolled into view, the lines below are coloured.
    Memo.SetTopLine(2);
    EXPECT_THAT(Paint(u"if\r\nif\r\nif\r\nif"),
                ElementsAre(Text(0, 0, "if", clBlue), Text(0, 1, "if", clBlue)));
    EXPECT_EQ(Memo.RangeAskedStart, 8);
}

TEST_F(LinePainterTest, AdjacentEqualKeysAreOneOutput) {
    Keywords({"{", "}"}, clPurple, 0, true);
    // The braces are two keys, at columns 1 and 2, but they touch and look alike, so they are
    // joined into one output.
    EXPECT_THAT(Paint(u"x{}y"), ElementsAre(Text(1, 0, "{}", clPurple)));

    std::vector<std::string> Keys;
    Painter.SetOnDrawKey([&](TCanvas&, std::u16string_view Key, TRectF, TColor) {
        Keys.push_back(TRecordingCanvas::Narrow(Key));
    });
    // The handler draws nothing itself, so an empty canvas shows that it replaces the drawing. It
    // too gets the joined run, in one call.
    EXPECT_THAT(Paint(u"x{}y"), IsEmpty());
    EXPECT_THAT(Keys, ElementsAre("{}"));
}

TEST_F(LinePainterTest, SelectedCharactersKeepTheSelectionHighlight) {
    Keywords({"function"}, clBlue);
    // The arguments are a start and a length: characters 0 to 3, "func", are selected, and drawing
    // starts at column 4.
    Memo.Select(0, 4);
    EXPECT_THAT(Paint(u"function f"), ElementsAre(Text(4, 0, "tion", clBlue)));
    Memo.Select(2, 100);  // reaching past the text
    EXPECT_THAT(Paint(u"function f"), ElementsAre(Text(0, 0, "fu", clBlue)));
}

TEST_F(LinePainterTest, HigherZOrderWinsAndALaterRuleWinsATie) {
    Keywords({"abc"}, clBlue, 1);
    Keywords({"abc"}, clRed, 1);
    EXPECT_THAT(Paint(u"abc"), ElementsAre(Text(0, 0, "abc", clRed)));
    // The blue rule stands first and lost the tie at priority 1; with 2 it wins whatever its
    // place.
    Painter.ColorRules()[0].SetZOrder(2);
    EXPECT_THAT(Paint(u"abc"), ElementsAre(Text(0, 0, "abc", clBlue)));
}

TEST_F(LinePainterTest, TheEditorsRulesColourSlashesInsideAStringAsAComment) {
    LoadJSEditorRules(Painter.ColorRules());
    // The string begins at column 4, but the comment found at column 6 outranks it and runs to the
    // line's end, so only the quote and the "a" keep the string's colour.
    EXPECT_THAT(Paint(u"x = \"a//b\"; // c"),
                ElementsAre(Text(4, 0, "\"a", clFuchsia), Text(6, 0, "//b\"; // c", clGreen)));
}

TEST_F(LinePainterTest, ACommentOverThreeLinesIsThreeOutputs) {
    Pairs({"/*;*/"}, clGreen);
    EXPECT_THAT(Paint(u"a /* b\r\nmiddle\r\nc */ d"),
                ElementsAre(Text(2, 0, "/* b", clGreen), Text(0, 1, "middle", clGreen),
                            Text(0, 2, "c */", clGreen)));
}

TEST_F(LinePainterTest, ARunBegunAboveTheViewIsDrawnFromTheFirstVisibleLine) {
    Pairs({"/*;*/"}, clGreen).SetKeyMaxHeight(3);
    Memo.SetTopLine(2);
    EXPECT_THAT(Paint(u"/* a\r\nb\r\nc\r\nd */ e"),
                ElementsAre(Text(0, 0, "c", clGreen), Text(0, 1, "d */", clGreen)));
}

TEST_F(LinePainterTest, HotSpotsShowMarkersAsBlocksAndUnderlinedText) {
    Painter.ColorRules().Add().SetEnabled(false);
    Painter.HotSpot().Active = true;
    Painter.HotSpot().MarkerColor = clSilver;
    // The literal is split after \x1E because a hex escape takes in every hex digit that follows,
    // and the "d" of "docs" is one. Each marker fills a column of its own, so the word starts at
    // column 5. Markers have equal font and background colours and show as plain blocks.
    EXPECT_THAT(Paint(u"see \x1E"
                      u"docs\x1F here"),
                ElementsAre(Output{4 * W, 0, "\x1E", clSilver, clSilver, false},
                            Output{5 * W, 0, "docs", clBlue, Paper, true},
                            Output{9 * W, 0, "\x1F", clSilver, clSilver, false}));
    // The pass has to put back the brush and the underline it changed for the hot spot.
    EXPECT_EQ(Canvas.BrushColor(), Paper);
    EXPECT_FALSE(Canvas.FontUnderline());

    Painter.HotSpot().Underlined = false;
    EXPECT_EQ(Paint(u"\x1E"
                    u"a\x1F")[1],
              (Output{W, 0, "a", clBlue, Paper, false}));
}

TEST_F(LinePainterTest, AMarkedKeyIsDrawnInTheFontColourOnItsOwnBackground) {
    Keywords({"(", ")"}, clPurple, 0, true);
    // The "(" now matches both rules. The one at MarkedKeyZ wins, and its colour becomes the
    // background while the text keeps the context's font colour.
    TColorRule& Marks = Keywords({"("}, clYellow, MarkedKeyZ, true);
    Marks.SetKeyCase(true);
    EXPECT_THAT(Paint(u"f(a)"),
                ElementsAre(Output{W, 0, "(", Ink, clYellow, false}, Text(3, 0, ")", clPurple)));
    EXPECT_EQ(Canvas.BrushColor(), Paper);
}

// A run over several lines is drawn on each as its priority asks: marked on
// every line, underlined on every line.
TEST_F(LinePainterTest, ARunOverSeveralLinesKeepsItsLookOnEachLine) {
    Pairs({"<;>"}, clYellow, MarkedKeyZ).SetKeyMaxHeight(3);
    EXPECT_THAT(Paint(u"a <b\r\nc> d"), ElementsAre(Output{2 * W, 0, "<b", Ink, clYellow, false},
                                                    Output{0, H, "c>", Ink, clYellow, false}));
    EXPECT_EQ(Canvas.BrushColor(), Paper);

    // The same painter goes on with hot spots, so the pair rule has to go first. The disabled rule
    // added next draws nothing.
    Painter.ColorRules().Clear();
    Painter.ColorRules().Add().SetEnabled(false);
    Painter.HotSpot().Active = true;
    Painter.HotSpot().MarkerColor = clSilver;
    EXPECT_THAT(Paint(u"\x1E"
                      u"ab\r\ncd\x1F"),
                ElementsAre(Output{0, 0, "\x1E", clSilver, clSilver, false},
                            Output{W, 0, "ab", clBlue, Paper, true},
                            Output{0, H, "cd", clBlue, Paper, true},
                            Output{2 * W, H, "\x1F", clSilver, clSilver, false}));
}

TEST_F(LinePainterTest, AnUnpairedBeginMarkerLeavesTheHotSpotsBeforeIt) {
    Painter.HotSpot().Active = true;
    const auto Drawn = Paint(
        u"\x1E"
        u"a\x1F \x1E"
        u"b");
    // The three outputs are the first begin marker, "a" and the end marker. The second begin
    // marker finds no end, so neither it nor the "b" is drawn.
    ASSERT_EQ(Drawn.size(), 3u);
    EXPECT_EQ(Drawn[1].Text, "a");
}

TEST_F(LinePainterTest, HotSpotsNeedActiveAndABeginChar) {
    Painter.HotSpot().Active = true;
    Painter.HotSpot().BeginChar = '\0';
    EXPECT_THAT(Paint(u"\x1E"
                      u"a\x1F"),
                IsEmpty());
    EXPECT_EQ(Canvas.Hides, 1);  // the active hot spots let the pass run
}

TEST_F(LinePainterTest, RedrawAlwaysRepaintsTheCaretLineUpToTheCaret) {
    Painter.SetRedrawAlways(true);
    Keywords({"cd"}, clBlue);
    Memo.Select(10, 0);
    EXPECT_THAT(
        Paint(u"xy\r\nab cd ef"),
        ElementsAre(Text(0, 1, "ab ", Ink), Text(3, 1, "cd", clBlue), Text(5, 1, " e", Ink)));
}

TEST_F(LinePainterTest, TabsAreNeverDrawn) {
    Keywords({"if"}, clBlue);
    Pairs({"(;)"}, clGreen);
    // The pair covers columns 6 to 8 with a tab in the middle, so its run is split into two
    // outputs around column 7.
    EXPECT_THAT(Paint(u"if\tif (\t)"),
                ElementsAre(Text(0, 0, "if", clBlue), Text(3, 0, "if", clBlue),
                            Text(6, 0, "(", clGreen), Text(8, 0, ")", clGreen)));
}

// A black key of priority 0 that is no keyword reads like uncovered text; it
// is drawn all the same.
TEST_F(LinePainterTest, ABlackKeyIsDrawnBesideUncoveredText) {
    Pairs({"(;)"}, clBlack, 0);
    const struct {
        std::u16string Line;
        // The column where the key starts. The cases put uncovered text after the key, before it,
        // on both sides and nowhere, and none of that text may be drawn.
        int Column;
    } Cases[] = {{u"(a) x", 0}, {u"x (a)", 2}, {u"x (a) y", 2}, {u"(a)", 0}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Column);
        EXPECT_THAT(Paint(Case.Line), ElementsAre(Text(Case.Column, 0, "(a)", clBlack)));
    }
}

TEST_F(LinePainterTest, ALineBreakAtTheEndOfAKeyIsNotDrawn) {
    // The closing key is the line break itself, so the key covers it, but the output has to stop
    // at the "b".
    Pairs({"#;\r\n"}, clGreen);
    EXPECT_THAT(Paint(u"a # b\r\nc"), ElementsAre(Text(2, 0, "# b", clGreen)));
}

TEST_F(LinePainterTest, OnDrawKeyDrawsKeywordRunsInsteadOfThePass) {
    Keywords({"if"}, clBlue);
    Pairs({"\";\""}, clFuchsia);
    struct Call {
        std::string Key;
        TRectF Rect;
        TColor KColor;
        TColor CanvasFont;
    };
    std::vector<Call> Calls;
    // The canvas font is read during the call, because the pass sets the key's colour there
    // beforehand. KColor carries the context's font colour instead. The pair's run does not reach
    // the handler and is drawn by the pass.
    Painter.SetOnDrawKey([&](TCanvas& C, std::u16string_view Key, TRectF Rect, TColor KColor) {
        Calls.push_back({TRecordingCanvas::Narrow(Key), Rect, KColor, C.FontColor()});
    });
    EXPECT_THAT(Paint(u"x\r\n  if \"s\""), ElementsAre(Text(5, 1, "\"s\"", clFuchsia)));
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Key, "if");
    EXPECT_EQ(Calls[0].Rect.Left, 2 * W);
    EXPECT_EQ(Calls[0].Rect.Top, H);
    EXPECT_EQ(Calls[0].Rect.Right, 4 * W);
    EXPECT_EQ(Calls[0].Rect.Bottom, 2 * H);
    EXPECT_EQ(Calls[0].KColor, Ink);
    EXPECT_EQ(Calls[0].CanvasFont, clBlue);
}

TEST_F(LinePainterTest, CurrentLineOnlyColoursTheCaretsLine) {
    Keywords({"if"}, clBlue);
    Memo.Select(5, 0);
    EXPECT_THAT(Paint(u"if\r\nif if\r\nif", true),
                ElementsAre(Text(0, 1, "if", clBlue), Text(3, 1, "if", clBlue)));
    EXPECT_EQ(Memo.RangeAskedStart, 4);
    // The range is "if if" alone, from 4 to 8, without the line break.
    EXPECT_EQ(Memo.RangeAskedCount, 5);
}

TEST_F(LinePainterTest, APassReadsOnlyThePaintedLines) {
    Keywords({"if"}, clBlue);
    std::u16string Text;
    for (int i = 0; i < 1000; ++i) Text += u"if x\r\n";
    Memo.SetClient(640, 10 * H);
    Memo.SetTopLine(500);
    Memo.Select(0, static_cast<std::int32_t>(Text.size()));  // everything selected
    // Nothing is drawn because the selection covers every key, yet the range asked for must still
    // be limited to the view.
    EXPECT_THAT(Paint(Text), IsEmpty());
    EXPECT_EQ(Memo.RangeAskedStart, 500 * 6);
    // the ten lines that fill the client area, up to the start of the next
    EXPECT_EQ(Memo.RangeAskedCount, 10 * 6);
    Memo.Select(0, 0);
    EXPECT_EQ(Paint(Text).size(), 10u);
}

TEST_F(LinePainterTest, OnALongLineOnlyWhatCanBeSeenIsMeasuredAndDrawn) {
    Keywords({"if"}, clBlue);
    Pairs({"\";\""}, clFuchsia);
    std::u16string Line(20000, u'x');
    Line.replace(100, 2, u"if");
    Line.replace(10010, 2, u"if");
    Line.replace(9990, 1, u"\"");
    Line.replace(10030, 1, u"\"");
    Memo.SetScrollX(10000 * W);  // columns 10000 to 10079 are in view
    Canvas.Clip = {0, 0, 640, 480};
    // The keyword at column 100 cannot be seen; the string is drawn from one
    // column left of the view on.
    EXPECT_THAT(Paint(Line),
                ElementsAre(Output{-W, 0, std::string(11, 'x') + "if" + std::string(18, 'x') + "\"",
                                   clFuchsia, Paper, false}));
    // Measuring far from the view would make the cost of a pass grow with the length of the line,
    // so positions well left of it must not be asked for.
    for (std::int32_t Pos : Memo.PositionsMeasured) {
        if (Pos != 0) {  // beside the line's start
            EXPECT_GE(Pos, 9000);
        }
    }
}

TEST_F(LinePainterTest, OnlyLinesInsideTheCanvasClipAreDrawn) {
    Keywords({"if"}, clBlue);
    // The clip covers exactly the middle line. The lines above and below only touch its edges, and
    // that does not count as inside.
    Canvas.Clip = {0, H, 640, 2 * H};
    EXPECT_THAT(Paint(u"if\r\nif\r\nif"), ElementsAre(Text(0, 1, "if", clBlue)));
}

TEST_F(LinePainterTest, ARedrawDrawsTheLastPassesRunsInsideTheClipReadingNoText) {
    Keywords({"if"}, clBlue);
    Pairs({"/*;*/"}, clGreen);
    std::vector<std::string> Scanned;
    TColorRule& Events = Painter.ColorRules().Add();
    Events.SetKeyDrawingType(dtEventDraw);
    Painter.SetColorLimMax(1);
    Painter.SetOnDraw([&](TColorRule&, std::string_view Text, std::span<TKeyDescr>, int&) {
        Scanned.emplace_back(Text);
    });
    const std::u16string Lines = u"if /* a\r\nb */ if\r\nx if";
    const auto Full = Paint(Lines);
    ASSERT_EQ(Full.size(), 5u);

    Canvas.Outputs.clear();
    // Set back to -1 so that any read of the text during the redraw would show.
    Memo.RangeAskedCount = -1;
    Scanned.clear();
    Canvas.Clip = {3 * W, H, 4 * W, 2 * H};  // a caret's cell on the middle line
    EXPECT_TRUE(Painter.RedrawColors(Memo, Canvas, Context));
    EXPECT_THAT(Canvas.Outputs, ElementsAre(Full[2], Full[3]));
    EXPECT_EQ(Memo.RangeAskedCount, -1);
    EXPECT_THAT(Scanned, IsEmpty());
    EXPECT_EQ(Canvas.Hides, 2);
    EXPECT_EQ(Canvas.Shows, 2);
}

TEST_F(LinePainterTest, ThereIsNothingToRedrawBeforeAPass) {
    Keywords({"if"}, clBlue);
    Memo.SetText(u"if");
    // A redraw works from the runs of an earlier pass. With none it returns false and draws
    // nothing, so the caller can tell.
    EXPECT_FALSE(Painter.RedrawColors(Memo, Canvas, Context));
    EXPECT_THAT(Canvas.Outputs, IsEmpty());
}

TEST_F(LinePainterTest, AfterAPassTheKeyListHoldsItsRunsAndAnEndMark) {
    Keywords({"a", "b"}, clBlue);
    Paint(u"a b a b a b");
    Paint(u"ab b");
    const TKeyDescrList& List = Painter.KeyList();
    // The first text has six keys and the second only one, but the list keeps its six slots. Count
    // is therefore not the number of runs; readers must stop at the slot whose StartPos is MaxInt.
    ASSERT_EQ(List.Count(), 6);
    EXPECT_EQ(List[0].StartPos, 3);  // "ab" is no keyword
    EXPECT_EQ(List[0].EndPos, 3);
    EXPECT_EQ(List[1].StartPos, MaxInt);
}

TEST_F(LinePainterTest, ColorLimMaxSizesTheEventBuffer) {
    Painter.SetColorLimMax(10);
    EXPECT_EQ(Painter.EventBuffer().size(), 10u);
    Painter.SetColorLimMax(10);
    EXPECT_EQ(Painter.EventBuffer().size(), 10u);
    Painter.SetColorLimMax(0);
    EXPECT_TRUE(Painter.EventBuffer().empty());
    // A negative limit gives an empty buffer, but the property still returns the value that was
    // set.
    Painter.SetColorLimMax(-3);
    EXPECT_TRUE(Painter.EventBuffer().empty());
    EXPECT_EQ(Painter.ColorLimMax(), -3);
}

TEST_F(LinePainterTest, OnDrawKeysAreColoured) {
    TColorRule& Rule = Painter.ColorRules().Add();
    Rule.SetKeyDrawingType(dtEventDraw);
    Painter.SetColorLimMax(4);
    Painter.SetOnDraw([](TColorRule&, std::string_view Text, std::span<TKeyDescr> A, int& Count) {
        const auto At = Text.find("key");
        if (At == std::string_view::npos) return;
        // The end position is inclusive: "key" is found at 5 and ends at 7. The handler writes
        // into the slots it is given and reports through Count how many it filled.
        A[0] = TKeyDescr{static_cast<std::int32_t>(At), static_cast<std::int32_t>(At) + 2, clTeal,
                         0, false};
        Count = 1;
    });
    EXPECT_THAT(Paint(u"a\r\nb key"), ElementsAre(Text(2, 1, "key", clTeal)));
}

TEST_F(LinePainterTest, SettingHotSpotFromSomethingElseFailsAndKeepsTheSettings) {
    Painter.HotSpot().Color = clLime;
    TColorRule NotAHotSpot;
    EXPECT_THROW(Painter.SetHotSpot(&NotAHotSpot), EConvertError);
    EXPECT_EQ(Painter.HotSpot().Color, clLime);
    THotSpot Other;
    Other.Active = true;
    Painter.SetHotSpot(&Other);
    EXPECT_TRUE(Painter.HotSpot().Active);
    // Other was never given a colour, so the lime is replaced by the default blue: all settings
    // are taken over, not just those that were changed.
    EXPECT_EQ(Painter.HotSpot().Color, clBlue);
}

}  // namespace

// Planning finds the runs a full pass would draw, draws nothing, and the
// digests tell lines of equal colours from lines of other colours wherever
// they stand in the text.
TEST_F(LinePainterTest, APlannedPassDrawsNothingAndItsDigestsCompareLinesColours) {
    Keywords({"if"}, clBlue);
    Pairs({"/*;*/"}, clGreen).SetKeyMaxHeight(3);
    Memo.SetText(u"if a\r\nb if\r\nif a\r\n/* if\r\nif a */");
    Canvas.Outputs.clear();
    Painter.PlanColors(Memo, H, Context);
    EXPECT_THAT(Canvas.Outputs, IsEmpty());
    // Looks the line up in the memo, while the digest comes from the runs of the latest
    // PlanColors. After a change of text or selection the plan has to be made again first.
    const auto Digest = [&](std::int32_t Line) {
        const std::int32_t Start = Memo.LineIndex(Line);
        return Painter.LineDigest(Start, Memo.LineLength(Start));
    };
    // The lines start at 0 and 12, so a digest must count a run's place from the start of its
    // line.
    EXPECT_EQ(Digest(0), Digest(2));  // "if a" twice, at different places
    EXPECT_NE(Digest(0), Digest(1));  // the keyword elsewhere on the line
    EXPECT_NE(Digest(2), Digest(4));  // the same text inside a comment
    EXPECT_EQ(Painter.LineDigest(0, 0), Painter.LineDigest(Memo.LineIndex(1), 1));  // no runs

    Memo.Select(0, 2);  // the selection is the control's: the keyword under it is not drawn
    Painter.PlanColors(Memo, H, Context);
    EXPECT_EQ(Digest(0), Painter.LineDigest(0, 0));
    EXPECT_NE(Digest(0), Digest(2));
}
