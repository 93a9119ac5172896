/*
 * Tests the way from command line arguments to an open document. ReadStartFiles turns the
 * arguments into files with carets, then OpenStartFiles opens the first in the session and gives
 * each other one to a launch callback. Files are real ones in a temporary folder, while the edit
 * control and the dialogs are fakes, and the callback only records what it was given.
 * PlaceCaretAt, which sets the caret from a line and column, is tested on its own first.
 */
#include "StartDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DocumentFile.h"
#include "DocumentSession.h"
#include "FakeEditControl.h"
#include "ScriptedUiServices.h"

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Binary mode leaves line breaks untouched, so tests compare exact bytes. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

TEST(PlaceCaretAtTest, ClampsTheLineAndColumnToTheText) {
    // Lines and columns count from 1. The three lines of the text start at 0, 5 and 10, and it
    // ends at 12. So 2:3 is 5 + 2 = 7, 2:99 stops at 8 before the line break, and 99:1 goes to the
    // start of the last line, 10.
    const struct {
        std::int32_t Line, Column, Pos;
    } Cases[] = {{1, 1, 0},   {2, 1, 5}, {2, 3, 7},   {2, 99, 8}, {3, 2, 11},
                 {99, 1, 10}, {0, 0, 0}, {-5, -5, 0}, {3, 99, 12}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Line << ":" << Case.Column);
        TFakeEditControl Text(u"abc\r\ndef\r\ngh");
        // Starting from a selection shows that the call clears it as well as moving the caret.
        Text.Select(1, 2);
        PlaceCaretAt(Text, Case.Line, Case.Column);
        EXPECT_EQ(Text.SelStart(), Case.Pos);
        EXPECT_EQ(Text.SelLength(), 0);
        EXPECT_TRUE(Text.Focused);
    }
    TFakeEditControl Empty;
    PlaceCaretAt(Empty, 5, 5);
    EXPECT_EQ(Empty.SelStart(), 0);
    // Columns count characters: the caret never splits a surrogate pair.
    TFakeEditControl Wide(u"\U0001F600\U0001F600x");
    // Each of the two emoji takes two UTF-16 units, so column 2 is position 2, column 3 is 4, and
    // column 4 is 5, behind the x. Column 9 is held at that end.
    for (const auto& [Column, Pos] : {std::pair{2, 2}, {3, 4}, {4, 5}, {9, 5}}) {
        PlaceCaretAt(Wide, 1, Column);
        EXPECT_EQ(Wide.SelStart(), Pos) << "column " << Column;
    }
}

// A folder of the test's own, a session over the fake control and the real
// file store, and the launches it asked for.
class StartDocumentTest : public testing::Test {
  protected:
    StartDocumentTest() {
        // mkdtemp writes the final name over the X's, so it needs a string it may change, and Dir
        // can be set only afterwards.
        std::string Template = (fs::temp_directory_path() / "quillet-start-XXXXXX").string();
        EXPECT_NE(::mkdtemp(Template.data()), nullptr);
        Dir = Template;
        Session.SetOnFileUsed([this](const std::string& Path) { Used.push_back(Path); });
    }
    ~StartDocumentTest() override { fs::remove_all(Dir); }

    std::string Write(const std::string& Name, const std::string& Bytes) {
        // Closed at the end of the statement, so the session finds the complete file.
        std::ofstream(Dir / Name, std::ios::binary) << Bytes;
        return (Dir / Name).string();
    }
    void Start(const std::vector<std::string>& Arguments) {
        // Relative names are resolved against Dir rather than the folder the tests run in.
        OpenStartFiles(ReadStartFiles(Arguments, Dir.string()), Session, Text, Ui,
                       [this](const std::vector<std::string>& Given) {
                           Launched.push_back(Given);
                           // Returning false plays a program that could not be started.
                           return LaunchWorks;
                       });
    }

    // Name:4 refused with Open's message, other.js still launched.
    void ExpectRefused(const std::string& Name, const std::string& Reason) {
        // The ":4" is read as a line, because no file of that whole name exists; the message
        // therefore names the path without it.
        Start({Name + ":4", "other.js"});
        EXPECT_THAT(Ui.Errors(), ElementsAre("Cannot open file " + (Dir / Name).string() + Reason));
        EXPECT_EQ(Text.GetTextStr(), u"");
        // A refused file must not become the document's name, or the next save would go to it.
        EXPECT_EQ(Session.FileName(), "");
        EXPECT_THAT(Launched, ElementsAre(ElementsAre((Dir / "other.js").string())));
    }

    fs::path Dir;
    TFakeEditControl Text;
    TScriptedUiServices Ui;
    TDocumentFile Store;
    TDocumentSession Session{Text, Ui, Store};
    std::vector<std::string> Used;
    // One entry for each launch, holding the arguments meant for that program.
    std::vector<std::vector<std::string>> Launched;
    bool LaunchWorks = true;
};

TEST_F(StartDocumentTest, TheFirstFileOpensAtItsCaretAndTheOthersGoToProgramsOfTheirOwn) {
    const std::string A = Write("a.js", "one\ntwo\nthree\n");
    Start({"a.js:2:3", "+7", "b.js", "c.txt"});
    EXPECT_EQ(Text.GetTextStr(), u"one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(Session.FileName(), A);
    EXPECT_TRUE(Session.HasName());
    EXPECT_THAT(Used, ElementsAre(A));
    EXPECT_EQ(Text.SelStart(), 7);
    EXPECT_TRUE(Text.Focused);
    // "+7" belongs to the file after it and travels with it. Neither b.js nor c.txt exists, and
    // they are launched all the same.
    EXPECT_THAT(Launched, ElementsAre(ElementsAre("+7", (Dir / "b.js").string()),
                                      ElementsAre((Dir / "c.txt").string())));
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(StartDocumentTest, AMissingFileIsANewDocumentOfThatNameCreatedAtTheFirstSave) {
    Start({"new.js:3"});
    const fs::path New = Dir / "new.js";
    EXPECT_EQ(Session.FileName(), New.string());
    EXPECT_TRUE(Session.HasName());
    EXPECT_FALSE(fs::exists(New));
    EXPECT_THAT(Used, IsEmpty()) << "recorded once it is saved";
    Text.SetSelText(u"var a;");
    // No answer for a save dialog is queued: the document has a name, so Save writes straight to
    // it.
    Session.Save();
    EXPECT_EQ(ReadFile(New), "var a;");
    EXPECT_THAT(Used, ElementsAre(New.string()));
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(StartDocumentTest, AMissingFileWithoutJsInItsNameAsksForANameAtSave) {
    Start({"notes"});
    EXPECT_EQ(Session.FileName(), (Dir / "notes").string());
    // The path is known, but HasName is false, and that is what makes Save ask.
    EXPECT_FALSE(Session.HasName());
    Text.SetSelText(u"x");
    const fs::path Chosen = Dir / "chosen.js";
    // Queued before Save, which asks during the call.
    Ui.AnswerSave(Chosen.string());
    Session.Save();
    EXPECT_EQ(ReadFile(Chosen), "x");
    EXPECT_FALSE(fs::exists(Dir / "notes"));
}

TEST_F(StartDocumentTest, WhatOpenRefusesIsShownAndTheOtherFilesStillStart) {
    // A folder exists, so it is not taken for a new document, and opening it fails.
    fs::create_directory(Dir / "folder.js");
    ExpectRefused("folder.js", ": Is a directory");
}

TEST_F(StartDocumentTest, AnUnreadableFileIsRefused) {
    const std::string Locked = Write("locked.js", "secret");
    ::chmod(Locked.c_str(), 0);
    // Permission bits do not hold back root, so the refusal cannot be brought about there.
    if (::access(Locked.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads any file";
    ExpectRefused("locked.js", ": Permission denied");
}

TEST_F(StartDocumentTest, AProgramThatCannotStartIsShown) {
    LaunchWorks = false;
    // The first file is missing too, but that only makes a new document; the one error is about
    // the second.
    Start({"a.js", "b.js"});
    EXPECT_THAT(Ui.Errors(),
                ElementsAre("Cannot start another Quillet for " + (Dir / "b.js").string()));
}

TEST_F(StartDocumentTest, StartNamedSettlesUnsavedChangesFirst) {
    Text.SetSelText(u"typed");
    Ui.AnswerBox(TMsgAnswer::Cancel);
    // Cancel leaves both the text and the name as they were. Only after No is the text dropped and
    // the new name taken.
    EXPECT_FALSE(Session.StartNamed((Dir / "n.js").string()));
    EXPECT_EQ(Text.GetTextStr(), u"typed");
    EXPECT_EQ(Session.FileName(), "");
    Ui.AnswerBox(TMsgAnswer::No);
    EXPECT_TRUE(Session.StartNamed((Dir / "n.js").string()));
    EXPECT_EQ(Text.GetTextStr(), u"");
    EXPECT_FALSE(Text.Modified());
    EXPECT_EQ(Session.FileName(), (Dir / "n.js").string());
}

}  // namespace
