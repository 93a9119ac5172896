#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "RecentStrings.h"

class QAction;
class QMenu;
class TSettingsStore;

// The recent-file list with its mirror in a menu and its store in the
// settings. Every change rebuilds the mirror: one item per entry, oldest
// first, captioned and hinted from the entry, its tag (the action's data) the
// entry's index; the menu is enabled exactly when the list has entries.
class TMRUManager {
  public:
    // The entry's path, the clicked item's caption, the entry's user data.
    using TClickMenuEvent = std::function<void(const std::string& RecentName,
                                               const std::string& Caption, int UserData)>;

    // The section the list is stored in, beside the window's own.
    static inline const std::string StoreSection = "TJSEditor.RecentMenuStore";

    // Equal but for letter case, with Qt's Unicode case folding.
    static bool SameTextIgnoringCase(std::string_view A, std::string_view B);

    explicit TMRUManager(QMenu& RecentMenu, TSameEntry SameEntry = SameTextIgnoringCase);

    void Add(const std::string& Name, int UserData = 0);
    const TRecentStrings& Strings() const { return List; }
    void SetOnClick(TClickMenuEvent Handler) { OnClick = std::move(Handler); }

    // A click on Item, one of the mirror's items or a copy of one: its tag
    // picks the entry, and OnClick is raised when there is one.
    void Click(const QAction& Item);

    // Stores the list merged with the one stored now, which another running
    // program may have written since this one read it (see
    // TRecentStrings::StoredValuesMergedWith): the section removed, then
    // Item_0 (the oldest) onwards written; nothing to store leaves no
    // section. A stored value that is no string is left out of the merge.
    void SaveTo(TSettingsStore& Store) const;
    // The list from Item_9 … Item_0 of the section, as TRecentStrings::Restore
    // reads them. A value that is no string fails as the store fails, and the
    // list is left as it was.
    void LoadFrom(TSettingsStore& Store);

  private:
    void RebuildMenu();

    QPointer<QMenu> Menu;
    // The mirror's items, owned by the menu.
    std::vector<QPointer<QAction>> Items;
    // Scope of the items' connections: none outlives the manager.
    QObject Connections;
    TRecentStrings List;
    TClickMenuEvent OnClick;
};
