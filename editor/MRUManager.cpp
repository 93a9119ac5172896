/*
 * Keeps a list of recent entries and a menu in step: adding and loading change the list first and
 * then build all the items anew. A click goes the other way, from the index in the item's data to
 * the entry handed to OnClick. Saving merges with what the store holds and leaves the list in
 * memory as it is.
 */
#include "MRUManager.h"

#include <QAction>
#include <QMenu>
#include <exception>

#include "QtText.h"
#include "RecentMenuText.h"
#include "SettingsStore.h"

namespace {

std::string ItemName(std::size_t Index) { return "Item_" + std::to_string(Index); }

// Captions show no accelerator: a "&" in a path shows as itself.
QString WithoutAccelerator(QString Caption) { return Caption.replace(u'&', QStringLiteral("&&")); }
// Undoes WithoutAccelerator: R&D stands in the action's text as R&&D and reaches the click handler
// as R&D again.
QString ShownCaption(QString Text) {
    return Text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace

bool TMRUManager::SameTextIgnoringCase(std::string_view A, std::string_view B) {
    return ToQString(A).compare(ToQString(B), Qt::CaseInsensitive) == 0;
}

TMRUManager::TMRUManager(QMenu& RecentMenu, TSameEntry SameEntry)
    : Menu(&RecentMenu), List(std::move(SameEntry)) {
    RebuildMenu();
}

void TMRUManager::Add(const std::string& Name, int UserData) {
    List.Add(Name, UserData);
    RebuildMenu();
}

void TMRUManager::Click(const QAction& Item) {
    bool IsNumber = false;
    const int Index = Item.data().toInt(&IsNumber);
    if (!IsNumber || Index < 0 || static_cast<std::size_t>(Index) >= List.Count()) return;
    // A copy, since the handler may call Add, which changes the list while the name is still in
    // use.
    const TRecentEntry Entry = List.Entries()[static_cast<std::size_t>(Index)];
    if (OnClick) OnClick(Entry.Name, ToUtf8(ShownCaption(Item.text())), Entry.UserData);
}

void TMRUManager::RebuildMenu() {
    // QPointers turn null when Qt deletes their object, so a destroyed menu ends the work here and
    // a destroyed item is skipped below.
    if (!Menu) return;
    for (const QPointer<QAction>& Item : Items) {
        if (!Item) continue;
        Menu->removeAction(Item);
        // Not deleted at once: the item being clicked may be the one that
        // rebuilds the menu.
        Item->deleteLater();
    }
    Items.clear();
    const std::vector<TRecentEntry>& Entries = List.Entries();
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        const TRecentMenuText Text = RecentMenuText(Entries[I].Name);
        QAction* Item = Menu->addAction(WithoutAccelerator(ToQString(Text.Caption)));
        Item->setData(static_cast<int>(I));
        Item->setStatusTip(ToQString(Text.Hint));
        Item->setToolTip(ToQString(Text.Hint));
        QObject::connect(Item, &QAction::triggered, &Connections, [this, Item] { Click(*Item); });
        Items.emplace_back(Item);
    }
    const bool HasEntries = !Entries.empty();
    Menu->setEnabled(HasEntries);
    Menu->menuAction()->setEnabled(HasEntries);
}

void TMRUManager::SaveTo(TSettingsStore& Store) const {
    std::vector<std::string> Stored(TRecentStrings::Capacity);
    for (std::size_t I = 0; I < Stored.size(); ++I) {
        try {
            Stored[I] = Store.ReadString(StoreSection, ItemName(I)).value_or(std::string());
        } catch (const std::exception&) {
            // Unreadable, it cannot be kept; this run's list is saved all the same.
        }
    }
    // Merged before the section is removed, as the values read above come from it. The removal
    // also clears items beyond the new count.
    const std::vector<std::string> Values = List.StoredValuesMergedWith(Stored);
    Store.RemoveSection(StoreSection);
    for (std::size_t I = 0; I < Values.size(); ++I)
        Store.WriteString(StoreSection, ItemName(I), Values[I]);
}

void TMRUManager::LoadFrom(TSettingsStore& Store) {
    std::vector<std::string> Stored(TRecentStrings::Capacity);
    // The index is unsigned, so it is tested before it is decremented: with ten slots the body
    // runs for 9 down to 0. A read that throws leaves before Restore has touched the list.
    for (std::size_t I = Stored.size(); I-- > 0;)
        Stored[I] = Store.ReadString(StoreSection, ItemName(I)).value_or(std::string());
    List.Restore(Stored);
    RebuildMenu();
}
