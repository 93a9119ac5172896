// Bad input reaching the window: files chosen to open, the settings file and
// the object catalogue. Each row either works or shows one clear message;
// none crashes or hangs, and no file the user did not save changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

#include "ColorMemoBase.h"
#include "JSEditor.h"
#include "QtSettingsStore.h"
#include "RecordingSettingsStore.h"
#include "ScriptedUiServices.h"

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TFiles = std::map<std::string, std::string>;

std::string ReadBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

void WriteBytes(const std::string& Path, const std::string& Bytes) {
    fs::create_directories(fs::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// Every file below Dir with its bytes.
TFiles FilesIn(const std::string& Dir) {
    TFiles Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Dir))
        if (Entry.is_regular_file()) Files[Entry.path().string()] = ReadBytes(Entry.path());
    return Files;
}

// Names only, so that a failure does not print megabytes.
std::vector<std::string> ChangedFiles(const TFiles& Before, const TFiles& After) {
    std::vector<std::string> Changed;
    for (const auto& [Path, Bytes] : Before) {
        const auto Now = After.find(Path);
        if (Now == After.end() || Now->second != Bytes) Changed.push_back(Path);
    }
    for (const auto& Entry : After)
        if (!Before.contains(Entry.first)) Changed.push_back(Entry.first + " (new)");
    return Changed;
}

std::string RandomBytes(std::size_t Count, std::uint32_t Seed) {
    std::mt19937 Generator(Seed);
    std::string Bytes(Count, '\0');
    for (char& Byte : Bytes) Byte = static_cast<char>(Generator() & 0xFF);
    return Bytes;
}

bool RunningAsRoot() { return ::geteuid() == 0; }

// Waits for the procedure list's rescan that a change schedules.
void WaitForProcedureScan(const TJSEditor& Editor) {
    const auto* Timer = Editor.findChild<QTimer*>("Timer1");
    // QTRY_* reports no failure in a GoogleTest body.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Timer->isActive(); }, 600000));
}

// Scripted answers, with something done the moment the open dialog answers.
class TChoosingUi : public TScriptedUiServices {
  public:
    std::optional<std::string> OpenFileName() override {
        std::optional<std::string> Chosen = TScriptedUiServices::OpenFileName();
        if (OnChosen) OnChosen();
        return Chosen;
    }
    std::function<void()> OnChosen;
};

// --- documents -------------------------------------------------------------------------

// How the file reaches the window.
enum class TWay {
    Dialog,
    DeletedOnceChosen,  // the open dialog answers, then the file goes
    RecentButGone,      // opened once, then gone, then chosen from the recent files
};

struct TBadFileCase {
    const char* Name;
    // The bytes of the file, or nothing for a folder.
    std::function<std::optional<std::string>()> Bytes;
    TWay Way;
    // The message after "Cannot open file <path>", or the whole message when it
    // does not start with ": "; empty when the file opens.
    std::string Error;
    // When the file opens: the text's start, its length and its lines.
    std::u16string Start;
    std::int32_t Length;
    std::int32_t Lines;
    bool NeedsNoReadRight = false;
};

void PrintTo(const TBadFileCase& Case, std::ostream* Out) { *Out << Case.Name; }

// A script block of eight lines, 320 bytes, with a function and a var.
std::string ScriptBlock() {
    std::string Block =
        "function step(values, index) {\n"
        "    var total = 0; // running sum of the values seen\n"
        "    for (var i = 0; i < index; i++) {\n"
        "        total += values[i] * 2 + (i % 3);\n"
        "    }\n"
        "    return total > 100 ? \"big\" : 'small';\n"
        "}\n";
    Block += std::string(320 - Block.size() - 1, '/') + "\n";
    return Block;
}

constexpr std::size_t FiftyMegabytes = 50u << 20;
constexpr std::size_t OneMegabyte = 1u << 20;

std::string ManyLines() {
    const std::string Block = ScriptBlock();
    std::string Bytes;
    Bytes.reserve(FiftyMegabytes);
    while (Bytes.size() < FiftyMegabytes) Bytes += Block;
    return Bytes;
}

// Every byte value but zero, CR and LF: no UTF-8, each byte one character.
std::string BinaryWithoutZeroOrBreaks() {
    std::string Bytes;
    for (int Byte = 1; Byte < 256; ++Byte)
        if (Byte != '\r' && Byte != '\n') Bytes += static_cast<char>(Byte);
    return Bytes;
}

std::u16string Widened(const std::string& Bytes) {
    std::u16string Text;
    for (const char Byte : Bytes) Text += static_cast<char16_t>(static_cast<unsigned char>(Byte));
    return Text;
}

const std::string ZeroByteReason = ": it holds a zero byte, which the editor cannot keep";
const std::string NoSuchFile = ": No such file or directory";

const TBadFileCase BadFileCases[] = {
    {"BinaryWithZeroBytes",
     [] {
         return "\x7F"
                "ELF" +
                RandomBytes(64 * 1024, 1);
     },
     TWay::Dialog,
     ZeroByteReason,
     {},
     0,
     0},
    {"BinaryWithoutZeroBytes", [] { return BinaryWithoutZeroOrBreaks(); }, TWay::Dialog, "",
     Widened(BinaryWithoutZeroOrBreaks()), 253, 1},
    {"ZeroByte",
     [] { return std::string("var a;\0var b;\n", 14); },
     TWay::Dialog,
     ZeroByteReason,
     {},
     0,
     0},
    // Not UTF-8 (a sequence cut short at the end): every byte is one character.
    {"InvalidUtf8", [] { return std::string("\xE2\x82\xAC caf\xE9\n\xE2\x82"); }, TWay::Dialog, "",
     u"\u00E2\u0082\u00AC caf\u00E9\r\n\u00E2\u0082", 12, 2},
    {"CrOnlyBreaks", [] { return std::string("a\rb\r\rc"); }, TWay::Dialog, "", u"a\r\nb\r\n\r\nc",
     9, 4},
    {"FiftyMegabytes", ManyLines, TWay::Dialog, "", u"function step(values, index) {\r\n",
     static_cast<std::int32_t>(FiftyMegabytes / 320 * 328), FiftyMegabytes / 320 * 8 + 1},
    {"OneMegabyteLine", [] { return "var s = '" + std::string(OneMegabyte, 'x') + "';"; },
     TWay::Dialog, "", u"var s = 'xxx", OneMegabyte + 11, 1},
    {"Folder",
     [] { return std::optional<std::string>(); },
     TWay::Dialog,
     ": Is a directory",
     {},
     0,
     0},
    // Root reads whatever the permission bits say: the row is skipped then.
    {"NoReadPermission",
     [] { return std::string("secret"); },
     TWay::Dialog,
     ": Permission denied",
     {},
     0,
     0,
     true},
    {"DeletedOnceChosen",
     [] { return std::string("gone"); },
     TWay::DeletedOnceChosen,
     NoSuchFile,
     {},
     0,
     0},
    {"RecentEntryGone",
     [] { return std::string("gone"); },
     TWay::RecentButGone,
     NoSuchFile,
     {},
     0,
     0},
};

// The window over scripted UI services and settings in memory, shown, with
// one document opened from doc.js.
class BadFileTest : public testing::TestWithParam<TBadFileCase> {
  protected:
    void SetUp() override {
        Editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
        Open(Doc);
        ASSERT_THAT(Ui.Errors(), IsEmpty());
    }

    std::string PathOf(const char* Name) const { return Folder.filePath(Name).toStdString(); }
    TColorMemoBase& Memo() { return Editor.TextArea(); }
    QAbstractScrollArea& MemoWidget() { return Memo().Widget(); }
    QMenu& RecentMenus1() { return *Editor.findChild<QMenu*>("RecentMenus1"); }
    QStringList Recent() {
        QStringList Captions;
        for (const QAction* Item : RecentMenus1().actions()) Captions << Item->text();
        return Captions;
    }

    void Open(const std::string& Path) {
        Ui.AnswerOpen(Path);
        Editor.findChild<QToolButton*>("OpenBtn")->click();
    }

    QTemporaryDir Folder;
    const std::string Doc = [this] {
        WriteBytes(PathOf("doc.js"), "old\n");
        return PathOf("doc.js");
    }();
    TChoosingUi Ui;
    TRecordingSettingsStore Store;
    TJSEditor Editor{Ui, Store, PathOf("Jobjs.dat")};
};

TEST_P(BadFileTest, OpensOrSaysWhyAndChangesNoFile) {
    const TBadFileCase& Case = GetParam();
    if (Case.NeedsNoReadRight && RunningAsRoot()) GTEST_SKIP() << "root reads any file";
    const std::string Path = PathOf("input.js");
    if (const std::optional<std::string> Bytes = Case.Bytes())
        WriteBytes(Path, *Bytes);
    else
        fs::create_directory(Path);
    if (Case.NeedsNoReadRight) fs::permissions(Path, fs::perms::none);
    if (Case.Way == TWay::RecentButGone) {
        Open(Path);
        Open(Doc);
        fs::remove(Path);
    }
    TFiles Before = FilesIn(Folder.path().toStdString());
    const QStringList RecentBefore = Recent();

    switch (Case.Way) {
        case TWay::Dialog:
            Open(Path);
            break;
        case TWay::DeletedOnceChosen:
            Ui.OnChosen = [&] {
                fs::remove(Path);
                Before.erase(Path);
            };
            Open(Path);
            break;
        case TWay::RecentButGone:
            RecentMenus1().actions().at(0)->trigger();
            break;
    }

    if (Case.Error.empty()) {
        EXPECT_THAT(Ui.Errors(), IsEmpty());
        EXPECT_EQ(Memo().GetTextLen(), Case.Length);
        EXPECT_EQ(Memo().LineCount(), Case.Lines);
        EXPECT_EQ(Memo().GetTextRange(0, static_cast<std::int32_t>(Case.Start.size())), Case.Start);
        EXPECT_EQ(Recent().value(Recent().size() - 1), QString::fromStdString(Path));
    } else {
        const std::string Message =
            Case.Error.starts_with(": ") ? "Cannot open file " + Path + Case.Error : Case.Error;
        EXPECT_THAT(Ui.Errors(), ElementsAre(Message));
        EXPECT_EQ(Memo().GetTextStr(), u"old\r\n");
        EXPECT_EQ(Recent(), RecentBefore);
    }
    // The window goes on: it paints the text's end and rescans the procedures.
    Memo().SetSelStart(Memo().GetTextLen());
    EXPECT_FALSE(MemoWidget().grab().isNull());
    WaitForProcedureScan(Editor);
    // Nothing was edited: the window closes without asking.
    EXPECT_TRUE(Editor.close());
    EXPECT_THAT(Ui.Questions(), IsEmpty());
    EXPECT_THAT(ChangedFiles(Before, FilesIn(Folder.path().toStdString())), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Documents, BadFileTest, testing::ValuesIn(BadFileCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- the settings file -------------------------------------------------------------------

struct TBadSettingsCase {
    const char* Name;
    std::string Bytes;
    // The sizes shown: procedure list width, object list width, object browser height.
    int ProcedurePanelWidth;
    int ObjectsWidth;
    int ObjectPanelHeight;
    QStringList Recent;
    // A value of the file that the close keeps, as "Group/Name".
    QString Kept;
};

void PrintTo(const TBadSettingsCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TBadSettingsCase BadSettingsCases[] = {
    {"GarbageBytes", RandomBytes(4096, 2), 69, 129, 10, {}, {}},
    {"GarbageText",
     "no settings here\n[Options\n=\nObjectPanel_Height\n[]\n\x01\x02\n",
     69,
     129,
     10,
     {},
     {}},
    // Sizes no window has, or none at all, give the design sizes: every pane
    // stays in sight.
    {"HugeSizes",
     "[Options]\nProcedurePanel_Width=2147483647\nObjects_Width=100000\nObjectPanel_Height=99999\n",
     69,
     129,
     10,
     {},
     {}},
    {"NegativeSizes",
     "[Options]\nProcedurePanel_Width=-2147483648\nObjects_Width=-1\nObjectPanel_Height=-99999\n",
     69,
     129,
     10,
     {},
     {}},
    {"Letters",
     "[Options]\nProcedurePanel_Width=abc\nObjects_Width=12x\nObjectPanel_Height=\n",
     69,
     129,
     10,
     {},
     {}},
    {"UnknownKeys",
     "[Options]\nNoSuchPane_Width=5\nObjectPanel_Height=50\n[Elsewhere]\nx=1\n"
     "[TJSEditor.RecentMenuStore]\nItem_0=/no/such/file.js\nBogus=1\n",
     69,
     129,
     50,
     {"/no/such/file.js"},
     "Options/NoSuchPane_Width"},
    // Read as a list of two strings, which no size is.
    {"ListValue", "[Options]\nProcedurePanel_Width=1, 2\n", 69, 129, 10, {}, {}},
};

QString SettingsFile() { return QSettings("Tarnwick", "Quillet").fileName(); }

// One run of the window over the real settings file, shown.
struct TSettingsRun {
    TSettingsRun() {
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }
    QSplitter& Splitter(const char* Name) { return *Editor.findChild<QSplitter*>(Name); }
    QStringList Recent() {
        QStringList Captions;
        for (const QAction* Item : Editor.findChild<QMenu*>("RecentMenus1")->actions())
            Captions << Item->text();
        return Captions;
    }

    TScriptedUiServices Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor{Ui, Settings};
};

int MinimumExtent(const QSplitter& Splitter, const QWidget& Pane) {
    return Splitter.orientation() == Qt::Vertical ? Pane.minimumHeight() : Pane.minimumWidth();
}

// Both panes and the handle between fill the splitter, the second pane keeps
// its minimum, and the splitter lies inside its parent: the handle can be
// reached and dragged.
void ExpectReachable(const QSplitter& Splitter) {
    SCOPED_TRACE(Splitter.objectName().toStdString());
    const QList<int> Sizes = Splitter.sizes();
    ASSERT_EQ(Sizes.size(), 2);
    EXPECT_GE(Sizes[0], 0);
    EXPECT_GE(Sizes[1], MinimumExtent(Splitter, *Splitter.widget(1)));
    const int Whole = Splitter.orientation() == Qt::Vertical ? Splitter.height() : Splitter.width();
    EXPECT_EQ(Sizes[0] + Splitter.handleWidth() + Sizes[1], Whole);
    EXPECT_TRUE(Splitter.parentWidget()->rect().contains(Splitter.geometry()));
}

class BadSettingsTest : public testing::TestWithParam<TBadSettingsCase> {
  protected:
    void SetUp() override {
        QSettings("Tarnwick", "Quillet").clear();
        QFile::remove(SettingsFile());
        WriteBytes(SettingsFile().toStdString(), GetParam().Bytes);
    }
    void TearDown() override { QFile::remove(SettingsFile()); }
};

TEST_P(BadSettingsTest, OpensWithEveryPaneReachableAndTheCloseWritesTheRealSizes) {
    const TBadSettingsCase& Case = GetParam();
    int Sizes[3] = {};
    {
        TSettingsRun First;
        EXPECT_THAT(First.Ui.Errors(), IsEmpty());
        EXPECT_EQ(First.Editor.frameGeometry().size(), QSize(518, 428));
        EXPECT_EQ(First.Editor.ProcedurePanelWidth(), Case.ProcedurePanelWidth);
        EXPECT_EQ(First.Editor.ObjectsWidth(), Case.ObjectsWidth);
        EXPECT_EQ(First.Editor.ObjectPanelHeight(), Case.ObjectPanelHeight);
        for (const char* Name : {"Splitter1", "Splitter2", "Splitter3"})
            ExpectReachable(First.Splitter(Name));
        EXPECT_EQ(First.Recent(), Case.Recent);
        EXPECT_EQ(ReadBytes(SettingsFile().toStdString()), Case.Bytes) << "read, not written";
        Sizes[0] = First.Editor.ProcedurePanelWidth();
        Sizes[1] = First.Editor.ObjectsWidth();
        Sizes[2] = First.Editor.ObjectPanelHeight();
        EXPECT_TRUE(First.Editor.close());
        EXPECT_THAT(First.Ui.Errors(), IsEmpty());
    }
    QSettings Written("Tarnwick", "Quillet");
    EXPECT_EQ(Written.status(), QSettings::NoError);
    EXPECT_EQ(Written.value("Options/ProcedurePanel_Width").toString(), QString::number(Sizes[0]));
    EXPECT_EQ(Written.value("Options/Objects_Width").toString(), QString::number(Sizes[1]));
    EXPECT_EQ(Written.value("Options/ObjectPanel_Height").toString(), QString::number(Sizes[2]));
    if (!Case.Kept.isEmpty()) {
        EXPECT_TRUE(Written.contains(Case.Kept)) << Case.Kept.toStdString();
    }
    TSettingsRun Second;
    EXPECT_THAT(Second.Ui.Errors(), IsEmpty());
    EXPECT_EQ(Second.Editor.ProcedurePanelWidth(), Sizes[0]);
    EXPECT_EQ(Second.Editor.ObjectsWidth(), Sizes[1]);
    EXPECT_EQ(Second.Editor.ObjectPanelHeight(), Sizes[2]);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, BadSettingsTest, testing::ValuesIn(BadSettingsCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- the object catalogue -------------------------------------------------------------

using TNames = std::vector<std::string>;

struct TBadCatalogueCase {
    const char* Name;
    std::function<std::string()> Bytes;
    testing::Matcher<TNames> Objects;
    // Every member listed while each object is chosen in turn, as "object.member".
    testing::Matcher<TNames> Members;
    testing::Matcher<TNames> Errors;
};

void PrintTo(const TBadCatalogueCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::string Numbered(char Letter, int Number) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "%c%06d", Letter, Number);
    return Name;
}

constexpr int ManyNames = 200000;
const std::string LongNumber(4u << 20, '2');

// 200,000 entries in one section, a value of 4 MiB, 200,000 sections more.
std::string HugeCatalogue() {
    std::string Bytes = "[big]\n";
    for (int I = 0; I < ManyNames; ++I) Bytes += Numbered('e', I) + "=2\n";
    Bytes += "[long]\nv=" + LongNumber + "\n";
    for (int I = 0; I < ManyNames; ++I) Bytes += "[" + Numbered('o', I) + "]\nm=1\n";
    return Bytes;
}

// The names that fit the 8 KiB block of names: the last one is cut short.
TNames HugeCatalogueObjects() {
    TNames Names{"big", "long"};
    for (int I = 0; I < 1022; ++I) Names.push_back(Numbered('o', I));
    Names.push_back("o0010");
    return Names;
}

const std::string OddLines =
    "lines before any section\n"
    "=1\n"
    "[]\n"
    "[ ]\n"
    "[unclosed\n"
    "[document]] trailing\n"
    "write=1\n"
    "  spaced  =  2  \n"
    "=3\n"
    "no equals sign\n"
    "quoted=\"2\"\n"
    "; a comment=1\n"
    "kind=notanumber\n"
    "after=1\n"
    "[DOCUMENT]\n"
    "again=1\n"
    "[cr]\rnegative=-5\rhex=$FFFFFFFF\rbeyond=99\r\r"
    "[tabs\tand\x01controls]\n"
    "\tm\t=\t1\t\n"
    "[latin\xE9]\n"
    "m\xFF=2\n"
    "[window]\n"
    "huge=99999999999\n";

const TBadCatalogueCase BadCatalogueCases[] = {
    {"Binary", [] { return RandomBytes(256 * 1024, 3); }, testing::_, testing::_,
     testing::Each(testing::EndsWith("is not a valid integer value"))},
    {"Huge", HugeCatalogue, testing::ElementsAreArray(HugeCatalogueObjects()),
     testing::SizeIs(1023 + 1 + 1022),
     ElementsAre("'" + LongNumber.substr(0, 1023) + "' is not a valid integer value")},
    {"OddLines", [] { return OddLines; },
     ElementsAre("document", "cr", "tabs\tand\x01controls", "latin\uFFFD", "window"),
     ElementsAre("document.write", "document.spaced", "document.quoted", "document.kind",
                 "cr.negative", "cr.hex", "cr.beyond", "tabs\tand\x01controls.m",
                 "latin\uFFFD.m\uFFFD", "window.huge"),
     ElementsAre("'notanumber' is not a valid integer value",
                 "'99999999999' is not a valid integer value")},
};

class BadCatalogueTest : public testing::TestWithParam<TBadCatalogueCase> {
  protected:
    TNames Texts(const QListWidget& List) const {
        TNames Out;
        for (int Row = 0; Row < List.count(); ++Row)
            Out.push_back(List.item(Row)->text().toStdString());
        return Out;
    }

    QTemporaryDir Folder;
    TScriptedUiServices Ui;
    TRecordingSettingsStore Store;
};

TEST_P(BadCatalogueTest, ListsWhatItCanAndChangesNoFile) {
    const TBadCatalogueCase& Case = GetParam();
    const std::string Path = Folder.filePath("Jobjs.dat").toStdString();
    WriteBytes(Path, Case.Bytes());
    const TFiles Before = FilesIn(Folder.path().toStdString());
    TJSEditor Editor(Ui, Store, Path);
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    Editor.SetObjectPanelHeight(150);
    auto& Objects = *Editor.findChild<QListWidget*>("Objects");
    auto& Members = *Editor.findChild<QListWidget*>("Members");
    EXPECT_THAT(Texts(Objects), Case.Objects);

    // Each object chosen in turn, the way a user walks the list.
    TNames Seen;
    Objects.setFocus();
    for (int Row = 0; Row < Objects.count(); ++Row) {
        if (Row == 0)
            QTest::mouseClick(Objects.viewport(), Qt::LeftButton, {},
                              Objects.visualItemRect(Objects.item(0)).center());
        else
            QTest::keyClick(&Objects, Qt::Key_Down);
        ASSERT_EQ(Objects.currentRow(), Row);
        for (const std::string& Member : Texts(Members))
            Seen.push_back(Objects.item(Row)->text().toStdString() + "." + Member);
    }
    EXPECT_THAT(Seen, Case.Members);
    EXPECT_THAT(Ui.Errors(), Case.Errors);
    EXPECT_FALSE(Editor.grab().isNull());
    EXPECT_TRUE(Editor.close());
    EXPECT_THAT(ChangedFiles(Before, FilesIn(Folder.path().toStdString())), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BadCatalogueTest, testing::ValuesIn(BadCatalogueCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
