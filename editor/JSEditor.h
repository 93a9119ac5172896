#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Glyphs.h"
#include "RecoveryJournal.h"
#include "TextControlChoice.h"

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QSplitter;
class QToolButton;
class TAboutInfo;
class TColorMemoBase;
class TDocumentFile;
class TDocumentSession;
class TDropDownButton;
class TEditingAids;
class TFileDrop;
class TFileWatch;
class TFindBar;
class TFormStorage;
class TJournalFolder;
class TLanguageColouring;
class TObjectBrowser;
class TProcedureBrowser;
class TRecentFiles;
class TSettingsStore;
class TStatusLine;
class TTextAreaMenu;
class TUiServices;
class TViewOptions;
class TWindowCommands;
class TWindowTitle;

// The editor's main window: a toolbar, the object browser above, and beside the
// procedure list the text area. It builds the form, places the parts and
// composes the features that own them: the document session, the recent
// files, the object and procedure browsers, the editing aids, the commands'
// keys and the title. The panes' sizes are kept between runs.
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

    // The window's document fields, kept by the features that use them.
    const std::string& FileName() const;
    bool HasName() const;
    std::int32_t FindPos() const;
    std::uint8_t RefreshTicks() const;

    // Keeps the unsaved changes in a journal in Folder from now on, first
    // offering back one that a program which did not close properly left
    // there. True when a document was recovered.
    bool EnableRecovery(const std::string& Folder, TRecoveryJournal::TTimes Times = {});
    // Brings the journal up to date on disk now, if there is one.
    void WriteJournalNow();
    // The desktop session is ending: unsaved changes are settled as closing
    // settles them, but the window stays (the logout may yet be called off).
    // False when the user cancelled.
    bool SettleForLogout();

    TDocumentSession& Document() const { return *Session; }
    TColorMemoBase& TextArea() const;
    TEditingAids& EditingAids() const { return *Aids; }
    TFindBar& FindBar() const { return *Finder; }
    TProcedureBrowser& ProcedureBrowser() const { return *Procedures; }
    TStatusLine& Status() const { return *StatusLine; }
    TViewOptions& View() const { return *ViewOptions; }

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    static TTextControl ChosenTextControl(TSettingsStore& Settings);

    void CreateToolbar(QWidget* Parent);
    QToolButton* AddButton(QWidget* Parent, const char* Name, int Left, int Top, TGlyph Glyph,
                           const QString& Hint);
    QFrame* AddBevel(QWidget* Parent, const char* Name, int Left);
    void CreateObjectPanel(QWidget* Parent);
    void CreateTextPanel(QWidget* Parent);
    void CreateFeatures(const std::string& ObjectsPath);
    void CreateFindBar();
    void CreateCommands();
    void CreateColouring(QAction* Export);
    void CreatePaletteChoice();
    void CreateView();
    void FollowColouringInProcedures();
    void CreateImages();
    // The toolbar's and the lists' pictures again when the window's ground
    // turns light or dark.
    void DrawPicturesForGround();
    void SetTabOrder();
    void ConnectHandlers();
    // Follows the document's file when other programs change it.
    void WatchFile();
    void RegisterStoredSizes();
    void PlaceAtDesignSize();
    // The window's outer rectangle, and its normal one when maximized.
    void PlaceOuter(const QRect& Outer);
    // Places the outer rectangle again, once the window manager's frame
    // round the window is known.
    void PlaceInFrame();
    void RestorePlacement(const QRect& Normal, bool Maximized);

    // Window creation and closing.
    void FormCreate();
    void FormClose(QCloseEvent& Event);

    // The toolbar's commands.
    void NewFileBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void SaveAsBtnClick();
    void HTMLBtnClick();
    void ExportHtmlBtnClick();
    void FindBtnClick();
    void AboutBtnClick();
    void WebsiteBtnClick();

    TUiServices& Ui;

    // The form. Panel1: the toolbar (ExportHtmlBtn is the editor's own);
    // Bevel1..4: its separators; Splitter2:
    // the object browser (ObjectPanel, Splitter3 between its two lists) above
    // the text panel (Panel3, Splitter1 between the procedure list's
    // ProcedurePanel and the text area ColorMemo); Label1: hidden, measures
    // the text font.
    QWidget* Panel1 = nullptr;
    QToolButton* NewFileBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    TDropDownButton* DropdownBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* SaveAsBtn = nullptr;
    QFrame* Bevel1 = nullptr;
    QToolButton* HTMLBtn = nullptr;
    QToolButton* ExportHtmlBtn = nullptr;
    QFrame* Bevel4 = nullptr;
    QToolButton* FindBtn = nullptr;
    QFrame* Bevel2 = nullptr;
    QToolButton* AboutBtn = nullptr;
    QFrame* Bevel3 = nullptr;
    QToolButton* WebsiteBtn = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* ObjectPanel = nullptr;
    QSplitter* Splitter3 = nullptr;
    QWidget* Panel3 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* ProcedurePanel = nullptr;
    TColorMemoBase* ColorMemo = nullptr;
    QLabel* Label1 = nullptr;
    // The pictures of the lists' rows, by kind.
    std::vector<QIcon> ImageList1;

    // The features, and what they are built on.
    std::unique_ptr<TFormStorage> FormStorage1;
    std::unique_ptr<TAboutInfo> AboutInfo1;
    std::unique_ptr<TDocumentFile> DocumentFile;
    std::unique_ptr<TDocumentSession> Session;
    std::unique_ptr<TRecentFiles> RecentFiles;
    std::unique_ptr<TObjectBrowser> Objects;
    std::unique_ptr<TProcedureBrowser> Procedures;
    std::unique_ptr<TEditingAids> Aids;
    std::unique_ptr<TFindBar> Finder;
    std::unique_ptr<TLanguageColouring> Colouring;
    std::unique_ptr<TTextAreaMenu> TextAreaMenu;
    std::unique_ptr<TViewOptions> ViewOptions;
    std::unique_ptr<TStatusLine> StatusLine;
    std::unique_ptr<TFileDrop> FileDrop;
    std::unique_ptr<TWindowTitle> Title;
    std::unique_ptr<TFileWatch> FileWatch;
    TWindowCommands* Commands = nullptr;  // owned by the window
    // Last: the journal reads the document until it goes.
    std::unique_ptr<TJournalFolder> JournalFolder;
    std::unique_ptr<TRecoveryJournal> Journal;
    // In the text area's menu: the six classic rules instead of the language colouring.
    QAction* ClassicColouring = nullptr;
    TTextControl TextControl = TTextControl::Own;
    // In the text area's menu: the window in a dark palette of its own, for
    // a desktop that offers none; off, it takes the desktop's palette.
    QAction* DarkPaletteChoice = nullptr;
    // Each toolbar button with its picture, and the ground the pictures are drawn for.
    std::vector<std::pair<QAbstractButton*, TGlyph>> ButtonGlyphs;
    TColorScheme GlyphScheme = TColorScheme::Light;

    // Placement: whether the frame is known, the frame (none until it is
    // known) and where the outer rectangle goes once it is.
    bool FramePlaced = false;
    QMargins Frame;
    QRect PlacedOuter;
};
