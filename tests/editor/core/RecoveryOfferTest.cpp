/*
 * Checks what OfferRecovery asks at start, and what it does with the answer, when journals were
 * left behind by a program that did not close properly. The tests plant such journals through
 * TJournalFolder objects that have ended by the time of the offer, while Own plays the running
 * program and lives as long as the test. Answers are queued in Ui before Offer runs, because the
 * box is answered during that call. The outcome is then read from the edit control, the session,
 * the recorded boxes and the files in Folder.
 */
#include "RecoveryOffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DocumentFile.h"
#include "DocumentSession.h"
#include "FakeEditControl.h"
#include "Journal.h"
#include "JournalFolder.h"
#include "ScriptedUiServices.h"

namespace fs = std::filesystem;

namespace {

class RecoveryOfferTest : public testing::Test {
  protected:
    RecoveryOfferTest() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's journals.
        Folder = fs::temp_directory_path() /
                 ("quillet-offer-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder of this name may be left from a run that
        // crashed; its journals would be offered as well.
        fs::remove_all(Folder);
        // Folder gets its value only in this body, so Own cannot be built in the member list and
        // is held by pointer.
        Own = std::make_unique<TJournalFolder>(Folder.string());
    }
    ~RecoveryOfferTest() override { fs::remove_all(Folder); }

    // The journal a program that did not close properly left, with Bytes.
    std::string LeftBehind(const std::string& Bytes) const {
        // A second folder object over the same directory has a journal path of its own. It ends on
        // return, and from then on Own counts that file among its orphans.
        const TJournalFolder Ended(Folder.string());
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before
        // anyone reads them.
        std::ofstream(Ended.OwnJournal(), std::ios::binary) << Bytes;
        return Ended.OwnJournal();
    }
    // One holding Journal's text as its base.
    std::string LeftBehind(const TJournal& Journal) const {
        TJournalFolder Ended(Folder.string());
        // Base.Check goes into both files and ties the journal to its base. The empty list in
        // EncodeJournal adds nothing to the base, so reading back gives exactly Journal.Text.
        const TEncodedBase Base = EncodeBase(WithLf(Journal.Text));
        Ended.WriteBase(Base.Check, Base.Bytes);
        Ended.WriteJournal(EncodeJournal(Journal.Header, Base.Check, {}));
        return Ended.OwnJournal();
    }
    bool Offer() { return OfferRecovery(*Own, Session, Ui).has_value(); }
    std::string OnlyQuestion() const {
        EXPECT_EQ(Ui.Choices().size(), 1u);
        // EXPECT_EQ does not stop the test, so front() needs this guard when no box was shown.
        return Ui.Choices().empty() ? std::string() : Ui.Choices().front().Text;
    }

    fs::path Folder;
    std::unique_ptr<TJournalFolder> Own;
    TFakeEditControl Text;
    TScriptedUiServices Ui;
    TDocumentFile Store;
    // Built from the three members above, which therefore have to be declared before it.
    TDocumentSession Session{Text, Ui, Store};
};

TJournal OpenedFile() {
    TJournal Journal;
    Journal.Header.FileName = "/home/ann/src/app.js";
    Journal.Header.Named = true;
    Journal.Header.Format = {TTextEncoding::Latin1, TLineBreak::CrLf, false};
    // The five numbers all differ, so two fields swapped on the way through the journal would show
    // up in the comparison.
    Journal.Header.Stamp = {true, 7, 8, 9, 10, 11};
    Journal.Text = u"caf\u00e9\r\nlet typed;";
    return Journal;
}

TEST_F(RecoveryOfferTest, RecoverGivesBackTheDocumentNamedAsBeforeWithUnsavedChanges) {
    LeftBehind(OpenedFile());
    Ui.AnswerChoice(TChoice::Accept);
    EXPECT_TRUE(Offer());
    EXPECT_EQ(OnlyQuestion(),
              "Quillet was not closed properly. Recover the unsaved changes to app.js?");
    // The box shows only app.js, while the session gets the full path back.
    const TChoiceQuestion& Asked = Ui.Choices().front();
    EXPECT_EQ(Asked.Accept, "Recover");
    EXPECT_EQ(Asked.Reject, "Discard");
    EXPECT_TRUE(Asked.AcceptIsDefault);
    EXPECT_FALSE(Asked.EscapeRejects) << "Escape must not throw the text away";

    EXPECT_EQ(Text.GetTextStr(), OpenedFile().Text);
    EXPECT_TRUE(Text.Modified());
    EXPECT_EQ(Session.FileName(), "/home/ann/src/app.js");
    EXPECT_TRUE(Session.HasName());
    EXPECT_EQ(Store.Format(), OpenedFile().Header.Format);
    EXPECT_EQ(Store.LastStamp(), OpenedFile().Header.Stamp);
    EXPECT_EQ(Session.WatchedFile(), "/home/ann/src/app.js") << "a change on disk is noticed";
    // Now this program's journal, until this program writes its own.
    EXPECT_EQ(ReadJournal(Own->OwnJournal()), OpenedFile());
    // A journal that was taken over is no longer an orphan, so it is not offered a second time.
    EXPECT_TRUE(Own->Orphans().empty());
}

TEST_F(RecoveryOfferTest, DiscardRemovesTheJournalAndAnUnansweredBoxKeepsIt) {
    // The header keeps its defaults, without a file name, which is why the question speaks of "a
    // new document".
    TJournal NewDocument;
    NewDocument.Text = u"typed";
    const std::string Left = LeftBehind(NewDocument);
    // Closing the box without an answer is not a refusal: nothing is recovered, but the journal
    // stays, and so the second Offer below can ask again.
    Ui.AnswerChoice(TChoice::Dismissed);
    EXPECT_FALSE(Offer());
    EXPECT_EQ(OnlyQuestion(),
              "Quillet was not closed properly. Recover the unsaved changes to a new document?");
    EXPECT_TRUE(fs::exists(Left));
    EXPECT_EQ(Text.GetTextStr(), u"");

    // From here two questions are recorded, so OnlyQuestion would fail and the test looks at the
    // file instead.
    Ui.AnswerChoice(TChoice::Reject);
    EXPECT_FALSE(Offer());
    EXPECT_FALSE(fs::exists(Left));
    EXPECT_FALSE(Text.Modified());
    EXPECT_TRUE(Own->Orphans().empty());
}

TEST_F(RecoveryOfferTest, TheNewestIsOfferedAndTheOthersWaitForTheNextStarts) {
    TJournal Older = OpenedFile();
    Older.Header.FileName = "/tmp/older.js";
    const std::string OlderPath = LeftBehind(Older);
    // The age of the file decides which journal is offered. Setting this one back an hour makes
    // the order certain, even if both were written within one tick of the clock.
    fs::last_write_time(OlderPath, fs::file_time_type::clock::now() - std::chrono::hours(1));
    LeftBehind(OpenedFile());
    Ui.AnswerChoice(TChoice::Accept);
    EXPECT_TRUE(Offer());
    EXPECT_EQ(Session.FileName(), "/home/ann/src/app.js");
    EXPECT_EQ(Ui.Choices().size(), 1u) << "one question per start";
    EXPECT_EQ(Own->Orphans(), std::vector<std::string>{OlderPath});
}

TEST_F(RecoveryOfferTest, UnreadableJournalsAreKeptAsideAndMentioned) {
    // The first 40 bytes of a proper journal, as a write that broke off would leave them.
    const std::string Cut = EncodeJournal(OpenedFile().Header, "", {}).substr(0, 40);
    LeftBehind(Cut);
    // No readable one: the box only says where the damaged one went.
    EXPECT_FALSE(Offer());
    ASSERT_EQ(Ui.Infos().size(), 1u);
    const std::string Note = Ui.Infos().front();
    EXPECT_TRUE(Note.starts_with("A recovery file that could not be read was kept as " +
                                 Folder.string() + "/"))
        << Note;
    // Cuts the path out of the note, from the folder up to but without the last character. In a
    // note of 100 characters with the folder at 60, the length is 100 - 1 - 60 = 39, which takes
    // characters 60 to 98.
    const std::string Aside =
        Note.substr(Note.find(Folder.string()), Note.size() - 1 - Note.find(Folder.string()));
    std::ifstream In(Aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), Cut) << "kept, byte for byte";

    // Beside a readable one, the question mentions it.
    LeftBehind("garbage");
    LeftBehind(OpenedFile());
    Ui.AnswerChoice(TChoice::Accept);
    // An hour ahead makes the garbage the newest journal, so Offer meets it first and has to go on
    // to the readable one. The loop finds it by its contents among the .journal files.
    const auto Newest = fs::file_time_type::clock::now() + std::chrono::hours(1);
    for (const auto& Entry : fs::directory_iterator(Folder))
        if (Entry.path().extension() == ".journal" &&
            ReadJournalFile(Entry.path().string()) == "garbage")
            fs::last_write_time(Entry.path(), Newest);
    EXPECT_TRUE(Offer());
    EXPECT_NE(OnlyQuestion().find("\n\nA recovery file that could not be read was kept as "),
              std::string::npos);
    EXPECT_EQ(Text.GetTextStr(), OpenedFile().Text);
}

}  // namespace
