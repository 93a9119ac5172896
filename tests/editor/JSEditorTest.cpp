/*
 * Checks the main window as a whole: its design sizes, its parts, and what it remembers between
 * runs. One fixture runs over the real settings store, emptied before each test, and another over
 * a recording store that shows the order of writes and can be told to fail. Tests of stored values
 * put them in place before the window is constructed, then show it and compare; closing or
 * destroying the window writes the options back. Messages are collected in TRecordingUi, and menus
 * or dialogs that block are handled by a timer call queued before they open.
 */
#include "ColorMemoBase.h"
#include "DarkPalette.h"
#include "Glyphs.h"
#include "JSEditor.h"
#include "WordBreak.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <stdexcept>

#include "QtSettingsStore.h"
#include "RecordingSettingsStore.h"
#include "RecordingUi.h"

namespace {

using testing::ElementsAreArray;

// Empties the product's settings and removes their file, so every test starts
// as a first run (the test main points the settings at a temporary folder).
void RemoveSettings() {
    QSettings Settings("Tarnwick", "Quillet");
    Settings.clear();
    // Written out before the file goes; a change still pending would be saved by the destructor
    // and could create the file again.
    Settings.sync();
    QFile::remove(Settings.fileName());
}

QString SettingsFileName() { return QSettings("Tarnwick", "Quillet").fileName(); }

// Called after TFirstRun, which would erase the value, and before the construction of the window
// that is to find it. The sync puts the value in the file at once.
void StoreValue(const QString& Name, const QString& Value) {
    QSettings Settings("Tarnwick", "Quillet");
    Settings.setValue("Options/" + Name, Value);
    Settings.sync();
}

// Erases the settings as it is constructed, so that declaring one ahead of the store and the
// window fixes the order.
struct TFirstRun {
    TFirstRun() { RemoveSettings(); }
};

// The window over the real settings store.
class JSEditorTest : public testing::Test {
  protected:
    // Looks for both the object name and the type, so a widget of another class counts as missing.
    // A miss fails the test but returns null and lets it run on.
    template <typename T>
    T* Child(const char* Name) {
        T* Found = Editor.findChild<T*>(Name);
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }

    void Show() {
        Editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    // The order matters: the settings are erased first, then come the two objects the window is
    // given. Members are destroyed in reverse, so both still exist when the window's destructor
    // saves.
    TFirstRun FirstRun;
    TRecordingUi Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor{Ui, Settings};
};

TEST_F(JSEditorTest, IsTheQuilletWindowAtDesignSizeInTheScreenCentre) {
    Show();
    EXPECT_EQ(Editor.objectName(), "JSEditor");
    EXPECT_EQ(Editor.windowHandle()->title(), "Untitled - Quillet");
    EXPECT_EQ(Editor.frameGeometry().size(), QSize(518, 428));
    // The whole screen counts here, not the area left by the desktop's panels: on 800 by 600 the
    // corner lies at (141, 86).
    const QRect Screen = Editor.screen()->geometry();
    EXPECT_EQ(Editor.frameGeometry().topLeft(),
              QPoint((Screen.width() - 518) / 2, (Screen.height() - 428) / 2));
}

TEST_F(JSEditorTest, FirstRunShowsTheDesignSizes) {
    Show();
    EXPECT_EQ(Child<QWidget>("ObjectPanel")->height(), 10);
    EXPECT_EQ(Child<QWidget>("ProcedurePanel")->width(), 69);
    EXPECT_EQ(Child<QWidget>("Objects")->width(), 129);
    EXPECT_EQ(Child<QWidget>("Panel1")->height(), 33);
    EXPECT_EQ(Editor.ObjectPanelHeight(), 10);
    EXPECT_EQ(Editor.ProcedurePanelWidth(), 69);
    EXPECT_EQ(Editor.ObjectsWidth(), 129);
}

TEST_F(JSEditorTest, FirstShowCreatesTheSettingsEntry) {
    // The window is already constructed at this point, so it is the showing that writes the file.
    ASSERT_FALSE(QFileInfo::exists(SettingsFileName()));
    Show();
    EXPECT_TRUE(QFileInfo::exists(SettingsFileName()));
}

TEST_F(JSEditorTest, CloseRequestClosesAndStoresTheOptions) {
    Show();
    Editor.SetObjectPanelHeight(57);
    EXPECT_TRUE(Editor.close());
    EXPECT_FALSE(Editor.isVisible());
    QSettings Stored("Tarnwick", "Quillet");
    Stored.beginGroup("Options");
    EXPECT_EQ(Stored.value("ObjectPanel_Height").toString(), "57");
    EXPECT_EQ(Stored.value("ProcedurePanel_Width").toString(), "69");
    EXPECT_EQ(Stored.value("Objects_Width").toString(), "129");
    // A closed window is stored as hidden; one destroyed while still shown stores 1 instead.
    EXPECT_EQ(Stored.value("Visible").toString(), "0");
    EXPECT_EQ(Stored.value("ShowCmd").toString(), "1");
    EXPECT_TRUE(Ui.Errors.empty());
}

// The stops are set in quarters of the text font's average letter width: three W of 7 make 21
// units, and with an average of 8 pixels the tab would reach 21 * 8 / 4 = 42.
TEST_F(JSEditorTest, TabStopsAreThreeLetterWidthsOfTheLabelFont) {
    const int W = QFontMetrics(Child<QLabel>("Label1")->font()).horizontalAdvance("W");
    TColorMemoBase& Memo = Editor.TextArea();
    EXPECT_EQ(W, 7);
    Memo.LoadText(u"\tx");
    // Text is placed in 64ths of a pixel.
    EXPECT_NEAR(Memo.PosFromChar(1).X - Memo.PosFromChar(0).X,
                3 * W * QFontMetricsF(Memo.Widget().font()).averageCharWidth() / 4, 1.0 / 64);
}

TEST_F(JSEditorTest, TextAreaIsTheHighlightingMemoColouredByTheLanguageOrTheSixRules) {
    TColorMemoBase* Memo = &Editor.TextArea();
    // The language colouring: one rule whose keys the lexer gives.
    ASSERT_EQ(Memo->ColorRules().Count(), 1);
    EXPECT_EQ(Memo->ColorRules()[0].KeyDrawingType(), dtEventDraw);
    EXPECT_GT(Memo->ColorLimMax(), 0);
    EXPECT_FALSE(Memo->HotSpot().Active);
    EXPECT_FALSE(Memo->RedrawAlways());

    auto* Classic = Child<QAction>("ClassicColouring");
    ASSERT_NE(Classic, nullptr);
    EXPECT_FALSE(Classic->isChecked());
    // Switching swaps the whole rule set, so the way back must restore the single rule and not add
    // it to the six.
    Classic->setChecked(true);
    EXPECT_EQ(Memo->ColorRules().Count(), 6);
    EXPECT_EQ(Memo->ColorRules()[3].DefKeyColor(), clNavy);
    EXPECT_EQ(Memo->ColorLimMax(), 0);
    Classic->setChecked(false);
    EXPECT_EQ(Memo->ColorRules().Count(), 1);
}

TEST_F(JSEditorTest, TheTextAreasMenuOpensInTheWindowsPalette) {
    Show();
    QAbstractScrollArea* Memo = &Editor.TextArea().Widget();
    // The colour of the menu's ground while it is open, then it closes.
    const auto MenuGround = [&] {
        QColor Ground;
        // Opening the menu blocks until it closes, so the reading is queued beforehand and runs in
        // the menu's own event loop. It also closes the menu, or sendEvent would not return.
        QTimer::singleShot(0, [&] {
            if (QWidget* Menu = QApplication::activePopupWidget()) {
                Ground = Menu->palette().color(QPalette::Window);
                Menu->close();
            }
        });
        QContextMenuEvent Request(QContextMenuEvent::Mouse, QPoint(40, 40),
                                  Memo->viewport()->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(Memo->viewport(), &Request);
        return Ground;
    };
    EXPECT_EQ(MenuGround(), QApplication::palette().color(QPalette::Window));
    Child<QAction>("DarkPaletteChoice")->setChecked(true);
    EXPECT_EQ(MenuGround(), DarkPalette().color(QPalette::Window));
}

TEST_F(JSEditorTest, AnErrorInATextAreaHandlerIsShownAsAnError) {
    Show();
    TColorMemoBase& Memo = Editor.TextArea();
    // An exception must not travel through Qt's event delivery, so it has to be caught on the way
    // and its text passed to the Ui.
    Memo.SetOnKeyUp([](int&, Qt::KeyboardModifiers) { throw std::runtime_error("Key up failed"); });
    QTest::keyClick(&Memo.Widget(), Qt::Key_End);
    EXPECT_THAT(Ui.Errors, testing::ElementsAre("Key up failed"));
}

TEST_F(JSEditorTest, TextAreaHasTheDesignSettings) {
    TColorMemoBase& Memo = Editor.TextArea();
    QAbstractScrollArea& Area = Memo.Widget();
    EXPECT_EQ(Area.font().family(), "Courier New");
    EXPECT_EQ(Area.font().pixelSize(), 12);
    EXPECT_EQ(Area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(Memo.Modified());
    EXPECT_EQ(Memo.WordBreakProc(), &WordBreakProc);
    Show();
    Area.setFocus();
    // The key must type a tab and not move the focus on, as it does in many other widgets.
    QTest::keyClick(&Area, Qt::Key_Tab);
    EXPECT_EQ(Memo.GetTextStr(), u"\t");
    // A line wider than the view does not wrap: the view scrolls to it.
    Memo.LoadText(std::u16string(500, u'x'));
    EXPECT_EQ(Memo.LineRows(0, Area.viewport()->height()).size(), 1u);
    EXPECT_GT(Area.horizontalScrollBar()->maximum(), 0);
}

// A button's place in Panel1, its hint and the size its picture is drawn at. An empty Hint stands
// for a button without one.
struct TButtonCase {
    const char* Name;
    QRect Geometry;
    const char* Hint;
    QSize Glyph;
};

class JSEditorToolbarTest : public JSEditorTest, public testing::WithParamInterface<TButtonCase> {};

TEST_P(JSEditorToolbarTest, ButtonSitsAtItsPlaceWithItsHint) {
    const TButtonCase& Case = GetParam();
    auto* Button = Child<QToolButton>(Case.Name);
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->parentWidget()->objectName(), "Panel1");
    EXPECT_EQ(Button->geometry(), Case.Geometry);
    EXPECT_EQ(Button->toolTip(), Case.Hint);
    EXPECT_TRUE(Button->autoRaise());
    EXPECT_EQ(Button->iconSize(), Case.Glyph);
    EXPECT_FALSE(Button->icon().pixmap(Case.Glyph).isNull());
}

// The places leave little room: OpenBtn ends at 32 + 27 = 59, just where DropdownBtn starts, so a
// wider button would run into its neighbour.
INSTANTIATE_TEST_SUITE_P(
    Buttons, JSEditorToolbarTest,
    testing::Values(
        TButtonCase{"NewFileBtn", QRect(4, 4, 27, 26), "New file (Ctrl+N)", QSize(20, 20)},
        TButtonCase{"OpenBtn", QRect(32, 4, 27, 26), "Open file (Ctrl+O)", QSize(20, 20)},
        TButtonCase{"DropdownBtn", QRect(59, 4, 14, 26), "", QSize(7, 14)},
        TButtonCase{"SaveBtn", QRect(76, 4, 27, 26), "Save file (Ctrl+S)", QSize(20, 20)},
        TButtonCase{"SaveAsBtn", QRect(104, 4, 27, 26), "Save file as (Ctrl+Shift+S)",
                    QSize(20, 20)},
        TButtonCase{"HTMLBtn", QRect(140, 3, 27, 26), "Copy file as HTML format (Ctrl+Shift+C)",
                    QSize(20, 20)},
        // The export button takes one button's room; the rest stand further right.
        TButtonCase{"ExportHtmlBtn", QRect(168, 3, 27, 26), "Export as HTML (Ctrl+E)",
                    QSize(20, 20)},
        TButtonCase{"FindBtn", QRect(351, 4, 27, 26), "Find next (F3)", QSize(20, 20)},
        TButtonCase{"AboutBtn", QRect(392, 4, 27, 26), "About ...", QSize(17, 17)},
        TButtonCase{"WebsiteBtn", QRect(431, 4, 27, 26), "Tarnwick Webpage", QSize(16, 16)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(JSEditorTest, ToolbarHasItsSeparatorsAndFindBox) {
    // The separators stand in the gaps between the groups; Bevel4 at 199 follows ExportHtmlBtn,
    // which ends at 168 + 27 = 195.
    for (const auto& [Name, Left] : {std::pair{"Bevel1", 134}, std::pair{"Bevel4", 199},
                                     std::pair{"Bevel2", 384}, std::pair{"Bevel3", 425}}) {
        auto* Bevel = Child<QFrame>(Name);
        ASSERT_NE(Bevel, nullptr);
        EXPECT_EQ(Bevel->geometry(), QRect(Left, 2, 2, 29)) << Name;
        EXPECT_EQ(Bevel->frameShape(), QFrame::VLine) << Name;
    }
    auto* Find = Child<QComboBox>("cboFindings");
    EXPECT_EQ(Find->geometry(), QRect(204, 8, 145, 21));
    EXPECT_TRUE(Find->isEditable());
    EXPECT_EQ(Find->count(), 0);
}

TEST_F(JSEditorTest, SplittersKeepTheirMinimumsCursorsAndHints) {
    Show();
    auto* Splitter2 = Child<QSplitter>("Splitter2");
    auto* Splitter1 = Child<QSplitter>("Splitter1");
    auto* Splitter3 = Child<QSplitter>("Splitter3");
    EXPECT_EQ(Splitter2->orientation(), Qt::Vertical);
    EXPECT_EQ(Splitter2->handleWidth(), 3);
    // Handle 0 of a QSplitter is always hidden; handle 1 is the bar between the first two panes.
    EXPECT_EQ(Splitter2->handle(1)->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(Splitter2->handle(1)->toolTip(), "Drag down to see the object browser");
    EXPECT_EQ(Child<QWidget>("ObjectPanel")->minimumHeight(), 4);
    EXPECT_EQ(Splitter1->handle(1)->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(Splitter1->handle(1)->toolTip(), "Drag left to see the procedure list");
    EXPECT_EQ(Child<QWidget>("ProcedurePanel")->minimumWidth(), 4);
    EXPECT_EQ(Splitter3->handle(1)->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(Child<QWidget>("Objects")->minimumWidth(), 30);
    // Growing the window leaves the remembered panes as they are.
    Editor.resize(700, 600);
    // Lets the resize reach the splitters before the sizes are read.
    QTest::qWait(0);
    EXPECT_EQ(Editor.ObjectPanelHeight(), 10);
    EXPECT_EQ(Editor.ProcedurePanelWidth(), 69);
    EXPECT_EQ(Editor.ObjectsWidth(), 129);
}

TEST_F(JSEditorTest, ListsHaveTheirDesignSettings) {
    auto* Objects = Child<QListWidget>("Objects");
    EXPECT_EQ(Objects->font().family(), "Arial");
    EXPECT_EQ(Objects->font().pixelSize(), 11);
    EXPECT_FALSE(Objects->isSortingEnabled());
    // A list without rows has no row height to report, so one is added to measure. The 18 pixels
    // hold the 16 pixel image with one pixel above and one below.
    Objects->addItem("window");
    EXPECT_EQ(Objects->sizeHintForRow(0), 18);
    for (const char* Name : {"Members", "Jprocs", "Popupbox"}) {
        auto* List = Child<QListWidget>(Name);
        ASSERT_NE(List, nullptr);
        EXPECT_EQ(List->viewMode(), QListView::ListMode) << Name;
        EXPECT_EQ(List->iconSize(), QSize(16, 16)) << Name;
        EXPECT_EQ(List->editTriggers(), QAbstractItemView::NoEditTriggers) << Name;
    }
    EXPECT_EQ(Child<QWidget>("Jprocs")->parentWidget()->objectName(), "ProcedurePanel");
    auto* Popupbox = Child<QListWidget>("Popupbox");
    EXPECT_TRUE(Popupbox->isSortingEnabled());
    Show();
    // Showing a window shows its children too unless they were hidden explicitly, so this list has
    // to be.
    EXPECT_FALSE(Popupbox->isVisible());
    EXPECT_EQ(Popupbox->geometry(), QRect(308, 144, 177, 150));
    EXPECT_EQ(Popupbox->parentWidget()->objectName(), "Panel3");
}

TEST_F(JSEditorTest, HasItsWindowlessComponents) {
    Show();
    auto* Label = Child<QLabel>("Label1");
    EXPECT_FALSE(Label->isVisible());
    EXPECT_EQ(Label->text(), "Label1");
    EXPECT_EQ(Label->font().pixelSize(), 12);
    auto* Timer = Child<QTimer>("Timer1");
    // A scan comes with the eleventh quiet tick, so this interval makes it about 1.1 seconds after
    // the last change.
    EXPECT_EQ(Timer->interval(), 100);
    EXPECT_FALSE(Timer->isActive());
    auto* Recent = Child<QMenu>("RecentMenus1");
    EXPECT_EQ(Recent->title(), "Recent Menus");
    EXPECT_FALSE(Recent->menuAction()->isEnabled());
    auto* Separator = Child<QAction>("N1");
    EXPECT_TRUE(Separator->isSeparator());
    EXPECT_FALSE(Separator->isEnabled());
    EXPECT_EQ(Child<QMenu>("RecentMenus")->actions().size(), 2);
    EXPECT_TRUE(Child<QMenu>("PopupMenu1")->actions().isEmpty());
}

// --- the remembered sizes, read back from the settings file ---------------------------

TEST(JSEditorRestoreTest, StoredSizesComeBackAndLettersKeepTheDesignSize) {
    // No fixture here: its window would exist before the values could be stored.
    TFirstRun FirstRun;
    StoreValue("ObjectPanel_Height", "abc");
    StoreValue("ProcedurePanel_Width", " 90 ");
    StoreValue("Objects_Width", "150");
    TRecordingUi Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor(Ui, Settings);
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    EXPECT_EQ(Editor.ObjectPanelHeight(), 10);
    EXPECT_EQ(Editor.ProcedurePanelWidth(), 90);
    EXPECT_EQ(Editor.ObjectsWidth(), 150);
    // Nothing stored of the window's placement: it opens at its design size.
    EXPECT_EQ(Editor.frameGeometry().size(), QSize(518, 428));
}

// --- the window's placement comes back -------------------------------------------------

struct TPlacementCase {
    const char* Name;
    std::vector<std::pair<QString, QString>> Stored;
    // The outer rectangle expected on a screen's available area; empty for
    // the design size in the centre.
    std::function<QRect(const QRect& Screen)> Outer;
    bool Maximized;
    friend void PrintTo(const TPlacementCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class JSEditorPlacementTest : public testing::TestWithParam<TPlacementCase> {};

// Whatever was stored, the window lies on the screen and the text area keeps
// most of it.
TEST_P(JSEditorPlacementTest, ComesBackOnScreenWithTheTextAreaKeepingMostOfIt) {
    const TPlacementCase& Case = GetParam();
    TFirstRun FirstRun;
    for (const auto& [Name, Value] : Case.Stored) StoreValue(Name, Value);
    TRecordingUi Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor(Ui, Settings);
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    QApplication::processEvents();
    const QRect Screen = Editor.screen()->availableGeometry();
    if (Case.Maximized) {
        EXPECT_TRUE(Editor.isMaximized());
    } else if (!Case.Outer) {
        EXPECT_EQ(Editor.frameGeometry().size(), QSize(518, 428));
        EXPECT_EQ(Editor.frameGeometry().center(), Screen.center());
    } else {
        EXPECT_EQ(Editor.frameGeometry(), Case.Outer(Screen));
    }
    EXPECT_TRUE(Screen.contains(Editor.frameGeometry())) << "on the screen";
    const QWidget& Text = *Editor.findChild<QWidget*>("ColorMemo");
    const QWidget& Client = *Editor.centralWidget();
    EXPECT_GT(Text.width(), Client.width() / 2);
    // 33 is the height of the toolbar, Panel1, which takes its share of the client area first.
    EXPECT_GT(Text.height(), (Client.height() - 33) / 2);
    for (const char* Pane : {"ObjectPanel", "Objects", "Members", "ProcedurePanel"}) {
        const QWidget& Shown = *Editor.findChild<QWidget*>(Pane);
        EXPECT_GE(Shown.width(), 0) << Pane;
        // Mapped to the central widget first, since a pane's own geometry is relative to its
        // parent.
        EXPECT_TRUE(Client.rect().contains(QRect(Shown.mapTo(&Client, QPoint()), Shown.size())))
            << Pane << " lies inside the window";
    }
}

// Far too large for the design window of 518 by 428: the procedure pane alone is wider than it, so
// the stored sizes have to be cut.
const std::vector<std::pair<QString, QString>> LargePanes = {
    {"ProcedurePanel_Width", "600"}, {"ObjectPanel_Height", "400"}, {"Objects_Width", "500"}};

// Works on its own copy of the list, so LargePanes stays as it is for the other cases.
std::vector<std::pair<QString, QString>> With(std::vector<std::pair<QString, QString>> Values,
                                              const std::pair<QString, QString>& More) {
    Values.push_back(More);
    return Values;
}

// NormPos holds left, top, right and bottom, so 50,40,750,560 is 700 wide and 520 high. A window
// off the screen keeps its size and is moved in, one larger than the screen is cut to it, and text
// that is no rectangle, or one of 10 by 10, falls back to the design size in the centre.
INSTANTIATE_TEST_SUITE_P(
    Stored, JSEditorPlacementTest,
    testing::Values(
        TPlacementCase{"SizeAndPosition", With(LargePanes, {"NormPos", "50,40,750,560"}),
                       [](const QRect&) { return QRect(50, 40, 700, 520); }, false},
        TPlacementCase{"LargePanesInTheDesignWindow", LargePanes, {}, false},
        TPlacementCase{"OffTheScreen",
                       {{"NormPos", "5000,4000,5600,4450"}},
                       [](const QRect& Screen) {
                           // QRect's right() is the last column inside, hence the 1: on an area of
                           // 800 by 600 at the origin the corner is (200, 150).
                           return QRect(Screen.right() + 1 - 600, Screen.bottom() + 1 - 450, 600,
                                        450);
                       },
                       false},
        TPlacementCase{"LargerThanTheScreen",
                       {{"NormPos", "-100,-100,2000,2000"}},
                       [](const QRect& Screen) { return Screen; },
                       false},
        TPlacementCase{"Maximized",
                       With(With(LargePanes, {"NormPos", "50,40,750,560"}), {"ShowCmd", "3"}),
                       {},
                       true},
        TPlacementCase{"NotARectangle", {{"NormPos", "1,2,three,4"}}, {}, false},
        TPlacementCase{"TooSmall", {{"NormPos", "10,10,20,20"}}, {}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --- the order of the writes --------------------------------------------------------

// The window over a store that keeps the order of its writes.
class JSEditorSaveTest : public testing::Test {
  protected:
    // Takes the window as an argument because each test constructs its own, so that the store can
    // be prepared first.
    static void Show(TJSEditor& Editor) {
        Editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    std::string Stored(const std::string& Name) const { return Store.Values.at({"Options", Name}); }

    // Members of the fixture outlive a window local to a test, whose destructor may still save.
    TRecordingUi Ui;
    TRecordingSettingsStore Store;
};

TEST_F(JSEditorSaveTest, CloseWritesTheOptionsInOrder) {
    TJSEditor Editor(Ui, Store);
    Show(Editor);
    ASSERT_TRUE(Editor.close());
    const QSize Screen = Editor.screen()->geometry().size();
    // The placement is written under names that carry the screen size, such as NormPos(800x600),
    // and once more under the plain name.
    const std::string Suffix =
        "(" + std::to_string(Screen.width()) + "x" + std::to_string(Screen.height()) + ")";
    EXPECT_THAT(Store.WrittenNames(),
                ElementsAreArray(std::vector<std::string>{
                    "Flags", "ShowCmd", "MinMaxPos" + Suffix, "MinMaxPos", "NormPos" + Suffix,
                    "NormPos", "Visible", "ProcedurePanel_Width", "Objects_Width",
                    "ObjectPanel_Height", "Colouring", "Palette", "TextControl", "LineNumbers",
                    "CaretLine", "TextFont", "TextFontSize", "TextZoom"}));
    for (const auto& Write : Store.Writes) EXPECT_EQ(Write.Section, "Options");
    EXPECT_EQ(Stored("ObjectPanel_Height"), "10");
}

TEST_F(JSEditorSaveTest, TheColouringChosenIsKeptBetweenRuns) {
    // Each round starts from a stored word, flips the choice and expects the opposite word after
    // closing. An unknown word or none counts as the language colouring.
    const struct {
        const char* Stored;  // none when nothing is stored
        bool Classic;
    } Cases[] = {{nullptr, false}, {"classic", true}, {"language", false}, {"other", false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Stored ? Case.Stored : "nothing stored");
        // The window of the previous round saved into the same store; its value must not decide
        // this round.
        Store.Values.clear();
        if (Case.Stored) Store.Values[{"Options", "Colouring"}] = Case.Stored;
        TJSEditor Editor(Ui, Store);
        Show(Editor);
        auto* Classic = Editor.findChild<QAction*>("ClassicColouring");
        ASSERT_NE(Classic, nullptr);
        EXPECT_EQ(Classic->isChecked(), Case.Classic);
        EXPECT_EQ(Editor.TextArea().ColorRules().Count(), Case.Classic ? 6 : 1);
        Classic->setChecked(!Case.Classic);
        ASSERT_TRUE(Editor.close());
        EXPECT_EQ(Stored("Colouring"), Case.Classic ? "language" : "classic");
    }
}

TEST_F(JSEditorSaveTest, TheDarkPaletteChosenIsKeptBetweenRunsAndColoursTheTextArea) {
    // The palette goes through the same round, and a word that only resembles dark counts as no
    // choice.
    const struct {
        const char* Stored;  // none when nothing is stored
        bool Dark;
    } Cases[] = {{nullptr, false}, {"dark", true}, {"desktop", false}, {"Dark!", false}};
    // Taken before a window exists, so it is the application's own colour and not one that a
    // choice has set.
    const QColor DesktopBase = QApplication::palette().color(QPalette::Base);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Stored ? Case.Stored : "nothing stored");
        Store.Values.clear();
        if (Case.Stored) Store.Values[{"Options", "Palette"}] = Case.Stored;
        TJSEditor Editor(Ui, Store);
        Show(Editor);
        auto* Choice = Editor.findChild<QAction*>("DarkPaletteChoice");
        ASSERT_NE(Choice, nullptr);
        EXPECT_EQ(Choice->isChecked(), Case.Dark);
        TColorMemoBase* Memo = &Editor.TextArea();
        EXPECT_EQ(Memo->Widget().palette().color(QPalette::Base),
                  Case.Dark ? DarkPalette().color(QPalette::Base) : DesktopBase);
        // The classic rules show which set the colouring took.
        const auto KeywordColour = [&] {
            // Turns the classic rules on at the first call; later calls find them on already and
            // just read the colour.
            Editor.findChild<QAction*>("ClassicColouring")->setChecked(true);
            return Memo->ColorRules()[0].DefKeyColor();
        };
        // The toolbar's pictures are drawn for the ground too.
        const auto FindGlyphIs = [&](TColorScheme Scheme) {
            const QIcon Icon = Editor.findChild<QToolButton*>("FindBtn")->icon();
            return Icon.pixmap(GlyphSize(TGlyph::Find)).toImage() ==
                   DrawGlyph(TGlyph::Find, true, Scheme).toImage();
        };
        using enum TColorScheme;
        EXPECT_EQ(KeywordColour(), Case.Dark ? 0xFF9999u : clBlue);
        EXPECT_TRUE(FindGlyphIs(Case.Dark ? Dark : Light));
        // The open window has to follow at once: the text's ground, the classic colours and the
        // picture change without reopening it.
        Choice->setChecked(!Case.Dark);
        EXPECT_EQ(Memo->Widget().palette().color(QPalette::Base),
                  Case.Dark ? DesktopBase : DarkPalette().color(QPalette::Base));
        EXPECT_EQ(KeywordColour(), Case.Dark ? clBlue : 0xFF9999u);
        EXPECT_TRUE(FindGlyphIs(Case.Dark ? Light : Dark));
        ASSERT_TRUE(Editor.close());
        EXPECT_EQ(Stored("Palette"), Case.Dark ? "desktop" : "dark");
    }
}

TEST_F(JSEditorSaveTest, AWindowOpenedOnADarkDesktopDrawsItsPicturesForIt) {
    // Puts the application's palette back even when the test ends early, as it is shared by all
    // tests in the program. Declared before the window, it is also destroyed after it.
    struct TDesktopPalette {
        QPalette Kept = QApplication::palette();
        ~TDesktopPalette() { QApplication::setPalette(Kept); }
    } Desktop;
    QApplication::setPalette(DarkPalette());
    // Nothing is stored, so the dark ground comes from the application's palette alone and not
    // from a choice.
    TJSEditor Editor(Ui, Store);
    Show(Editor);
    const QIcon Icon = Editor.findChild<QToolButton*>("FindBtn")->icon();
    EXPECT_EQ(Icon.pixmap(GlyphSize(TGlyph::Find)).toImage(),
              DrawGlyph(TGlyph::Find, true, TColorScheme::Dark).toImage());
}

TEST_F(JSEditorSaveTest, DestroyingAShownWindowSavesItAsVisible) {
    {
        // The scope ends without a close, so the destructor of the still visible window has to
        // save.
        TJSEditor Editor(Ui, Store);
        Show(Editor);
    }
    EXPECT_EQ(Stored("Visible"), "1");
    EXPECT_EQ(Stored("Objects_Width"), "129");
}

TEST_F(JSEditorSaveTest, AFailedSaveIsShownAndTheWindowStillCloses) {
    // Flags is the first name written. Its failure ends the whole save, which leaves one message
    // and no writes at all.
    Store.FailWrite = "Flags";
    TJSEditor Editor(Ui, Store);
    Show(Editor);
    EXPECT_TRUE(Editor.close());
    EXPECT_THAT(Ui.Errors, ElementsAreArray({"Failed to set data for 'Flags'"}));
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(JSEditorTest, TheAboutButtonShowsAFreshAboutDialogEachTime) {
    Show();
    std::vector<QString> Titles;
    for (int Click = 0; Click < 2; ++Click) {
        // The click blocks while the dialog runs, so the callback is queued first; it runs inside
        // the dialog's loop, notes the title and closes the dialog to let the click return.
        QTimer::singleShot(0, [&] {
            QWidget* Dialog = QApplication::activeModalWidget();
            ASSERT_NE(Dialog, nullptr);
            Titles.push_back(Dialog->windowTitle());
            Dialog->close();
        });
        Child<QToolButton>("AboutBtn")->click();
        // A deletion asked for with deleteLater waits for an event loop; sending it here clears
        // away such a dialog before the next click.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_THAT(Titles, testing::ElementsAre("About", "About"));
}

}  // namespace
