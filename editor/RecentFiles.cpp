#include "RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <vector>

#include "FormParts.h"
#include "FormStorage.h"
#include "HandlerEdge.h"
#include "MRUManager.h"
#include "Paths.h"
#include "QtText.h"

TRecentFiles::TRecentFiles(QWidget& Window, TFormStorage& FormStorage, TUiServices& Ui,
                           TOpenEvent OnOpen)
    : Ui(Ui), OnOpen(std::move(OnOpen)) {
    RecentMenus = Named(new QMenu(&Window), "RecentMenus");
    RecentMenus1 = Named(RecentMenus->addMenu("Recent Menus"), "RecentMenus1");
    RecentMenus1->menuAction()->setEnabled(false);
    N1 = Named(RecentMenus->addSeparator(), "N1");
    N1->setEnabled(false);
    PopupMenu1 = Named(new QMenu(&Window), "PopupMenu1");

    // Two paths that differ in letter case name two files here.
    RecentMenuStore = std::make_unique<TMRUManager>(*RecentMenus1, SamePath);
    RecentMenuStore->SetOnClick(
        [this](const std::string& RecentName, const std::string& Caption, int UserData) {
            RunHandler(this->Ui, [&] { RecentMenuStoreClick(RecentName, Caption, UserData); });
        });
    FormStorage.SetStoreHooks([this](TSettingsStore& Store) { RecentMenuStore->LoadFrom(Store); },
                              [this](TSettingsStore& Store) { RecentMenuStore->SaveTo(Store); });
}

TRecentFiles::~TRecentFiles() = default;

void TRecentFiles::Add(const std::string& Path) { RecentMenuStore->Add(Path); }

void TRecentFiles::RecentMenuStoreClick(const std::string& RecentName, const std::string&, int) {
    OnOpen(RecentName);
}

bool TRecentFiles::EntryExists(const QVariant& Tag) const {
    const std::vector<TRecentEntry>& Entries = RecentMenuStore->Strings().Entries();
    bool IsNumber = false;
    const int Index = Tag.toInt(&IsNumber);
    if (!IsNumber || Index < 0 || static_cast<std::size_t>(Index) >= Entries.size()) return false;
    return QFileInfo::exists(ToQString(Entries[static_cast<std::size_t>(Index)].Name));
}

void TRecentFiles::DropdownBtnMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // Rebuilt at every press, before the menu opens, so it shows the list as it
    // is: the newest first, and a file that is gone (deleted, or on a drive
    // not mounted now) greyed out until it is back.
    PopupMenu1->clear();
    const QList<QAction*> Items = RecentMenus1->actions();
    for (auto Item = Items.crbegin(); Item != Items.crend(); ++Item) {
        QAction* Copy = PopupMenu1->addAction((*Item)->text());
        Copy->setData((*Item)->data());
        Copy->setEnabled(EntryExists(Copy->data()));
        QObject::connect(Copy, &QAction::triggered, PopupMenu1,
                         [this, Copy] { RecentMenuStore->Click(*Copy); });
    }
}
