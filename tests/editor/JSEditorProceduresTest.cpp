/*
 * Checks the list of declarations, from the scan that fills it to the double click that jumps into
 * the text. A change of the memo starts Timer1, and after enough quiet ticks the text is scanned
 * and Jprocs refreshed; the fixture raises these ticks itself, so the tests need not wait for real
 * time. Two scans exist, the language outline and the textual classic rules, which UseClassicRules
 * selects. Entries reads a row's caption and image from the widget and its jump through
 * TJSEditorProbe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "EditorWindow.h"
#include "Glyphs.h"
#include "JSEditorProbe.h"
#include "JumpInView.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// One row as shown. Image is -1 when no known image matches, Jump is -1 when the row has none.
struct TEntry {
    std::u16string Caption;
    int Image;
    int Jump;
    friend bool operator==(const TEntry&, const TEntry&) = default;
    friend void PrintTo(const TEntry& Entry, std::ostream* Out) {
        *Out << testing::PrintToString(Entry.Caption) << " image " << Entry.Image << " jump "
             << Entry.Jump;
    }
};

class ProcedureBrowserTest : public EditorWindowTest {
  protected:
    void SetUp() override { Open(); }

    QListWidget& Jprocs() const { return *Child<QListWidget>("Jprocs"); }
    QTimer& Timer1() const { return *Child<QTimer>("Timer1"); }

    // One tick of the refresh timer, as the end of its interval gives while it runs.
    void Tick() {
        if (!Timer1().isActive()) return;
        // QTimer keeps timeout as a private signal that outside code cannot emit, so it is raised
        // by name.
        ASSERT_TRUE(QMetaObject::invokeMethod(&Timer1(), "timeout"));
    }
    void Ticks(int Count) {
        // The event loop does not run in between, so the real timer cannot add ticks of its own to
        // the count.
        for (int I = 0; I < Count; ++I) Tick();
    }

    // The textual scan of the classic colour rules in place of the outline.
    void UseClassicRules() { Child<QAction>("ClassicColouring")->setChecked(true); }

    // The text typed in one change, then the quiet ticks that bring the scan.
    void Scan(std::u16string_view Text) {
        Memo().LoadText(Text);
        Ticks(11);
    }

    std::vector<TEntry> Entries() const {
        std::vector<TEntry> Out;
        for (int Row = 0; Row < Jprocs().count(); ++Row) {
            const QListWidgetItem& Item = *Jprocs().item(Row);
            int Image = -1;
            // The images expected in this list: 0 for a class, 4 for a variable and 5 for a
            // function.
            for (int Index : {0, 4, 5})
                if (Item.icon().pixmap(16, 16).toImage() == DrawListImage(Index).toImage())
                    Image = Index;
            Out.push_back({Item.text().toStdU16String(), Image,
                           TJSEditorProbe::ProcedureJump(*Editor, Row).value_or(-1)});
        }
        return Out;
    }

    std::vector<std::u16string> Captions() const {
        std::vector<std::u16string> Out;
        for (const TEntry& Entry : Entries()) Out.push_back(Entry.Caption);
        return Out;
    }
};

struct TNameCase {
    const char* Name;
    std::u16string Text;
    std::vector<std::u16string> Captions;
    friend void PrintTo(const TNameCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class DeclarationNameTest : public ProcedureBrowserTest,
                            public testing::WithParamInterface<TNameCase> {};

TEST_P(DeclarationNameTest, ListsTheNameAfterTheKeyword) {
    UseClassicRules();
    Scan(GetParam().Text);
    EXPECT_THAT(Captions(), ElementsAreArray(GetParam().Captions));
}

// The classic scan finds the bare letters of a keyword, skips just past the next delimiter and
// takes the text up to the one after. In variable = 5; it finds var, the space at 8 is the
// delimiter, and = is the caption. A tab or line break is no delimiter, so those cases give = as
// well. The first character is taken as it is: function () gives an opening bracket. Without a
// delimiter the caption is empty.
INSTANTIATE_TEST_SUITE_P(Names, DeclarationNameTest,
                         testing::Values(TNameCase{"CommaStays", u"var a, b;", {u"a,"}},
                                         TNameCase{"SpaceEnds", u"var a = 1;", {u"a"}},
                                         TNameCase{"EqualsStays", u"var a=1;", {u"a=1"}},
                                         TNameCase{"Function", u"function f(x)", {u"f"}},
                                         TNameCase{"AnonymousFunction", u"function(x)", {u"x"}},
                                         TNameCase{"SpaceThenBracket", u"function ()", {u"("}},
                                         TNameCase{"TwoSpaces", u"var  x", {u" x"}},
                                         TNameCase{"TabIsNoDelimiter", u"var\tx = 1", {u"="}},
                                         TNameCase{"EmbeddedKeyword", u"variable = 5;", {u"="}},
                                         TNameCase{"CaseMatters", u"Var x; FUNCTION f()", {}},
                                         TNameCase{"AtTheVeryEnd", u"x = 1; var", {u""}},
                                         TNameCase{"AcrossTheLineBreak", u"var\r\nx = 1", {u"="}},
                                         TNameCase{"NeitherWord", u"let x = 1;", {}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A jump is the keyword's start plus its length plus one: 8 + 8 + 1 = 17 for f. The two keywords
// in varvar start at 33 and 36 and give 37 and 40 by the same sum, though no name follows them.
TEST_F(ProcedureBrowserTest, EntriesKeepTextOrderWithTheirImagesAndJumps) {
    UseClassicRules();
    Scan(u"var x;\r\nfunction f() { var y; }\r\nvarvar");
    EXPECT_THAT(Entries(), ElementsAre(TEntry{u"x", 4, 4}, TEntry{u"f", 5, 17}, TEntry{u"y", 4, 27},
                                       TEntry{u"", 4, 37}, TEntry{u"", 4, 40}));
}

// The language outline: declarations only, jumping to their names, with a
// class shown as an object; a hint holds each whole name.
TEST_F(ProcedureBrowserTest, TheOutlineListsDeclarationsWithTheirImagesAndJumps) {
    // The function in the comment is passed over, and f counts as a function because an arrow
    // function is assigned to it.
    Scan(u"var x; // function not()\r\nclass K {\r\n  run() {}\r\n}\r\nconst f = () => 1;");
    EXPECT_THAT(Entries(), ElementsAre(TEntry{u"x", 4, 4}, TEntry{u"K", 0, 32},
                                       TEntry{u"run", 5, 39}, TEntry{u"f", 5, 58}));
    EXPECT_EQ(Jprocs().item(2)->toolTip(), "run");
}

TEST_F(ProcedureBrowserTest, AnEditChangesOnlyItsRowsAndTheJumpsAfterItMove) {
    Scan(u"var a;\r\nvar b;\r\nvar c;");
    const QListWidgetItem* Last = Jprocs().item(2);
    Memo().SetSelStart(8);
    // The inserted text is 21 characters long, so b moves from 12 to 33 and c from 20 to 41.
    Memo().SetSelText(u"function added() {}\r\n");
    Ticks(11);
    EXPECT_THAT(Entries(), ElementsAre(TEntry{u"a", 4, 4}, TEntry{u"added", 5, 17},
                                       TEntry{u"b", 4, 33}, TEntry{u"c", 4, 41}));
    // The item itself moved from row 2 to row 3, so the refresh has to insert a row and not
    // rebuild the list.
    EXPECT_EQ(Jprocs().item(3), Last);
}

// Until the refresh the list shows the rows as they were, and each of them
// still jumps into the text, near where its declaration stood.
TEST_F(ProcedureBrowserTest, RowsShownBeforeTheRefreshStillJump) {
    Scan(u"var a;\r\nvar b;\r\nvar c;");
    Memo().SetSelStart(0);
    Memo().SetSelLength(8);
    // Without ticks the list stays as it was. The text shrinks from 22 to 14 characters, so the
    // last row's former jump of 20 would lie beyond its end.
    Memo().SetSelText(u"");
    ASSERT_EQ(Jprocs().count(), 3);
    EXPECT_EQ(TJSEditorProbe::ProcedureJump(*Editor, 1), 12);
    EXPECT_EQ(TJSEditorProbe::ProcedureJump(*Editor, 2), 12);
}

TEST_F(ProcedureBrowserTest, SwitchingTheColourRulesSwitchesTheList) {
    // Either switch scans at once, with no tick needed. The outline leaves out the loop's
    // variable; the classic rules find the keyword wherever it stands.
    Scan(u"for (var i;;) {}");
    EXPECT_EQ(Jprocs().count(), 0);
    UseClassicRules();
    EXPECT_THAT(Captions(), ElementsAre(u"i"));
    Child<QAction>("ClassicColouring")->setChecked(false);
    EXPECT_EQ(Jprocs().count(), 0);
}

TEST_F(ProcedureBrowserTest, CreatingTheWindowScansNothing) {
    EXPECT_EQ(Jprocs().count(), 0);
    EXPECT_FALSE(Timer1().isActive());
}

TEST_F(ProcedureBrowserTest, TheScanWaitsForTheEleventhQuietTick) {
    Memo().LoadText(u"var a;");
    EXPECT_TRUE(Timer1().isActive());
    Ticks(10);
    EXPECT_EQ(Jprocs().count(), 0);
    EXPECT_TRUE(Timer1().isActive());
    Tick();
    EXPECT_THAT(Captions(), ElementsAre(u"a"));
    EXPECT_FALSE(Timer1().isActive());
}

TEST_F(ProcedureBrowserTest, AChangeBeforeTheScanStartsTheCountAgain) {
    Memo().LoadText(u"var a;");
    Ticks(10);
    // The caret is still at the start, so the new text lands in front and b is listed before a.
    Memo().SetSelText(u"var b;");
    Ticks(10);
    EXPECT_EQ(Jprocs().count(), 0);
    Tick();
    EXPECT_THAT(Captions(), ElementsAre(u"b", u"a"));
}

TEST_F(ProcedureBrowserTest, ClearingTheDocumentKeepsTheEntriesUntilTheNextChange) {
    Scan(u"var a;");
    Memo().Clear();
    // For an empty text the timer runs out without touching the list, so the old rows stay.
    Ticks(11);
    EXPECT_THAT(Captions(), ElementsAre(u"a"));
    EXPECT_FALSE(Timer1().isActive());
    Memo().SetSelText(u"x");
    Ticks(11);
    EXPECT_EQ(Jprocs().count(), 0);
}

TEST_F(ProcedureBrowserTest, NewEmptiesTheListAtOnce) {
    Scan(u"var a; function b() {}");
    Memo().SetSelText(u"x");
    // The answer is prepared first because the changed text makes the click ask before it returns.
    Ui.AnswerBox(TMsgAnswer::No);
    Child<QToolButton>("NewFileBtn")->click();
    EXPECT_EQ(Jprocs().count(), 0);
    EXPECT_EQ(TJSEditorProbe::ProcedureJump(*Editor, 0), std::nullopt);
    Ticks(11);
    EXPECT_EQ(Jprocs().count(), 0);
}

TEST_F(ProcedureBrowserTest, AScanLeavesNoEntryChosen) {
    Scan(u"var a; var b;");
    Jprocs().setCurrentRow(1);
    Scan(u"var a; var c;");
    EXPECT_TRUE(Jprocs().selectedItems().isEmpty());
}

TEST_F(ProcedureBrowserTest, ManyEntriesAreAllListed) {
    std::u16string Text;
    for (int I = 0; I < 20000; ++I) Text += u"var v;\r\n";
    Text += u"function last()";
    Scan(Text);
    ASSERT_EQ(Jprocs().count(), 20001);
    EXPECT_EQ(Jprocs().item(20000)->text(), "last");
}

class ProcedureJumpTest : public ProcedureBrowserTest {
  protected:
    // The window must be visible for the clicks to find their rows. In the text, second starts at
    // 8 + 12 + 9 = 29.
    void SetUp() override {
        ProcedureBrowserTest::SetUp();
        Show();
        Scan(u"x = 0;\r\nvar first;\r\nfunction second()");
    }
};

TEST_F(ProcedureJumpTest, DoubleClickPutsTheCaretAtTheDeclaration) {
    Memo().SetSelStart(0);
    Memo().SetSelLength(3);
    DoubleClick(Jprocs().viewport(), Jprocs().visualItemRect(Jprocs().item(1)).center());
    EXPECT_EQ(Memo().SelStart(), 29);
    EXPECT_EQ(Memo().SelLength(), 0);
    EXPECT_EQ(Memo().GetTextRange(29, 6), u"second");
    EXPECT_EQ(QApplication::focusWidget(), &MemoWidget());
}

TEST_F(ProcedureJumpTest, AFarDeclarationLandsAThirdOfTheViewDown) {
    std::u16string Filler;
    for (int Line = 0; Line < 500; ++Line) Filler += u"x++;\r\n";
    // The second filler lets the view scroll far enough; the end of the text could otherwise hold
    // it back.
    Scan(Filler + u"function far()\r\n" + Filler);
    const std::int32_t Shown = VisibleLines(Memo()).Count;
    ASSERT_GE(Shown, 9);
    ASSERT_EQ(Memo().FirstVisibleLine(), 0);
    Jprocs().scrollToItem(Jprocs().item(0));
    DoubleClick(Jprocs().viewport(), Jprocs().visualItemRect(Jprocs().item(0)).center());
    EXPECT_EQ(Memo().LineFromChar(Memo().SelStart()), 500);
    EXPECT_EQ(Memo().FirstVisibleLine(), 500 - Shown / 3);
}

// A column narrower than the list: its rows answer up to the list's edge,
// and below the last entry nothing answers.
TEST_F(ProcedureJumpTest, DoubleClickRightOfTheCaptionJumpsToo) {
    Editor->SetProcedurePanelWidth(200);
    QApplication::processEvents();
    const QRect Entry = Jprocs().visualItemRect(Jprocs().item(1));
    ASSERT_LT(Entry.right() + 40, Jprocs().viewport()->width());
    DoubleClick(Jprocs().viewport(), QPoint(Jprocs().viewport()->width() - 5, Entry.center().y()));
    EXPECT_EQ(Memo().SelStart(), 29);
    EXPECT_EQ(QApplication::focusWidget(), &MemoWidget());
    EXPECT_FALSE(Jprocs().indexAt(QPoint(Entry.right() + 20, Entry.bottom() + 5)).isValid());
}

TEST_F(ProcedureJumpTest, DoubleClickWithNoEntryChosenDoesNothing) {
    Memo().SetSelStart(2);
    Jprocs().setFocus();
    // This point lies below the last entry, so there is no row to jump from and the focus stays on
    // the list.
    DoubleClick(Jprocs().viewport(), Jprocs().viewport()->rect().bottomRight() - QPoint(3, 3));
    EXPECT_TRUE(Jprocs().selectedItems().isEmpty());
    EXPECT_EQ(Memo().SelStart(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &Jprocs());
}

}  // namespace
