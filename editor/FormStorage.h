#pragma once

#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TSettingsStore;
class TUiServices;

// The window's remembered layout. On the first show it restores what other
// components keep (the recent files), then the window's placement, then the
// stored sizes; at the close request it saves the window's placement, what
// the other components keep and the sizes, every value a string, in that
// order.
class TFormStorage {
  public:
    // The window's normal (restored) outer rectangle and whether it was
    // maximized, as stored at the last close.
    struct TPlacement {
        QRect Normal;
        bool Maximized = false;
    };
    using TPlacementHook = std::function<void(const TPlacement& Placement)>;

    // A size kept between runs, under Name.
    struct TStoredProp {
        std::string Name;
        std::function<int()> Get;
        std::function<void(int)> Set;
    };
    // An option kept between runs as text, under Name.
    struct TStoredText {
        std::string Name;
        std::function<std::string()> Get;
        std::function<void(const std::string&)> Set;
    };
    // What another component keeps in the store, read at the restore and
    // written at the save.
    using TStoreHook = std::function<void(TSettingsStore& Store)>;

    TFormStorage(QWidget& Form, TSettingsStore& Store, TUiServices& Ui,
                 std::string Section = "Options");

    void AddStoredProp(TStoredProp Prop);
    void AddStoredText(TStoredText Text);
    void SetStoreHooks(TStoreHook Restore, TStoreHook Save);
    // Called at the restore with a stored placement; none is given when
    // nothing usable is stored.
    void SetPlacementHook(TPlacementHook Hook);

    // The window's show, close-request and destroy notifications.
    void FormShow();
    void FormCloseQuery();
    void FormDestroy();

    bool Restored() const;

    // The window's outer rectangle in its normal state, as last seen: what
    // the window system keeps of it while the window is maximized is not
    // always where it was, nor does the frame it has then fit it.
    void NoteNormalPlace(const QRect& Outer);

  private:
    void Restore();
    void RestorePlacement();
    void Save(bool Destroying);
    void WritePlacement(bool Destroying);
    void WriteValue(const std::string& Name, const std::string& Value);

    QWidget& Form;
    TSettingsStore& Store;
    TUiServices& Ui;
    std::string Section;
    std::vector<TStoredProp> Props;
    std::vector<TStoredText> Texts;
    TStoreHook RestoreHook;
    TStoreHook SaveHook;
    TPlacementHook PlacementHook;
    QRect NormalPlace;
    bool Shown = false;
    bool IsRestored = false;
    bool SavedSinceRestore = false;
};
