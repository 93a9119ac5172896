/*
 * Drives the object browser with real mouse and key events: a catalogue text is opened, the window
 * is shown, and picking a row in Objects fills Members, whose rows then insert code into the memo.
 * Show has to come before a click, because the click needs laid-out rows to aim at. Texts and
 * ShowsImage read back what a list displays, and errors are collected in Ui. Two parameterised
 * suites cover how a member's value becomes an image and what gets inserted, and the last tests
 * compare pixels of the painted rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "DarkPalette.h"
#include "EditorWindow.h"
#include "Glyphs.h"

namespace {

using testing::ElementsAre;

// The sections serve different checks: o has members of two kinds, window has names that differ
// only in case and count as one, and empty must clear a list filled before.
constexpr std::string_view Catalogue =
    "; objects\n"
    "[o]\n"
    "m=2\n"
    "f=1\n"
    "[window]\n"
    "alert=1\n"
    "Name=1\n"
    "name=2\n"
    "[empty]\n";

class ObjectBrowserTest : public EditorWindowTest {
  protected:
    // Shown with the object browser dragged open.
    void Show() {
        EditorWindowTest::Show();
        // The design height is 10 pixels, too little to aim a click at a row. The events are then
        // processed so that the rows have their places.
        Editor->SetObjectPanelHeight(120);
        QApplication::processEvents();
    }

    QListWidget& Objects() const { return *Child<QListWidget>("Objects"); }
    QListWidget& Members() const { return *Child<QListWidget>("Members"); }

    std::vector<std::string> Texts(const QListWidget& List) const {
        std::vector<std::string> Out;
        for (int Row = 0; Row < List.count(); ++Row)
            Out.push_back(List.item(Row)->text().toStdString());
        return Out;
    }

    void ClickObject(int Row) {
        const QPoint Point = Objects().visualItemRect(Objects().item(Row)).center();
        QTest::mouseClick(Objects().viewport(), Qt::LeftButton, {}, Point);
    }

    QPoint MemberPoint(int Row) const {
        return Members().visualItemRect(Members().item(Row)).center();
    }

    // Compares the pixels of the item's icon with a freshly drawn image, so the index and the
    // colour scheme must both match.
    static bool ShowsImage(const QListWidgetItem& Item, int Index,
                           TColorScheme Scheme = TColorScheme::Light) {
        return Item.icon().pixmap(16, 16).toImage() == DrawListImage(Index, Scheme).toImage();
    }
};

// The first object is chosen but not yet listed, and showing the window must not list it either.
TEST_F(ObjectBrowserTest, StartsWithTheFirstObjectChosenAndNoMembers) {
    Open(Catalogue);
    EXPECT_THAT(Texts(Objects()), ElementsAre("o", "window", "empty"));
    EXPECT_EQ(Objects().currentRow(), 0);
    EXPECT_TRUE(Objects().item(0)->isSelected());
    EXPECT_EQ(Members().count(), 0);
    Show();
    EXPECT_EQ(Members().count(), 0);
    EXPECT_TRUE(Ui.Errors().empty());
}

TEST_F(ObjectBrowserTest, NoCatalogueLeavesBothListsEmptyWithoutAMessage) {
    OpenAt(Folder.filePath("missing/Jobjs.dat").toStdString());
    Show();
    EXPECT_EQ(Objects().count(), 0);
    EXPECT_EQ(Members().count(), 0);
    EXPECT_TRUE(Ui.Errors().empty());
}

// Row 0 is current already, so Qt reports no change of the current row here; the click itself has
// to fill the list.
TEST_F(ObjectBrowserTest, ClickingTheChosenObjectListsItsMembersWithTheirImages) {
    Open(Catalogue);
    Show();
    ClickObject(0);
    ASSERT_THAT(Texts(Members()), ElementsAre("m", "f"));
    EXPECT_TRUE(ShowsImage(*Members().item(0), 2));
    EXPECT_TRUE(ShowsImage(*Members().item(1), 1));
}

TEST_F(ObjectBrowserTest, TheMembersImagesAreDrawnForTheListsGroundAsItChanges) {
    using enum TColorScheme;
    Open(Catalogue);
    Show();
    ClickObject(0);
    Editor->setPalette(DarkPalette());
    EXPECT_TRUE(ShowsImage(*Members().item(0), 2, Dark));
    EXPECT_TRUE(ShowsImage(*Members().item(1), 1, Dark));
    // Shows that the two schemes differ in pixels; without it the checks for Dark could pass on an
    // image that never changed.
    EXPECT_FALSE(ShowsImage(*Members().item(1), 1, Light));
    ClickObject(1);
    EXPECT_TRUE(ShowsImage(*Members().item(0), 1, Dark));
    Editor->setPalette(QPalette());
    EXPECT_TRUE(ShowsImage(*Members().item(0), 1, Light));
}

TEST_F(ObjectBrowserTest, ArrowKeysChooseAnObject) {
    Open(Catalogue);
    Show();
    Objects().setFocus();
    QTest::keyClick(&Objects(), Qt::Key_Down);
    // A repeated name adds nothing; the first one keeps its place and value.
    ASSERT_THAT(Texts(Members()), ElementsAre("alert", "Name"));
    EXPECT_TRUE(ShowsImage(*Members().item(1), 1));
    QTest::keyClick(&Objects(), Qt::Key_Down);
    EXPECT_EQ(Members().count(), 0);
}

// The failing member b is listed itself, with image 0, and reading stops there: c does not appear,
// and the one error names the text that failed.
TEST_F(ObjectBrowserTest, AFailingKindListsTheMembersUpToItAndShowsTheError) {
    Open("[o]\na=1\nb=x\nc=2\n");
    Show();
    ClickObject(0);
    ASSERT_THAT(Texts(Members()), ElementsAre("a", "b"));
    EXPECT_TRUE(ShowsImage(*Members().item(1), 0));
    EXPECT_THAT(Ui.Errors(), ElementsAre("'x' is not a valid integer value"));
}

// One value written after m= and what becomes of it. An empty Error means that no message may
// appear.
struct TKindCase {
    const char* Name;
    const char* Value;
    int Members;  // listed, 0 when the entry is left out
    int Kind;     // the image index, -1 for none
    const char* Error;
    friend void PrintTo(const TKindCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class MemberKindTest : public ObjectBrowserTest, public testing::WithParamInterface<TKindCase> {};

TEST_P(MemberKindTest, ConvertsTheValue) {
    const TKindCase& Case = GetParam();
    Open(std::string("[o]\nm=") + Case.Value + "\n");
    Show();
    ClickObject(0);
    ASSERT_EQ(Members().count(), Case.Members);
    if (Case.Members > 0) {
        const QListWidgetItem& Member = *Members().item(0);
        if (Case.Kind >= 0) {
            EXPECT_TRUE(ShowsImage(Member, Case.Kind));
        } else {
            // A kind without an image must give no icon at all, not a blank one.
            EXPECT_TRUE(Member.icon().isNull());
        }
    }
    if (*Case.Error) {
        EXPECT_THAT(Ui.Errors(), ElementsAre(Case.Error));
    } else {
        EXPECT_TRUE(Ui.Errors().empty());
    }
}

// Signs and the $ notation are accepted: $1F is 31 and lists m without an image, while 0x10 and 2x
// fail and leave m with image 0. The quotes in LeadingBlank carry the blank through the reading of
// the file, and the conversion accepts it. An empty value is no error; the member is just not
// listed.
INSTANTIATE_TEST_SUITE_P(
    Values, MemberKindTest,
    testing::Values(TKindCase{"Plain", "2", 1, 2, ""},
                    TKindCase{"LeadingBlank", "\" 2\"", 1, 2, ""},
                    TKindCase{"Plus", "+2", 1, 2, ""}, TKindCase{"Minus", "-1", 1, -1, ""},
                    TKindCase{"Hexadecimal", "$1F", 1, -1, ""},
                    TKindCase{"ZeroIsTheObjectsImage", "0", 1, 0, ""},
                    TKindCase{"SevenHasNoImage", "7", 1, -1, ""},
                    TKindCase{"TrailingLetter", "2x", 1, 0, "'2x' is not a valid integer value"},
                    TKindCase{"CStyleHex", "0x10", 1, 0, "'0x10' is not a valid integer value"},
                    TKindCase{"EmptyIsLeftOut", "", 0, 0, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --- insertion --------------------------------------------------------------------------

struct TInsertCase {
    const char* Name;
    int Kind;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    bool Double;
    std::u16string Text;
    // Caret and selection expected afterwards, counted in characters of the new text.
    int SelStart;
    int SelLength;
    friend void PrintTo(const TInsertCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class MemberInsertTest : public ObjectBrowserTest,
                         public testing::WithParamInterface<TInsertCase> {};

TEST_P(MemberInsertTest, InsertsByKindInFrontOfTheOldSelection) {
    const TInsertCase& Case = GetParam();
    Open("[o]\nm=" + std::to_string(Case.Kind) + "\n");
    Show();
    ClickObject(0);
    ASSERT_EQ(Members().count(), 1);
    Memo().LoadText(u"xyz abc");
    Memo().SetSelStart(4);
    Memo().SetSelLength(3);
    // Focus starts on the list so that the last check can tell whether the insertion moved it to
    // the memo.
    Members().setFocus();
    if (Case.Double) {
        DoubleClick(Members().viewport(), MemberPoint(0), Case.Modifiers);
    } else {
        QTest::mouseClick(Members().viewport(), Case.Button, Case.Modifiers, MemberPoint(0));
    }
    EXPECT_EQ(Memo().GetTextStr(), Case.Text);
    EXPECT_EQ(Memo().SelStart(), Case.SelStart);
    EXPECT_EQ(Memo().SelLength(), Case.SelLength);
    EXPECT_EQ(QApplication::focusWidget(), &Members());
}

// The new text goes in at 4, before abc. A property puts the caret behind abc, at 4 + 4 + 3 = 11
// for o.m; while a method or event leaves it between the brackets, at 4 + 4 = 8. A click with
// Shift leaves out the object's name, a double click writes it. MethodShiftDoubleClicked inserts
// three times, each at the caret of the one before: .m(); leaves it at 7, o.m(); at 11 and .m();
// at 14.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MemberInsertTest,
    testing::Values(
        TInsertCase{"PropertyDoubleClicked", 2, Qt::LeftButton, {}, true, u"xyz o.m;abc", 11, 0},
        TInsertCase{"MethodDoubleClicked", 1, Qt::LeftButton, {}, true, u"xyz o.m();abc", 8, 0},
        TInsertCase{"EventShiftClicked", 3, Qt::LeftButton, Qt::ShiftModifier, false,
                    u"xyz .m();abc", 7, 0},
        TInsertCase{"PropertyShiftClicked", 2, Qt::LeftButton, Qt::ShiftModifier, false,
                    u"xyz .m;abc", 10, 0},
        TInsertCase{"MethodShiftDoubleClicked", 1, Qt::LeftButton, Qt::ShiftModifier, true,
                    u"xyz .m(o.m(.m();););abc", 14, 0},
        TInsertCase{"KindZeroOnlyDropsTheSelection", 0, Qt::LeftButton, {}, true, u"xyz abc", 7, 0},
        TInsertCase{
            "KindSevenOnlyDropsTheSelection", 7, Qt::LeftButton, {}, true, u"xyz abc", 7, 0},
        TInsertCase{"RightClickDoesNothing", 1, Qt::RightButton, {}, false, u"xyz abc", 4, 3},
        TInsertCase{"ShiftRightClickDoesNothing", 1, Qt::RightButton, Qt::ShiftModifier, false,
                    u"xyz abc", 4, 3},
        TInsertCase{"PlainClickDoesNothing", 1, Qt::LeftButton, {}, false, u"xyz abc", 4, 3}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ObjectBrowserTest, DoubleClickOnEmptySpaceInsertsNothing) {
    Open(Catalogue);
    Show();
    ClickObject(0);
    Memo().LoadText(u"abc");
    const QPoint Empty = Members().viewport()->rect().bottomRight() - QPoint(5, 5);
    QWidget* View = Members().viewport();
    // A member is chosen first and then given up by a click on empty space, so the double click
    // meets a list that held a choice a moment ago.
    QTest::mouseClick(View, Qt::LeftButton, {}, MemberPoint(0));
    QTest::mouseClick(View, Qt::LeftButton, {}, Empty);
    EXPECT_TRUE(Members().selectedItems().isEmpty());
    DoubleClick(View, Empty);
    EXPECT_EQ(Memo().GetTextStr(), u"abc");
    EXPECT_FALSE(Memo().Modified());
}

TEST_F(ObjectBrowserTest, AnInsertionIsAChangeOfTheText) {
    Open(Catalogue);
    Show();
    ClickObject(0);
    QTest::mouseClick(Members().viewport(), Qt::LeftButton, Qt::ShiftModifier, MemberPoint(0));
    EXPECT_EQ(Memo().GetTextStr(), u".m;");
    EXPECT_TRUE(Memo().Modified());
    EXPECT_TRUE(Child<QTimer>("Timer1")->isActive());
}

// --- drawing ---------------------------------------------------------------------------

TEST_F(ObjectBrowserTest, RowsShowTheBoxImageThenTheName) {
    Open(Catalogue);
    Show();
    // Row 1 is not the chosen one, so its ground is the plain Base colour that the search for ink
    // relies on.
    const QRect Row = Objects().visualItemRect(Objects().item(1));
    ASSERT_EQ(Row.height(), 18);
    const QImage Shot = Objects().viewport()->grab().toImage();
    const QImage Box = DrawListImage(0).toImage();
    const QColor Base = Objects().palette().color(QPalette::Base);
    int Compared = 0;
    for (int Y = 0; Y < 16; ++Y) {
        for (int X = 0; X < 16; ++X) {
            const QColor Want = Box.pixelColor(X, Y);
            // Pixels that are not opaque blend with the ground and have no fixed colour to expect.
            if (Want.alpha() != 255) continue;
            EXPECT_EQ(Shot.pixelColor(Row.left() + 2 + X, Row.top() + 1 + Y), Want)
                << X << "," << Y;
            ++Compared;
        }
    }
    EXPECT_GT(Compared, 50);
    // The name's glyphs start at 24 and stay below the row's top + 2.
    int FirstInk = -1;
    int TopInk = Row.bottom();
    // The image covers columns 2 to 17 of the row, so the search for the name starts past it at
    // 19.
    for (int X = Row.left() + 19; X < Row.right(); ++X) {
        for (int Y = Row.top(); Y <= Row.bottom(); ++Y) {
            if (Shot.pixelColor(X, Y) == Base) continue;
            if (FirstInk < 0) FirstInk = X;
            TopInk = std::min(TopInk, Y);
        }
    }
    // FirstInk is still -1 when no pixel differed, so a missing name fails here as well.
    EXPECT_GE(FirstInk, Row.left() + 24);
    EXPECT_LE(FirstInk, Row.left() + 26);
    EXPECT_GE(TopInk, Row.top() + 2);
}

TEST_F(ObjectBrowserTest, TheChosenRowIsFilledWithTheHighlight) {
    Open(Catalogue);
    Show();
    const QRect Row = Objects().visualItemRect(Objects().item(0));
    const QImage Shot = Objects().viewport()->grab().toImage();
    const QColor Highlight = Objects().palette().color(QPalette::Highlight);
    // Three pixels from the right edge is clear of image and name, so only the fill is measured.
    EXPECT_EQ(Shot.pixelColor(Row.right() - 3, Row.center().y()), Highlight);
    const QRect Other = Objects().visualItemRect(Objects().item(1));
    EXPECT_EQ(Shot.pixelColor(Other.right() - 3, Other.center().y()),
              Objects().palette().color(QPalette::Base));
}

}  // namespace
