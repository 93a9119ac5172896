/*
 * Brings a list widget's rows in line with new declarations while touching few items. Show finds
 * the changed middle by comparing rows from both ends, whereas Replace is told which rows change;
 * both rewrite the shared rows in place, then delete or insert the difference. FJumps runs
 * parallel to the rows, so each change to the list is matched there.
 */
#include "DeclarationList.h"

#include <QListWidgetItem>
#include <QStringView>
#include <algorithm>
#include <memory>

#include "QtText.h"

namespace {

// The image index an item was given, kept beside its icon, which cannot be
// compared.
constexpr int ImageIndexRole = Qt::UserRole + 1;

QStringView ViewOf(const std::u16string& Text) {
    return QStringView(Text.data(), static_cast<qsizetype>(Text.size()));
}

QIcon ImageOf(std::span<const QIcon> Images, int Index) {
    return Index >= 0 && static_cast<std::size_t>(Index) < Images.size()
               ? Images[static_cast<std::size_t>(Index)]
               : QIcon();
}

// The jump position is left out, so a declaration that only moved in the text counts as unchanged.
bool Shows(const QListWidgetItem& Item, const TDeclEntry& Entry) {
    return Item.data(ImageIndexRole).toInt() == Entry.ImageIndex &&
           Item.data(Qt::DisplayRole).toString() == ViewOf(Entry.Caption);
}

void ShowIn(QListWidgetItem& Item, const TDeclEntry& Entry, std::span<const QIcon> Images) {
    if (Item.data(Qt::DisplayRole).toString() != ViewOf(Entry.Caption)) {
        Item.setText(ToQString(Entry.Caption));
        Item.setToolTip(Item.text());
    }
    // Icon and stored index change together, since Shows judges the image by the index alone.
    if (Item.data(ImageIndexRole).toInt() != Entry.ImageIndex) {
        Item.setIcon(ImageOf(Images, Entry.ImageIndex));
        Item.setData(ImageIndexRole, Entry.ImageIndex);
    }
}

std::unique_ptr<QListWidgetItem> NewItem(const TDeclEntry& Entry, std::span<const QIcon> Images) {
    auto Item = std::make_unique<QListWidgetItem>(ImageOf(Images, Entry.ImageIndex),
                                                  ToQString(Entry.Caption));
    Item->setData(ImageIndexRole, Entry.ImageIndex);
    Item->setToolTip(Item->text());
    return Item;
}

}  // namespace

void TDeclarationList::Show(QListWidget& List, const std::vector<TDeclEntry>& Entries,
                            std::span<const QIcon> Images) {
    const int Old = List.count();
    const int New = static_cast<int>(Entries.size());
    const auto EntryAt = [&](int Row) -> const TDeclEntry& {
        return Entries[static_cast<std::size_t>(Row)];
    };
    int Head = 0;
    while (Head < Old && Head < New && Shows(*List.item(Head), EntryAt(Head))) ++Head;
    int Tail = 0;
    // Bounded by what the head left over, so no row is counted twice: going from "a", "a" to "a"
    // gives Head 1 and Tail 0, and one row is deleted.
    while (Tail < Old - Head && Tail < New - Head &&
           Shows(*List.item(Old - 1 - Tail), EntryAt(New - 1 - Tail)))
        ++Tail;

    List.setUpdatesEnabled(false);  // one repaint for all of it
    // With 5 old rows, 7 new ones, Head 2 and Tail 1, this is 2: rows 2 and 3 are rewritten, and
    // rows 4 and 5 inserted before the tail.
    const int Changed = std::min(Old, New) - Head - Tail;
    for (int Row = Head; Row < Head + Changed; ++Row) ShowIn(*List.item(Row), EntryAt(Row), Images);
    // Runs Old - New times at one fixed row, because the rows below move up after each removal.
    // takeItem hands over ownership, so the item is deleted here.
    for (int Row = New; Row < Old; ++Row) delete List.takeItem(Head + Changed);
    for (int Row = Head + Changed; Row < New - Tail; ++Row)
        List.insertItem(Row, NewItem(EntryAt(Row), Images).release());
    List.setUpdatesEnabled(true);

    // Rewritten for unchanged rows too, as their positions may have shifted.
    FJumps.resize(Entries.size());
    std::transform(Entries.begin(), Entries.end(), FJumps.begin(),
                   [](const TDeclEntry& Entry) { return Entry.JumpPos; });
}

// Row to Row + Removed must lie within both the list and FJumps; nothing here checks it.
void TDeclarationList::Replace(QListWidget& List, int Row, int Removed,
                               std::span<const TDeclEntry> Added, std::span<const QIcon> Images) {
    const int Count = static_cast<int>(Added.size());
    const int Common = std::min(Removed, Count);
    List.setUpdatesEnabled(false);
    for (int I = 0; I < Common; ++I)
        ShowIn(*List.item(Row + I), Added[static_cast<std::size_t>(I)], Images);
    for (int I = Common; I < Removed; ++I) delete List.takeItem(Row + Common);
    for (int I = Common; I < Count; ++I)
        List.insertItem(Row + I, NewItem(Added[static_cast<std::size_t>(I)], Images).release());
    List.setUpdatesEnabled(true);

    const auto At = FJumps.begin() + Row;
    FJumps.erase(At, At + Removed);
    std::vector<std::int32_t> Jumps(Added.size());
    std::transform(Added.begin(), Added.end(), Jumps.begin(),
                   [](const TDeclEntry& Entry) { return Entry.JumpPos; });
    // The position is computed afresh, since erase invalidated At.
    FJumps.insert(FJumps.begin() + Row, Jumps.begin(), Jumps.end());
}

std::optional<std::int32_t> TDeclarationList::JumpAt(int Row) const {
    // Row may be -1, which is what a list widget reports as its current row when there is none.
    if (Row < 0 || static_cast<std::size_t>(Row) >= FJumps.size()) return std::nullopt;
    return FJumps[static_cast<std::size_t>(Row)];
}
