#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentFile.h"
#include "DocumentSession.h"
#include "FakeEditControl.h"
#include "ScratchFolder.h"
#include "ScriptedUiServices.h"

namespace {

using testing::IsEmpty;

// A document open from a folder of the test's own, which the test changes
// as another program would.
class WatchedFileTest : public testing::Test {
  protected:
    WatchedFileTest() {
        Session.SetOnReloaded([this] { ++Reloads; });
        Session.SetOnFileWatched([this](const std::string& File) { Watched = File; });
    }
    void WriteOutside(const std::string& Bytes) { Dir.Replace("doc.js", Bytes); }
    std::string OnDisk() const { return Dir.Read("doc.js"); }
    void OpenDocument(const std::string& Bytes) {
        WriteOutside(Bytes);
        Session.Open(Path);
    }
    void ExpectQuestion(std::size_t Index, const std::string& Text, const std::string& Accept,
                        const std::string& Reject) {
        ASSERT_LT(Index, Ui.Choices().size());
        const TChoiceQuestion& Asked = Ui.Choices()[Index];
        EXPECT_EQ(Asked.Text, Text);
        EXPECT_EQ(Asked.Accept, Accept);
        EXPECT_EQ(Asked.Reject, Reject);
        EXPECT_FALSE(Asked.AcceptIsDefault);
        EXPECT_TRUE(Asked.EscapeRejects);
    }
    void ExpectReloadQuestion(std::size_t Index) {
        ExpectQuestion(Index,
                       "doc.js was changed by another program. Reload it and lose your changes?",
                       "Reload", "Keep my changes");
    }
    void ExpectOverwriteQuestion(std::size_t Index) {
        ExpectQuestion(Index,
                       "doc.js was changed by another program since you opened it. Overwrite it?",
                       "Overwrite", "Cancel");
    }

    TScratchFolder Dir;
    const std::string Path = Dir.PathOf("doc.js");
    TFakeEditControl Text;
    TScriptedUiServices Ui;
    TDocumentFile Store;
    TDocumentSession Session{Text, Ui, Store};
    int Reloads = 0;
    std::string Watched = "(never told)";
};

TEST_F(WatchedFileTest, AnUnchangedDocumentFollowsTheFileKeepingTheCaretLineAndTheTopLine) {
    OpenDocument("a\nbb\ncc\ndd\nee\n");
    EXPECT_EQ(Watched, Path);
    const struct {
        const char* Bytes;
        std::int32_t CaretBefore, TopBefore;
        std::u16string Text;
        std::int32_t Caret, Top;
    } Cases[] = {
        // Line 3, column 1 stays line 3, column 1.
        {"A\nBB\nCC\nDD\nEE\nFF\n", 9, 2, u"A\r\nBB\r\nCC\r\nDD\r\nEE\r\nFF\r\n", 9, 2},
        // A shorter line takes the caret to its end.
        {"A\nBB\nC\nDD\n", 9, 2, u"A\r\nBB\r\nC\r\nDD\r\n", 8, 2},
        // Fewer lines: the caret and the top line go to the last one.
        {"x", 8, 3, u"x", 1, 0},
        // Never inside a character outside the BMP.
        {"\xF0\x9F\x98\x80y", 1, 0, u"\U0001F600y", 0, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Bytes);
        Text.Select(Case.CaretBefore, 0);
        Text.SetTopLine(Case.TopBefore);
        WriteOutside(Case.Bytes);
        // Nothing to ask: the window need not be in front.
        Session.CheckWatchedFile(false);
        EXPECT_EQ(Text.GetTextStr(), Case.Text);
        EXPECT_FALSE(Text.Modified());
        EXPECT_EQ(Text.SelStart(), Case.Caret);
        EXPECT_EQ(Text.FirstVisibleLine(), Case.Top);
    }
    EXPECT_EQ(Reloads, 4);
    EXPECT_THAT(Ui.Choices(), IsEmpty());
    // Nothing changed since: nothing read.
    Session.CheckWatchedFile();
    EXPECT_EQ(Reloads, 4);
}

TEST_F(WatchedFileTest, ChangesOfTheDocumentAreLostOnlyWhenTheUserSaysReload) {
    OpenDocument("one");
    Text.SetSelText(u"mine ");
    WriteOutside("two");
    // Busy in another window: the question waits.
    Session.CheckWatchedFile(false);
    EXPECT_THAT(Ui.Choices(), IsEmpty());
    Ui.AnswerChoice(TChoice::Reject);
    Session.CheckWatchedFile();
    ExpectReloadQuestion(0);
    EXPECT_EQ(Text.GetTextStr(), u"mine one");
    EXPECT_TRUE(Text.Modified());
    // That version was answered: the window coming back asks nothing more.
    Session.CheckWatchedFile();
    EXPECT_EQ(Ui.Choices().size(), 1u);

    WriteOutside("three");
    Ui.AnswerChoice(TChoice::Accept);
    Session.CheckWatchedFile();
    ExpectReloadQuestion(1);
    EXPECT_EQ(Text.GetTextStr(), u"three");
    EXPECT_FALSE(Text.Modified());
    EXPECT_EQ(Reloads, 1);
}

TEST_F(WatchedFileTest, ADeletedFileLeavesTheTextAsUnsavedChangesAndSaveWritesItAgain) {
    OpenDocument("kept");
    std::filesystem::remove(Path);
    // Nothing to ask: the window need not be in front.
    Session.CheckWatchedFile(false);
    EXPECT_TRUE(Text.Modified());
    EXPECT_EQ(Text.GetTextStr(), u"kept");
    EXPECT_THAT(Ui.Choices(), IsEmpty());
    EXPECT_TRUE(Session.Save());
    EXPECT_EQ(OnDisk(), "kept");
    EXPECT_FALSE(Text.Modified());

    // Deleted again, then back: a change like any other.
    std::filesystem::remove(Path);
    Session.CheckWatchedFile();
    EXPECT_TRUE(Text.Modified());
    WriteOutside("back");
    Ui.AnswerChoice(TChoice::Accept);
    Session.CheckWatchedFile();
    ExpectReloadQuestion(0);
    EXPECT_EQ(Text.GetTextStr(), u"back");
    EXPECT_THAT(Ui.Choices(), testing::SizeIs(1));
}

TEST_F(WatchedFileTest, SaveOverAFileChangedOutsideAsksAndCancelLeavesItsBytes) {
    OpenDocument("mine");
    Text.SetSelText(u"edited ");
    WriteOutside("theirs\n");
    Ui.AnswerChoice(TChoice::Reject);
    EXPECT_FALSE(Session.Save());
    ExpectOverwriteQuestion(0);
    EXPECT_EQ(OnDisk(), "theirs\n");
    EXPECT_TRUE(Text.Modified());

    // Save As to the same file, spelled another way, asks as well.
    Ui.AnswerSave(Dir.PathOf("./doc.js"));
    Ui.AnswerChoice(TChoice::Reject);
    EXPECT_FALSE(Session.SaveAs());
    ExpectOverwriteQuestion(1);
    EXPECT_EQ(OnDisk(), "theirs\n");

    // The unsaved-changes prompt's Yes does not override the Cancel.
    Ui.AnswerBox(TMsgAnswer::Yes);
    Ui.AnswerChoice(TChoice::Reject);
    EXPECT_FALSE(Session.New());
    EXPECT_EQ(Text.GetTextStr(), u"edited mine");
    EXPECT_EQ(OnDisk(), "theirs\n");

    Ui.AnswerChoice(TChoice::Accept);
    EXPECT_TRUE(Session.Save());
    EXPECT_EQ(OnDisk(), "edited mine");
    // The file is ours again: neither the next save nor a look asks.
    Text.SetSelText(u"more ");
    EXPECT_TRUE(Session.Save());
    Session.CheckWatchedFile();
    EXPECT_EQ(Ui.Choices().size(), 4u);
    EXPECT_EQ(Reloads, 0);
}

TEST_F(WatchedFileTest, SaveAsElsewhereAsksNothingAndWatchesTheNewFile) {
    OpenDocument("mine");
    Text.SetSelText(u"edited ");
    WriteOutside("theirs");
    const std::string Other = Dir.PathOf("other.js");
    Ui.AnswerSave(Other);
    EXPECT_TRUE(Session.SaveAs());
    EXPECT_EQ(Dir.Read("other.js"), "edited mine");
    EXPECT_EQ(OnDisk(), "theirs");
    EXPECT_EQ(Watched, Other);
    Session.CheckWatchedFile();
    EXPECT_THAT(Ui.Choices(), IsEmpty());
    EXPECT_EQ(Reloads, 0);
}

TEST_F(WatchedFileTest, AFileThatCannotBeReadKeepsTheTextUntilItChangesAgain) {
    OpenDocument("good");
    WriteOutside(std::string("half\0written", 12));
    EXPECT_THROW(
        {
            try {
                Session.CheckWatchedFile();
            } catch (const std::exception& Error) {
                EXPECT_THAT(Error.what(), testing::StartsWith("Cannot open file " + Path));
                throw;
            }
        },
        std::exception);
    EXPECT_EQ(Text.GetTextStr(), u"good");
    // The same version is not read again, nor its error shown again.
    EXPECT_NO_THROW(Session.CheckWatchedFile());
    WriteOutside("whole");
    Session.CheckWatchedFile();
    EXPECT_EQ(Text.GetTextStr(), u"whole");
    EXPECT_EQ(Reloads, 1);
}

TEST_F(WatchedFileTest, NoFileIsWatchedBeforeTheDocumentIsReadOrWritten) {
    ASSERT_TRUE(Session.StartNamed(Path));
    EXPECT_EQ(Watched, "");
    EXPECT_EQ(Session.WatchedFile(), "");
    WriteOutside("someone else's");
    Text.SetSelText(u"mine");
    Session.CheckWatchedFile();
    EXPECT_EQ(Text.GetTextStr(), u"mine");
    // The first save writes over it without a question: it was never read.
    EXPECT_TRUE(Session.Save());
    EXPECT_EQ(OnDisk(), "mine");
    EXPECT_EQ(Watched, Path);
    Ui.AnswerBox(TMsgAnswer::No);
    Text.SetModified(true);
    EXPECT_TRUE(Session.New());
    EXPECT_EQ(Watched, "");
    EXPECT_THAT(Ui.Choices(), IsEmpty());
}

}  // namespace
