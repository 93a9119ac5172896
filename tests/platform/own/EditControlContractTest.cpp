/*
 * Runs one set of behaviour tests against two text controls, TMemo and TOwnMemo, through their
 * shared TEditControl interface. MakeSubject wraps the control named by the test parameter in a
 * TSubject; the fixture owns that wrapper, shows the widget and counts change notifications. The
 * test bodies then load a text, act through the interface or through simulated keys and mouse, and
 * check the answers. Expected values come from TReference, from hand-counted tables or from
 * another call on the same control. The word tests install a break procedure that logs its calls
 * in a global, which their fixture clears before the test body runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "Memo.h"
#include "OwnMemo.h"
#include "TestTexts.h"

// The edit-control contract, run on both text areas: TMemo over
// QPlainTextEdit and TOwnMemo over the text store. Each answer is the
// contract's, so a difference between the two is a fault of the one that
// differs.

namespace {

enum class TKind { Memo, OwnMemo };

// A control under test: the contract, its widget, and the calls both add
// beside the contract.
class TSubject {
  public:
    // The fixture deletes the wrapper, and with it the control, through a TSubject pointer, so the
    // destructor has to be virtual.
    virtual ~TSubject() = default;
    virtual TEditControl& Edit() = 0;
    virtual QAbstractScrollArea& Area() = 0;
    virtual double TabStopDistance() const = 0;
    // The key arrives by reference: a handler that sets it to 0 swallows the key, so nothing is
    // typed for it.
    virtual void SetOnKeyDown(std::function<void(int&, Qt::KeyboardModifiers)> Handler) = 0;
    virtual void SetOnKeyPress(std::function<void(char16_t&)> Handler) = 0;
    virtual void SetOnEventError(std::function<void(const std::string&)> Handler) = 0;
};

// TControl must convert both to TEditControl and to QAbstractScrollArea, since the same object is
// returned as either. The setters are matched by name at compile time, so a further control fits
// in without a common base for them.
template <typename TControl>
class TSubjectOf : public TSubject {
  public:
    TEditControl& Edit() override { return Control; }
    QAbstractScrollArea& Area() override { return Control; }
    double TabStopDistance() const override { return Control.tabStopDistance(); }
    void SetOnKeyDown(std::function<void(int&, Qt::KeyboardModifiers)> Handler) override {
        Control.SetOnKeyDown(std::move(Handler));
    }
    void SetOnKeyPress(std::function<void(char16_t&)> Handler) override {
        Control.SetOnKeyPress(std::move(Handler));
    }
    void SetOnEventError(std::function<void(const std::string&)> Handler) override {
        Control.SetOnEventError(std::move(Handler));
    }
    // Public so that MakeSubject can adjust the concrete control before the type is hidden behind
    // TSubject.
    TControl Control;
};

// QPlainTextEdit wraps at the widget's width by default. Wrapping is switched off so that one text
// line is one row; otherwise the 200-character line of the scroll test would be folded into the
// 300-pixel view and have no horizontal scroll range.
std::unique_ptr<TSubject> MakeSubject(TKind Kind) {
    if (Kind == TKind::OwnMemo) return std::make_unique<TSubjectOf<TOwnMemo>>();
    auto Subject = std::make_unique<TSubjectOf<TMemo>>();
    Subject->Control.setLineWrapMode(QPlainTextEdit::NoWrap);
    return Subject;
}

auto Controls() { return testing::Values(TKind::Memo, TKind::OwnMemo); }

// The result becomes part of a test name, so it must stay within the letters, digits and
// underscores that GoogleTest accepts there.
std::string KindName(TKind Kind) { return Kind == TKind::Memo ? "Memo" : "OwnMemo"; }

// The text model the contract describes, computed straight from the text.
struct TReference {
    std::u16string Text;

    // Puts a start at 0 and one after each LF, so the list is not empty even for an empty text.
    // "a\r\nbc\r\n\r\ndef" gives 0, 3, 7 and 9. Lone CRs are not seen as breaks: Text must already
    // be in CR LF form.
    std::vector<int> LineStarts() const {
        std::vector<int> Starts{0};
        for (std::size_t I = 0; I < Text.size(); ++I)
            if (Text[I] == u'\n') Starts.push_back(int(I) + 1);
        return Starts;
    }
    // An empty text counts as no lines although LineStarts still returns one start. "abc\r\n"
    // counts as two, the second being empty.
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

// Builds and shows a fresh control for each test. The font's pixel size and the view's size are
// fixed because several tests rely on fewer than 20 lines fitting into the 200-pixel height.
class TContractFixture : public testing::Test {
  protected:
    explicit TContractFixture(TKind Kind)
        : Subject(MakeSubject(Kind)), Memo(Subject->Edit()), Area(Subject->Area()) {
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Area.setFont(Font);
        Area.resize(300, 200);
        Area.show();
        // Installed before any test body runs, so a LoadText in the test is counted too. Tests
        // that want the notifications of a later step set Changes back to 0 after loading.
        Memo.SetOnChange([this] { ++Changes; });
    }

    // Scrolls so that Line is the first visible one.
    void ScrollTo(int Line) { Area.verticalScrollBar()->setValue(Line); }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both references are bound to the control inside this object.
    std::unique_ptr<TSubject> Subject;
    TEditControl& Memo;
    QAbstractScrollArea& Area;
    int Changes = 0;
};

class EditControlTest : public TContractFixture, public testing::WithParamInterface<TKind> {
  protected:
    // GetParam is a static function in GoogleTest, so it can be called here while the base classes
    // are still being constructed.
    EditControlTest() : TContractFixture(GetParam()) {}
};

std::string KindOnly(const testing::TestParamInfo<TKind>& Info) { return KindName(Info.param); }

// A table of cases, each run on both controls.
template <typename TCase>
class TTableFixture : public TContractFixture,
                      public testing::WithParamInterface<std::tuple<TKind, TCase>> {
  protected:
    // The this-> is needed because GetParam comes from a base that depends on TCase and would not
    // be found by its bare name. Case, being static, reaches it by qualifying with the class name
    // instead.
    TTableFixture() : TContractFixture(std::get<0>(this->GetParam())) {}
    static const TCase& Case() { return std::get<1>(TTableFixture::GetParam()); }
};

// Joins control and row into names such as "OwnMemo_Lf". TCase needs a Name member, and the names
// within one table must differ, or GoogleTest rejects the duplicates.
template <typename TCase>
std::string TableName(const testing::TestParamInfo<std::tuple<TKind, TCase>>& Info) {
    return KindName(std::get<0>(Info.param)) + "_" + std::get<1>(Info.param).Name;
}

// --- the text model over texts in CR LF form ------------------------------------

struct TTextCase {
    const char* Name;
    std::u16string Text;
};

using EditControlTextModelTest = TTableFixture<TTextCase>;

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages instead of the raw bytes of the struct. It has to stay in the same namespace as the
// type.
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

TEST_P(EditControlTextModelTest, TextAndLinesMatchTheModel) {
    const TReference Ref{Case().Text};
    Memo.LoadText(Ref.Text);
    EXPECT_EQ(Memo.GetTextStr(), Ref.Text);
    EXPECT_EQ(Memo.GetTextLen(), int(Ref.Text.size()));
    // An assertion that stops the test, so that a wrong count does not go on to produce a mismatch
    // for line after line.
    ASSERT_EQ(Memo.LineCount(), Ref.LineCount());
    const std::vector<int> Starts = Ref.LineStarts();
    for (int Line = 0; Line < int(Starts.size()); ++Line) {
        EXPECT_EQ(Memo.GetLine(Line), Ref.Line(Line)) << "line " << Line;
        EXPECT_EQ(Memo.LineIndex(Line), Starts[Line]) << "line " << Line;
    }
    // A line number outside the text gives -1 as its index and an empty string as its content, not
    // an error.
    EXPECT_EQ(Memo.LineIndex(int(Starts.size())), -1);
    EXPECT_EQ(Memo.LineIndex(-1), -1);
    EXPECT_EQ(Memo.GetLine(int(Starts.size())), u"");
}

TEST_P(EditControlTextModelTest, EveryPositionMapsToItsLine) {
    const TReference Ref{Case().Text};
    Memo.LoadText(Ref.Text);
    // Begins one before the text and ends one past its end, so the clamping of outside positions
    // to the first and last line is covered as well.
    for (int Pos = -1; Pos <= int(Ref.Text.size()) + 1; ++Pos) {
        const int Line = Ref.LineOf(Pos);
        EXPECT_EQ(Memo.LineFromChar(Pos), Line) << "pos " << Pos;
        // LineLength takes a character position, not a line number, and leaves out the break: in
        // "abc\r\ndef" any position from 0 to 4 gives 3.
        EXPECT_EQ(Memo.LineLength(Pos), int(Ref.Line(Line).size())) << "pos " << Pos;
    }
}

// Tries each start with each count up to one character past the end. A range that runs over is
// expected to be cut short, not refused. The std::min keeps the reference itself valid, because
// substr throws when its start lies beyond the size.
TEST_P(EditControlTextModelTest, RangesAreSubstrings) {
    const TReference Ref{Case().Text};
    Memo.LoadText(Ref.Text);
    const int Length = int(Ref.Text.size());
    for (int Start = 0; Start <= Length + 1; ++Start)
        for (int Count = 0; Count <= Length + 1 - Start; ++Count)
            EXPECT_EQ(Memo.GetTextRange(Start, Count),
                      Ref.Text.substr(std::min(Start, Length), Count))
                << Start << "+" << Count;
}

TEST_P(EditControlTextModelTest, SelectionRoundTripsOutsideBreaks) {
    const TReference Ref{Case().Text};
    Memo.LoadText(Ref.Text);
    for (int Pos = 0; Pos <= int(Ref.Text.size()); ++Pos) {
        // An LF position cannot round-trip: the caret set there reads back as the position of the
        // CR.
        if (Pos > 0 && Ref.Text[Pos - 1] == u'\r') continue;  // an LF: see below
        Memo.SetSelStart(Pos);
        EXPECT_EQ(Memo.SelStart(), Pos);
        EXPECT_EQ(Memo.SelLength(), 0);
        // The start has to be set before the length, since SetSelStart collapses the selection, as
        // the check just above shows. Lengths count a break as two characters.
        Memo.SetSelLength(int(Ref.Text.size()) - Pos);
        EXPECT_EQ(Memo.SelText(), Ref.Text.substr(Pos)) << "from " << Pos;
    }
}

// Combine pairs the two controls with the eight texts, so a test of this suite runs 16 times. The
// small texts cover the edges: nothing at all, a break with nothing after it, and breaks with
// nothing between them.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditControlTextModelTest,
    testing::Combine(Controls(),
                     testing::Values(TTextCase{"Empty", u""}, TTextCase{"OneLine", u"abc"},
                                     TTextCase{"FinalBreak", u"abc\r\n"},
                                     TTextCase{"OnlyABreak", u"\r\n"},
                                     TTextCase{"TwoBreaks", u"\r\n\r\n"},
                                     TTextCase{"EmptyLineInside", u"a\r\nbc\r\n\r\ndef"},
                                     TTextCase{"Indented", u"\tx = 1;\r\n  y\r\nlast"},
                                     TTextCase{"MixedLines", MixedLines()})),
    TableName<TTextCase>);

// --- breaks ----------------------------------------------------------------------

struct TBreakCase {
    const char* Name;
    std::u16string Loaded;
    // What GetTextStr must return after Loaded was put in.
    std::u16string Held;
};

void PrintTo(const TBreakCase& Case, std::ostream* Out) { *Out << Case.Name; }

using EditControlLoadBreaksTest = TTableFixture<TBreakCase>;

// Only a CR directly followed by an LF is one break; either character alone is a break of its own.
// So "a\r\n\nb\r" becomes three breaks, and "\n\r", the pair in the wrong order, becomes two.
TEST_P(EditControlLoadBreaksTest, LoneBreaksBecomeCrLf) {
    Memo.LoadText(Case().Loaded);
    EXPECT_EQ(Memo.GetTextStr(), Case().Held);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, EditControlLoadBreaksTest,
    testing::Combine(Controls(),
                     testing::Values(TBreakCase{"Lf", u"a\nb", u"a\r\nb"},
                                     TBreakCase{"Cr", u"a\rb", u"a\r\nb"},
                                     TBreakCase{"Mixed", u"a\r\n\nb\r", u"a\r\n\r\nb\r\n"},
                                     TBreakCase{"LfThenCr", u"\n\r", u"\r\n\r\n"})),
    TableName<TBreakCase>);

TEST_P(EditControlTest, BothBreakCharactersStandForTheLineEnd) {
    Memo.LoadText(u"abc\r\ndef");
    // Here 3 is the CR and 4 the LF. The caret cannot stand between them, so both read back as 3,
    // the end of "abc".
    for (const int Pos : {3, 4}) {
        Memo.SetSelStart(Pos);
        EXPECT_EQ(Memo.SelStart(), 3) << Pos;
        EXPECT_EQ(Memo.LineFromChar(Pos), 0) << Pos;
    }
    Memo.SetSelStart(0);
    Memo.SetSelLength(4);  // ends on the LF: the break stays unselected
    EXPECT_EQ(Memo.SelText(), u"abc");
    // Length 5 reaches past the LF to position 5, so the whole break is taken. A selection holds
    // both characters of a break or neither.
    Memo.SetSelLength(5);
    EXPECT_EQ(Memo.SelText(), u"abc\r\n");
}

// QTextDocument's plain text turns a no-break space into a space and a line separator into a
// newline, so a control built on it has to read its text another way. Lengths are in UTF-16 units:
// the emoji counts as two, which makes this text 12 long.
TEST_P(EditControlTest, KeepsCharactersQtWouldChangeInPlainText) {
    const std::u16string Text = u"a\u00a0b\r\n\u00e9\U0001F600 c\u2028d";
    Memo.LoadText(Text);
    EXPECT_EQ(Memo.GetTextStr(), Text);
    EXPECT_EQ(Memo.GetTextLen(), int(Text.size()));
}

// --- loading, clearing and the change notification -------------------------------

TEST_P(EditControlTest, LoadingNewTextNotifiesOnceAndLeavesItUnmodified) {
    // Set beforehand so that the final check proves that loading clears the flag, not merely that
    // it was clear from the beginning.
    Memo.SetModified(true);
    Memo.LoadText(u"one\r\ntwo");
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Memo.Modified());
}

// The comparison has to come after the breaks are converted, or "one\ntwo" would count as new
// text. When nothing differs there is no notification and the caret stays at 5, the start of
// "two", yet the modified flag is still cleared.
TEST_P(EditControlTest, LoadingTheSameTextChangesNothing) {
    Memo.LoadText(u"one\r\ntwo");
    Memo.SetSelStart(5);
    Memo.SetModified(true);
    Changes = 0;
    Memo.LoadText(u"one\ntwo");  // the same text once breaks are CR LF
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.Modified());
    EXPECT_EQ(Memo.SelStart(), 5);
}

// Unlike loading a new text, clearing stays silent. Both leave the control unmodified.
TEST_P(EditControlTest, ClearEmptiesWithoutNotification) {
    Memo.LoadText(u"one\r\ntwo");
    Memo.SetModified(true);
    Changes = 0;
    Memo.Clear();
    EXPECT_EQ(Memo.GetTextStr(), u"");
    EXPECT_EQ(Memo.LineCount(), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Memo.Modified());
}

// Three keys give three notifications. The Tab must be inserted as a character; if it moved the
// focus, as it does in many widgets, the text would end at "ab".
TEST_P(EditControlTest, TypingModifiesAndNotifies) {
    Area.setFocus();
    QTest::keyClicks(&Area, "ab");
    QTest::keyClick(&Area, Qt::Key_Tab);
    EXPECT_EQ(Memo.GetTextStr(), u"ab\t");
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(Memo.Modified());
}

TEST_P(EditControlTest, SelTextReplacesTheSelection) {
    Memo.LoadText(u"abc\r\ndef");
    Changes = 0;
    Memo.SetSelStart(1);
    Memo.SetSelLength(5);  // "bc\r\nd"
    // Five characters replace five, from 1 on, so the caret lands at 1 + 5 = 6, behind the
    // inserted text and with nothing selected. Removal and insertion together count as one change.
    Memo.SetSelText(u"X\r\n\tY");
    EXPECT_EQ(Memo.GetTextStr(), u"aX\r\n\tYef");
    EXPECT_EQ(Memo.SelStart(), 6);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_TRUE(Memo.Modified());
    EXPECT_EQ(Changes, 1);
}

TEST_P(EditControlTest, SelTextInsertsAtTheCaret) {
    Memo.LoadText(u"ab");
    Memo.SetSelStart(1);
    Memo.SetSelText(u"\r\n");
    EXPECT_EQ(Memo.GetTextStr(), u"a\r\nb");
    EXPECT_EQ(Memo.SelStart(), 3);
    EXPECT_EQ(Memo.LineCount(), 2);
}

// --- keys ------------------------------------------------------------------------

TEST_P(EditControlTest, KeyPressHandlerCanSwallowOrReplaceACharacter) {
    // Return reaches this handler as u'\r', and setting it to 0 drops it, so no break appears. 'a'
    // is exchanged for 'b' before insertion, while 'x' passes untouched; "bx" remains.
    Subject->SetOnKeyPress([](char16_t& Key) {
        if (Key == u'\r') Key = 0;
        if (Key == u'a') Key = u'b';
    });
    Area.setFocus();
    QTest::keyClick(&Area, Qt::Key_Return);
    QTest::keyClicks(&Area, "ax");
    EXPECT_EQ(Memo.GetTextStr(), u"bx");
}

TEST_P(EditControlTest, KeyDownHandlerSeesTheKeyFirstAndCanSwallowIt) {
    std::vector<int> Seen;
    Subject->SetOnKeyDown([&](int& Key, Qt::KeyboardModifiers) {
        Seen.push_back(Key);
        if (Key == Qt::Key_X) Key = 0;
    });
    // Characters are stored negated so that they can be told apart from key codes in the one list.
    // The expected order is the key code of Y, the character 'y', then the key code of X and
    // nothing more: a key swallowed on key-down does not reach the key-press handler.
    Subject->SetOnKeyPress([&](char16_t& Key) { Seen.push_back(-int(Key)); });
    Area.setFocus();
    QTest::keyClicks(&Area, "yx");
    EXPECT_EQ(Memo.GetTextStr(), u"y");
    EXPECT_THAT(Seen, testing::ElementsAre(int(Qt::Key_Y), -int(u'y'), int(Qt::Key_X)));
}

// --- handler errors ------------------------------------------------------------------

TEST_P(EditControlTest, AKeyWhoseHandlerFailedIsDroppedAndTheErrorReported) {
    std::vector<std::string> Errors;
    Subject->SetOnEventError([&](const std::string& Message) { Errors.push_back(Message); });
    Subject->SetOnKeyDown([](int&, Qt::KeyboardModifiers) { throw std::runtime_error("down"); });
    Area.setFocus();
    QTest::keyClick(&Area, Qt::Key_X);
    // The failing key-down handler has to go first, because it would drop the Y before the
    // key-press handler got to see it.
    Subject->SetOnKeyDown(nullptr);
    Subject->SetOnKeyPress([](char16_t&) { throw std::runtime_error("press"); });
    QTest::keyClick(&Area, Qt::Key_Y);
    EXPECT_EQ(Memo.GetTextStr(), u"");
    EXPECT_THAT(Errors, testing::ElementsAre("down", "press"));
}

// No error handler is set here. The exception must not escape from SetSelText, and the text
// inserted before the notification is kept, not rolled back.
TEST_P(EditControlTest, WithoutAnErrorHandlerAFailedOnChangeIsLoggedAndTheChangeStands) {
    Memo.SetOnChange([] { throw std::runtime_error("change"); });
    EXPECT_NO_THROW(Memo.SetSelText(u"ab"));
    EXPECT_EQ(Memo.GetTextStr(), u"ab");
}

// --- geometry --------------------------------------------------------------------

TEST_P(EditControlTest, PosFromCharOnBreaksIsTheLineEnd) {
    // The CR is at 3, the LF at 4 and "d" at 5. Both break characters answer with the point right
    // of "c", and only position 5 drops to the next row.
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

// The end counts as outside even where a line begins there: in "abc\r\n" position 5 is the start
// of the empty last line and still gives a negative Y. Callers can tell a missing position by the
// sign of Y alone.
TEST_P(EditControlTest, PosFromCharIsNegativeAtAndPastTheEnd) {
    for (const std::u16string Text : {u"", u"abc", u"abc\r\n"}) {
        Memo.LoadText(Text);
        EXPECT_LT(Memo.PosFromChar(int(Text.size())).Y, 0);
        EXPECT_LT(Memo.PosFromChar(int(Text.size()) + 5).Y, 0);
        EXPECT_LT(Memo.PosFromChar(-1).Y, 0);
    }
}

TEST_P(EditControlTest, LinesAboveTheViewAreNegativeAndBelowItPastTheBottom) {
    Memo.LoadText(ManyLines(100));
    ScrollTo(20);
    ASSERT_EQ(Memo.FirstVisibleLine(), 20);
    EXPECT_LT(Memo.PosFromChar(Memo.LineIndex(0)).Y, 0);
    EXPECT_LT(Memo.PosFromChar(Memo.LineIndex(19)).Y, 0);
    const TPointF Top = Memo.PosFromChar(Memo.LineIndex(20));
    EXPECT_GE(Top.Y, 0);
    // Leaves room for a small margin above the first visible line, so the two controls need not
    // start at exactly 0.
    EXPECT_LT(Top.Y, 10);
    EXPECT_GT(Memo.PosFromChar(Memo.LineIndex(21)).Y, Top.Y);
    EXPECT_GE(Memo.PosFromChar(Memo.LineIndex(99)).Y, Memo.ClientRect().Bottom);
}

// The two answers that skip measuring along a line agree with those that measure.
TEST_P(EditControlTest, LineTopAndLineAtAgreeWithTheMeasuringCalls) {
    const std::u16string Texts[] = {u"", u"abc", u"abc\r\n", u"a\r\n\r\nb\r\n", ManyLines(100)};
    for (const std::u16string& Text : Texts) {
        Memo.LoadText(Text);
        // The short texts have nothing to scroll, and the scroll bar limits the value to its
        // range, so for them both passes look at the top.
        for (const int Top : {0, 20}) {
            ScrollTo(Top);
            // Goes past both ends on purpose. LineIndex gives -1 there, and PosFromChar(-1) has a
            // negative Y, so LineTop must give that same answer for a line that does not exist,
            // and also for an empty last line, whose start is the end of the text.
            for (int Line = -1; Line <= Memo.LineCount() + 1; ++Line) {
                SCOPED_TRACE(testing::Message()
                             << Text.size() << " top " << Top << " line " << Line);
                EXPECT_EQ(Memo.LineTop(Line), Memo.PosFromChar(Memo.LineIndex(Line)).Y);
            }
            // The step of 3.5 puts points at varying heights within the rows, and the range
            // reaches above and below the view, where both calls must settle on the same nearest
            // line.
            for (double Y = -20; Y < Memo.ClientRect().Bottom + 40; Y += 3.5) {
                SCOPED_TRACE(testing::Message() << Text.size() << " top " << Top << " y " << Y);
                EXPECT_EQ(Memo.LineAt(Y), Memo.CharFromPos({5, Y}).Line);
            }
        }
    }
}

TEST_P(EditControlTest, ASnapshotKeepsTheTextAsItWasWhenTaken) {
    Memo.LoadText(u"one\r\ntwo");
    // Calling the snapshot returns the text. The edit that follows inserts a line after "one", so
    // a snapshot that merely looked at the live text would show three lines.
    const TTextSnapshot Snapshot = Memo.SnapshotText();
    Memo.SetSelStart(3);
    Memo.SetSelText(u"\r\nthree");
    EXPECT_EQ(Snapshot(), u"one\r\ntwo");
    EXPECT_EQ(Memo.SnapshotText()(), Memo.GetTextStr());
}

TEST_P(EditControlTest, SettingTheFirstVisibleLineScrollsItToTheTop) {
    Memo.LoadText(ManyLines(100));
    Memo.SetFirstVisibleLine(30);
    EXPECT_EQ(Memo.FirstVisibleLine(), 30);
    Memo.SetFirstVisibleLine(0);
    EXPECT_EQ(Memo.FirstVisibleLine(), 0);
}

TEST_P(EditControlTest, PosFromCharFollowsTheHorizontalScroll) {
    // The long line makes the content wider than the view; without it the scroll bar would have no
    // range and would stay at 0.
    Memo.LoadText(std::u16string(200, u'x') + u"\r\nshort");
    const TPointF Before = Memo.PosFromChar(100);
    Area.horizontalScrollBar()->setValue(50);
    const TPointF After = Memo.PosFromChar(100);
    EXPECT_DOUBLE_EQ(After.X, Before.X - 50);
    EXPECT_EQ(After.Y, Before.Y);
    // The small offsets move the point from the corner of the character's cell to its inside, so
    // rounding cannot tip it into a neighbour.
    EXPECT_EQ(Memo.CharFromPos({After.X + 1, After.Y + 2}).Pos, 100);
}

TEST_P(EditControlTest, CharFromPosFindsTheCharacterUnderThePoint) {
    Memo.LoadText(u"abc\r\n\r\nxyz");
    // The positions left out cannot be found again this way: 4 and 6 are LFs, which answer with
    // their CR's point, and 10 is the end, which has no point. Position 5 is the CR of the empty
    // line. The line end at 3 is tried below with a point far to its right.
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

TEST_P(EditControlTest, CharFromPosOutsideTheViewTakesTheNearestVisibleLine) {
    Memo.LoadText(ManyLines(100));
    ScrollTo(20);
    EXPECT_EQ(Memo.CharFromPos({0, -30}).Line, 20);
    const TCharFromPos Below = Memo.CharFromPos({0, Memo.ClientRect().Bottom + 500});
    EXPECT_GT(Below.Line, 20);
    EXPECT_LT(Below.Line, 40);
    EXPECT_EQ(Below.Pos, Memo.LineIndex(Below.Line));
}

TEST_P(EditControlTest, ClientRectIsTheViewport) {
    const TRectF Rect = Memo.ClientRect();
    EXPECT_EQ(Rect.Left, 0);
    EXPECT_EQ(Rect.Top, 0);
    EXPECT_EQ(Rect.Right, Area.viewport()->width());
    EXPECT_EQ(Rect.Bottom, Area.viewport()->height());
}

TEST_P(EditControlTest, TabStopsAreQuartersOfTheAverageCharacter) {
    // Stops are given in quarters of an average character width, so 21 stands for 5.25 characters.
    Memo.SetTabStops(21);
    EXPECT_DOUBLE_EQ(Subject->TabStopDistance(),
                     21 * QFontMetricsF(Area.font()).averageCharWidth() / 4);
    // SetTabStops is not called again after the font change. The control must keep the 21 units
    // and work the pixel distance out anew, not hold on to the first result.
    QFont Larger = Area.font();
    Larger.setPixelSize(24);
    Area.setFont(Larger);
    EXPECT_DOUBLE_EQ(Subject->TabStopDistance(), 21 * QFontMetricsF(Larger).averageCharWidth() / 4);
}

int WordBreakStub(const char16_t*, int Index, int, int) { return Index; }

TEST_P(EditControlTest, KeepsTheWordBreakProcedure) {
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
// A global because the procedure is a plain function pointer and cannot carry state of its own. It
// outlives a single test, so TWordFixture empties it when it is constructed.
std::vector<TBreakCall> BreakCalls;

bool IsDotOrSpace(char16_t C) { return C == u' ' || C == u'.'; }

// Action 0 searches left: it skips delimiters, then a word, and returns that word's start. In
// "alpha.beta gamma" 10 gives 6, and 6 gives 0 because the dot is skipped first. Any other action
// searches right and stops at the first delimiter at or after Index: 0 gives 5, but 5 gives 5
// again, so moving on from a delimiter is up to the caller.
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

// Loads the text that the tables below count in: "alpha" at 0, the dot at 5, "beta" at 6, a space
// at 10, "gamma" at 11, the CR at 16, the LF at 17, "next" at 18, "line" at 23 and the end at 27.
// Changing it shifts the expected numbers throughout the word tests.
class TWordFixture : public TContractFixture {
  protected:
    explicit TWordFixture(TKind Kind) : TContractFixture(Kind) {
        BreakCalls.clear();
        Memo.SetWordBreakProc(&DotSpaceBreak);
        Memo.LoadText(u"alpha.beta gamma\r\nnext line");
        Area.setFocus();
    }

    // The middle of the character at Pos.
    QPoint PointOf(int Pos) const {
        // Pos must be on a visible line and before the end of the text, as PosFromChar returns
        // negative coordinates otherwise and the click would miss the view.
        const TPointF Left = Memo.PosFromChar(Pos);
        return QPoint(int(Left.X + Area.fontMetrics().averageCharWidth() / 2.0), int(Left.Y) + 5);
    }

    // The single click comes first, at the same point, so that the control sees a double click as
    // a user makes it: on a caret already placed there.
    void DoubleClick(int Pos) {
        QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, PointOf(Pos));
        QTest::mouseDClick(Area.viewport(), Qt::LeftButton, {}, PointOf(Pos));
        QTest::mouseRelease(Area.viewport(), Qt::LeftButton, {}, PointOf(Pos));
    }
};

class EditControlWordTest : public TWordFixture, public testing::WithParamInterface<TKind> {
  protected:
    EditControlWordTest() : TWordFixture(GetParam()) {}
};

// Does for word tables what TTableFixture does for plain ones; it exists because the word text and
// procedure have to be set up by the base.
template <typename TCase>
class TWordTableFixture : public TWordFixture,
                          public testing::WithParamInterface<std::tuple<TKind, TCase>> {
  protected:
    TWordTableFixture() : TWordFixture(std::get<0>(this->GetParam())) {}
    static const TCase& Case() { return std::get<1>(TWordTableFixture::GetParam()); }
};

struct TWordMoveCase {
    const char* Name;
    int From;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The lower end of the selection after the key, whichever way it went: Shift+Ctrl+Left from 16
    // leaves start 11 and length 5.
    int SelStart;
    int SelLength;
};

using EditControlWordMoveTest = TWordTableFixture<TWordMoveCase>;

TEST_P(EditControlWordMoveTest, LandsWhereTheProcedureSays) {
    const TWordMoveCase& Row = Case();
    Memo.SetSelStart(Row.From);
    QTest::keyClick(&Area, Row.Key, Row.Modifiers);
    EXPECT_EQ(Memo.SelStart(), Row.SelStart);
    EXPECT_EQ(Memo.SelLength(), Row.SelLength);
    EXPECT_EQ(Memo.GetTextStr(), u"alpha.beta gamma\r\nnext line");
}

// A break is a stop of its own: 16 goes right to 18 and 18 goes left to 16, without running on
// into the next word. At 27 there is nowhere to go. The last row carries the keypad modifier,
// which must not keep the key from being recognised as Ctrl with an arrow.
INSTANTIATE_TEST_SUITE_P(
    Moves, EditControlWordMoveTest,
    testing::Combine(
        Controls(),
        testing::Values(
            TWordMoveCase{"RightStopsAtTheDot", 0, Qt::Key_Right, Qt::ControlModifier, 5, 0},
            TWordMoveCase{"RightFromTheDotMovesOn", 5, Qt::Key_Right, Qt::ControlModifier, 10, 0},
            TWordMoveCase{"RightAtTheLineEndGoesToTheNextLine", 16, Qt::Key_Right,
                          Qt::ControlModifier, 18, 0},
            TWordMoveCase{"RightAtTheTextEndStays", 27, Qt::Key_Right, Qt::ControlModifier, 27, 0},
            TWordMoveCase{"LeftGoesToTheWordStart", 10, Qt::Key_Left, Qt::ControlModifier, 6, 0},
            TWordMoveCase{"LeftSkipsTheDotFirst", 6, Qt::Key_Left, Qt::ControlModifier, 0, 0},
            TWordMoveCase{"LeftAtALineStartGoesToTheLineBefore", 18, Qt::Key_Left,
                          Qt::ControlModifier, 16, 0},
            TWordMoveCase{"LeftOnTheSecondLine", 25, Qt::Key_Left, Qt::ControlModifier, 23, 0},
            TWordMoveCase{"ShiftRightExtends", 6, Qt::Key_Right,
                          Qt::ControlModifier | Qt::ShiftModifier, 6, 4},
            TWordMoveCase{"ShiftLeftExtends", 16, Qt::Key_Left,
                          Qt::ControlModifier | Qt::ShiftModifier, 11, 5},
            TWordMoveCase{"KeypadArrowCounts", 0, Qt::Key_Right,
                          Qt::ControlModifier | Qt::KeypadModifier, 5, 0})),
    TableName<TWordMoveCase>);

TEST_P(EditControlWordTest, TheProcedureSeesTheCaretsLineAlone) {
    Memo.SetSelStart(23);  // "next |line"
    QTest::keyClick(&Area, Qt::Key_Right, Qt::ControlModifier);
    // Stops the test when the log is empty, since the checks below index into it.
    ASSERT_EQ(BreakCalls.size(), 1u);
    EXPECT_EQ(BreakCalls[0].Text, u"next line");
    // The caret stands at 23 - 18 = 5 within its line, but the procedure is asked about 6, one
    // further on. That is what carries the caret off a delimiter: from the dot at 5 on the first
    // line it is asked about 6 and answers 10. The answer 9 here becomes 18 + 9 = 27.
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
    // Where the caret must stand in the new text, with nothing selected.
    int Caret;
};

using EditControlWordDeleteTest = TWordTableFixture<TWordDeleteCase>;

TEST_P(EditControlWordDeleteTest, DeletesWhatTheMoveCovers) {
    const TWordDeleteCase& Row = Case();
    Memo.SetSelStart(Row.SelStart);
    Memo.SetSelLength(Row.SelLength);
    Changes = 0;
    QTest::keyClick(&Area, Row.Key, Qt::ControlModifier);
    EXPECT_EQ(Memo.GetTextStr(), Row.Text);
    EXPECT_EQ(Memo.SelStart(), Row.Caret);
    EXPECT_EQ(Memo.SelLength(), 0);
    EXPECT_TRUE(Memo.Modified());
    // A lower bound, as the exact number of notifications for a word deletion is not part of what
    // is compared.
    EXPECT_GE(Changes, 1);
}

// Backspace at 10 removes 6 to 10, the same stretch a move to the left would cross. At 18 that
// stretch is just the CR LF, which joins the lines. With a selection the word rule does not apply:
// removing the two characters from 1 turns "alpha" into "aha", not into "a".
INSTANTIATE_TEST_SUITE_P(
    Deletions, EditControlWordDeleteTest,
    testing::Combine(
        Controls(),
        testing::Values(TWordDeleteCase{"BackspaceTheWordBefore", 10, 0, Qt::Key_Backspace,
                                        u"alpha. gamma\r\nnext line", 6},
                        TWordDeleteCase{"DeleteTheWordAfter", 0, 0, Qt::Key_Delete,
                                        u".beta gamma\r\nnext line", 0},
                        TWordDeleteCase{"BackspaceAtALineStartJoinsTheLines", 18, 0,
                                        Qt::Key_Backspace, u"alpha.beta gammanext line", 16},
                        TWordDeleteCase{"DeleteASelectionAsItStands", 1, 2, Qt::Key_Delete,
                                        u"aha.beta gamma\r\nnext line", 1})),
    TableName<TWordDeleteCase>);

struct TDoubleClickCase {
    const char* Name;
    // The character that is clicked on, not a caret position; the click goes to the middle of its
    // cell.
    int On;
    int SelStart;
    int SelLength;
};

using EditControlDoubleClickTest = TWordTableFixture<TDoubleClickCase>;

TEST_P(EditControlDoubleClickTest, SelectsTheProceduresWord) {
    const TDoubleClickCase& Row = Case();
    DoubleClick(Row.On);
    EXPECT_EQ(Memo.SelStart(), Row.SelStart);
    EXPECT_EQ(Memo.SelLength(), Row.SelLength);
}

// The first and last letters are the risky spots, since a search begun one character off would
// take the neighbouring word. On 4 the word is 0 to 5, on 6 it is 6 to 10, and a dot is selected
// by itself.
INSTANTIATE_TEST_SUITE_P(
    Words, EditControlDoubleClickTest,
    testing::Combine(Controls(), testing::Values(TDoubleClickCase{"FirstLetterOfAWord", 6, 6, 4},
                                                 TDoubleClickCase{"LastLetterOfAWord", 4, 0, 5},
                                                 TDoubleClickCase{"ADelimiterAlone", 5, 5, 1},
                                                 TDoubleClickCase{"SecondLine", 20, 18, 4})),
    TableName<TDoubleClickCase>);

TEST_P(EditControlWordTest, DoubleClickKeepsWhatTheProcedureCallsOneWord) {
    Memo.LoadText(u"one x-y two");
    DoubleClick(4);
    EXPECT_EQ(Memo.SelText(), u"x-y");  // Qt's own words end at the hyphen
}

// The same gesture after the procedure is removed. The words come out alike, with the point
// standing alone as one character: 7 lies in "beta" (6, length 4), 10 is the point and 13 lies in
// "gamma" (11, length 5).
TEST_P(EditControlWordTest, WithoutAProcedureADoubleClickSelectsQtsWord) {
    Memo.SetWordBreakProc(nullptr);
    Memo.LoadText(u"alpha beta.gamma  x");
    struct TClick {
        int On;
        int SelStart;
        int SelLength;
    };
    for (const TClick Click :
         {TClick{7, 6, 4}, TClick{0, 0, 5}, TClick{10, 10, 1}, TClick{13, 11, 5}}) {
        DoubleClick(Click.On);
        EXPECT_EQ(Memo.SelStart(), Click.SelStart) << Click.On;
        EXPECT_EQ(Memo.SelLength(), Click.SelLength) << Click.On;
    }
}

// Holding the button after a double click and dragging extends the
// selection by whole words, either way from the word first taken. (Qt's
// control extends forward only past a procedure's word.)
class OwnMemoWordTest : public TWordFixture {
  protected:
    OwnMemoWordTest() : TWordFixture(TKind::OwnMemo) {}
};

TEST_F(OwnMemoWordTest, ADragAfterADoubleClickSelectsWholeWords) {
    QWidget& View = *Area.viewport();
    // Builds the events by hand so that the move can carry a held left button, without which it
    // would not be a drag. A move names no button as its cause, and Held is the state after the
    // event, hence empty for the release.
    const auto Send = [&](QEvent::Type Type, int Pos, Qt::MouseButtons Held) {
        QMouseEvent Event(Type, PointOf(Pos), View.mapToGlobal(PointOf(Pos)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held, {});
        QApplication::sendEvent(&View, &Event);
    };
    // The double click on 7 takes "beta", 6 to 10. Dragging to 15 adds "gamma", so the selection
    // ends at 16 and is 10 long. Dragging to 0 moves the start to "alpha" but keeps "beta" in,
    // again 10 long. Staying within the word changes nothing.
    const struct {
        int To;
        int SelStart;
        int SelLength;
    } Drags[] = {{15, 6, 10}, {0, 0, 10}, {8, 6, 4}};
    for (const auto& Drag : Drags) {
        QTest::mouseClick(&View, Qt::LeftButton, {}, PointOf(7));
        Send(QEvent::MouseButtonPress, 7, Qt::LeftButton);
        Send(QEvent::MouseButtonDblClick, 7, Qt::LeftButton);
        Send(QEvent::MouseMove, Drag.To, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Drag.To, Qt::NoButton);
        EXPECT_EQ(Memo.SelStart(), Drag.SelStart) << "to " << Drag.To;
        EXPECT_EQ(Memo.SelLength(), Drag.SelLength) << "to " << Drag.To;
        // Without the pause the next round's first click would follow closely enough to count as a
        // third one and select a line.
        QTest::qWait(QApplication::doubleClickInterval() + 10);  // no triple click next
    }
}

TEST_P(EditControlWordTest, ATripleClickSelectsTheLine) {
    DoubleClick(20);
    QTest::mousePress(Area.viewport(), Qt::LeftButton, {}, PointOf(20));
    QTest::mouseRelease(Area.viewport(), Qt::LeftButton, {}, PointOf(20));
    EXPECT_EQ(Memo.SelStart(), 18);
    EXPECT_EQ(Memo.SelLength(), 9);
}

TEST_P(EditControlWordTest, DoubleClickPastTheLineEndTakesItsLastWord) {
    const TPointF End = Memo.PosFromChar(16);  // the CR after "gamma"
    // 40 pixels to the right of the last character there is no letter to hit. The click belongs to
    // the line end at 16, and the word before it, 11 to 16, is selected instead of nothing.
    const QPoint Point(int(End.X) + 40, int(End.Y) + 5);
    QTest::mouseClick(Area.viewport(), Qt::LeftButton, {}, Point);
    QTest::mouseDClick(Area.viewport(), Qt::LeftButton, {}, Point);
    EXPECT_EQ(Memo.SelStart(), 11);
    EXPECT_EQ(Memo.SelLength(), 5);
}

TEST_P(EditControlTest, WithoutAProcedureTheControlMovesByItsOwnWords) {
    Memo.LoadText(u"alpha beta");
    Area.setFocus();
    QTest::keyClick(&Area, Qt::Key_Right, Qt::ControlModifier);
    // With DotSpaceBreak installed the same key would stop at 5, before the space.
    EXPECT_EQ(Memo.SelStart(), 6);  // Qt's word move skips the space
}

// --- a long document ---------------------------------------------------------------

TEST_P(EditControlTest, LongDocumentMapsItsLastLines) {
    // Enough lines that an error of one per break, or a lookup that drifts, shows clearly in the
    // positions near the end.
    constexpr int Lines = 200000;
    const std::u16string Text = ManyLines(Lines);
    Memo.LoadText(Text);
    ASSERT_EQ(Memo.LineCount(), Lines);
    ASSERT_EQ(Memo.GetTextLen(), int(Text.size()));
    const std::u16string Last = u"line 199999";
    // The text has no final break, so the last line starts its own length, 11 characters, before
    // the end.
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
    // The first visible line must lie within 20 of the end, which holds only if the caret's line
    // was really scrolled into view.
    EXPECT_GT(Memo.FirstVisibleLine(), Lines - 20);
    EXPECT_GE(Memo.PosFromChar(LastStart).Y, 0);
    EXPECT_LT(Memo.PosFromChar(0).Y, 0);
    const TPointF Point = Memo.PosFromChar(LastStart + 5);
    EXPECT_EQ(Memo.CharFromPos({Point.X + 1, Point.Y + 2}).Pos, LastStart + 5);
}

// Qt offers a key to the focused widget before it triggers a shortcut, and the control has to
// claim those it handles itself. Typing x, Home and undo are bound to actions here, and none may
// fire. Shortcuts work only in an active window, hence the wait; without it a count of 0 would
// prove nothing.
TEST_P(EditControlTest, ItsOwnKeysWinOverTheWindowsShortcuts) {
    int Fired = 0;
    std::vector<std::unique_ptr<QAction>> Actions;
    for (const QKeySequence& Keys : {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Home),
                                     QKeySequence(Qt::Key_X)}) {
        auto Action = std::make_unique<QAction>();
        Action->setShortcut(Keys);
        QObject::connect(Action.get(), &QAction::triggered, [&Fired] { ++Fired; });
        Area.addAction(Action.get());
        Actions.push_back(std::move(Action));
    }
    Area.activateWindow();
    Area.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Area));
    QTest::keyClicks(&Area, "ax");
    QTest::keyClick(&Area, Qt::Key_Home);
    EXPECT_EQ(Memo.SelStart(), 0);
    QTest::keyClick(&Area, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back both typed characters; moving the caret with Home in between must not
    // hinder it.
    EXPECT_EQ(Memo.GetTextStr(), u"");
    EXPECT_EQ(Fired, 0);
    QTest::keyClick(&Area, Qt::Key_F5);  // no key of the control's: the shortcut's
    // The action that held Ctrl+Z is bound to F5, and the same key now fires it. This shows that
    // the actions are live, so the zero above comes from the control claiming its keys. The first
    // F5 had no action bound to it.
    Actions[0]->setShortcut(QKeySequence(Qt::Key_F5));
    QTest::keyClick(&Area, Qt::Key_F5);
    EXPECT_EQ(Fired, 1);
}

// --- keys as QPlainTextEdit has them ----------------------------------------------

using TPresses = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Keys pressed on a text with a selection, and what they leave: the text
// (unchanged when Edited is empty) and the selection.
struct TKeyCase {
    const char* Name;
    std::u16string Text;
    int SelStart;
    int SelLength;
    TPresses Presses;
    int WantStart;
    int WantLength = 0;
    // Left empty for rows that only move the caret. A row whose edit leaves no text at all cannot
    // be written this way, as it would be taken for a move.
    std::u16string Edited{};
};

using EditControlKeyTest = TTableFixture<TKeyCase>;

TEST_P(EditControlKeyTest, LeavesTheTextAndSelection) {
    Memo.LoadText(Case().Text);
    Area.setFocus();
    Memo.SetSelStart(Case().SelStart);
    Memo.SetSelLength(Case().SelLength);
    Changes = 0;
    for (const auto& [Key, Modifiers] : Case().Presses) QTest::keyClick(&Area, Key, Modifiers);
    EXPECT_EQ(Memo.SelStart(), Case().WantStart);
    EXPECT_EQ(Memo.SelLength(), Case().WantLength);
    const bool Edits = !Case().Edited.empty();
    // Changes must equal the number of presses for an editing row, so such a row may hold only
    // keys that each alter the text. Loading cleared the modified flag, so what Modified reports
    // here stems from the keys.
    EXPECT_EQ(Memo.GetTextStr(), Edits ? Case().Edited : Case().Text);
    // An edit by a key notifies once and modifies; a move does neither.
    EXPECT_EQ(Changes, Edits ? int(Case().Presses.size()) : 0);
    EXPECT_EQ(Memo.Modified(), Edits);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
// Lines start at 0, 8, 12, 14 and 27; the text is 30 long.
const std::u16string Lines = u"abcdef\r\nxy\r\n\r\nlonger line\r\nend";
// The break is at 2 and 3, "c" at 4 and the end at 6.
const std::u16string Two = u"ab\r\ncd";
// Qt's own words, without a word-break procedure: 0 alpha 6 beta 10 . 11 gamma
// 16 two spaces 18 x.
const std::u16string Words = u"alpha beta.gamma  x\r\nnext";
// An accented e written as e and a combining accent, then a character outside
// the basic plane (a surrogate pair), then x.
const std::u16string Marks = u"e\u0301\U00010400x";

// Down from column 5 passes "xy" and an empty line and must still reach 14 + 5 = 19, so the wanted
// column is remembered, not taken from the short lines. In Marks the accented e is 0 to 2 and the
// pair 2 to 4: arrows and Delete treat either as one character, but Backspace at 2 removes the
// accent alone and leaves the caret at 1. Ctrl+Right from 12 skips the spaces to 18, while
// Ctrl+Delete from 7 ends at the word's end, 10.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditControlKeyTest,
    testing::Combine(
        Controls(),
        testing::Values(
            TKeyCase{"RightCrossesTheBreak", Lines, 6, 0, {{Qt::Key_Right, None}}, 8},
            TKeyCase{"LeftCrossesTheBreak", Lines, 8, 0, {{Qt::Key_Left, None}}, 6},
            TKeyCase{"LeftAtTheStartStays", Lines, 0, 0, {{Qt::Key_Left, None}}, 0},
            TKeyCase{"DownKeepsTheColumnThroughShortLines",
                     Lines,
                     5,
                     0,
                     {{Qt::Key_Down, None}, {Qt::Key_Down, None}, {Qt::Key_Down, None}},
                     19},
            TKeyCase{"UpOnTheFirstLineStays", Lines, 3, 0, {{Qt::Key_Up, None}}, 3},
            TKeyCase{"DownOnTheLastLineStays", Lines, 28, 0, {{Qt::Key_Down, None}}, 28},
            TKeyCase{"Home", Lines, 17, 0, {{Qt::Key_Home, None}}, 14},
            TKeyCase{"End", Lines, 14, 0, {{Qt::Key_End, None}}, 25},
            TKeyCase{"CtrlEnd", Lines, 3, 0, {{Qt::Key_End, Ctrl}}, 30},
            TKeyCase{"CtrlHome", Lines, 20, 0, {{Qt::Key_Home, Ctrl}}, 0},
            TKeyCase{"ShiftExtendsOverTheBreak",
                     Lines,
                     5,
                     0,
                     {{Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}},
                     5,
                     3},
            TKeyCase{"ShiftEndExtends", Lines, 1, 0, {{Qt::Key_End, Shift}}, 1, 5},
            TKeyCase{"LeftCollapsesASelectionToItsStart", Lines, 1, 5, {{Qt::Key_Left, None}}, 1},
            TKeyCase{"RightCollapsesASelectionToItsEnd", Lines, 1, 8, {{Qt::Key_Right, None}}, 9},
            TKeyCase{
                "PageDownKeepsTheColumnOnTheLastLine", Lines, 2, 0, {{Qt::Key_PageDown, None}}, 29},
            TKeyCase{"SelectAll", Lines, 4, 0, {{Qt::Key_A, Ctrl}}, 0, 30},
            TKeyCase{
                "EnterBreaksTheLine", Two, 1, 0, {{Qt::Key_Return, None}}, 3, 0, u"a\r\nb\r\ncd"},
            TKeyCase{"BackspaceJoinsLines", Two, 4, 0, {{Qt::Key_Backspace, None}}, 2, 0, u"abcd"},
            TKeyCase{"DeleteJoinsLines", Two, 2, 0, {{Qt::Key_Delete, None}}, 2, 0, u"abcd"},
            TKeyCase{
                "BackspaceTakesASelection", Two, 1, 4, {{Qt::Key_Backspace, None}}, 1, 0, u"ad"},
            TKeyCase{"TypingReplacesASelection", Two, 0, 2, {{Qt::Key_X, None}}, 1, 0, u"x\r\ncd"},
            TKeyCase{"TabIsACharacter", Two, 2, 0, {{Qt::Key_Tab, None}}, 3, 0, u"ab\t\r\ncd"},
            TKeyCase{"CtrlRightToTheNextWord", Words, 0, 0, {{Qt::Key_Right, Ctrl}}, 6},
            TKeyCase{"CtrlRightOverAPoint", Words, 7, 0, {{Qt::Key_Right, Ctrl}}, 10},
            TKeyCase{"CtrlRightFromAPoint", Words, 10, 0, {{Qt::Key_Right, Ctrl}}, 11},
            TKeyCase{"CtrlRightOverSpaces", Words, 12, 0, {{Qt::Key_Right, Ctrl}}, 18},
            TKeyCase{"CtrlRightAtTheLineEnd", Words, 19, 0, {{Qt::Key_Right, Ctrl}}, 21},
            TKeyCase{"CtrlLeftToTheWordStart", Words, 8, 0, {{Qt::Key_Left, Ctrl}}, 6},
            TKeyCase{"CtrlLeftOverSpaces", Words, 18, 0, {{Qt::Key_Left, Ctrl}}, 11},
            TKeyCase{"CtrlLeftAtALineStart", Words, 21, 0, {{Qt::Key_Left, Ctrl}}, 19},
            TKeyCase{"CtrlLeftOverAPoint", Words, 11, 0, {{Qt::Key_Left, Ctrl}}, 10},
            TKeyCase{"RightOverACombiningMark", Marks, 0, 0, {{Qt::Key_Right, None}}, 2},
            TKeyCase{"RightOverASurrogatePair", Marks, 2, 0, {{Qt::Key_Right, None}}, 4},
            TKeyCase{"LeftOverASurrogatePair", Marks, 4, 0, {{Qt::Key_Left, None}}, 2},
            TKeyCase{"LeftOverACombiningMark", Marks, 2, 0, {{Qt::Key_Left, None}}, 0},
            TKeyCase{"BackspaceAfterACombiningMark",
                     Marks,
                     2,
                     0,
                     {{Qt::Key_Backspace, None}},
                     1,
                     0,
                     u"e\U00010400x"},
            TKeyCase{"BackspaceAfterASurrogatePair",
                     Marks,
                     4,
                     0,
                     {{Qt::Key_Backspace, None}},
                     2,
                     0,
                     u"e\u0301x"},
            TKeyCase{"DeleteBeforeACombiningMark",
                     Marks,
                     0,
                     0,
                     {{Qt::Key_Delete, None}},
                     0,
                     0,
                     u"\U00010400x"},
            TKeyCase{"CtrlBackspaceTheWordBefore",
                     Words,
                     10,
                     0,
                     {{Qt::Key_Backspace, Ctrl}},
                     6,
                     0,
                     u"alpha .gamma  x\r\nnext"},
            TKeyCase{"CtrlDeleteToTheWordEnd",
                     Words,
                     7,
                     0,
                     {{Qt::Key_Delete, Ctrl}},
                     7,
                     0,
                     u"alpha b.gamma  x\r\nnext"},
            TKeyCase{"CtrlDeleteFromASpace",
                     Words,
                     16,
                     0,
                     {{Qt::Key_Delete, Ctrl}},
                     16,
                     0,
                     u"alpha beta.gammax\r\nnext"})),
    TableName<TKeyCase>);

// These two suites vary by control alone; the table suites are instantiated beside their tables.
// GoogleTest reports a parameterised suite without an instantiation as a failure, so a new fixture
// of this sort needs its own line.
INSTANTIATE_TEST_SUITE_P(Controls, EditControlTest, Controls(), KindOnly);
INSTANTIATE_TEST_SUITE_P(Controls, EditControlWordTest, Controls(), KindOnly);

}  // namespace
