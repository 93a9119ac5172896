/*
 * Checks how documents are opened, saved, closed and listed as recent, using real files in a
 * temporary folder and scripted answers in place of dialogs. Tables that hold for the window and
 * for the bare document session run through HostTest, while tests that need buttons, menus or the
 * cursor drive the window through JSEditorDocumentTest. An answer must be given before its command
 * starts, since the command asks while it runs. Many checks compare bytes on disk with text in the
 * editor, which turns a file's LF breaks into CR LF. The later tables provoke real file system
 * faults and check that the old file, the typed text and the recent list survive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ColorMemoBase.h"
#include "DocumentHost.h"
#include "JSEditor.h"
#include "JSEditorProbe.h"
#include "QtSettingsStore.h"
#include "RecordingSettingsStore.h"
#include "ScriptedUiServices.h"

namespace fs = std::filesystem;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Compared with the question word for word, so a change to the editor's wording has to be made
// here too.
const std::string Prompt = "The Javascript file is not saved, do you want to save it?";

// Reads in binary mode so that tests can tell LF, CR LF and CR apart. A file that cannot be opened
// reads as empty.
std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

std::string Utf8(const std::u16string& Text) {
    return QString::fromStdU16String(Text).toStdString();
}

// Gives the captions as the actions hold them, so an ampersand in a path appears doubled.
QStringList CaptionsOf(const QMenu& Menu) {
    QStringList Captions;
    for (const QAction* Item : Menu.actions()) Captions << Item->text();
    return Captions;
}

// The effective user decides file access, and root is not held back by permission bits, so the
// cases built on those bits cannot fail as they should.
bool RunningAsRoot() { return ::geteuid() == 0; }

// A small tmpfs of the test's own, unmounted when the test ends. Mounting
// needs the right to; without it the test says so and is skipped.
class TScratchMount {
  public:
    // The parameter hides the member of the same name and is empty once moved from, so the body
    // has to go through this->Dir.
    explicit TScratchMount(std::string Dir) : Dir(std::move(Dir)) {
        fs::create_directories(this->Dir);
        Mounted = ::mount("tmpfs", this->Dir.c_str(), "tmpfs", 0, Options) == 0;
        // Read straight after the failed mount, before another call can overwrite errno.
        if (!Mounted) Failure = std::strerror(errno);
    }
    // A detached unmount succeeds even when something still holds a file open there. Nothing is
    // unmounted if the mount failed.
    ~TScratchMount() {
        if (Mounted) ::umount2(Dir.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TScratchMount(const TScratchMount&) = delete;
    TScratchMount& operator=(const TScratchMount&) = delete;

    bool Ok() const { return Mounted; }
    const std::string& Why() const { return Failure; }
    // Remounts with the same size option. On failure errno is left for the caller, who puts it in
    // the reason for skipping.
    bool MakeReadOnly() {
        return ::mount("tmpfs", Dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, Options) == 0;
    }

  private:
    // Small enough for the DiskFull case to overflow it with one save.
    static constexpr const char* Options = "size=64k";
    std::string Dir;
    bool Mounted = false;
    std::string Failure;
};

// A folder for the documents.
class DocumentFolderTest : public testing::Test {
  public:
    // Public, like WriteFile, because the functions in the error tables call it from outside the
    // fixture.
    std::string PathOf(const std::string& Name) const {
        return Folder.filePath(QString::fromStdString(Name)).toStdString();
    }
    // Creates parent folders as needed, so a name such as dir/doc.js works in a fresh folder. An
    // existing file is overwritten, which tests use to imitate a change made elsewhere.
    std::string WriteFile(const std::string& Name, const std::string& Bytes) const {
        const std::string Path = PathOf(Name);
        fs::create_directories(fs::path(Path).parent_path());
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }

  protected:
    // The folder and its content are removed when the test ends.
    QTemporaryDir Folder;
};

// The window over the scripted UI fake and a store in memory, shown.
class JSEditorDocumentTest : public DocumentFolderTest {
  public:
    // Waits until the window is really on screen, as the recent list is read at the first show.
    // EXPECT is used because ASSERT cannot return from a constructor.
    JSEditorDocumentTest() {
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

  protected:
    TColorMemoBase& Memo() { return Editor.TextArea(); }
    std::u16string Text() { return Memo().GetTextStr(); }
    // Typed at the caret, as the user would.
    void Type(std::u16string_view Typed) { Memo().SetSelText(Typed); }
    // Finds the button by object name and clicks it, so a wrong name dereferences null and does
    // not merely fail a check.
    void Press(const char* Button) { Editor.findChild<QToolButton*>(Button)->click(); }

    void Open(const std::string& Path) {
        Ui.AnswerOpen(Path);
        Press("OpenBtn");
    }
    // Writes the file and opens it through the dialog. If the current document has unsaved
    // changes, the prompt comes as well and needs its own answer first.
    std::string OpenNew(const std::string& Name, const std::string& Bytes = "// file\n") {
        const std::string Path = WriteFile(Name, Bytes);
        Open(Path);
        return Path;
    }

    QMenu& RecentMenus1() { return *Editor.findChild<QMenu*>("RecentMenus1"); }
    QMenu& PopupMenu1() { return *Editor.findChild<QMenu*>("PopupMenu1"); }
    QStringList Recent() { return CaptionsOf(RecentMenus1()); }

    // The probe reads state the window does not offer publicly, so tests can tell the name from
    // the flag that goes with it.
    const std::string& FileName() const { return TJSEditorProbe::FileName(Editor); }
    bool HasName() const { return TJSEditorProbe::HasName(Editor); }

    // Declared before Editor, which is built on references to Ui and Store and so must be created
    // after them and destroyed before them.
    TScriptedUiServices Ui;
    TRecordingSettingsStore Store;
    TJSEditor Editor{Ui, Store};
};

// The tables of the document commands run twice: in the window, and in the
// document session alone over the fake control. TCase is the table's row.
template <typename TCase>
class HostTest : public DocumentFolderTest,
                 public testing::WithParamInterface<std::tuple<THostKind, TCase>> {
  protected:
    // The parameter pairs the host kind with the table's row. The this-> is needed because the
    // base class depends on a template argument.
    const TCase& Case() const { return std::get<1>(this->GetParam()); }

    void Open(const std::string& Path) {
        Ui.AnswerOpen(Path);
        Host->Open();
    }
    std::string OpenNew(const std::string& Name, const std::string& Bytes) {
        const std::string Path = WriteFile(Name, Bytes);
        Open(Path);
        return Path;
    }

    TScriptedUiServices Ui;
    // Comes after Ui because the host is given it when it is made.
    std::unique_ptr<TDocumentHost> Host = MakeHost(std::get<0>(this->GetParam()), Ui);
};

// "Window" or "Session", then the row's own name.
template <typename TParam>
std::string HostCaseName(const testing::TestParamInfo<TParam>& Info) {
    // Builds names such as WindowNewYesNamed, so a failure tells which host and which row it
    // belongs to. The row type must have a Name.
    return std::string(HostName(std::get<0>(Info.param))) + std::get<1>(Info.param).Name;
}

const auto BothHosts = testing::Values(THostKind::Window, THostKind::Session);

// --- the prompt, for each command that runs it ---------------------------------------

enum class TCommand { New, Open, Close };

// Indexed by the value of TCommand, so the two must keep the same order.
const char* const CommandNames[] = {"New", "Open", "Close"};

// Each value stands for a whole conversation: the answer to the question and, where a name is
// needed, what the save dialog returns and whether writing there works.
enum class TAnswer {
    YesNamed,            // saved to the document's own file
    YesUnnamed,          // saved to the name chosen in the save dialog
    YesDialogCancelled,  // the save dialog cancelled: nothing saved
    YesSaveFails,        // the chosen name is a folder
    No,
    Cancel,
};

struct TPromptCase {
    const char* Name;
    TAnswer Answer;
    bool Named;     // the document was opened from doc.js before the edit
    bool Proceeds;  // the document is reset and the command goes on
};

// Only a successful save or a No lets the command go on. A cancelled dialog and a failed save
// count as Cancel does, so that no typed text is lost.
const TPromptCase PromptCases[] = {
    {"YesNamed", TAnswer::YesNamed, true, true},
    {"YesUnnamed", TAnswer::YesUnnamed, false, true},
    {"YesDialogCancelled", TAnswer::YesDialogCancelled, false, false},
    {"YesSaveFails", TAnswer::YesSaveFails, false, false},
    {"No", TAnswer::No, true, true},
    {"Cancel", TAnswer::Cancel, true, false},
};

// Name joins command and case, for instance CloseNo, because HostCaseName reads a single Name from
// the row.
struct TPromptRow {
    TCommand Command;
    TPromptCase Case;
    std::string Name;
};

class PromptTest : public HostTest<TPromptRow> {
  protected:
    // Gives the answers in line with the row's TAnswer and prepares the failing target. It must
    // run after the document has been opened, since that uses an open answer of its own.
    void Script(const TPromptCase& Case) {
        switch (Case.Answer) {
            case TAnswer::YesNamed:
                Ui.AnswerBox(TMsgAnswer::Yes);
                break;
            case TAnswer::YesUnnamed:
                Ui.AnswerBox(TMsgAnswer::Yes);
                Ui.AnswerSave(PathOf("saved.js"));
                break;
            case TAnswer::YesDialogCancelled:
                Ui.AnswerBox(TMsgAnswer::Yes);
                Ui.AnswerSave(std::nullopt);
                break;
            case TAnswer::YesSaveFails:
                Ui.AnswerBox(TMsgAnswer::Yes);
                // A folder under the chosen name makes the write fail for any user, root included.
                fs::create_directory(PathOf("folder.js"));
                Ui.AnswerSave(PathOf("folder.js"));
                break;
            case TAnswer::No:
                Ui.AnswerBox(TMsgAnswer::No);
                break;
            case TAnswer::Cancel:
                Ui.AnswerBox(TMsgAnswer::Cancel);
                break;
        }
    }

    // Runs the command; false when it left the window open.
    bool Run(TCommand Command) {
        // Only Close has a result to report. New and Open return true, and their effect is judged
        // from the document's state.
        switch (Command) {
            case TCommand::New:
                Host->New();
                return true;
            case TCommand::Open:
                Open(Other);
                return true;
            case TCommand::Close:
                return Host->Close();
        }
        // Reached only for a value outside the enumeration; it gives each path a return value.
        return false;
    }

    // Written while the fixture is built, so the file is already there when Run opens it.
    const std::string Other = WriteFile("other.js", "other\n");
};

// Follows one command through the prompt. The state is recorded after typing, the answers are
// scripted, the command runs, and then the files, the errors and the document are compared with
// what the row promises.
TEST_P(PromptTest, RunsAsAnswered) {
    const TCommand Command = this->Case().Command;
    const TPromptCase& Case = this->Case().Case;
    const std::string Doc = WriteFile("doc.js", "old");
    if (Case.Named) Open(Doc);
    // The caret is at the start, so an opened document becomes "typed old" and an unnamed one
    // holds just the typed words.
    Host->Type(u"typed ");
    const std::u16string Typed = Host->Text();
    const QStringList RecentBefore = Host->Recent();
    // Any value other than 0 would do: a reset brings it to 0, and a command that stopped must
    // leave it at 7.
    Host->SetFindPos(7);
    const std::string NameBefore = Host->FileName();
    Script(Case);

    const bool Closed = Run(Command);

    // ASSERT, because the next lines index the first question.
    ASSERT_EQ(Ui.Questions().size(), 1u);
    EXPECT_EQ(Ui.Questions()[0].Title, "Warning");
    EXPECT_EQ(Ui.Questions()[0].Text, Prompt);
    // A named document is saved to its own file; an unnamed one can only go to the name the dialog
    // gives.
    const std::string Saved = Case.Named ? Doc : PathOf("saved.js");
    const bool Saves = Case.Answer == TAnswer::YesNamed || Case.Answer == TAnswer::YesUnnamed;
    if (Saves) {
        // The text has no line breaks, so the bytes are plainly its UTF-8 form.
        EXPECT_EQ(ReadFile(Saved), Utf8(Typed));
    }
    // When nothing was saved, the file on disk must still hold what it held before the edit.
    if (Case.Named && !Saves) {
        EXPECT_EQ(ReadFile(Doc), "old");
    }
    if (!Saves) {
        EXPECT_FALSE(fs::exists(PathOf("saved.js")));
    }
    if (Case.Answer == TAnswer::YesSaveFails)
        EXPECT_THAT(Ui.Errors(),
                    ElementsAre("Cannot create file " + PathOf("folder.js") + ": Is a directory"));
    else
        EXPECT_THAT(Ui.Errors(), IsEmpty());

    if (!Case.Proceeds) {
        // Run returns true for New and Open, so false is expected only from a Close that was
        // stopped.
        EXPECT_EQ(Closed, Command != TCommand::Close) << "closing leaves the window open";
        EXPECT_TRUE(Host->IsOpen());
        EXPECT_EQ(Host->Text(), Typed);
        EXPECT_TRUE(Host->Modified());
        EXPECT_EQ(Host->FindPos(), 7);
        EXPECT_EQ(Host->Recent(), RecentBefore);
        if (Case.Answer != TAnswer::YesSaveFails) {
            EXPECT_EQ(Host->FileName(), NameBefore);
        }
        return;
    }
    EXPECT_TRUE(Closed);
    EXPECT_EQ(Host->FindPos(), 0);
    EXPECT_FALSE(Host->Modified());
    if (Command == TCommand::Open) {
        // The file holds LF, and the editor shows it as CR LF.
        EXPECT_EQ(Host->Text(), u"other\r\n");
        EXPECT_EQ(Host->FileName(), Other);
        EXPECT_TRUE(Host->HasName());
    } else {
        // New and Close both leave an empty document with neither a name nor the flag.
        EXPECT_EQ(Host->Text(), u"");
        EXPECT_EQ(Host->FileName(), "");
        EXPECT_FALSE(Host->HasName());
    }
    if (Command == TCommand::Close) {
        EXPECT_FALSE(Host->IsOpen());
    }
}

// Crosses 3 commands with 6 cases into 18 rows; with two hosts that makes 36 tests.
std::vector<TPromptRow> PromptRows() {
    std::vector<TPromptRow> Rows;
    for (const TCommand Command : {TCommand::New, TCommand::Open, TCommand::Close})
        for (const TPromptCase& Case : PromptCases)
            Rows.push_back(
                {Command, Case, std::string(CommandNames[static_cast<int>(Command)]) + Case.Name});
    return Rows;
}

void PrintTo(const TPromptRow& Row, std::ostream* Out) { *Out << Row.Name; }

INSTANTIATE_TEST_SUITE_P(Commands, PromptTest,
                         testing::Combine(BothHosts, testing::ValuesIn(PromptRows())),
                         HostCaseName<PromptTest::ParamType>);

TEST_F(JSEditorDocumentTest, WithoutChangesNoPromptIsShown) {
    const std::string Doc = OpenNew("doc.js", "old");
    Press("NewFileBtn");
    // New on an unchanged document leaves it open with its text and name.
    EXPECT_EQ(Text(), u"old");
    EXPECT_EQ(FileName(), Doc);
    EXPECT_TRUE(HasName());
    const std::string Other = OpenNew("other.js", "other");
    EXPECT_EQ(FileName(), Other);
    EXPECT_TRUE(Editor.close());
    EXPECT_THAT(Ui.Questions(), IsEmpty());
}

TEST_F(JSEditorDocumentTest, OpenDialogCancelledDoesNothing) {
    Type(u"typed");
    Ui.AnswerOpen(std::nullopt);
    Press("OpenBtn");
    EXPECT_EQ(Text(), u"typed");
    // There is unsaved text, yet no question came: the prompt runs only after a file has been
    // chosen.
    EXPECT_THAT(Ui.Questions(), IsEmpty());
}

// --- the states the name and HasName make ---------------------------------------------

struct TStateCase {
    const char* Name;
    // The last entry gives the document its file name; the earlier ones matter only for the flag
    // they leave behind.
    std::vector<std::string> Opened;  // in order, inside the test folder
    bool HasName;                     // Save writes without asking
};

void PrintTo(const TStateCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StateTest : public HostTest<TStateCase> {};

// Opens the listed files in turn and then saves. FileName follows the last opened file in each
// row, while HasName alone decides whether Save writes there or asks for a name.
TEST_P(StateTest, SaveWritesOrAsksAsTheStateSays) {
    const TStateCase& Case = this->Case();
    // Each file contains its own name, so the bytes show which file was written.
    for (const std::string& Name : Case.Opened) OpenNew(Name, "// " + Name + "\n");
    const std::string Expected = Case.Opened.empty() ? "" : PathOf(Case.Opened.back());
    EXPECT_EQ(Host->FileName(), Expected);
    EXPECT_EQ(Host->HasName(), Case.HasName);

    Host->Type(u"x");
    // The dialog is cancelled, so a Save that asks writes nothing and the text stays changed.
    if (!Case.HasName) Ui.AnswerSave(std::nullopt);  // Save asks for a name
    Host->Save();
    if (Case.HasName) {
        // The x was typed at the start, so page.js becomes "x// page.js".
        EXPECT_EQ(ReadFile(Expected), "x// " + Case.Opened.back() + "\n");
        EXPECT_FALSE(Host->Modified());
    } else {
        EXPECT_TRUE(Host->Modified());
        // The opened text file was shown but must not have been written.
        if (!Expected.empty()) {
            EXPECT_EQ(ReadFile(Expected), "// " + Case.Opened.back() + "\n");
        }
    }
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

// Opening a path with .js in it, in either letter case, sets the flag; the match also counts
// inside a folder's name, as my.jsfiles shows. Opening another path leaves the flag as it was, so
// notes.txt after page.js is still saved without asking.
INSTANTIATE_TEST_SUITE_P(
    Documents, StateTest,
    testing::Combine(
        BothHosts,
        testing::Values(TStateCase{"Fresh", {}, false},
                        TStateCase{"OpenedScript", {"page.js"}, true},
                        TStateCase{"OpenedTextWhenFresh", {"notes.txt"}, false},
                        TStateCase{"OpenedTextWhileNamed", {"page.js", "notes.txt"}, true},
                        TStateCase{"ScriptInTheFolderName", {"my.jsfiles/readme.txt"}, true},
                        TStateCase{"UpperCaseScript", {"PAGE.JS"}, true},
                        TStateCase{"TextThenText", {"notes.txt", "more.txt"}, false})),
    HostCaseName<StateTest::ParamType>);

TEST_F(JSEditorDocumentTest, SaveAsNamesTheDocumentAndSaveThenWritesThere) {
    Type(u"var a;\r\nvar b;");
    const std::string Path = PathOf("new.js");
    Ui.AnswerSave(Path);
    Press("SaveAsBtn");
    EXPECT_EQ(ReadFile(Path), "var a;\nvar b;") << "a new document has LF breaks";
    EXPECT_EQ(FileName(), Path);
    EXPECT_TRUE(HasName());
    EXPECT_FALSE(Memo().Modified());
    // Moves the caret to the start, so the second insertion goes before the text and the second
    // save can be told from the first.
    Memo().SetSelStart(0);
    Type(u"// ");
    Press("SaveBtn");
    EXPECT_EQ(ReadFile(Path), "// var a;\nvar b;");
}

TEST_F(JSEditorDocumentTest, SaveAsCancelledChangesNothing) {
    const std::string Doc = OpenNew("doc.js", "old");
    Type(u"new ");
    Ui.AnswerSave(std::nullopt);
    Press("SaveAsBtn");
    EXPECT_EQ(FileName(), Doc);
    EXPECT_TRUE(Memo().Modified());
    EXPECT_EQ(ReadFile(Doc), "old");
}

TEST_F(JSEditorDocumentTest, AFailedSaveAsKeepsTheNameSoTheNextSaveAsksAgain) {
    Type(u"var a;");
    // This local hides the fixture's member of the same name; PathOf still uses the member.
    const std::string Folder = PathOf("folder.js");
    fs::create_directory(Folder);
    Ui.AnswerSave(Folder);
    Press("SaveAsBtn");
    ASSERT_EQ(Ui.Errors().size(), 1u);
    // The name may be taken over only after a successful write. Otherwise the next Save would go
    // straight to the folder and fail again.
    EXPECT_EQ(FileName(), "");
    EXPECT_FALSE(HasName());
    const std::string Chosen = PathOf("chosen.js");
    Ui.AnswerSave(Chosen);
    Press("SaveBtn");
    EXPECT_EQ(ReadFile(Chosen), "var a;");
}

TEST_F(JSEditorDocumentTest, OpeningStartsFindNextAtTheTopAgain) {
    OpenNew("first.js", "// a line\nneedle one\n");
    QComboBox& Findings = *Editor.findChild<QComboBox*>("cboFindings");
    Findings.setEditText("needle");
    Press("FindBtn");
    // The first line has 9 characters and its break counts as two, so the second line starts at
    // 11.
    ASSERT_EQ(Memo().SelStart(), 11);
    OpenNew("second.js", "needle two, far above the old match\n");
    Press("FindBtn");
    // The match is at the very start of the new text, and 6 is the length of the search word.
    EXPECT_EQ(Memo().SelStart(), 0);
    EXPECT_EQ(Memo().SelLength(), 6);
}

TEST_F(JSEditorDocumentTest, SaveWritesAnUnchangedText) {
    const std::string Doc = OpenNew("doc.js", "line 1\r\nline 2\r\n");
    // Changed elsewhere, it shows whether Save wrote; Overwrite answers the
    // question that change brings.
    WriteFile("doc.js", "changed elsewhere");
    Ui.AnswerChoice(TChoice::Accept);
    Press("SaveBtn");
    EXPECT_EQ(ReadFile(Doc), "line 1\r\nline 2\r\n") << "the file's CR LF breaks are kept";
}

TEST_F(JSEditorDocumentTest, SaveAsOntoAnExistingFileReplacesIt) {
    // The real dialog asks first; the script answers as a user who confirmed.
    const std::string Existing = WriteFile("existing.js", "old content");
    Type(u"new");
    Ui.AnswerSave(Existing);
    Press("SaveAsBtn");
    EXPECT_EQ(ReadFile(Existing), "new");
    // Writing the file from the test does not list it; the single entry comes from Save As.
    EXPECT_EQ(Recent(), QStringList{QString::fromStdString(Existing)});
}

TEST_F(JSEditorDocumentTest, Latin1FileGainingACharacterItCannotHoldIsSavedAsUtf8AndSaysSo) {
    // The byte E9 is an accented e in Latin-1, and followed by a line feed it is not valid UTF-8,
    // which is what marks the file as Latin-1.
    const std::string Doc = OpenNew("latin.js", "caf\xE9\n");
    Type(u"\u20ac");
    Press("SaveBtn");
    // The euro sign has no place in Latin-1, so the whole file changes encoding and E9 becomes C3
    // A9. The literal is split because a hex escape would swallow the letters c, a and f that
    // follow it.
    EXPECT_EQ(ReadFile(Doc),
              "\xE2\x82\xAC"
              "caf\xC3\xA9\n");
    ASSERT_EQ(Ui.Infos().size(), 1u);
    EXPECT_THAT(Ui.Infos()[0], testing::HasSubstr(Doc));
    EXPECT_THAT(Ui.Infos()[0], testing::HasSubstr("UTF-8"));
    Type(u"x");
    Press("SaveBtn");
    EXPECT_EQ(Ui.Infos().size(), 1u) << "said once, when it happened";
}

TEST_F(JSEditorDocumentTest, MixedLineBreaksAreToldOnceBeforeTheyAreSavedAsOne) {
    // Each kind of break occurs once in a row, and the kind that comes first in the file is the
    // one the save uses for all.
    const struct {
        const char* Bytes;
        const char* Name;
        const char* Saved;
    } Cases[] = {{"a\nb\r\nc\rd", "LF", "a\nb\nc\nd"},
                 {"a\r\nb\rc", "CR LF", "a\r\nb\r\nc"},
                 {"a\rb\nc", "CR", "a\rb\rc"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Messages add up over the rows, so each row counts from where the last one ended.
        const std::size_t Told = Ui.Infos().size();
        // The same file is written anew for each row. The last save left no unsaved changes, so
        // opening it brings no prompt.
        const std::string Doc = OpenNew("mixed.js", Case.Bytes);
        Press("SaveBtn");
        EXPECT_EQ(ReadFile(Doc), Case.Saved);
        ASSERT_EQ(Ui.Infos().size(), Told + 1);
        EXPECT_EQ(Ui.Infos().back(),
                  Doc + " has mixed line breaks; they will be saved as " + Case.Name + ".");
        Type(u"x");
        Press("SaveBtn");
        EXPECT_EQ(Ui.Infos().size(), Told + 1) << "said once";
    }
    // Not again after a save that failed.
    std::size_t Told = Ui.Infos().size();
    OpenNew("again.js", "a\nb\r\n");
    // The first Save As hits this folder and fails. The message is given around that attempt, and
    // the second one, which succeeds, must not repeat it.
    fs::create_directory(PathOf("folder.js"));
    Ui.AnswerSave(PathOf("folder.js"));
    Press("SaveAsBtn");
    Ui.AnswerSave(PathOf("saved.js"));
    Press("SaveAsBtn");
    EXPECT_EQ(ReadFile(PathOf("saved.js")), "a\nb\n");
    EXPECT_EQ(Ui.Infos().size(), Told + 1);
    EXPECT_EQ(Ui.Errors().size(), 1u);
    Told = Ui.Infos().size();
    // With one kind of break there is nothing to tell, so the count stays.
    OpenNew("even.js", "a\r\nb\r\n");
    Press("SaveBtn");
    EXPECT_EQ(Ui.Infos().size(), Told);
}

struct TOpenErrorCase {
    const char* Name;
    // Takes the fixture so that it can create the faulty file in the test's own folder.
    std::function<std::string(DocumentFolderTest&)> Make;  // gives the path
    std::string Reason;  // after "Cannot open file <path>"; the whole message when it has no path
};

void PrintTo(const TOpenErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }

class OpenErrorTest : public HostTest<TOpenErrorCase> {};

// A document is open before the failing one is tried, so the test can see that its text, its name
// and the recent list are untouched.
TEST_P(OpenErrorTest, ShowsTheErrorAndKeepsTheDocument) {
    const TOpenErrorCase& Case = this->Case();
    const std::string Doc = OpenNew("doc.js", "old");
    const std::string Path = Case.Make(*this);
    Open(Path);
    // A reason starting with a colon follows the path, as in "Cannot open file <path>: Is a
    // directory". The memo's capacity message has no path and is compared whole.
    const std::string Message =
        Case.Reason.starts_with(": ") ? "Cannot open file " + Path + Case.Reason : Case.Reason;
    EXPECT_THAT(Ui.Errors(), ElementsAre(Message));
    EXPECT_EQ(Host->Text(), u"old");
    EXPECT_EQ(Host->FileName(), Doc);
    // A file that could not be opened is not added to the list.
    EXPECT_EQ(Host->Recent(), QStringList{QString::fromStdString(Doc)});
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenErrorTest,
    testing::Combine(
        BothHosts,
        testing::Values(TOpenErrorCase{"Missing", [](auto& T) { return T.PathOf("missing.js"); },
                                       ": No such file or directory"},
                        TOpenErrorCase{"Folder",
                                       [](auto& T) {
                                           fs::create_directory(T.PathOf("folder.js"));
                                           return T.PathOf("folder.js");
                                       },
                                       ": Is a directory"},
                        TOpenErrorCase{
                            "ZeroByte",
                            [](auto& T) { return T.WriteFile("zero.js", std::string("a\0b", 3)); },
                            ": it holds a zero byte, which the editor cannot keep"},
                        // Sparse: no disk space is taken.
                        TOpenErrorCase{"TooLarge",
                                       [](auto& T) {
                                           const std::string Path = T.WriteFile("huge.js", "");
                                           // Resizes the empty file to 7 GiB. The wide type is
                                           // needed because the shift would overflow an int.
                                           fs::resize_file(Path, std::uintmax_t{7} << 30);
                                           return Path;
                                       },
                                       "Text exceeds memo capacity"})),
    HostCaseName<OpenErrorTest::ParamType>);

TEST_F(JSEditorDocumentTest, AFailedOpenAfterThePromptKeepsTheTypedText) {
    const std::string Doc = OpenNew("doc.js", "old");
    // No comes first and leaves the typed text unsaved, so the second round types once more on top
    // of it. Yes then saves both insertions before the open fails.
    for (const TMsgAnswer Answer : {TMsgAnswer::No, TMsgAnswer::Yes}) {
        SCOPED_TRACE(Answer == TMsgAnswer::No ? "No" : "Yes");
        Type(u"typed ");
        const std::u16string Typed = Text();
        Ui.AnswerBox(Answer);
        Open(PathOf("missing.js"));
        // Errors from both rounds add up, so the message is looked for among them and not compared
        // with the whole list.
        EXPECT_THAT(Ui.Errors(), Contains("Cannot open file " + PathOf("missing.js") +
                                          ": No such file or directory"));
        EXPECT_EQ(Text(), Typed);
        EXPECT_EQ(Memo().Modified(), Answer == TMsgAnswer::No) << "saved when answered Yes";
        EXPECT_EQ(FileName(), Doc);
        EXPECT_TRUE(HasName());
        EXPECT_EQ(Recent(), QStringList{QString::fromStdString(Doc)});
    }
    // Each round added its word once, and the Yes round wrote the result.
    EXPECT_EQ(ReadFile(Doc), "typed typed old");
}

TEST_F(JSEditorDocumentTest, OpeningShowsTheBusyCursorUntilItEnds) {
    std::vector<bool> BusyWhileLoading;
    // The text changes while the file is being loaded, so this handler can look at the cursor in
    // the middle of the command.
    QObject::connect(&Memo().Events(), &TTextAreaEvents::TextChanged, [&] {
        const QCursor* Cursor = QGuiApplication::overrideCursor();
        BusyWhileLoading.push_back(Cursor && Cursor->shape() == Qt::WaitCursor);
    });
    OpenNew("doc.js", "var a;");
    EXPECT_THAT(BusyWhileLoading, Contains(true));
    // No override cursor is left, so each one that was set has been taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Open(PathOf("missing.js"));  // a failed open restores it too
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Ui.Errors().size(), 1u);
}

// --- the recent-file list -----------------------------------------------------------

TEST_F(JSEditorDocumentTest, ReopeningAFileMovesItsEntryToTheEnd) {
    const std::string A = OpenNew("a.js");
    const std::string B = OpenNew("b.js");
    // The list runs from oldest to newest, and an opened file moves to the end without leaving a
    // second entry.
    Open(A);
    EXPECT_EQ(Recent(), (QStringList{QString::fromStdString(B), QString::fromStdString(A)}));
}

TEST_F(JSEditorDocumentTest, PathsDifferingInLetterCaseAreTwoEntries) {
    const std::string Lower = OpenNew("page.js");
    // Relies on a file system that tells letter case apart, where these are two files.
    const std::string Upper = OpenNew("PAGE.JS");
    EXPECT_EQ(Recent(),
              (QStringList{QString::fromStdString(Lower), QString::fromStdString(Upper)}));
}

TEST_F(JSEditorDocumentTest, TheEleventhFileDropsTheOldest) {
    QStringList Expected;
    // Opens f0.js to f10.js; the list holds ten, so f0.js drops out.
    for (int I = 0; I < 11; ++I)
        Expected << QString::fromStdString(OpenNew("f" + std::to_string(I) + ".js"));
    Expected.removeFirst();
    EXPECT_EQ(Recent(), Expected);
}

TEST_F(JSEditorDocumentTest, SavingRecordsTheFile) {
    const std::string A = OpenNew("a.js");
    Type(u"x");
    const std::string Path = PathOf("saved.js");
    Ui.AnswerSave(Path);
    Press("SaveAsBtn");
    EXPECT_EQ(Recent(), (QStringList{QString::fromStdString(A), QString::fromStdString(Path)}));
    // Opening and then saving the same file leaves it as one entry at the end, after saved.js.
    Open(A);
    Press("SaveBtn");
    EXPECT_EQ(Recent(), (QStringList{QString::fromStdString(Path), QString::fromStdString(A)}));
}

TEST_F(JSEditorDocumentTest, AMissingRecentFileShowsTheErrorAndStaysListed) {
    const std::string Gone = OpenNew("gone.js", "gone");
    const std::string Kept = OpenNew("kept.js", "kept");
    fs::remove(Gone);
    // Entry 0 is the oldest, the file that was just removed.
    RecentMenus1().actions().at(0)->trigger();
    EXPECT_THAT(Ui.Errors(),
                ElementsAre("Cannot open file " + Gone + ": No such file or directory"));
    EXPECT_EQ(Recent(), (QStringList{QString::fromStdString(Gone), QString::fromStdString(Kept)}));
    EXPECT_EQ(FileName(), Kept);
}

TEST_F(JSEditorDocumentTest, DropDownShowsTheListAsItIsAtEveryPress) {
    auto* Button = Editor.findChild<QToolButton*>("DropdownBtn");
    // Presses the button, compares the menu with the list and tells whether the menu opened. The
    // comparison runs for a right press too, although that does not show the menu.
    const auto PressAndCompare = [&](Qt::MouseButton MouseButton) {
        QTest::mousePress(Button, MouseButton);
        // The newest first: the list backwards, each item tagged with its entry.
        QStringList Newest = Recent();
        std::reverse(Newest.begin(), Newest.end());
        EXPECT_EQ(CaptionsOf(PopupMenu1()), Newest);
        const QList<QAction*> Items = PopupMenu1().actions();
        // The tag is the entry's place in the recent list, which runs the other way: with two
        // files the first item carries 1 and the second 0.
        for (int I = 0; I < Items.size(); ++I)
            EXPECT_EQ(Items[I]->data().toInt(), Items.size() - 1 - I);
        // Has to be read before the menu is hidden. It is hidden before the release so that the
        // release does not land in an open popup.
        const bool Opened = PopupMenu1().isVisible();
        PopupMenu1().hide();
        QTest::mouseRelease(Button, MouseButton);
        return Opened;
    };
    // The submenu is disabled while there is nothing to list.
    EXPECT_FALSE(RecentMenus1().menuAction()->isEnabled());
    EXPECT_TRUE(PressAndCompare(Qt::LeftButton)) << "an empty list opens an empty menu";
    EXPECT_THAT(PopupMenu1().actions(), IsEmpty());

    const std::string A = OpenNew("a.js", "a");
    EXPECT_TRUE(RecentMenus1().menuAction()->isEnabled());
    EXPECT_TRUE(PressAndCompare(Qt::LeftButton));
    const std::string B = OpenNew("R&D.js", "b");
    EXPECT_FALSE(PressAndCompare(Qt::RightButton)) << "only a left press opens the menu";
    ASSERT_EQ(PopupMenu1().actions().size(), 2);
    // A single ampersand in an action's text marks a shortcut letter, so it has to be doubled to
    // be shown.
    EXPECT_EQ(PopupMenu1().actions().at(0)->text(), QString::fromStdString(PathOf("R&&D.js")))
        << "a & in a path shows as itself";

    // Item 1 is the older file, a.js. Opening it from here moves it to the end of the list, as
    // opening by the dialog does.
    PopupMenu1().actions().at(1)->trigger();
    EXPECT_EQ(FileName(), A);
    EXPECT_EQ(Text(), u"a");
    EXPECT_EQ(Recent(),
              (QStringList{QString::fromStdString(PathOf("R&&D.js")), QString::fromStdString(A)}));
    EXPECT_TRUE(PressAndCompare(Qt::LeftButton));
}

TEST_F(JSEditorDocumentTest, DropDownGreysOutFilesThatAreGoneUntilTheyAreBack) {
    auto* Button = Editor.findChild<QToolButton*>("DropdownBtn");
    const std::string A = OpenNew("a.js", "a");
    OpenNew("b.js", "b");
    // Gives the enabled state of each item, newest first. The files are looked up at each press,
    // so a removal or a return shows at the next one.
    const auto EnabledAtPress = [&] {
        QTest::mousePress(Button, Qt::LeftButton);
        std::vector<bool> Enabled;
        for (const QAction* Item : PopupMenu1().actions()) Enabled.push_back(Item->isEnabled());
        PopupMenu1().hide();
        QTest::mouseRelease(Button, Qt::LeftButton);
        return Enabled;
    };
    EXPECT_EQ(EnabledAtPress(), (std::vector<bool>{true, true}));
    fs::remove(A);
    EXPECT_EQ(EnabledAtPress(), (std::vector<bool>{true, false})) << "b.js first, then a.js";
    EXPECT_EQ(Recent().size(), 2) << "a file that is gone stays listed";
    WriteFile("a.js", "again");
    EXPECT_EQ(EnabledAtPress(), (std::vector<bool>{true, true}));
}

TEST_F(JSEditorDocumentTest, DropDownOpensOnePixelLeftOfTheButtonsBottomLeftCorner) {
    auto* Button = Editor.findChild<QToolButton*>("DropdownBtn");
    OpenNew("a.js");
    QTest::mousePress(Button, Qt::LeftButton);
    ASSERT_TRUE(PopupMenu1().isVisible());
    // The button's point (-1, height) is mapped to the screen, since a popup's position is in
    // global coordinates.
    EXPECT_EQ(PopupMenu1().pos(), Button->mapToGlobal(QPoint(-1, Button->height())));
    PopupMenu1().hide();
}

// Slots 1, 3 and 6 to 7 are filled, so the gaps have to close up. Item_6 repeats Item_1 and is
// dropped, while Item_7 differs in letter case and is kept. Item_10 lies outside the slots that
// are read.
TEST(JSEditorRecentStoreTest, RestoredAtTheFirstShowWithGapsAndDuplicatesClosed) {
    TScriptedUiServices Ui;
    TRecordingSettingsStore Store;
    const std::string Section = "TJSEditor.RecentMenuStore";
    Store.Values[{Section, "Item_1"}] = "/x/a.js";
    Store.Values[{Section, "Item_3"}] = "/x/b.js";
    Store.Values[{Section, "Item_6"}] = "/x/a.js";
    Store.Values[{Section, "Item_7"}] = "/x/A.js";
    Store.Values[{Section, "Item_10"}] = "/x/beyond.js";
    TJSEditor Editor(Ui, Store);
    auto* Recent = Editor.findChild<QMenu*>("RecentMenus1");
    EXPECT_THAT(Recent->actions(), IsEmpty()) << "nothing is read before the first show";
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    EXPECT_EQ(CaptionsOf(*Recent), (QStringList{"/x/a.js", "/x/b.js", "/x/A.js"}));
}

TEST_F(JSEditorDocumentTest, ACancelledCloseStoresNothing) {
    Type(u"typed");
    Ui.AnswerBox(TMsgAnswer::Cancel);
    EXPECT_FALSE(Editor.close());
    // The list is written only by a close that goes through.
    EXPECT_THAT(Store.Writes, IsEmpty());
}

// One run of the editor over the real settings file.
struct TSession {
    TSession() {
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }
    QStringList Recent() { return CaptionsOf(*Editor.findChild<QMenu*>("RecentMenus1")); }
    void Type(std::u16string_view Text) { Editor.TextArea().SetSelText(Text); }

    // Settings and Ui are declared before Editor because it refers to both for as long as it
    // lives.
    TScriptedUiServices Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor{Ui, Settings};
};

TEST(JSEditorRecentStoreTest, StoredAtTheCloseAndBackAtTheNextStart) {
    // Removes what an earlier run left. The names must match those the store uses, or another file
    // would be deleted and old entries would turn up in the list.
    QFile::remove(QSettings("Tarnwick", "Quillet").fileName());
    QTemporaryDir Folder;
    // The INI form of QSettings separates list items by commas, so a path with a comma shows
    // whether it comes back whole.
    const std::string Opened = Folder.filePath("two, with comma.js").toStdString();
    std::ofstream(Opened) << "x";
    const std::string SavedAtClose = Folder.filePath("saved at close.js").toStdString();
    {
        // The block ends the session before the next one starts, so the second window reads what
        // the first one stored at its close.
        TSession First;
        First.Ui.AnswerOpen(Opened);
        First.Editor.findChild<QToolButton*>("OpenBtn")->click();
        First.Type(u"typed ");
        First.Ui.AnswerBox(TMsgAnswer::Yes);
        ASSERT_TRUE(First.Editor.close());
        EXPECT_EQ(ReadFile(Opened), "typed x");
    }
    {
        TSession Second;
        EXPECT_EQ(Second.Recent(), QStringList{QString::fromStdString(Opened)});
        // Saved in answer to the prompt at the close: in the list that is stored.
        Second.Type(u"new");
        // The document is new, so Yes leads on to the save dialog and both need an answer.
        Second.Ui.AnswerBox(TMsgAnswer::Yes);
        Second.Ui.AnswerSave(SavedAtClose);
        ASSERT_TRUE(Second.Editor.close());
    }
    TSession Third;
    EXPECT_EQ(Third.Recent(),
              (QStringList{QString::fromStdString(Opened), QString::fromStdString(SavedAtClose)}));
}

// --- a save never destroys the old file -------------------------------------------------

class SaveFailureTest;

// A row describes a fault, how it is made after the document is opened, and the system's message
// that has to reach the user.
struct TSaveFailureCase {
    const char* Name;
    bool OnTmpfs;           // the document lies on a small tmpfs of the test's own
    std::size_t TypedSize;  // characters typed before the save
    const char* Reason;     // what the error says after the path
    // Prepares the fault for the document opened from Doc: gives the path to
    // save as, or nothing to save to Doc itself.
    std::function<std::optional<std::string>(SaveFailureTest& Test, const std::string& Doc)>
        Prepare;
};

void PrintTo(const TSaveFailureCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SaveFailureTest : public HostTest<TSaveFailureCase> {
  public:
    // Set by a case that cannot make its fault here.
    std::string SkipReason;
    // For a case that changes the file: Save's question is answered Overwrite.
    void ConfirmOverwrite() { Ui.AnswerChoice(TChoice::Accept); }
    // Declared in the derived fixture, so it is destroyed, and the file system unmounted, before
    // the base removes the temporary folder. It stays null for rows that need no mount.
    std::unique_ptr<TScratchMount> Mount;
    // Holds only the document and what a case puts there, so leftovers of a failed save are easy
    // to see. It also serves as the mount point.
    const std::string Dir = PathOf("dir");
};

TEST_P(SaveFailureTest, KeepsTheOldFileTheFlagAndTheList) {
    const TSaveFailureCase& Case = this->Case();
    if (Case.OnTmpfs) {
        // Mounted before the document is written; a mount made later would hide the file beneath
        // it.
        Mount = std::make_unique<TScratchMount>(Dir);
        if (!Mount->Ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << Mount->Why();
    }
    const std::string Doc = WriteFile("dir/doc.js", "old bytes\n");
    Open(Doc);
    Host->Type(std::u16string(Case.TypedSize, u'x'));
    const std::u16string Typed = Host->Text();
    const QStringList RecentBefore = Host->Recent();

    // The fault is made only now, after opening and typing, so that it can hit nothing but the
    // save.
    const std::optional<std::string> SaveAs = Case.Prepare(*this, Doc);
    if (!SkipReason.empty()) GTEST_SKIP() << SkipReason;
    if (SaveAs) {
        Ui.AnswerSave(*SaveAs);
        Host->SaveAs();
    } else {
        Host->Save();
    }

    ASSERT_EQ(Ui.Errors().size(), 1u);
    EXPECT_EQ(Ui.Errors()[0], "Cannot create file " + SaveAs.value_or(Doc) + ": " + Case.Reason);
    std::error_code NotOurs;  // a read-only file system keeps its bits
    // Gives the owner full rights again so that the folder can be listed below and removed at the
    // end. The error code keeps a failure here from throwing.
    fs::permissions(Dir, fs::perms::owner_all, NotOurs);
    EXPECT_EQ(ReadFile(Doc), "old bytes\n");
    std::vector<std::string> Left;
    for (const auto& Entry : fs::directory_iterator(Dir))
        Left.push_back(Entry.path().filename().string());
    // Only the FolderInTheWay case adds an entry of its own, sub.js. Anything else would be a
    // temporary file the failed save left behind.
    EXPECT_THAT(
        Left, testing::UnorderedElementsAreArray(SaveAs && fs::is_directory(*SaveAs)
                                                     ? std::vector<std::string>{"doc.js", "sub.js"}
                                                     : std::vector<std::string>{"doc.js"}))
        << "no half-written file is left";
    EXPECT_TRUE(Host->Modified());
    EXPECT_EQ(Host->Text(), Typed);
    EXPECT_EQ(Host->Recent(), RecentBefore);
    EXPECT_EQ(Host->FileName(), Doc) << "a failed Save As keeps the old name";
    EXPECT_TRUE(Host->HasName());
}

// For faults already set by the row itself: no preparation and no other path, so the test uses
// Save.
std::optional<std::string> SaveInPlace(SaveFailureTest&, const std::string&) { return {}; }

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailureTest,
    testing::Combine(
        BothHosts,
        testing::Values(
            // Root writes whatever the permission bits say: these two are skipped then.
            TSaveFailureCase{"ReadOnlyFolder", false, 3, "Permission denied",
                             [](SaveFailureTest& Test, const std::string&) {
                                 if (RunningAsRoot()) Test.SkipReason = "running as root";
                                 // Without the write bit no file can be created in the folder,
                                 // while the document in it can still be read for the checks.
                                 fs::permissions(Test.Dir,
                                                 fs::perms::owner_read | fs::perms::owner_exec);
                                 return std::optional<std::string>();
                             }},
            TSaveFailureCase{"ReadOnlyFile", false, 3, "Permission denied",
                             [](SaveFailureTest& Test, const std::string& Doc) {
                                 if (RunningAsRoot()) Test.SkipReason = "running as root";
                                 // The folder stays writable, so renaming a new file over this one
                                 // would be allowed. The save has to refuse because of the file's
                                 // own bits.
                                 fs::permissions(Doc, fs::perms::owner_read);
                                 // Its stamp changed with its bits: Save asks
                                 // before writing over it.
                                 if (!RunningAsRoot()) Test.ConfirmOverwrite();
                                 return std::optional<std::string>();
                             }},
            // These fail for root too.
            TSaveFailureCase{"FolderInTheWay", false, 3, "Is a directory",
                             [](SaveFailureTest& Test, const std::string&) {
                                 // The target is an existing folder, which a file cannot replace.
                                 fs::create_directory(Test.Dir + "/sub.js");
                                 return std::optional<std::string>(Test.Dir + "/sub.js");
                             }},
            TSaveFailureCase{"FileInThePath", false, 3, "Not a directory",
                             [](SaveFailureTest&, const std::string& Doc) {
                                 // Uses the document itself as if it were a folder, so the system
                                 // rejects the path.
                                 return std::optional<std::string>(Doc + "/inner.js");
                             }},
            TSaveFailureCase{"ReadOnlyFileSystem", true, 3, "Read-only file system",
                             [](SaveFailureTest& Test, const std::string&) {
                                 // Done after the document was written, since nothing could be
                                 // created there afterwards.
                                 if (!Test.Mount->MakeReadOnly())
                                     Test.SkipReason = std::string("cannot remount read-only: ") +
                                                       std::strerror(errno);
                                 return std::optional<std::string>();
                             }},
            // 200000 characters do not fit in 64 KiB.
            TSaveFailureCase{"DiskFull", true, 200000, "No space left on device", SaveInPlace})),
    HostCaseName<SaveFailureTest::ParamType>);

// --- a save keeps what the file was ---------------------------------------------------

TEST_F(JSEditorDocumentTest, SaveThroughALinkKeepsTheLinkAndTheTargetsPermissionBits) {
    const std::string Target = WriteFile("target.js", "old");
    // The group may read and others have no access, so a save that creates a new file with default
    // bits would probably show.
    const auto Bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Target, Bits);
    const std::string Link = PathOf("link.js");
    fs::create_symlink(Target, Link);
    Open(Link);
    Type(u"new ");
    Press("SaveBtn");
    // Renaming a new file over the link would turn it into a plain file and leave the target with
    // its old bytes; both are checked.
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_EQ(ReadFile(Target), "new old");
    EXPECT_EQ(fs::status(Target).permissions(), Bits);
    // The list keeps the path the user opened, not the file the link leads to.
    EXPECT_EQ(Recent(), QStringList{QString::fromStdString(Link)});
}

}  // namespace
