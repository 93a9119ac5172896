#include "Memo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The text model the contract describes, computed straight from the text.
struct TReference {
    std::u16string Text;

    std::vector<int> LineStarts() const {
        std::vector<int> Starts{0};
        for (std::size_t I = 0; I < Text.size(); ++I)
            if (Text[I] == u'\n') Starts.push_back(int(I) + 1);
        return Starts;
    }
    int LineCount() const { return Text.empty() ? 0 : int(LineStarts().size()); }
    // Both characters of a break belong to the line they end.
    int LineOf(int Pos) const {
        const int Clamped = std::clamp(Pos, 0, int(Text.size()));
        return int(std::count(Text.begin(), Text.begin() + Clamped, u'\n'));
    }
    std::u16string Line(int Number) const {
        const std::vector<int> Starts = LineStarts();
        const int Start = Starts[Number];
        const int End = Number + 1 < int(Starts.size()) ? Starts[Number + 1] - 2 : int(Text.size());
        return Text.substr(Start, End - Start);
    }
};

class MemoTest : public testing::Test {
  protected:
    MemoTest() {
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo.resize(300, 200);
        Memo.show();
        Memo.SetOnChange([this] { ++Changes; });
    }

    // Scrolls so that Line is the first visible one.
    void ScrollTo(int Line) { Memo.verticalScrollBar()->setValue(Line); }

    TMemo Memo;
    int Changes = 0;
};

std::u16string ManyLines(int Count) {
    std::u16string Text;
    for (int I = 0; I < Count; ++I) {
        if (I > 0) Text += u"\r\n";
        Text += u"line " + QString::number(I).toStdU16String();
    }
    return Text;
}

// --- the text model over texts in CR LF form ------------------------------------

struct TTextCase {
    const char* Name;
    std::u16string Text;
};

class MemoTextModelTest : public MemoTest, public testing::WithParamInterface<TTextCase> {};

void PrintTo(const TTextCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Many lines of mixed lengths, runs of empty lines and long ones among them:
// the line lookups take other routes than on a few short lines.
std::u16string MixedLines() {
    std::u16string Text;
    for (int Line = 0; Line < 20; ++Line) {
        const int Length = Line % 7 < 2 ? 0 : (Line * 37) % 41;
        Text += std::u16string(static_cast<std::size_t>(Length), u'a' + Line % 26) + u"\r\n";
    }
    return Text + u"end";
}

template <typename TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& Info) {
    return Info.param.Name;
}

TEST_P(MemoTextModelTest, TextAndLinesMatchTheModel) {
    const TReference Ref{GetParam().Text};
    Memo.LoadText(Ref.Text);
    EXPECT_EQ(Memo.GetTextStr(), Ref.Text);
    EXPECT_EQ(Memo.GetTextLen(), int(Ref.Text.size()));
    ASSERT_EQ(Memo.LineCount(), Ref.LineCount());
    const std::vector<int> Starts = Ref.LineStarts();
    for (int Line = 0; Line < int(Starts.size()); ++Line) {
        EXPECT_EQ(Memo.GetLine(Line), Ref.Line(Line)) << "line " << Line;
        EXPECT_EQ(Memo.LineIndex(Line), Starts[Line]) << "line " << Line;
    }
    EXPECT_EQ(Memo.LineIndex(int(Starts.size())), -1);
    EXPECT_EQ(Memo.LineIndex(-1), -1);
    EXPECT_EQ(Memo.GetLine(int(Starts.size())), u"");
}

TEST_P(MemoTextModelTest, EveryPositionMapsToItsLine) {
    const TReference Ref{GetParam().Text};
    Memo.LoadText(Ref.Text);
    for (int Pos = -1; Pos <= int(Ref.Text.size()) + 1; ++Pos) {
        const int Line = Ref.LineOf(Pos);
        EXPECT_EQ(Memo.LineFromChar(Pos), Line) << "pos " << Pos;
        EXPECT_EQ(Memo.LineLength(Pos), int(Ref.Line(Line).size())) << "pos " << Pos;
    }
}

TEST_P(MemoTextModelTest, RangesAreSubstrings) {
    const TReference Ref{GetParam().Text};
    Memo.LoadText(Ref.Text);
    const int Length = int(Ref.Text.size());
    for (int Start = 0; Start <= Length + 1; ++Start)
        for (int Count = 0; Count <= Length + 1 - Start; ++Count)
            EXPECT_EQ(Memo.GetTextRange(Start, Count),
                      Ref.Text.substr(std::min(Start, Length), Count))
                << Start << "+" << Count;
}

// An offset counts a break as one: the n-th offset is the n-th position
// that is not the LF of a break, and the end of the text is one too.
TEST_P(MemoTextModelTest, OffsetsMapToTheirPositionsAndLines) {
    const TReference Ref{GetParam().Text};
    Memo.LoadText(Ref.Text);
    std::vector<int> Positions;
    for (int Pos = 0; Pos <= int(Ref.Text.size()); ++Pos)
        if (Pos == 0 || Ref.Text[Pos - 1] != u'\r') Positions.push_back(Pos);
    ASSERT_EQ(Memo.OffsetLength(), int(Positions.size()) - 1);
    for (int Offset = 0; Offset < int(Positions.size()); ++Offset) {
        EXPECT_EQ(Memo.PosOfOffset(Offset), Positions[Offset]) << "offset " << Offset;
        EXPECT_EQ(Memo.LineOfOffset(Offset), Ref.LineOf(Positions[Offset])) << "offset " << Offset;
    }
    EXPECT_EQ(Memo.LineOfOffset(-1), 0);
    EXPECT_EQ(Memo.LineOfOffset(Memo.OffsetLength() + 1), Ref.LineOf(int(Ref.Text.size())));
}

TEST_P(MemoTextModelTest, SelectionRoundTripsOutsideBreaks) {
    const TReference Ref{GetParam().Text};
    Memo.LoadText(Ref.Text);
    for (int Pos = 0; Pos <= int(Ref.Text.size()); ++Pos) {
        if (Pos > 0 && Ref.Text[Pos - 1] == u'\r') continue;  // an LF: see below
        Memo.SetSelStart(Pos);
        EXPECT_EQ(Memo.SelStart(), Pos);
        EXPECT_EQ(Memo.SelLength(), 0);
        Memo.SetSelLength(int(Ref.Text.size()) - Pos);
        EXPECT_EQ(Memo.SelText(), Ref.Text.substr(Pos)) << "from " << Pos;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, MemoTextModelTest,
                         testing::Values(TTextCase{"Empty", u""}, TTextCase{"OneLine", u"abc"},
                                         TTextCase{"FinalBreak", u"abc\r\n"},
                                         TTextCase{"OnlyABreak", u"\r\n"},
                                         TTextCase{"TwoBreaks", u"\r\n\r\n"},
                                         TTextCase{"EmptyLineInside", u"a\r\nbc\r\n\r\ndef"},
                                         TTextCase{"Indented", u"\tx = 1;\r\n  y\r\nlast"},
                                         TTextCase{"MixedLines", MixedLines()}),
                         CaseName<TTextCase>);

// --- breaks ----------------------------------------------------------------------

struct TBreakCase {
    const char* Name;
    std::u16string Loaded;
    std::u16string Held;
};

void PrintTo(const TBreakCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MemoLoadBreaksTest : public MemoTest, public testing::WithParamInterface<TBreakCase> {};

TEST_P(MemoLoadBreaksTest, LoneBreaksBecomeCrLf) {
    Memo.LoadText(GetParam().Loaded);
    EXPECT_EQ(Memo.GetTextStr(), GetParam().Held);
}

INSTANTIATE_TEST_SUITE_P(Breaks, MemoLoadBreaksTest,
                         testing::Values(TBreakCase{"Lf", u"a\nb", u"a\r\nb"},
                                         TBreakCase{"Cr", u"a\rb", u"a\r\nb"},
                                         TBreakCase{"Mixed", u"a\r\n\nb\r", u"a\r\n\r\nb\r\n"},
                                         TBreakCase{"LfThenCr", u"\n\r", u"\r\n\r\n"}),
                         CaseName<TBreakCase>);

TEST_F(MemoTest, BothBreakCharactersStandForTheLineEnd) {
    Memo.LoadText(u"abc\r\ndef");
    for (const int Pos : {3, 4}) {
        Memo.SetSelStart(Pos);
        EXPECT_EQ(Memo.SelStart(), 3) << Pos;
        EXPECT_EQ(Memo.LineFromChar(Pos), 0) << Pos;
    }
    Memo.SetSelStart(0);
    Memo.SetSelLength(4);  // ends on the LF: the break stays unselected
    EXPECT_EQ(Memo.SelText(), u"abc");
    Memo.SetSelLength(5);
    EXPECT_EQ(Memo.SelText(), u"abc\r\n");
}

TEST_F(MemoTest, KeepsCharactersQtWouldChangeInPlainText) {
    const std::u16string Text = u"a\u00a0b\r\n\u00e9\U0001F600 c\u2028d";
    Memo.LoadText(Text);
    EXPECT_EQ(Memo.GetTextStr(), Text);
    EXPECT_EQ(Memo.GetTextLen(), int(Text.size()));
}

// --- loading, clearing and the change notification -------------------------------

TEST_F(MemoTest, LoadingNewTextNotifiesOnceAndLeavesItUnmodified) {
    Memo.SetModified(true);
    Memo.LoadText(u"one\r\ntwo");
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Memo.Modified());
}

TEST_F(MemoTest, LoadingTheSameTextChangesNothing) {
    Memo.LoadText(u"one\r\ntwo");
    Memo.SetSelStart(5);
    Memo.SetModified(true);
    Changes = 0;
    Memo.LoadText(u"one\ntwo");  // the same text once breaks are CR LF
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.Modified());
    EXPECT_EQ(Memo.SelStart(), 5);
}

TEST_F(MemoTest, ClearEmptiesWithoutNotification) {
    Memo.LoadText(u"one\r\ntwo");
    Memo.SetModified(true);
    Changes = 0;
    Memo.Clear();
    EXPECT_EQ(Memo.GetTextStr(), u"");
    EXPECT_EQ(Memo.LineCount(), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.Modified());
}

TEST_F(MemoTest, TypingModifiesAndNotifies) {
    Memo.setFocus();
    QTest::keyClicks(&Memo, "ab");
    QTest::keyClick(&Memo, Qt::Key_Tab);
    EXPECT_EQ(Memo.GetTextStr(), u"ab\t");
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(Memo.Modified());
}

TEST_F(MemoTest, SelTextReplacesTheSelection) {
    Memo.LoadText(u"abc\r\ndef");
    Changes = 0;
    Memo.SetSelStart(1);
    Memo.SetSelLength(5);  // "bc\r\nd"
    Memo.SetSelText(u"X\r\n\tY");
    EXPECT_EQ(Memo.GetTextStr(), u"aX\r\n\tYef");
    EXPECT_EQ(Memo.SelStart(), 6);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_TRUE(Memo.Modified());
    EXPECT_EQ(Changes, 1);
}

TEST_F(MemoTest, SelTextInsertsAtTheCaret) {
    Memo.LoadText(u"ab");
    Memo.SetSelStart(1);
    Memo.SetSelText(u"\r\n");
    EXPECT_EQ(Memo.GetTextStr(), u"a\r\nb");
    EXPECT_EQ(Memo.SelStart(), 3);
    EXPECT_EQ(Memo.LineCount(), 2);
}

// --- keys ------------------------------------------------------------------------

TEST_F(MemoTest, KeyPressHandlerCanSwallowOrReplaceACharacter) {
    Memo.SetOnKeyPress([](char16_t& Key) {
        if (Key == u'\r') Key = 0;
        if (Key == u'a') Key = u'b';
    });
    Memo.setFocus();
    QTest::keyClick(&Memo, Qt::Key_Return);
    QTest::keyClicks(&Memo, "ax");
    EXPECT_EQ(Memo.GetTextStr(), u"bx");
}

TEST_F(MemoTest, KeyDownHandlerSeesTheKeyFirstAndCanSwallowIt) {
    std::vector<int> Seen;
    Memo.SetOnKeyDown([&](int& Key, Qt::KeyboardModifiers) {
        Seen.push_back(Key);
        if (Key == Qt::Key_X) Key = 0;
    });
    Memo.SetOnKeyPress([&](char16_t& Key) { Seen.push_back(-int(Key)); });
    Memo.setFocus();
    QTest::keyClicks(&Memo, "yx");
    EXPECT_EQ(Memo.GetTextStr(), u"y");
    EXPECT_THAT(Seen, testing::ElementsAre(int(Qt::Key_Y), -int(u'y'), int(Qt::Key_X)));
}

// --- handler errors ------------------------------------------------------------------

TEST_F(MemoTest, AKeyWhoseHandlerFailedIsDroppedAndTheErrorReported) {
    std::vector<std::string> Errors;
    Memo.SetOnEventError([&](const std::string& Message) { Errors.push_back(Message); });
    Memo.SetOnKeyDown([](int&, Qt::KeyboardModifiers) { throw std::runtime_error("down"); });
    Memo.setFocus();
    QTest::keyClick(&Memo, Qt::Key_X);
    Memo.SetOnKeyDown(nullptr);
    Memo.SetOnKeyPress([](char16_t&) { throw std::runtime_error("press"); });
    QTest::keyClick(&Memo, Qt::Key_Y);
    EXPECT_EQ(Memo.GetTextStr(), u"");
    EXPECT_THAT(Errors, testing::ElementsAre("down", "press"));
}

TEST_F(MemoTest, WithoutAnErrorHandlerAFailedOnChangeIsLoggedAndTheChangeStands) {
    Memo.SetOnChange([] { throw std::runtime_error("change"); });
    EXPECT_NO_THROW(Memo.SetSelText(u"ab"));
    EXPECT_EQ(Memo.GetTextStr(), u"ab");
}

// --- geometry --------------------------------------------------------------------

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

TEST_F(MemoTest, PosFromCharOnBreaksIsTheLineEnd) {
    Memo.LoadText(u"abc\r\nd");
    const TPointF End = Memo.PosFromChar(3);
    const TPointF C = Memo.PosFromChar(2);
    EXPECT_GT(End.X, C.X);
    EXPECT_EQ(End.Y, C.Y);
    const TPointF Lf = Memo.PosFromChar(4);
    EXPECT_EQ(Lf.X, End.X);
    EXPECT_EQ(Lf.Y, End.Y);
    EXPECT_GT(Memo.PosFromChar(5).Y, End.Y);
}

TEST_F(MemoTest, PosFromCharIsNegativeAtAndPastTheEnd) {
    for (const std::u16string Text : {u"", u"abc", u"abc\r\n"}) {
        Memo.LoadText(Text);
        EXPECT_LT(Memo.PosFromChar(int(Text.size())).Y, 0);
        EXPECT_LT(Memo.PosFromChar(int(Text.size()) + 5).Y, 0);
        EXPECT_LT(Memo.PosFromChar(-1).Y, 0);
    }
}

TEST_F(MemoTest, LinesAboveTheViewAreNegativeAndBelowItPastTheBottom) {
    Memo.LoadText(ManyLines(100));
    ScrollTo(20);
    ASSERT_EQ(Memo.FirstVisibleLine(), 20);
    EXPECT_LT(Memo.PosFromChar(Memo.LineIndex(0)).Y, 0);
    EXPECT_LT(Memo.PosFromChar(Memo.LineIndex(19)).Y, 0);
    const TPointF Top = Memo.PosFromChar(Memo.LineIndex(20));
    EXPECT_GE(Top.Y, 0);
    EXPECT_LT(Top.Y, 10);
    EXPECT_GT(Memo.PosFromChar(Memo.LineIndex(21)).Y, Top.Y);
    EXPECT_GE(Memo.PosFromChar(Memo.LineIndex(99)).Y, Memo.ClientRect().Bottom);
}

// The two answers that skip measuring along a line agree with those that measure.
TEST_F(MemoTest, LineTopAndLineAtAgreeWithTheMeasuringCalls) {
    const std::u16string Texts[] = {u"", u"abc", u"abc\r\n", u"a\r\n\r\nb\r\n", ManyLines(100)};
    for (const std::u16string& Text : Texts) {
        Memo.LoadText(Text);
        for (const int Top : {0, 20}) {
            ScrollTo(Top);
            for (int Line = -1; Line <= Memo.LineCount() + 1; ++Line) {
                SCOPED_TRACE(testing::Message()
                             << Text.size() << " top " << Top << " line " << Line);
                EXPECT_EQ(Memo.LineTop(Line), Memo.PosFromChar(Memo.LineIndex(Line)).Y);
            }
            for (double Y = -20; Y < Memo.ClientRect().Bottom + 40; Y += 3.5) {
                SCOPED_TRACE(testing::Message() << Text.size() << " top " << Top << " y " << Y);
                EXPECT_EQ(Memo.LineAt(Y), Memo.CharFromPos({5, Y}).Line);
            }
        }
    }
}

// --- the text area beyond the contract ------------------------------------------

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

// The caret is the cursor's moving end, at either end of the selection.
TEST_F(MemoTest, TheCaretIsTheSelectionsMovingEnd) {
    Memo.LoadText(u"one\r\ntwo\r\nthree");
    QTextCursor Cursor = Memo.textCursor();
    for (const bool Backwards : {false, true}) {
        SCOPED_TRACE(Backwards);
        Cursor.setPosition(Backwards ? 10 : 1);  // "th|ree" or "o|ne"
        Cursor.setPosition(Backwards ? 1 : 10, QTextCursor::KeepAnchor);
        Memo.setTextCursor(Cursor);
        EXPECT_EQ(Memo.Caret().Line, Backwards ? 0 : 2);
        EXPECT_EQ(Memo.Caret().Column, Backwards ? 1 : 2);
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

TEST_F(MemoTest, ASnapshotKeepsTheTextAsItWasWhenTaken) {
    Memo.LoadText(u"one\r\ntwo");
    const TTextSnapshot Snapshot = Memo.SnapshotText();
    Memo.SetSelStart(3);
    Memo.SetSelText(u"\r\nthree");
    EXPECT_EQ(Snapshot(), u"one\r\ntwo");
    EXPECT_EQ(Memo.SnapshotText()(), Memo.GetTextStr());
}

TEST_F(MemoTest, SettingTheFirstVisibleLineScrollsItToTheTop) {
    Memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo.LoadText(ManyLines(100));
    Memo.SetFirstVisibleLine(30);
    EXPECT_EQ(Memo.FirstVisibleLine(), 30);
    Memo.SetFirstVisibleLine(0);
    EXPECT_EQ(Memo.FirstVisibleLine(), 0);
}

TEST_F(MemoTest, PosFromCharFollowsTheHorizontalScroll) {
    Memo.LoadText(std::u16string(200, u'x') + u"\r\nshort");
    const TPointF Before = Memo.PosFromChar(100);
    Memo.horizontalScrollBar()->setValue(50);
    const TPointF After = Memo.PosFromChar(100);
    EXPECT_DOUBLE_EQ(After.X, Before.X - 50);
    EXPECT_EQ(After.Y, Before.Y);
    EXPECT_EQ(Memo.CharFromPos({After.X + 1, After.Y + 2}).Pos, 100);
}

TEST_F(MemoTest, CharFromPosFindsTheCharacterUnderThePoint) {
    Memo.LoadText(u"abc\r\n\r\nxyz");
    for (const int Pos : {0, 1, 2, 5, 7, 8, 9}) {
        const TPointF Point = Memo.PosFromChar(Pos);
        const TCharFromPos Hit = Memo.CharFromPos({Point.X + 1, Point.Y + 2});
        EXPECT_EQ(Hit.Pos, Pos);
        EXPECT_EQ(Hit.Line, Memo.LineFromChar(Pos));
    }
    const TPointF LineEnd = Memo.PosFromChar(3);
    EXPECT_EQ(Memo.CharFromPos({LineEnd.X + 50, LineEnd.Y + 2}).Pos, 3);
    EXPECT_EQ(Memo.CharFromPos({-20, LineEnd.Y + 2}).Pos, 0);
}

TEST_F(MemoTest, CharFromPosOutsideTheViewTakesTheNearestVisibleLine) {
    Memo.LoadText(ManyLines(100));
    ScrollTo(20);
    EXPECT_EQ(Memo.CharFromPos({0, -30}).Line, 20);
    const TCharFromPos Below = Memo.CharFromPos({0, Memo.ClientRect().Bottom + 500});
    EXPECT_GT(Below.Line, 20);
    EXPECT_LT(Below.Line, 40);
    EXPECT_EQ(Below.Pos, Memo.LineIndex(Below.Line));
}

TEST_F(MemoTest, ClientRectIsTheViewport) {
    const TRectF Rect = Memo.ClientRect();
    EXPECT_EQ(Rect.Left, 0);
    EXPECT_EQ(Rect.Top, 0);
    EXPECT_EQ(Rect.Right, Memo.viewport()->width());
    EXPECT_EQ(Rect.Bottom, Memo.viewport()->height());
}

TEST_F(MemoTest, TabStopsAreQuartersOfTheAverageCharacter) {
    Memo.SetTabStops(21);
    EXPECT_DOUBLE_EQ(Memo.tabStopDistance(),
                     21 * QFontMetricsF(Memo.font()).averageCharWidth() / 4);
    QFont Larger = Memo.font();
    Larger.setPixelSize(24);
    Memo.setFont(Larger);
    EXPECT_DOUBLE_EQ(Memo.tabStopDistance(), 21 * QFontMetricsF(Larger).averageCharWidth() / 4);
}

int WordBreakStub(const char16_t*, int Index, int, int) { return Index; }

TEST_F(MemoTest, KeepsTheWordBreakProcedure) {
    EXPECT_EQ(Memo.WordBreakProc(), nullptr);
    Memo.SetWordBreakProc(&WordBreakStub);
    EXPECT_EQ(Memo.WordBreakProc(), &WordBreakStub);
}

// --- words by the word-break procedure ------------------------------------------------

// A stand-in procedure breaking at spaces and dots, keeping what it was asked.
struct TBreakCall {
    std::u16string Text;
    int Index;
    int Action;
};
std::vector<TBreakCall> BreakCalls;

bool IsDotOrSpace(char16_t C) { return C == u' ' || C == u'.'; }

int DotSpaceBreak(const char16_t* Text, int Index, int Length, int Action) {
    BreakCalls.push_back({std::u16string(Text, static_cast<std::size_t>(Length)), Index, Action});
    int I = Action == 0 ? Index - 1 : Index;
    if (Action == 0) {
        while (I >= 0 && IsDotOrSpace(Text[I])) --I;
        while (I >= 0 && !IsDotOrSpace(Text[I])) --I;
        return I + 1;
    }
    while (I < Length && !IsDotOrSpace(Text[I])) ++I;
    return I;
}

class MemoWordTest : public MemoTest {
  protected:
    MemoWordTest() {
        BreakCalls.clear();
        Memo.SetWordBreakProc(&DotSpaceBreak);
        Memo.LoadText(u"alpha.beta gamma\r\nnext line");
        Memo.setFocus();
    }

    // The middle of the character at Pos.
    QPoint PointOf(int Pos) const {
        const TPointF Left = Memo.PosFromChar(Pos);
        return QPoint(int(Left.X + Memo.fontMetrics().averageCharWidth() / 2.0), int(Left.Y) + 5);
    }

    void DoubleClick(int Pos) {
        QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, PointOf(Pos));
        QTest::mouseDClick(Memo.viewport(), Qt::LeftButton, {}, PointOf(Pos));
        QTest::mouseRelease(Memo.viewport(), Qt::LeftButton, {}, PointOf(Pos));
    }
};

struct TWordMoveCase {
    const char* Name;
    int From;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int SelStart;
    int SelLength;
};

class MemoWordMoveTest : public MemoWordTest, public testing::WithParamInterface<TWordMoveCase> {};

TEST_P(MemoWordMoveTest, LandsWhereTheProcedureSays) {
    const TWordMoveCase& Case = GetParam();
    Memo.SetSelStart(Case.From);
    QTest::keyClick(&Memo, Case.Key, Case.Modifiers);
    EXPECT_EQ(Memo.SelStart(), Case.SelStart);
    EXPECT_EQ(Memo.SelLength(), Case.SelLength);
    EXPECT_EQ(Memo.GetTextStr(), u"alpha.beta gamma\r\nnext line");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MemoWordMoveTest,
    testing::Values(
        TWordMoveCase{"RightStopsAtTheDot", 0, Qt::Key_Right, Qt::ControlModifier, 5, 0},
        TWordMoveCase{"RightFromTheDotMovesOn", 5, Qt::Key_Right, Qt::ControlModifier, 10, 0},
        TWordMoveCase{"RightAtTheLineEndGoesToTheNextLine", 16, Qt::Key_Right, Qt::ControlModifier,
                      18, 0},
        TWordMoveCase{"RightAtTheTextEndStays", 27, Qt::Key_Right, Qt::ControlModifier, 27, 0},
        TWordMoveCase{"LeftGoesToTheWordStart", 10, Qt::Key_Left, Qt::ControlModifier, 6, 0},
        TWordMoveCase{"LeftSkipsTheDotFirst", 6, Qt::Key_Left, Qt::ControlModifier, 0, 0},
        TWordMoveCase{"LeftAtALineStartGoesToTheLineBefore", 18, Qt::Key_Left, Qt::ControlModifier,
                      16, 0},
        TWordMoveCase{"LeftOnTheSecondLine", 25, Qt::Key_Left, Qt::ControlModifier, 23, 0},
        TWordMoveCase{"ShiftRightExtends", 6, Qt::Key_Right,
                      Qt::ControlModifier | Qt::ShiftModifier, 6, 4},
        TWordMoveCase{"ShiftLeftExtends", 16, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier,
                      11, 5},
        TWordMoveCase{"KeypadArrowCounts", 0, Qt::Key_Right,
                      Qt::ControlModifier | Qt::KeypadModifier, 5, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MemoWordTest, TheProcedureSeesTheCaretsLineAlone) {
    Memo.SetSelStart(23);  // "next |line"
    QTest::keyClick(&Memo, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(BreakCalls.size(), 1u);
    EXPECT_EQ(BreakCalls[0].Text, u"next line");
    EXPECT_EQ(BreakCalls[0].Index, 6);
    EXPECT_EQ(BreakCalls[0].Action, 1);
    EXPECT_EQ(Memo.SelStart(), 27);
}

struct TWordDeleteCase {
    const char* Name;
    int SelStart;
    int SelLength;
    Qt::Key Key;
    std::u16string Text;
    int Caret;
};

class MemoWordDeleteTest : public MemoWordTest,
                           public testing::WithParamInterface<TWordDeleteCase> {};

TEST_P(MemoWordDeleteTest, DeletesWhatTheMoveCovers) {
    const TWordDeleteCase& Case = GetParam();
    Memo.SetSelStart(Case.SelStart);
    Memo.SetSelLength(Case.SelLength);
    Changes = 0;
    QTest::keyClick(&Memo, Case.Key, Qt::ControlModifier);
    EXPECT_EQ(Memo.GetTextStr(), Case.Text);
    EXPECT_EQ(Memo.SelStart(), Case.Caret);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_TRUE(Memo.Modified());
    EXPECT_GE(Changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, MemoWordDeleteTest,
    testing::Values(TWordDeleteCase{"BackspaceTheWordBefore", 10, 0, Qt::Key_Backspace,
                                    u"alpha. gamma\r\nnext line", 6},
                    TWordDeleteCase{"DeleteTheWordAfter", 0, 0, Qt::Key_Delete,
                                    u".beta gamma\r\nnext line", 0},
                    TWordDeleteCase{"BackspaceAtALineStartJoinsTheLines", 18, 0, Qt::Key_Backspace,
                                    u"alpha.beta gammanext line", 16},
                    TWordDeleteCase{"DeleteASelectionAsItStands", 1, 2, Qt::Key_Delete,
                                    u"aha.beta gamma\r\nnext line", 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TDoubleClickCase {
    const char* Name;
    int On;
    int SelStart;
    int SelLength;
};

class MemoDoubleClickTest : public MemoWordTest,
                            public testing::WithParamInterface<TDoubleClickCase> {};

TEST_P(MemoDoubleClickTest, SelectsTheProceduresWord) {
    const TDoubleClickCase& Case = GetParam();
    DoubleClick(Case.On);
    EXPECT_EQ(Memo.SelStart(), Case.SelStart);
    EXPECT_EQ(Memo.SelLength(), Case.SelLength);
}

INSTANTIATE_TEST_SUITE_P(Words, MemoDoubleClickTest,
                         testing::Values(TDoubleClickCase{"FirstLetterOfAWord", 6, 6, 4},
                                         TDoubleClickCase{"LastLetterOfAWord", 4, 0, 5},
                                         TDoubleClickCase{"ADelimiterAlone", 5, 5, 1},
                                         TDoubleClickCase{"SecondLine", 20, 18, 4}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MemoWordTest, DoubleClickKeepsWhatTheProcedureCallsOneWord) {
    Memo.LoadText(u"one x-y two");
    DoubleClick(4);
    EXPECT_EQ(Memo.SelText(), u"x-y");  // Qt's own words end at the hyphen
}

TEST_F(MemoWordTest, DoubleClickPastTheLineEndTakesItsLastWord) {
    const TPointF End = Memo.PosFromChar(16);  // the CR after "gamma"
    const QPoint Point(int(End.X) + 40, int(End.Y) + 5);
    QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, Point);
    QTest::mouseDClick(Memo.viewport(), Qt::LeftButton, {}, Point);
    EXPECT_EQ(Memo.SelStart(), 11);
    EXPECT_EQ(Memo.SelLength(), 5);
}

TEST_F(MemoTest, WithoutAProcedureTheControlMovesByItsOwnWords) {
    Memo.LoadText(u"alpha beta");
    Memo.setFocus();
    QTest::keyClick(&Memo, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Memo.SelStart(), 6);  // Qt's word move skips the space
}

// --- a long document ---------------------------------------------------------------

TEST_F(MemoTest, LongDocumentMapsItsLastLines) {
    constexpr int Lines = 200000;
    const std::u16string Text = ManyLines(Lines);
    Memo.LoadText(Text);
    ASSERT_EQ(Memo.LineCount(), Lines);
    ASSERT_EQ(Memo.GetTextLen(), int(Text.size()));
    const std::u16string Last = u"line 199999";
    const int LastStart = int(Text.size() - Last.size());
    EXPECT_EQ(Memo.LineIndex(Lines - 1), LastStart);
    EXPECT_EQ(Memo.LineFromChar(LastStart), Lines - 1);
    EXPECT_EQ(Memo.LineFromChar(LastStart - 1), Lines - 2);  // the LF before it
    EXPECT_EQ(Memo.LineLength(LastStart), int(Last.size()));
    EXPECT_EQ(Memo.GetLine(Lines - 1), Last);
    EXPECT_EQ(Memo.GetTextRange(LastStart - 2, 6), u"\r\nline");
    Memo.SetSelStart(LastStart + 5);
    Memo.SetSelLength(0);  // scrolls the caret into view
    EXPECT_EQ(Memo.SelStart(), LastStart + 5);
    EXPECT_GT(Memo.FirstVisibleLine(), Lines - 20);
    EXPECT_GE(Memo.PosFromChar(LastStart).Y, 0);
    EXPECT_LT(Memo.PosFromChar(0).Y, 0);
    const TPointF Point = Memo.PosFromChar(LastStart + 5);
    EXPECT_EQ(Memo.CharFromPos({Point.X + 1, Point.Y + 2}).Pos, LastStart + 5);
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
