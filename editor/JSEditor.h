#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QStyle>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "AboutInfo.h"
#include "ColorMemo.h"
#include "DeclarationList.h"
#include "DocumentFile.h"
#include "FormStorage.h"
#include "Glyphs.h"
#include "MRUManager.h"
#include "UiServices.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QSplitter;
class QTimer;
class QToolButton;
class TDropDownButton;
class TListBox;
class TListView;
class TSettingsStore;

// The text area's class.
using TTextArea = TColorMemo;

// The editor's main window: a toolbar, the object browser above, and beside the
// procedure list the text area. The panes' sizes are kept between runs.
class TJSEditor : public QMainWindow {
    Q_OBJECT

  public:
    // The window shows its errors and dialogs through Ui and keeps its layout
    // in Settings; both outlive it.
    TJSEditor(TUiServices& Ui, TSettingsStore& Settings, QWidget* Parent = nullptr);
    // As above, with the object catalogue read from ObjectsPath rather than
    // from the file installed with the program.
    TJSEditor(TUiServices& Ui, TSettingsStore& Settings, std::string ObjectsPath,
              QWidget* Parent = nullptr);
    ~TJSEditor() override;

    // The sizes kept between runs. A size set is kept within the window: the
    // text area keeps most of it, and a size that is negative or larger than
    // the room there is gives the design size.
    int ProcedurePanelWidth() const;
    void SetProcedurePanelWidth(int Width);
    int ObjectsWidth() const;
    void SetObjectsWidth(int Width);
    int ObjectPanelHeight() const;
    void SetObjectPanelHeight(int Height);

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void CreateToolbar(QWidget* Parent);
    QToolButton* AddButton(QWidget* Parent, const char* Name, int Left, int Top, TGlyph Glyph,
                           const QString& Hint);
    QFrame* AddBevel(QWidget* Parent, const char* Name, int Left);
    void CreateObjectPanel(QWidget* Parent);
    void CreateTextPanel(QWidget* Parent);
    void CreateMenus();
    void CreateImages();
    void ConnectHandlers();
    void RegisterStoredSizes();
    void PlaceAtDesignSize();
    // The window's outer rectangle, and its normal one when maximized.
    void PlaceOuter(const QRect& Outer);
    // Places the outer rectangle again, once the window manager's frame
    // round the window is known.
    void PlaceInFrame();
    void RestorePlacement(const TFormStorage::TPlacement& Placement);

    // Runs a handler entered from Qt; an error it raises is shown, not passed on.
    template <typename TBody>
    void RunHandler(TBody&& Body);

    // Window creation and closing.
    void FormCreate();
    void FormClose(QCloseEvent& Event);

    // Document commands and recent files. ResetDocument, SaveDocument and
    // SaveDocumentAs answer false when the user cancelled: the command that
    // called them stops there. A failed save throws and stops it too.
    bool ResetDocument();
    // The prompt for a modified document, and the save it may ask for; false
    // when the command must stop.
    bool SettleUnsavedChanges();
    void ClearDocument();
    void OpenFile(const std::string& Path);
    bool SaveDocument();
    bool SaveDocumentAs();
    void NewFileBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void SaveAsBtnClick();
    void DropdownBtnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void RecentMenuStoreClick(const std::string& RecentName, const std::string& Caption,
                              int UserData);

    // Object browser.
    void LoadObjects();
    void ObjectsClick();
    void ObjectsDrawItem(QPainter& Canvas, int Index, const QRect& Rect, QStyle::State State);
    void MembersDblClick();
    void MembersMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Procedure browser.
    void ColorMemoChange();
    void Timer1Timer();
    void JprocsDblClick();

    // Editing aids.
    void ColorMemoKeyPress(char16_t& Key);
    void ColorMemoKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void FindBtnClick();
    void HTMLBtnClick();
    void PopupboxClick();
    void WebsiteBtnClick();

    // About box.
    void AboutBtnClick();

    TUiServices& Ui;

    // Toolbar.
    QWidget* Panel1 = nullptr;
    QToolButton* NewFileBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    TDropDownButton* DropdownBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* SaveAsBtn = nullptr;
    QFrame* Bevel1 = nullptr;
    QToolButton* HTMLBtn = nullptr;
    QFrame* Bevel4 = nullptr;
    QComboBox* cboFindings = nullptr;
    QToolButton* FindBtn = nullptr;
    QFrame* Bevel2 = nullptr;
    QToolButton* AboutBtn = nullptr;
    QFrame* Bevel3 = nullptr;
    QToolButton* WebsiteBtn = nullptr;

    // Object browser above the text, and the splitter under it.
    QSplitter* Splitter2 = nullptr;
    QWidget* ObjectPanel = nullptr;
    QSplitter* Splitter3 = nullptr;
    TListBox* Objects = nullptr;
    TListView* Members = nullptr;

    // Procedure list beside the text area.
    QWidget* Panel3 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* ProcedurePanel = nullptr;
    TListView* Jprocs = nullptr;
    TDeclarationList ProcedureRows;
    TTextArea* ColorMemo = nullptr;
    QLabel* Label1 = nullptr;
    TListView* Popupbox = nullptr;

    // Components without a window.
    std::vector<QIcon> ImageList1;
    QTimer* Timer1 = nullptr;
    QMenu* RecentMenus = nullptr;
    QMenu* RecentMenus1 = nullptr;
    QAction* N1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::unique_ptr<TFormStorage> FormStorage1;
    TAboutInfo AboutInfo1;
    bool FramePlaced = false;
    // The window manager's frame, none until it is known.
    QMargins Frame;
    // Where the window's outer rectangle goes once its frame is known.
    QRect PlacedOuter;

    // The window's own fields.
    std::int32_t FindPos = 0;
    std::uint8_t RefreshTicks = 0;
    bool HasName = false;
    std::string FileName;

    // Document commands and recent files: the list with its menu mirror, the
    // file behind the text, and their setting up.
    void CreateRecentMenuStore();
    void WriteDocument();
    std::unique_ptr<TMRUManager> RecentMenuStore;
    TDocumentFile DocumentFile;
    // Tests read and set the window's own fields through it.
    friend struct TJSEditorProbe;
    // The object browser's catalogue, the procedure list's scan and the
    // indentation that Enter keeps.
    const std::string ObjectsPath;
    void RefreshProcedureList();
    std::u16string GetLineIndent() const;
};

template <typename TBody>
void TJSEditor::RunHandler(TBody&& Body) {
    try {
        Body();
    } catch (const std::exception& Error) {
        Ui.ShowError(Error.what());
    }
}
