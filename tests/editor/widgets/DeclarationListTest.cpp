/*
 * Shows one list of entries, then another, through TDeclarationList, and checks both what the list
 * widget displays and which of its items survived. Shown turns the widget back into entries,
 * taking names and pictures from the items and jumps from JumpAt, so the result can be compared
 * with the input directly. Surviving items are recognised by their address, which is why the
 * pointers are collected between the two calls of Show.
 */
#include "DeclarationList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPixmap>
#include <string>

namespace {

using TEntries = std::vector<TDeclEntry>;

TDeclEntry Var(const char16_t* Name, int Jump) { return {Name, VarImageIndex, Jump}; }
TDeclEntry Function(const char16_t* Name, int Jump) { return {Name, FunctionImageIndex, Jump}; }

struct TEditCase {
    const char* Name;
    TEntries Before;
    TEntries After;
    // Rows of the list before that must still be the same items after.
    std::vector<std::pair<int, int>> KeptRows;
    friend void PrintTo(const TEditCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class DeclarationListTest : public testing::TestWithParam<TEditCase> {
  protected:
    DeclarationListTest() {
        for (int i = 0; i < 6; ++i) {
            QPixmap Picture(16, 16);
            // Six hues 60 degrees apart, from 0 to 300, so that Shown can tell the pictures from
            // one another.
            Picture.fill(QColor::fromHsv(i * 60, 255, 255));
            Images.emplace_back(Picture);
        }
    }

    // What the list shows, in the entries' terms; the image found by its picture.
    TEntries Shown() const {
        TEntries Out;
        for (int Row = 0; Row < List.count(); ++Row) {
            const QListWidgetItem& Item = *List.item(Row);
            // Stays -1 when no picture matches, as a missing jump does below, so the entry differs
            // from the expected one instead of being skipped.
            int Image = -1;
            for (int i = 0; i < 6; ++i)
                if (Item.icon().pixmap(16, 16).toImage() == Images[i].pixmap(16, 16).toImage())
                    Image = i;
            Out.push_back({Item.text().toStdU16String(), Image, Rows.JumpAt(Row).value_or(-1)});
        }
        return Out;
    }

    QListWidget List;
    std::vector<QIcon> Images;
    TDeclarationList Rows;
};

TEST_P(DeclarationListTest, ShowsTheNewEntriesAndKeepsTheRowsThatStayTheSame) {
    const TEditCase& Case = GetParam();
    Rows.Show(List, Case.Before, Images);
    // Stops here on a mismatch, since the kept rows mean nothing if the first list is wrong.
    ASSERT_EQ(Shown(), Case.Before);
    std::vector<const QListWidgetItem*> Before;
    // These pointers are only compared later, not followed, because the second Show may delete
    // their items.
    for (int Row = 0; Row < List.count(); ++Row) Before.push_back(List.item(Row));

    Rows.Show(List, Case.After, Images);
    EXPECT_EQ(Shown(), Case.After);
    // One past the last row and -1 have no jump, also when the list is empty.
    EXPECT_FALSE(Rows.JumpAt(List.count()).has_value());
    EXPECT_FALSE(Rows.JumpAt(-1).has_value());
    for (const auto& [Old, New] : Case.KeptRows)
        EXPECT_EQ(List.item(New), Before[static_cast<std::size_t>(Old)]) << Old << " -> " << New;
}

// A row counts as the same when name and kind agree, even if its jump moved. In RemovedInTheMiddle
// "c" goes from row 2 to row 1 and its jump from 20 to 12, yet {2, 1} expects the same item.
// RenamedAndChangedKind leaves row 1 out of its pairs, as both name and kind differ there.
INSTANTIATE_TEST_SUITE_P(
    Edits, DeclarationListTest,
    testing::Values(TEditCase{"FromNothing", {}, {Var(u"a", 4), Function(u"f", 17)}, {}},
                    TEditCase{"ToNothing", {Var(u"a", 4), Function(u"f", 17)}, {}, {}},
                    TEditCase{"JumpsMoved",
                              {Var(u"a", 4), Function(u"f", 17), Var(u"b", 30)},
                              {Var(u"a", 4), Function(u"f", 18), Var(u"b", 31)},
                              {{0, 0}, {1, 1}, {2, 2}}},
                    TEditCase{"AddedAtTheTop",
                              {Var(u"a", 4), Var(u"b", 12)},
                              {Var(u"new", 4), Var(u"a", 14), Var(u"b", 22)},
                              {{0, 1}, {1, 2}}},
                    TEditCase{"RemovedInTheMiddle",
                              {Var(u"a", 4), Var(u"b", 12), Var(u"c", 20)},
                              {Var(u"a", 4), Var(u"c", 12)},
                              {{0, 0}, {2, 1}}},
                    TEditCase{"RenamedAndChangedKind",
                              {Var(u"a", 4), Var(u"b", 12), Var(u"c", 20)},
                              {Var(u"a", 4), Function(u"bee", 17), Var(u"c", 25)},
                              {{0, 0}, {2, 2}}},
                    TEditCase{"RepeatedNamesAdded",
                              {Var(u"x", 4), Var(u"x", 12)},
                              {Var(u"x", 4), Var(u"x", 12), Var(u"x", 20), Var(u"x", 28)},
                              {{0, 0}, {1, 1}}},
                    TEditCase{"EverythingDifferent",
                              {Var(u"a", 4), Var(u"b", 12)},
                              {Function(u"f", 9), Function(u"g", 20), Var(u"h", 31)},
                              {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
