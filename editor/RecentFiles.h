#pragma once

#include <functional>
#include <memory>
#include <string>

#include <Qt>

class QMenu;
class QAction;
class QVariant;
class QWidget;
class TFormStorage;
class TMRUManager;
class TUiServices;

// The recent-file list: its menu (RecentMenus, with the list in RecentMenus1),
// the drop-down copy of it beside the Open button (PopupMenu1), and its store
// beside the window's layout. Choosing an entry opens it.
class TRecentFiles {
  public:
    using TOpenEvent = std::function<void(const std::string& Path)>;

    // The menus are children of Window; the list is restored and stored with
    // the layout FormStorage keeps.
    TRecentFiles(QWidget& Window, TFormStorage& FormStorage, TUiServices& Ui, TOpenEvent OnOpen);
    ~TRecentFiles();

    // Path, opened or saved, goes to the end of the list.
    void Add(const std::string& Path);
    // The menu the drop-down button opens.
    QMenu* DropDownMenu() const { return PopupMenu1; }

    // The drop-down button's press, before its menu opens.
    void DropdownBtnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

  private:
    void RecentMenuStoreClick(const std::string& RecentName, const std::string& Caption,
                              int UserData);
    // Whether the file of the entry an item's Tag picks is there.
    bool EntryExists(const QVariant& Tag) const;

    TUiServices& Ui;
    TOpenEvent OnOpen;
    QMenu* RecentMenus = nullptr;
    QMenu* RecentMenus1 = nullptr;
    QAction* N1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::unique_ptr<TMRUManager> RecentMenuStore;
};
