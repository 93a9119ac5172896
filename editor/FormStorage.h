#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TSettingsStore;
class TUiServices;

// The window's remembered layout. On the first show it restores what other
// components keep (the recent files), then the stored sizes; at the close
// request it saves the window's placement, what the other components keep and
// the sizes, every value a string, in that order. The window itself always
// opens at its design size: the placement is written but never read back.
class TFormStorage {
  public:
    // A size kept between runs, under Name.
    struct TStoredProp {
        std::string Name;
        std::function<int()> Get;
        std::function<void(int)> Set;
    };
    // What another component keeps in the store, read at the restore and
    // written at the save.
    using TStoreHook = std::function<void(TSettingsStore& Store)>;

    TFormStorage(QWidget& Form, TSettingsStore& Store, TUiServices& Ui,
                 std::string Section = "Options");

    void AddStoredProp(TStoredProp Prop);
    void SetStoreHooks(TStoreHook Restore, TStoreHook Save);

    // The window's show, close-request and destroy notifications.
    void FormShow();
    void FormCloseQuery();
    void FormDestroy();

    bool Restored() const;

  private:
    void Restore();
    void Save(bool Destroying);
    void WritePlacement(bool Destroying);
    void WriteValue(const std::string& Name, const std::string& Value);

    QWidget& Form;
    TSettingsStore& Store;
    TUiServices& Ui;
    std::string Section;
    std::vector<TStoredProp> Props;
    TStoreHook RestoreHook;
    TStoreHook SaveHook;
    bool Shown = false;
    bool IsRestored = false;
    bool SavedSinceRestore = false;
};
