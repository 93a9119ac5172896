/*
 * Drives a real editor window with key presses and text calls and checks, through the files on
 * disk, what its recovery journal holds. The fixture enables recovery with short intervals; its
 * helpers list the .journal files, read the single one back and compare its text with the
 * control's. As the journal is written in the background, a test polls with Eventually or forces a
 * write with WriteJournalNow before it looks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "DocumentSession.h"
#include "EditorWindow.h"
#include "Journal.h"
#include "JournalFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Waits for the writer's thread; in a GoogleTest body QTRY_* reports no failure.
bool Eventually(const std::function<bool()>& Condition) {
    // qWaitFor handles events between its checks, so the window's timers go on running meanwhile.
    // It gives up with false after 20 seconds.
    return QTest::qWaitFor(Condition, 20000);
}

// The window with its journal in a folder of the test's own, written after
// short pauses.
class RecoveryJournalTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        Open();
        Editor->EnableRecovery(Journals, {50ms, 300ms, 20ms});
        MemoWidget().setFocus();
    }
    void TearDown() override {
        // The window goes without the close prompt (unsaved text stays journalled).
        Editor.reset();
    }

    // The journals in the folder (the window's own, as no other program runs).
    std::vector<fs::path> JournalFiles() const {
        // A folder that does not exist yet holds no journals; directory_iterator would throw on
        // it.
        std::vector<fs::path> Found;
        if (!fs::exists(Journals)) return Found;
        for (const auto& Entry : fs::directory_iterator(Journals))
            if (Entry.path().extension() == ".journal") Found.push_back(Entry.path());
        return Found;
    }
    // The one journal's document; fails the test when there is none.
    TJournal Written() const {
        // ASSERT_* cannot be used in a function that returns a value, so the failure is added by
        // hand and the caller goes on with a default journal.
        const std::vector<fs::path> Files = JournalFiles();
        if (Files.size() != 1) {
            ADD_FAILURE() << Files.size() << " journals";
            return {};
        }
        return ReadJournal(Files.front().string());
    }
    // No journal, or more than one, gives false and not a test failure, so that Eventually can go
    // on polling while the writer is still at work.
    bool Journalled(std::u16string_view Text) const {
        const std::vector<fs::path> Files = JournalFiles();
        return Files.size() == 1 && ReadJournal(Files.front().string()).Text == Text;
    }

    // Not const: a test that enables recovery on another folder changes this too, so that the
    // helpers look there.
    std::string Journals = Folder.filePath("recovery").toStdString();
};

TEST_F(RecoveryJournalTest, TypingIsJournalledAfterAPauseWithWhatSavingNeeds) {
    const std::string Path = Folder.filePath("app.js").toStdString();
    // Creates the file empty. The temporary QFile closes it within this statement, before the
    // editor opens the same path.
    ASSERT_TRUE(QFile(QString::fromStdString(Path)).open(QIODevice::WriteOnly));
    Editor->Document().Open(Path);
    QTest::keyClicks(&MemoWidget(), "let a;");
    EXPECT_TRUE(Eventually([&] { return Journalled(u"let a;"); }));
    const TJournal Journal = Written();
    EXPECT_EQ(Journal.Header.FileName, Path);
    EXPECT_TRUE(Journal.Header.Named);
    EXPECT_TRUE(Journal.Header.Stamp.Exists);
}

TEST_F(RecoveryJournalTest, TypingThatNeverPausesIsJournalledAtTheLongestInterval) {
    // Keys closer together than the pause, for longer than the longest wait.
    for (int Key = 0; Key < 40 && JournalFiles().empty(); ++Key) {
        // Keys about 15 ms apart never leave the 50 ms pause, and 40 of them take at least 600 ms,
        // twice the 300 ms limit. Nothing waits after the loop, so the journal must have come
        // while keys were still being pressed.
        QTest::keyClick(&MemoWidget(), 'x');
        QTest::qWait(15);
    }
    EXPECT_EQ(JournalFiles().size(), 1u);
}

TEST_F(RecoveryJournalTest, TheJournalGoesWhenNoUnsavedChangesAreLeft) {
    const std::string Saved = Folder.filePath("saved.js").toStdString();
    struct TCase {
        const char* Name;
        std::function<void()> Settle;
    };
    // The cases share one window and run in this order. The one that closes the window has to stay
    // last, as the others type into an open one.
    const TCase Cases[] = {
        {"saved",
         [&] {
             // An answer has to be in place before the call that asks for it, because the question
             // is settled inside that call.
             Ui.AnswerSave(Saved);
             Editor->Document().SaveAs();
         }},
        {"discarded for a new document",
         [&] {
             Ui.AnswerBox(TMsgAnswer::No);
             Editor->Document().New();
         }},
        {"undone", [&] { Memo().Undo(); }},
        {"discarded as the window closes",
         [&] {
             Ui.AnswerBox(TMsgAnswer::No);
             EXPECT_TRUE(Editor->close());
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case before left nothing unsaved, so this asks no question and needs no answer
        // prepared.
        Editor->Document().New();
        QTest::keyClicks(&MemoWidget(), "x");
        // New keeps an unmodified document: the saved file's text is typed into.
        EXPECT_TRUE(Eventually([&] { return Journalled(Memo().GetTextStr()); }));
        Case.Settle();
        EXPECT_TRUE(Eventually([&] { return JournalFiles().empty(); }));
    }
}

// Whatever a person does to the text, the journal gives back the same text:
// the changes the control reports are noted faithfully.
TEST_F(RecoveryJournalTest, TheJournalFollowsEveryKindOfEdit) {
    const std::string Path = Folder.filePath("app.js").toStdString();
    {
        // The inner block closes the file, and so flushes it, before the editor reads it.
        QFile File(QString::fromStdString(Path));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("function f() {\n  return 1;\n}\n");
    }
    Editor->Document().Open(Path);
    TColorMemoBase& Text = Memo();
    QWidget* Keys = &Text.Widget();
    // Writes at once, without waiting for a pause, then expects one of two states: a modified text
    // stands unchanged in the only journal, an unmodified one has no journal at all.
    const auto Check = [&](const char* Step) {
        SCOPED_TRACE(Step);
        Editor->WriteJournalNow();
        if (Text.Modified())
            EXPECT_TRUE(Journalled(Text.GetTextStr()));
        else
            EXPECT_TRUE(JournalFiles().empty());
    };
    QTest::keyClicks(Keys, "let a;");
    Check("typed at the start");
    QTest::keyClick(Keys, Qt::Key_Return);
    Check("a line break");
    Text.SetSelStart(Text.GetTextLen());
    QTest::keyClick(Keys, Qt::Key_Backspace);
    Check("the last line break taken away");
    Text.SetSelStart(0);
    Text.SetSelLength(Text.GetTextLen());
    QTest::keyClicks(Keys, "z");
    Check("everything replaced");
    Text.Undo();
    Check("undone");
    Text.Redo();
    Check("redone");
    // One Undo for each of the four edits above: the replacement, the Backspace, the line break
    // and the typed text.
    Text.Undo();
    Text.Undo();
    Text.Undo();
    Text.Undo();
    Check("undone to the file's text");
    Text.SetSelStart(3);
    // The journal is compared with what the control holds afterwards, not with this string, so a
    // control that alters U+2028 on the way in must still journal its own text.
    Text.SetSelText(u"one\r\ntwo\r\n\u2028three");
    Check("pasted lines");
    Text.SetSelStart(0);
    // One insertion of 300,002 UTF-16 units. The Delete that follows checks that a small edit
    // after it still lands on the right text.
    Text.SetSelText(std::u16string(300'000, u'p') + u"\r\n");
    Check("a paste too large to note");
    QTest::keyClick(Keys, Qt::Key_Delete);
    Check("deleted after it");
    // A fixed seed repeats the same edits with the same C library, so a failure can be reproduced.
    std::srand(7);
    for (int Step = 0; Step < 200; ++Step) {
        const std::int32_t Length = Text.GetTextLen();
        // The + 1 lets the end of the text be drawn too. A selection of 0 to 3 units may then
        // reach past the end, and an empty piece turns the edit into a plain deletion.
        Text.SetSelStart(std::rand() % (Length + 1));
        Text.SetSelLength(std::rand() % 4);
        const char16_t* Pieces[] = {u"", u"x", u"\r\n", u"ab\r\ncd", u"\U0001F600"};
        Text.SetSelText(Pieces[std::rand() % 5]);
        if (Step % 50 == 0) Text.Undo();
    }
    Check("random edits");
}

TEST_F(RecoveryJournalTest, ARecoveredDocumentIsJournalledUntilItIsDiscarded) {
    {
        // Leaves a base text and a journal that refers to it by its check, in a folder the
        // fixture's window does not use. The block destroys Ended before recovery is enabled on
        // that folder.
        TJournalFolder Ended(Journals + "-left");
        const TEncodedBase Base = EncodeBase(u"left\nbehind");
        Ended.WriteBase(Base.Check, Base.Bytes);
        Ended.WriteJournal(EncodeJournal({}, Base.Check, {}));
    }
    Ui.AnswerChoice(TChoice::Accept);
    ASSERT_TRUE(Editor->EnableRecovery(Journals + "-left", {50ms, 300ms, 20ms}));
    Journals += "-left";
    // The base was encoded with a bare LF; the control gives its text back with CR LF, and the
    // journal has to match that form.
    EXPECT_EQ(Memo().GetTextStr(), u"left\r\nbehind");
    // Checked without waiting: the recovered text must be in a journal by the time EnableRecovery
    // returns.
    EXPECT_TRUE(Journalled(u"left\r\nbehind"));
    // Nothing typed since: the text has no state without unsaved changes.
    Ui.AnswerBox(TMsgAnswer::No);
    Editor->Document().New();
    EXPECT_TRUE(Eventually([&] { return JournalFiles().empty(); }));
}

TEST_F(RecoveryJournalTest, WriteNowPutsTheLatestTextOnDiskAtOnce) {
    QTest::keyClicks(&MemoWidget(), "last");
    // No Eventually follows, so the file has to be complete when this returns, however much of the
    // pause is left.
    Editor->WriteJournalNow();
    EXPECT_TRUE(Journalled(u"last"));
}

TEST_F(RecoveryJournalTest, ADocumentMarkedModifiedWithoutTypingIsJournalledToo) {
    QTest::keyClicks(&MemoWidget(), "kept");
    // Only the flag changes here, not the text. Clearing it must remove the journal and setting it
    // must bring the whole text back, so the journal cannot depend on reported edits alone.
    Memo().SetModified(false);
    EXPECT_TRUE(Eventually([&] { return JournalFiles().empty(); }));
    Memo().SetModified(true);
    EXPECT_TRUE(Eventually([&] { return Journalled(u"kept"); }));
}

TEST_F(RecoveryJournalTest, ALogoutAsksAsClosingDoesAndKeepsTheWindowAndTheText) {
    EXPECT_TRUE(Editor->SettleForLogout()) << "nothing to ask";
    EXPECT_TRUE(Ui.Questions().empty());
    QTest::keyClicks(&MemoWidget(), "typed");
    Ui.AnswerBox(TMsgAnswer::Cancel);
    EXPECT_FALSE(Editor->SettleForLogout()) << "the logout is called off";
    Ui.AnswerBox(TMsgAnswer::No);
    EXPECT_TRUE(Editor->SettleForLogout());
    EXPECT_EQ(Memo().GetTextStr(), u"typed") << "until the session really ends";
    EXPECT_TRUE(Memo().Modified());
    const std::string Saved = Folder.filePath("saved.js").toStdString();
    // The document has no file name yet, so Yes leads on to the question for one, and both answers
    // are needed.
    Ui.AnswerBox(TMsgAnswer::Yes);
    Ui.AnswerSave(Saved);
    EXPECT_TRUE(Editor->SettleForLogout());
    EXPECT_FALSE(Memo().Modified());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Saved)));
    // Cancel, No and Yes were each asked for once. The first call had nothing to ask, and the
    // question for a file name is not counted here.
    ASSERT_EQ(Ui.Questions().size(), 3u);
    EXPECT_EQ(Ui.Questions().front().Text,
              "The Javascript file is not saved, do you want to save it?");
}

// As a user whom permission bits bind: root writes into any folder.
TEST_F(RecoveryJournalTest, AReadOnlyFolderNeverDisturbsEditingAndIsTriedAgain) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Read and execute rights still let JournalFiles list the folder, while creating a file in it
    // fails. The folder must exist by now, as fs::permissions throws for a missing one.
    fs::permissions(Journals, fs::perms::owner_read | fs::perms::owner_exec);
    QTest::keyClicks(&MemoWidget(), "typed");
    // Four times the 50 ms pause, so a write has been due and has failed by the time of the
    // checks.
    QTest::qWait(200);
    EXPECT_TRUE(JournalFiles().empty());
    EXPECT_EQ(Memo().GetTextStr(), u"typed");
    EXPECT_TRUE(Ui.Errors().empty());
    // No key is pressed after this, so the writer has to try again by itself.
    fs::permissions(Journals, fs::perms::owner_all);
    EXPECT_TRUE(Eventually([&] { return Journalled(u"typed"); }));
}

}  // namespace
