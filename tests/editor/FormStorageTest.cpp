/*
 * Checks how a form's placement and panel sizes are restored from a settings store and written
 * back, without showing the form. FormShow restores once, handing over the placement before it
 * sets the sizes. FormCloseQuery saves, and FormDestroy saves only if no save was tried since the
 * restore. Sizes stands for the panels: its elements are read and set through the stored
 * properties, so a test changes an element to act as the user and reads it to see what was
 * restored. Failures reach the user through Ui.
 */
#include "FormStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "RecordingSettingsStore.h"
#include "RecordingUi.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Part of the names kept per screen size: a primary screen of 1920 by 1080 gives "(1920x1080)".
// The tests work it out when they run because it depends on the machine.
std::string ScreenSuffix() {
    const QSize Size = QGuiApplication::primaryScreen()->geometry().size();
    return "(" + std::to_string(Size.width()) + "x" + std::to_string(Size.height()) + ")";
}

// A form with three sizes kept under the names the editor uses.
class FormStorageTest : public testing::Test {
  protected:
    FormStorageTest() {
        // Position, width and height. The store keeps edges instead, so this is written as
        // 100,50,400,250.
        Form.setGeometry(100, 50, 300, 200);
        Storage.AddStoredProp(Prop("ProcedurePanel_Width", Sizes[0]));
        Storage.AddStoredProp(Prop("Objects_Width", Sizes[1]));
        Storage.AddStoredProp(Prop("ObjectPanel_Height", Sizes[2]));
    }

    // Both functions hold a reference to Size, so the variable must stay alive for as long as the
    // storage may call them.
    static TFormStorage::TStoredProp Prop(const char* Name, int& Size) {
        return {Name, [&Size] { return Size; }, [&Size](int Value) { Size = Value; }};
    }

    std::string Written(const std::string& Name) const {
        // at() throws for a name that was never written, so a missing value fails the test instead
        // of reading as empty.
        return Store.Values.at({"Options", Name});
    }

    QWidget Form;
    TRecordingSettingsStore Store;
    TRecordingUi Ui;
    // Takes references to the three members above, so it has to be declared after them.
    TFormStorage Storage{Form, Store, Ui};
    // The sizes before a restore; they stay as they are where the store has no usable value.
    int Sizes[3] = {69, 129, 10};
};

TEST_F(FormStorageTest, SavesEveryValueInItsOrder) {
    // The first hook runs at the restore, the second at the save. What it writes here shows where
    // the recent list falls in the order: after the placement and before the sizes.
    Storage.SetStoreHooks(nullptr, [](TSettingsStore& Store) {
        Store.WriteString("TJSEditor.RecentMenuStore", "Item_0", "/tmp/a.js");
    });
    Storage.FormShow();
    Storage.FormCloseQuery();
    const std::string Suffix = ScreenSuffix();
    EXPECT_THAT(
        Store.WrittenNames(),
        ElementsAreArray(std::vector<std::string>{
            "Flags", "ShowCmd", "MinMaxPos" + Suffix, "MinMaxPos", "NormPos" + Suffix, "NormPos",
            "Visible", "Item_0", "ProcedurePanel_Width", "Objects_Width", "ObjectPanel_Height"}));
    // The store is flushed once for the whole save, not for each value.
    EXPECT_EQ(Store.Flushes, 1);
    EXPECT_TRUE(Ui.Errors.empty());
}

TEST_F(FormStorageTest, WritesPlacementAndSizesAsDecimalStrings) {
    // Zero is a size like any other and has to be written, not left out as if unset.
    Sizes[2] = 0;
    Storage.FormShow();
    Storage.FormCloseQuery();
    EXPECT_EQ(Written("Flags"), "0");
    EXPECT_EQ(Written("ShowCmd"), "1");
    EXPECT_EQ(Written("Visible"), "0");
    // Left, top, right and bottom: 100 + 300 = 400 and 50 + 200 = 250.
    EXPECT_EQ(Written("NormPos"), "100,50,400,250");
    EXPECT_EQ(Written("NormPos" + ScreenSuffix()), Written("NormPos"));
    EXPECT_EQ(Written("MinMaxPos"), "-1,-1,-1,-1");
    EXPECT_EQ(Written("MinMaxPos" + ScreenSuffix()), Written("MinMaxPos"));
    EXPECT_EQ(Written("ProcedurePanel_Width"), "69");
    EXPECT_EQ(Written("Objects_Width"), "129");
    EXPECT_EQ(Written("ObjectPanel_Height"), "0");
}

TEST_F(FormStorageTest, SavesAtDestructionOnlyWhenNotSavedSinceTheRestore) {
    Storage.FormShow();
    Storage.FormDestroy();
    // A save at destruction writes 1 here, while the save on closing writes 0, although the form
    // is in the same state in both tests.
    EXPECT_EQ(Written("Visible"), "1");
    const std::size_t Count = Store.Writes.size();
    Storage.FormDestroy();
    EXPECT_EQ(Store.Writes.size(), Count);
}

TEST_F(FormStorageTest, DestructionAfterTheCloseSaveWritesNothing) {
    Storage.FormShow();
    Storage.FormCloseQuery();
    const std::size_t Count = Store.Writes.size();
    Storage.FormDestroy();
    EXPECT_EQ(Store.Writes.size(), Count);
}

// Before the first show nothing has been restored, so a save would replace the stored values with
// the starting sizes.
TEST_F(FormStorageTest, NothingIsSavedBeforeTheFirstShow) {
    Storage.FormCloseQuery();
    Storage.FormDestroy();
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(FormStorageTest, RestoresOnlyOnTheFirstShow) {
    Store.Values[{"Options", "Objects_Width"}] = "200";
    Storage.FormShow();
    EXPECT_EQ(Sizes[1], 200);
    // Stands for the user moving a splitter. A second restore would set it back to 200.
    Sizes[1] = 150;
    Storage.FormShow();
    EXPECT_EQ(Sizes[1], 150);
    EXPECT_EQ(Store.Opens, 1);
}

struct TStoredSizeCase {
    const char* Name;
    // nullopt leaves the name out of the store, which is not the same as storing an empty string.
    std::optional<std::string> Stored;
    int Restored;
    friend void PrintTo(const TStoredSizeCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FormStorageRestoreTest : public FormStorageTest,
                               public testing::WithParamInterface<TStoredSizeCase> {};

TEST_P(FormStorageRestoreTest, SetsTheTrimmedWholeNumber) {
    if (GetParam().Stored) Store.Values[{"Options", "ObjectPanel_Height"}] = *GetParam().Stored;
    Storage.FormShow();
    EXPECT_EQ(Sizes[2], GetParam().Restored);
    EXPECT_EQ(Sizes[0], 69);
    // Text that is no number does not make the restore fail; it only leaves that one size alone.
    EXPECT_TRUE(Storage.Restored());
}

// The text has to be a number as a whole once the blanks around it are gone, so "12px" is not read
// as 12. A negative number is passed on as it is, so whoever receives the size must be ready for
// it.
INSTANTIATE_TEST_SUITE_P(Values, FormStorageRestoreTest,
                         testing::Values(TStoredSizeCase{"Missing", std::nullopt, 10},
                                         TStoredSizeCase{"Number", "57", 57},
                                         TStoredSizeCase{"Blanks", " \t57 ", 57},
                                         // No number: the size stays as it is.
                                         TStoredSizeCase{"Letters", "abc", 10},
                                         TStoredSizeCase{"Empty", "", 10},
                                         TStoredSizeCase{"TrailingText", "12px", 10},
                                         // The window judges a number.
                                         TStoredSizeCase{"Negative", "-3", -3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TPlacementReadCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Stored;  // names after the suffix rule
    std::optional<TFormStorage::TPlacement> Given;
    friend void PrintTo(const TPlacementReadCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FormStoragePlacementTest : public FormStorageTest,
                                 public testing::WithParamInterface<TPlacementReadCase> {};

// The placement is handed over before the sizes are set, so that they are
// measured against the window's restored size.
TEST_P(FormStoragePlacementTest, HandsOverTheStoredPlacementBeforeTheSizes) {
    // The pair is copied, as Name may be changed below and the parameter is const.
    for (auto [Name, Value] : GetParam().Stored) {
        // "NormPos()" in a row stands for the name with this screen's size in the brackets, which
        // the table cannot know beforehand.
        if (Name == "NormPos()") Name = "NormPos" + ScreenSuffix();
        Store.Values[{"Options", Name}] = Value;
    }
    // Differs from the starting 129, so the size seen inside the hook tells which came first: 129
    // means that the sizes were not yet set.
    Store.Values[{"Options", "Objects_Width"}] = "200";
    std::optional<TFormStorage::TPlacement> Given;
    int SizeWhenGiven = 0;
    Storage.SetPlacementHook([&](const TFormStorage::TPlacement& Placement) {
        Given = Placement;
        SizeWhenGiven = Sizes[1];
    });
    Storage.FormShow();
    // Has to be an ASSERT: if only one side had a value, the checks below would read an empty
    // optional.
    ASSERT_EQ(Given.has_value(), GetParam().Given.has_value());
    if (Given) {
        EXPECT_EQ(Given->Normal, GetParam().Given->Normal);
        EXPECT_EQ(Given->Maximized, GetParam().Given->Maximized);
        EXPECT_EQ(SizeWhenGiven, 129);
    }
    EXPECT_EQ(Sizes[1], 200);
}

// Edges become a position and a size: 10,20,610,520 is 600 wide and 500 high. The value for this
// screen's size wins over the plain one. ShowCmd 3 means maximized, while 2 comes back as a normal
// window. Three numbers, letters or a right edge left of the left one give no placement at all,
// and the hook is then not called.
INSTANTIATE_TEST_SUITE_P(
    Values, FormStoragePlacementTest,
    testing::Values(
        TPlacementReadCase{"Nothing", {}, std::nullopt},
        TPlacementReadCase{"Plain", {{"NormPos", "10,20,610,520"}}, {{{10, 20, 600, 500}, false}}},
        TPlacementReadCase{"ThisScreensFirst",
                           {{"NormPos", "10,20,610,520"}, {"NormPos()", "1,2,301,202"}},
                           {{{1, 2, 300, 200}, false}}},
        TPlacementReadCase{"Maximized",
                           {{"NormPos", "10,20,610,520"}, {"ShowCmd", "3"}},
                           {{{10, 20, 600, 500}, true}}},
        TPlacementReadCase{"MinimizedComesBackNormal",
                           {{"NormPos", "10,20,610,520"}, {"ShowCmd", "2"}},
                           {{{10, 20, 600, 500}, false}}},
        TPlacementReadCase{"NotFourNumbers", {{"NormPos", "10,20,610"}}, std::nullopt},
        TPlacementReadCase{"Letters", {{"NormPos", "a,b,c,d"}}, std::nullopt},
        TPlacementReadCase{"Upside down", {{"NormPos", "610,520,10,20"}}, std::nullopt}),
    [](const auto& Info) {
        std::string Name = Info.param.Name;
        // GoogleTest allows no blanks in a test's name, so "Upside down" becomes "Upsidedown".
        std::erase(Name, ' ');
        return Name;
    });

// One unreadable size is passed over without a message, and the size after it is still restored.
TEST_F(FormStorageTest, AValueOfAnotherTypeKeepsTheSize) {
    Store.FailRead = "Objects_Width";
    Store.Values[{"Options", "ObjectPanel_Height"}] = "44";
    Storage.FormShow();
    EXPECT_EQ(Sizes[1], 129);
    EXPECT_EQ(Sizes[2], 44);
    EXPECT_TRUE(Ui.Errors.empty());
}

TEST_F(FormStorageTest, AFailedRecentListRestoreStopsTheRestoreAndTheSaves) {
    Store.Values[{"Options", "ObjectPanel_Height"}] = "44";
    // Thrown before the sizes are read, so the stored 44 never arrives. Neither save may write
    // afterwards, as the values in hand were not the restored ones.
    Storage.SetStoreHooks(
        [](TSettingsStore&) { throw std::runtime_error("Invalid data type for 'Item_0'"); },
        nullptr);
    Storage.FormShow();
    EXPECT_THAT(Ui.Errors, ElementsAre("Invalid data type for 'Item_0'"));
    EXPECT_EQ(Sizes[2], 10);
    EXPECT_FALSE(Storage.Restored());
    Storage.FormCloseQuery();
    Storage.FormDestroy();
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(FormStorageTest, AFailedWriteIsShownAndSkipsTheRestOfThatSave) {
    Store.FailWrite = "Visible";
    Storage.FormShow();
    Storage.FormCloseQuery();
    EXPECT_THAT(Ui.Errors, ElementsAre("Failed to set data for 'Visible'"));
    const std::vector<std::string> Names = Store.WrittenNames();
    // Written before "Visible" are Flags, ShowCmd and the two pairs of positions, which makes six.
    // What follows is skipped, the flush included.
    ASSERT_EQ(Names.size(), 6u);
    EXPECT_EQ(Names.back(), "NormPos");
    EXPECT_EQ(Store.Flushes, 0);
    // The failed save counts as the save: destruction does not try again.
    Storage.FormDestroy();
    EXPECT_EQ(Ui.Errors.size(), 1u);
}

}  // namespace
