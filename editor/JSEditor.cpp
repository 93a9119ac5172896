#include "JSEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "AboutInfo.h"
#include "BusyCursor.h"
#include "ColorMemoBase.h"
#include "DarkPalette.h"
#include "DocumentFile.h"
#include "DocumentSession.h"
#include "DropDownButton.h"
#include "EditingAids.h"
#include "FileDrop.h"
#include "FileWatch.h"
#include "FindBar.h"
#include "FormParts.h"
#include "FormStorage.h"
#include "Glyphs.h"
#include "HandlerEdge.h"
#include "JournalFolder.h"
#include "LanguageColouring.h"
#include "ListBox.h"
#include "ListView.h"
#include "MakerAddresses.h"
#include "ObjectBrowser.h"
#include "ObjectsFile.h"
#include "Paths.h"
#include "ProcedureBrowser.h"
#include "QtText.h"
#include "RecentFiles.h"
#include "RecoveryOffer.h"
#include "SchemeWatch.h"
#include "StatusLine.h"
#include "TextAreaMenu.h"
#include "TextControlChoice.h"
#include "TextFont.h"
#include "UiServices.h"
#include "ViewOptions.h"
#include "WindowCommands.h"
#include "WindowTitle.h"
#include "WordBreak.h"

namespace {

constexpr QSize DesignSize(518, 428);
constexpr QSize ButtonSize(27, 26);
constexpr int ToolbarHeight = 33;
// The room the export button takes in the toolbar.
constexpr int ExportShift = 28;
// How long a note stays in the status line, in milliseconds.
constexpr int NoteTime = 5000;
const QString ExportHtmlCaption = QStringLiteral("Export as HTML\u2026");
constexpr int ButtonTop = 4;
// The text area's tab stop, in letters of its font.
constexpr int TabWidth = 3;
constexpr int SplitterWidth = 3;
// A splitter's minimum pane size unless it says otherwise.
constexpr int DefaultMinSize = 30;
// The design sizes of the panes that are kept between runs.
constexpr int DesignProcedurePanelWidth = 69;
constexpr int DesignObjectsWidth = 129;
constexpr int DesignObjectPanelHeight = 10;
// The share of the window a pane beside or above the text area may take at most.
constexpr double MaxPaneShare = 0.45;
// A stored window smaller than this comes back at the design size.
constexpr QSize MinRestoredSize(200, 150);

// The design font of the text area, also measured by FormCreate.
QFont TextFont() { return PixelFont("Courier New", 12); }

// The glyph with its own picture for the disabled button.
QIcon GlyphIcon(TGlyph Glyph, TColorScheme Scheme = TColorScheme::Light) {
    QIcon Icon(DrawGlyph(Glyph, true, Scheme));
    Icon.addPixmap(DrawGlyph(Glyph, false), QIcon::Disabled);
    return Icon;
}

// Two panes side by side or one above the other: the first keeps its size when
// the window is resized, the second takes the rest. Dragging the first below
// its minimum snaps it shut; the second never shuts.
void SetUpPanes(QSplitter& Splitter, int FirstSize, int FirstMin, int SecondMin) {
    Splitter.setHandleWidth(SplitterWidth);
    Splitter.setOpaqueResize(true);
    Splitter.setStretchFactor(0, 0);
    Splitter.setStretchFactor(1, 1);
    Splitter.setCollapsible(0, true);
    Splitter.setCollapsible(1, false);
    QWidget* First = Splitter.widget(0);
    QWidget* Second = Splitter.widget(1);
    const bool Vertical = Splitter.orientation() == Qt::Vertical;
    if (Vertical) {
        First->setMinimumHeight(FirstMin);
        Second->setMinimumHeight(SecondMin);
    } else {
        First->setMinimumWidth(FirstMin);
        Second->setMinimumWidth(SecondMin);
    }
    Splitter.handle(1)->setCursor(Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    // The second pane's share is a placeholder until the first layout.
    Splitter.setSizes({FirstSize, DesignSize.width()});
}

int FirstPaneSize(const QSplitter& Splitter) { return Splitter.sizes().value(0); }

// Size for the first pane, at most MaxFirst; Fallback for a size that is
// negative or larger than the splitter.
void SetFirstPaneSize(QSplitter& Splitter, int Size, int MaxFirst, int Fallback) {
    const QList<int> Sizes = Splitter.sizes();
    const int Total = Sizes.value(0) + Sizes.value(1);
    const int Wanted = Size < 0 || Size > Total ? Fallback : Size;
    const int First = std::clamp(Wanted, 0, std::clamp(MaxFirst, 0, Total));
    Splitter.setSizes({First, Total - First});
}

int PaneShare(const QSplitter& Splitter) {
    const QList<int> Sizes = Splitter.sizes();
    return static_cast<int>((Sizes.value(0) + Sizes.value(1)) * MaxPaneShare);
}

// Outer moved and shrunk to lie on the screen holding its centre, or on the
// primary screen when none does.
QRect OnVisibleScreen(const QRect& Outer) {
    const QScreen* Screen = QGuiApplication::screenAt(Outer.center());
    if (!Screen) Screen = QGuiApplication::primaryScreen();
    if (!Screen) return Outer;
    const QRect Area = Screen->availableGeometry();
    QRect Placed(Outer.topLeft(), Outer.size().boundedTo(Area.size()));
    Placed.moveLeft(std::clamp(Placed.left(), Area.left(), Area.right() + 1 - Placed.width()));
    Placed.moveTop(std::clamp(Placed.top(), Area.top(), Area.bottom() + 1 - Placed.height()));
    return Placed;
}

std::string StoredName(const QWidget& Control, const char* Property) {
    return ToUtf8(Control.objectName()) + "_" + Property;
}

}  // namespace

TJSEditor::TJSEditor(TUiServices& Ui, TSettingsStore& Settings, QWidget* Parent)
    : TJSEditor(Ui, Settings, ObjectsFilePath(ExeFolder()), Parent) {}

TJSEditor::TJSEditor(TUiServices& Ui, TSettingsStore& Settings, std::string ObjectsPath,
                     QWidget* Parent)
    : QMainWindow(Parent), Ui(Ui) {
    setObjectName("JSEditor");
    setFont(PixelFont("MS Sans Serif", 11));
    CreateImages();
    FormStorage1 = std::make_unique<TFormStorage>(*this, Settings, Ui);
    TextControl = ChosenTextControl(Settings);
    FormStorage1->SetPlacementHook([this](const TFormStorage::TPlacement& Placement) {
        RestorePlacement(Placement.Normal, Placement.Maximized);
    });
    AboutInfo1 = std::make_unique<TAboutInfo>(this, Ui, Settings);
    RecentFiles = std::make_unique<TRecentFiles>(
        *this, *FormStorage1, Ui, [this](const std::string& Path) { Session->Open(Path); });

    auto* Client = new QWidget(this);
    auto* Layout = new QVBoxLayout(Client);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    CreateToolbar(Client);
    Layout->addWidget(Panel1);
    Splitter2 = Named(new QSplitter(Qt::Vertical, Client), "Splitter2");
    Layout->addWidget(Splitter2);
    CreateObjectPanel(Splitter2);
    CreateTextPanel(Splitter2);
    CreateFeatures(ObjectsPath);
    SetUpPanes(*Splitter2, DesignObjectPanelHeight, 4, 4);
    Splitter2->handle(1)->setToolTip("Drag down to see the object browser");
    setCentralWidget(Client);
    SetTabOrder();
    DrawPicturesForGround();  // a desktop may be dark from the start

    RegisterStoredSizes();
    ConnectHandlers();
    PlaceAtDesignSize();
    RunHandler(Ui, [this] { FormCreate(); });
}

TJSEditor::~TJSEditor() {
    FormStorage1->FormDestroy();
    // The text area outlives the features while Qt deletes the children; it
    // must not call back into them.
    ColorMemo->SetOnChange(nullptr);
    ColorMemo->SetOnKeyPress(nullptr);
    ColorMemo->SetOnKeyDown(nullptr);
    ColorMemo->SetOnEventError(nullptr);
}

// --- building --------------------------------------------------------------------

void TJSEditor::CreateImages() {
    for (int Index = 0; Index < ListImageCount; ++Index)
        ImageList1.emplace_back(DrawListImage(Index));
}

void TJSEditor::CreateToolbar(QWidget* Parent) {
    Panel1 = Named(new QWidget(Parent), "Panel1");
    Panel1->setFixedHeight(ToolbarHeight);

    NewFileBtn = AddButton(Panel1, "NewFileBtn", 4, ButtonTop, TGlyph::NewFile, "New file");
    OpenBtn = AddButton(Panel1, "OpenBtn", 32, ButtonTop, TGlyph::Open, "Open file");
    DropdownBtn = Named(new TDropDownButton(Panel1), "DropdownBtn");
    DropdownBtn->setGeometry(59, ButtonTop, 14, 26);
    DropdownBtn->setIcon(GlyphIcon(TGlyph::Dropdown));
    ButtonGlyphs.emplace_back(DropdownBtn, TGlyph::Dropdown);
    DropdownBtn->setIconSize(GlyphSize(TGlyph::Dropdown));
    DropdownBtn->SetDropDownMenu(RecentFiles->DropDownMenu());
    SaveBtn = AddButton(Panel1, "SaveBtn", 76, ButtonTop, TGlyph::Save, "Save file");
    SaveAsBtn = AddButton(Panel1, "SaveAsBtn", 104, ButtonTop, TGlyph::SaveAs, "Save file as");
    Bevel1 = AddBevel(Panel1, "Bevel1", 134);
    HTMLBtn = AddButton(Panel1, "HTMLBtn", 140, 3, TGlyph::Html, "Copy file as HTML format");
    ExportHtmlBtn = AddButton(Panel1, "ExportHtmlBtn", 168, 3, TGlyph::ExportHtml,
                              ExportHtmlCaption.chopped(1));
    // Everything right of the export button stands one button further right.
    Bevel4 = AddBevel(Panel1, "Bevel4", 171 + ExportShift);
    FindBtn = AddButton(Panel1, "FindBtn", 323 + ExportShift, ButtonTop, TGlyph::Find, "Find next");
    Bevel2 = AddBevel(Panel1, "Bevel2", 356 + ExportShift);
    AboutBtn =
        AddButton(Panel1, "AboutBtn", 364 + ExportShift, ButtonTop, TGlyph::About, "About ...");
    Bevel3 = AddBevel(Panel1, "Bevel3", 397 + ExportShift);
    WebsiteBtn = AddButton(Panel1, "WebsiteBtn", 403 + ExportShift, ButtonTop, TGlyph::Website,
                           "Tarnwick Webpage");
}

QToolButton* TJSEditor::AddButton(QWidget* Parent, const char* Name, int Left, int Top,
                                  TGlyph Glyph, const QString& Hint) {
    auto* Button = Named(new QToolButton(Parent), Name);
    Button->setAutoRaise(true);
    Button->setGeometry(QRect(QPoint(Left, Top), ButtonSize));
    Button->setIcon(GlyphIcon(Glyph));
    ButtonGlyphs.emplace_back(Button, Glyph);
    Button->setIconSize(GlyphSize(Glyph));
    Button->setToolTip(Hint);
    return Button;
}

QFrame* TJSEditor::AddBevel(QWidget* Parent, const char* Name, int Left) {
    auto* Bevel = Named(new QFrame(Parent), Name);
    Bevel->setFrameShape(QFrame::VLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(Left, 2, 2, 29);
    return Bevel;
}

void TJSEditor::CreateObjectPanel(QWidget* Parent) {
    ObjectPanel = Named(new QWidget(Parent), "ObjectPanel");
    Splitter3 = FillPanel(*ObjectPanel, Named(new QSplitter(Qt::Horizontal), "Splitter3"));
}

void TJSEditor::CreateTextPanel(QWidget* Parent) {
    Panel3 = Named(new QWidget(Parent), "Panel3");
    Splitter1 = FillPanel(*Panel3, Named(new QSplitter(Qt::Horizontal), "Splitter1"));

    ProcedurePanel = Named(new QWidget(Splitter1), "ProcedurePanel");
    ColorMemo = NewColorMemo(TextControl, Splitter1);
    Named(&ColorMemo->Widget(), "ColorMemo");
    ColorMemo->Widget().setFont(TextFont());
    ColorMemo->SetLineWrap(false);
    ColorMemo->Widget().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ColorMemo->Widget().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetUpPanes(*Splitter1, DesignProcedurePanelWidth, 4, 4);
    Splitter1->handle(1)->setToolTip("Drag left to see the procedure list");

    Label1 = Named(new QLabel("Label1", Panel3), "Label1");
    Label1->setFont(TextFont());
    Label1->hide();
}

void TJSEditor::CreateFeatures(const std::string& ObjectsPath) {
    DocumentFile = std::make_unique<TDocumentFile>();
    Session = std::make_unique<TDocumentSession>(*ColorMemo, Ui, *DocumentFile);

    Objects = std::make_unique<TObjectBrowser>(*Splitter3, *ColorMemo, Ui, ImageList1, ObjectsPath);
    SetUpPanes(*Splitter3, DesignObjectsWidth, DefaultMinSize, DefaultMinSize);

    Procedures =
        std::make_unique<TProcedureBrowser>(*ProcedurePanel, *this, *ColorMemo, Ui, ImageList1);

    Aids = std::make_unique<TEditingAids>(*Panel1, *Panel3, *ColorMemo, Ui);
    Aids->FindBox()->setGeometry(176 + ExportShift, 8, 145, 21);
    Aids->CompletionBox()->setGeometry(308, 144, 177, 150);
    Aids->CompletionBox()->raise();
    StatusLine = std::make_unique<TStatusLine>(*this, *ColorMemo, TabWidth);
    CreateFindBar();
    FileDrop = std::make_unique<TFileDrop>(*this, *ColorMemo, [this](const std::string& Path) {
        RunHandler(Ui, [&] { Session->Open(Path); });
    });
    Title = std::make_unique<TWindowTitle>(*this, *ColorMemo);
    Title->ShowDocument(Session->FileName());
    CreateCommands();
}

void TJSEditor::CreateFindBar() {
    Finder = std::make_unique<TFindBar>(*this, *Aids->FindBox(), *ColorMemo, Ui);
    Finder->SetOnNote(
        [this](const std::string& Note) { StatusLine->ShowNote(ToQString(Note), NoteTime); });
}

void TJSEditor::CreateCommands() {
    Commands = new TWindowCommands(*this, *ColorMemo, *Aids->FindBox(), Ui);
    const auto Command = [this](void (TJSEditor::*Handler)()) {
        return [this, Handler] { (this->*Handler)(); };
    };
    Commands->Add("NewCommand", "New", {QKeySequence::New}, Command(&TJSEditor::NewFileBtnClick),
                  NewFileBtn);
    Commands->Add("OpenCommand", "Open", {QKeySequence::Open}, Command(&TJSEditor::OpenBtnClick),
                  OpenBtn);
    Commands->Add("SaveCommand", "Save", {QKeySequence::Save}, Command(&TJSEditor::SaveBtnClick),
                  SaveBtn);
    // The desktop's Save As key, and Ctrl+Shift+S wherever it names none.
    QList<QKeySequence> SaveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (!SaveAsKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)))
        SaveAsKeys.prepend(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Commands->Add("SaveAsCommand", "Save As", SaveAsKeys, Command(&TJSEditor::SaveAsBtnClick),
                  SaveAsBtn);
    Commands->Add("CopyHtmlCommand", "Copy as HTML",
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                  Command(&TJSEditor::HTMLBtnClick), HTMLBtn);
    QAction* Export =
        Commands->Add("ExportHtml", ExportHtmlCaption, {QKeySequence(Qt::CTRL | Qt::Key_E)},
                      Command(&TJSEditor::ExportHtmlBtnClick), ExportHtmlBtn);
    QAction* Next = Commands->Add("FindNextCommand", "Find next", {QKeySequence(Qt::Key_F3)},
                                  Command(&TJSEditor::FindBtnClick), FindBtn);
    QAction* Previous =
        Commands->Add("FindPreviousCommand", "Find previous",
                      {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { Finder->FindPrevious(); });
    Commands->SetFindBoxCommands(Next, Previous);
    Commands->SetOnFind([this] { Finder->ShowFind(); });
    Commands->Add("ReplaceCommand", "Replace", {QKeySequence(Qt::CTRL | Qt::Key_H)},
                  [this] { Finder->ShowReplace(); });
    CreateColouring(Export);
    CreateView();
}

void TJSEditor::CreateView() {
    ViewOptions = std::make_unique<TViewOptions>(*ColorMemo, Ui);
    TTextFont& Font = ViewOptions->Font();
    // On many layouts plus takes Shift: Ctrl+= and Ctrl+Shift+plus zoom in too.
    QAction* ZoomIn = Commands->Add(
        "ZoomInCommand", "Zoom in",
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)},
        [&Font] { Font.ZoomIn(); });
    QAction* ZoomOut =
        Commands->Add("ZoomOutCommand", "Zoom out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                      [&Font] { Font.ZoomOut(); });
    QAction* ZoomReset =
        Commands->Add("ZoomResetCommand", "Reset zoom", {QKeySequence(Qt::CTRL | Qt::Key_0)},
                      [&Font] { Font.ResetZoom(); });
    ViewOptions->AddToMenu(*TextAreaMenu, {ZoomIn, ZoomOut, ZoomReset});
    ViewOptions->Remember(*FormStorage1);
}

void TJSEditor::CreateColouring(QAction* Export) {
    Colouring = std::make_unique<TLanguageColouring>(*ColorMemo);
    Aids->SetLexer(Colouring.get());
    TextAreaMenu = std::make_unique<TTextAreaMenu>(*ColorMemo);
    ClassicColouring = Named(new QAction("Classic colour rules", this), "ClassicColouring");
    ClassicColouring->setCheckable(true);
    TextAreaMenu->AddAction(Export);
    TextAreaMenu->AddAction(ClassicColouring);
    connect(ClassicColouring, &QAction::toggled, this, [this](bool Classic) {
        Colouring->SetMode(Classic ? TLanguageColouring::TMode::Classic
                                   : TLanguageColouring::TMode::Language);
        FollowColouringInProcedures();
    });
    FollowColouringInProcedures();
    FormStorage1->AddStoredText(
        {"Colouring", [this] { return ClassicColouring->isChecked() ? "classic" : "language"; },
         [this](const std::string& Value) { ClassicColouring->setChecked(Value == "classic"); }});
    CreatePaletteChoice();
    FormStorage1->AddStoredText({"TextControl", [this] { return TextControlName(TextControl); },
                                 [](const std::string&) {}});
}

// The text control is chosen when the window is made; the choice is kept as
// it was read, and a new one takes effect at the next start.
TTextControl TJSEditor::ChosenTextControl(TSettingsStore& Settings) {
    try {
        return TextControlNamed(Settings.ReadString("Options", "TextControl").value_or(""));
    } catch (const std::exception&) {
        return TTextControl::Own;  // an unreadable value is no choice
    }
}

void TJSEditor::CreatePaletteChoice() {
    DarkPaletteChoice = Named(new QAction("Dar&k palette", this), "DarkPaletteChoice");
    DarkPaletteChoice->setCheckable(true);
    TextAreaMenu->AddAction(DarkPaletteChoice);
    // An empty palette sets nothing of its own: the window inherits again.
    connect(DarkPaletteChoice, &QAction::toggled, this,
            [this](bool Dark) { setPalette(Dark ? DarkPalette() : QPalette()); });
    FormStorage1->AddStoredText(
        {"Palette", [this] { return DarkPaletteChoice->isChecked() ? "dark" : "desktop"; },
         [this](const std::string& Value) { DarkPaletteChoice->setChecked(Value == "dark"); }});
}

// The procedure browser lists what the colouring reads: the language outline,
// or the textual scan beside the classic rules.
void TJSEditor::FollowColouringInProcedures() {
    const bool Language = Colouring->Mode() == TLanguageColouring::TMode::Language;
    Procedures->UseOutline(Language ? &Colouring->Outline() : nullptr);
    Procedures->RefreshProcedureList();
}

void TJSEditor::SetTabOrder() {
    // The order the controls stand in on the form, whichever part built them.
    const std::vector<QWidget*> Order = {NewFileBtn,
                                         OpenBtn,
                                         DropdownBtn,
                                         SaveBtn,
                                         SaveAsBtn,
                                         HTMLBtn,
                                         ExportHtmlBtn,
                                         Aids->FindBox(),
                                         FindBtn,
                                         AboutBtn,
                                         WebsiteBtn,
                                         Objects->ObjectList(),
                                         Objects->MemberList(),
                                         Procedures->List(),
                                         &ColorMemo->Widget(),
                                         Aids->CompletionBox()};
    for (std::size_t Index = 1; Index < Order.size(); ++Index)
        setTabOrder(Order[Index - 1], Order[Index]);
}

void TJSEditor::ConnectHandlers() {
    const auto Click = [this](QToolButton* Button, void (TJSEditor::*Handler)()) {
        connect(Button, &QToolButton::clicked, this,
                [this, Handler] { RunHandler(Ui, [this, Handler] { (this->*Handler)(); }); });
    };
    // The buttons with keys are the commands' (CreateCommands).
    Click(AboutBtn, &TJSEditor::AboutBtnClick);
    Click(WebsiteBtn, &TJSEditor::WebsiteBtnClick);
    DropdownBtn->SetOnMouseDown(
        [this](Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
            RunHandler(Ui, [&] { RecentFiles->DropdownBtnMouseDown(Button, Shift, X, Y); });
        });

    // A save may change the encoding (to UTF-8 for what Latin-1 cannot hold).
    Session->SetOnFileUsed([this](const std::string& Path) {
        RecentFiles->Add(Path);
        StatusLine->ShowFormat(DocumentFile->Format());
        Title->ShowDocument(Session->FileName());
    });
    // A match position in the old text means nothing in the new one.
    Session->SetOnOpened([this] { Finder->SetFindPos(0); });
    Session->SetOnCleared([this] {
        Finder->SetFindPos(0);
        StatusLine->ShowFormat(DocumentFile->Format());
        Title->ShowDocument(Session->FileName());
        // The cleared text gets no change notice: the old entries go now.
        Procedures->RefreshProcedureList();
    });
    Session->SetOnBusy([Busy = std::shared_ptr<TBusyCursor>()](bool On) mutable {
        if (On)
            Busy = std::make_shared<TBusyCursor>();
        else
            Busy.reset();
    });

    // Errors of the text area's other handlers and drawing events.
    ColorMemo->SetOnEventError([this](const std::string& Message) { Ui.ShowError(Message); });
    ColorMemo->SetOnChange([this] { RunHandler(Ui, [this] { Procedures->ColorMemoChange(); }); });
    ColorMemo->SetOnKeyPress(
        [this](char16_t& Key) { RunHandler(Ui, [&] { Aids->ColorMemoKeyPress(Key); }); });
    ColorMemo->SetOnKeyDown([this](int& Key, Qt::KeyboardModifiers Shift) {
        RunHandler(Ui, [&] { Aids->ColorMemoKeyDown(Key, Shift); });
    });
    WatchFile();
}

void TJSEditor::WatchFile() {
    FileWatch = std::make_unique<TFileWatch>(
        *this, Ui, [this](bool MayAsk) { Session->CheckWatchedFile(MayAsk); });
    Session->SetOnFileWatched([this](const std::string& Path) { FileWatch->Follow(Path); });
    // As after Open: the find starts over, and the file may come in another form.
    Session->SetOnReloaded([this] {
        Finder->SetFindPos(0);
        StatusLine->ShowFormat(DocumentFile->Format());
    });
}

void TJSEditor::RegisterStoredSizes() {
    FormStorage1->AddStoredProp({StoredName(*ProcedurePanel, "Width"),
                                 [this] { return ProcedurePanelWidth(); },
                                 [this](int Width) { SetProcedurePanelWidth(Width); }});
    FormStorage1->AddStoredProp({StoredName(*Objects->ObjectList(), "Width"),
                                 [this] { return ObjectsWidth(); },
                                 [this](int Width) { SetObjectsWidth(Width); }});
    FormStorage1->AddStoredProp({StoredName(*ObjectPanel, "Height"),
                                 [this] { return ObjectPanelHeight(); },
                                 [this](int Height) { SetObjectPanelHeight(Height); }});
}

// --- placement and the remembered sizes ------------------------------------------

void TJSEditor::PlaceAtDesignSize() {
    QRect Outer(QPoint(), DesignSize);
    if (const QScreen* Screen = screen()) Outer.moveCenter(Screen->geometry().center());
    PlaceOuter(Outer);
}

void TJSEditor::PlaceOuter(const QRect& Outer) {
    PlacedOuter = Outer;
    // The client area is placed, within the frame as far as it is known. A
    // move of the outer rectangle would go through two copies of the frame,
    // the widget's and the window's, which the window manager's events bring
    // up to date at different times; placing the client area also has the
    // window manager keep it where it is asked (static gravity).
    setGeometry(Outer.marginsRemoved(Frame));
}

void TJSEditor::PlaceInFrame() {
    const QWindow* Window = windowHandle();
    // The frame is complete once the window manager shows the window; read
    // while it is still building it, the margins can be anything.
    if (!Window || !Window->isExposed()) return;
    const QMargins Margins = Window->frameMargins();
    if (Margins.left() < 0 || Margins.top() < 0 || Margins.right() < 0 || Margins.bottom() < 0)
        return;
    FramePlaced = true;
    Frame = Margins;
    // A maximized window keeps what the window manager gave it.
    if (!isMaximized()) PlaceOuter(PlacedOuter);
}

void TJSEditor::RestorePlacement(const QRect& Normal, bool Maximized) {
    const QSize Size = Normal.size();
    if (Size.width() < MinRestoredSize.width() || Size.height() < MinRestoredSize.height()) return;
    PlaceOuter(OnVisibleScreen(Normal));
    // The panes restored next are measured against the new size.
    if (QLayout* Layout = layout()) Layout->activate();
    if (!Maximized) return;
    // Never seen in its normal state, the window keeps the stored one as such.
    FormStorage1->NoteNormalPlace(PlacedOuter);
    setWindowState(windowState() | Qt::WindowMaximized);
}

int TJSEditor::ProcedurePanelWidth() const { return FirstPaneSize(*Splitter1); }

void TJSEditor::SetProcedurePanelWidth(int Width) {
    SetFirstPaneSize(*Splitter1, Width, PaneShare(*Splitter1), DesignProcedurePanelWidth);
}

int TJSEditor::ObjectsWidth() const { return FirstPaneSize(*Splitter3); }

void TJSEditor::SetObjectsWidth(int Width) {
    // The members beside keep their minimum; the text area is not concerned.
    const QList<int> Sizes = Splitter3->sizes();
    SetFirstPaneSize(*Splitter3, Width, Sizes.value(0) + Sizes.value(1) - DefaultMinSize,
                     DesignObjectsWidth);
}

int TJSEditor::ObjectPanelHeight() const { return FirstPaneSize(*Splitter2); }

void TJSEditor::SetObjectPanelHeight(int Height) {
    SetFirstPaneSize(*Splitter2, Height, PaneShare(*Splitter2), DesignObjectPanelHeight);
}

// --- window events ----------------------------------------------------------------

void TJSEditor::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // The window's exposure says when the window manager has framed it.
    if (QWindow* Window = windowHandle()) Window->installEventFilter(this);
    FormStorage1->FormShow();
}

void TJSEditor::closeEvent(QCloseEvent* Event) {
    // The unsaved-changes prompt first: only a window that really closes
    // stores its layout and recent files, a file saved in answer among them.
    FormClose(*Event);
    if (Event->isAccepted()) FormStorage1->FormCloseQuery();
}

bool TJSEditor::event(QEvent* Event) {
    const bool Handled = QMainWindow::event(Event);
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::PaletteChange) DrawPicturesForGround();
    const bool Placed = Type == QEvent::Move || Type == QEvent::Resize;
    if (!FramePlaced) {
        if (Placed || Type == QEvent::WindowActivate) PlaceInFrame();
    } else if (Placed && isVisible() && !isMaximized() && !isMinimized()) {
        // Measured as the stored rectangle is, with the window's own frame.
        FormStorage1->NoteNormalPlace(geometry().marginsAdded(windowHandle()->frameMargins()));
    }
    return Handled;
}

bool TJSEditor::eventFilter(QObject* Watched, QEvent* Event) {
    if (!FramePlaced && Watched == windowHandle() && Event->type() == QEvent::Expose)
        PlaceInFrame();
    return QMainWindow::eventFilter(Watched, Event);
}

void TJSEditor::DrawPicturesForGround() {
    const TColorScheme Scheme = SchemeOfGround(palette().color(QPalette::Window));
    if (Scheme == GlyphScheme) return;
    GlyphScheme = Scheme;
    for (const auto& [Button, Glyph] : ButtonGlyphs) Button->setIcon(GlyphIcon(Glyph, Scheme));
    // In place: the browsers hold the list. The procedure list's pages look
    // the same on either ground.
    for (int Index = 0; Index < ListImageCount; ++Index)
        ImageList1[static_cast<std::size_t>(Index)] = QIcon(DrawListImage(Index, Scheme));
    if (Objects) Objects->ImagesChanged();
}

void TJSEditor::FormCreate() {
    const int W = QFontMetrics(Label1->font()).horizontalAdvance(QStringLiteral("W"));
    ColorMemo->SetTabStops(TabWidth * W);
    ColorMemo->SetWordBreakProc(WordBreakProc);
    Objects->LoadObjects();
    Session->New();
}

void TJSEditor::FormClose(QCloseEvent& Event) {
    try {
        // Cancel, or a save that did not happen, keeps the window open.
        if (Session->New())
            Event.accept();
        else
            Event.ignore();
    } catch (const std::exception& Error) {
        // A failed save of the document keeps the window open.
        Ui.ShowError(Error.what());
        Event.ignore();
    }
}

// --- the toolbar's commands ---------------------------------------------------------

void TJSEditor::NewFileBtnClick() { Session->New(); }
void TJSEditor::OpenBtnClick() { Session->OpenChosen(); }
void TJSEditor::SaveBtnClick() { Session->Save(); }
void TJSEditor::SaveAsBtnClick() { Session->SaveAs(); }
void TJSEditor::HTMLBtnClick() { Aids->HTMLBtnClick(); }
void TJSEditor::FindBtnClick() { Finder->FindNext(); }
void TJSEditor::ExportHtmlBtnClick() { Aids->ExportHtmlBtnClick(Session->FileName()); }
void TJSEditor::AboutBtnClick() { AboutInfo1->ShowAbout(); }

void TJSEditor::WebsiteBtnClick() {
    // Only web and mail addresses are opened; a refusal, like a failure, goes unnoticed.
    Ui.OpenAddress(ToUtf8(AboutInfo1->Addresses().WebPage()));
}

// --- recovery ----------------------------------------------------------------------

bool TJSEditor::EnableRecovery(const std::string& Folder, TRecoveryJournal::TTimes Times) {
    Journal.reset();
    JournalFolder = std::make_unique<TJournalFolder>(Folder);
    std::optional<TJournal> Recovered;
    RunHandler(Ui, [&] { Recovered = OfferRecovery(*JournalFolder, *Session, Ui); });
    TTextSnapshot RecoveredText;
    if (Recovered) {
        StatusLine->ShowFormat(DocumentFile->Format());
        Title->ShowDocument(Session->FileName());
        RecoveredText = [Text = std::move(Recovered->Text)] { return Text; };
    }
    Journal = std::make_unique<TRecoveryJournal>(*ColorMemo, *Session, *DocumentFile,
                                                 *JournalFolder, Times, std::move(RecoveredText));
    return Recovered.has_value();
}

void TJSEditor::WriteJournalNow() {
    if (Journal) Journal->WriteNow();
}

bool TJSEditor::SettleForLogout() {
    bool Settled = false;
    // A failed save, shown, keeps the session from ending as it keeps the
    // window open.
    RunHandler(Ui, [&] { Settled = Session->Settle(); });
    return Settled;
}

// --- the document fields ------------------------------------------------------------

const std::string& TJSEditor::FileName() const { return Session->FileName(); }
bool TJSEditor::HasName() const { return Session->HasName(); }
TColorMemoBase& TJSEditor::TextArea() const { return *ColorMemo; }
std::int32_t TJSEditor::FindPos() const { return Finder->FindPos(); }
std::uint8_t TJSEditor::RefreshTicks() const { return Procedures->RefreshTicks(); }
