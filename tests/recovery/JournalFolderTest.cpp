/*
 * Exercises the recovery folder on a real temporary directory, with several folder objects acting
 * as programs that run side by side. Each object has its own journal and a lock that lasts as long
 * as the object; destroying it leaves the journal behind as an orphan. Another object can list the
 * orphans, claim one, and then adopt it, discard it or keep it aside, and the tests read the
 * directory to see which journals, bases and locks remain.
 */
#include "JournalFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "Journal.h"

namespace fs = std::filesystem;

namespace {

class JournalFolder : public testing::Test {
  protected:
    // A program's folder object, as each running program has one.
    std::unique_ptr<TJournalFolder> Program() const {
        // Each call makes a separate object with a journal of its own, and destroying it counts as
        // the end of that program.
        return std::make_unique<TJournalFolder>(Path);
    }
    static void Put(const std::string& Path, const std::string& Bytes) {
        std::ofstream(Path, std::ios::binary) << Bytes;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Path))
            Names.push_back(Entry.path().filename().string());
        // Directory iteration has no specified order, so the names are sorted.
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // Declared before Path, whose initializer uses it; it also removes the directory when the test
    // ends.
    QTemporaryDir Temp;
    // Not there yet: the folder makes it.
    std::string Path = Temp.filePath("data/Quillet/recovery").toStdString();
};

TEST_F(JournalFolder, IsMadeForTheUserAlone) {
    const auto Own = Program();
    struct stat Status {};
    ASSERT_EQ(::stat(Path.c_str(), &Status), 0);
    // The mask drops the file type and leaves the permission bits: 0700 gives the owner everything
    // and group and others nothing.
    EXPECT_EQ(Status.st_mode & 0777, 0700u);
    EXPECT_TRUE(Own->OwnJournal().starts_with(Path + "/"));
}

TEST_F(JournalFolder, ARunningProgramsJournalIsNoOrphanUntilItEnds) {
    auto Running = Program();
    Put(Running->OwnJournal(), "text");
    const auto Other = Program();
    EXPECT_TRUE(Other->Orphans().empty());
    EXPECT_FALSE(Other->Claim(Running->OwnJournal()));
    EXPECT_FALSE(Running->Claim(Running->OwnJournal())) << "its own journal is never an orphan";

    // Copied out first, because the object that knows the name is gone after the reset.
    const std::string Left = Running->OwnJournal();
    Running.reset();  // as if killed: the lock goes, the journal stays
    EXPECT_EQ(Other->Orphans(), std::vector<std::string>{Left});
}

TEST_F(JournalFolder, OrphansComeNewestFirstAndAClaimedOneIsNobodyElses) {
    std::vector<std::string> Left;
    for (int Index = 0; Index < 3; ++Index) {
        const auto Ended = Program();
        Put(Ended->OwnJournal(), "text");
        // The times are set a second apart, as files made in quick succession could share one and
        // leave the order open. Each newer journal goes to the front of Left, which gives newest
        // first.
        const auto When = fs::file_time_type::clock::now() + std::chrono::seconds(Index);
        fs::last_write_time(Ended->OwnJournal(), When);
        Left.insert(Left.begin(), Ended->OwnJournal());
    }
    const auto First = Program();
    const auto Second = Program();
    EXPECT_EQ(First->Orphans(), Left);
    std::optional<TJournalFolder::TOrphan> Claimed = First->Claim(Left[0]);
    ASSERT_TRUE(Claimed);
    EXPECT_FALSE(Second->Claim(Left[0])) << "a program starting at the same moment";
    EXPECT_EQ(Second->Orphans(), (std::vector<std::string>{Left[1], Left[2]}));
    // Destroying the claim gives the journal back without deleting it.
    Claimed.reset();
    EXPECT_TRUE(Second->Claim(Left[0])) << "let go without an answer: there for the next start";
}

TEST_F(JournalFolder, AdoptDiscardAndKeepAside) {
    std::vector<std::string> Left;
    for (int Index = 0; Index < 3; ++Index) {
        const auto Ended = Program();
        Put(Ended->OwnJournal(), "text " + std::to_string(Index));
        Left.push_back(Ended->OwnJournal());
    }
    auto Own = Program();
    // Adopting puts the claimed text under Own's journal name, and the old name goes.
    Own->Adopt(*Own->Claim(Left[0]));
    EXPECT_FALSE(fs::exists(Left[0]));
    EXPECT_EQ(ReadJournalFile(Own->OwnJournal()), "text 0");
    // These journals were put there without a base, so adopting one must not make a base appear.
    for (const std::string& Name : Entries()) EXPECT_FALSE(Name.ends_with(".base")) << Name;

    Own->Discard(*Own->Claim(Left[1]));
    EXPECT_FALSE(fs::exists(Left[1]));

    const std::string Aside = Own->KeepAside(*Own->Claim(Left[2]));
    EXPECT_NE(Aside, Left[2]);
    EXPECT_EQ(ReadJournalFile(Aside), "text 2") << "kept, never deleted";
    EXPECT_TRUE(Program()->Orphans().empty()) << "and never offered again";

    // Every lock file of an ended program went with its journal.
    Own.reset();
    for (const std::string& Name : Entries()) EXPECT_FALSE(Name.ends_with(".lock")) << Name;
}

TEST_F(JournalFolder, ABaseGoesWhereverItsJournalGoes) {
    TJournalHeader Header;
    Header.FileName = "/tmp/app.js";
    const TEncodedBase Base = EncodeBase(u"base\ntext");
    const auto Write = [&](TJournalFolder& Program) {
        Program.WriteBase(Base.Check, Base.Bytes);
        // One edit: at position 4 remove nothing and insert "!", so "base\ntext" becomes
        // "base!\ntext", which is read back below with its break as \r\n.
        Program.WriteJournal(EncodeJournal(Header, Base.Check, {{4, 0, u"!"}}));
    };
    {
        auto Ended = Program();
        Write(*Ended);
    }
    auto Own = Program();
    const std::vector<std::string> Left = Own->Orphans();
    ASSERT_EQ(Left.size(), 1u);
    EXPECT_EQ(ReadJournal(Left[0]).Text, u"base!\r\ntext");
    Own->Adopt(*Own->Claim(Left[0]));
    EXPECT_EQ(ReadJournal(Own->OwnJournal()).Text, u"base!\r\ntext") << "adopted with its base";

    Own->RemoveAll();
    EXPECT_TRUE(Entries().size() == 1 && Entries()[0].ends_with(".lock"));
    {
        auto Ended = Program();
        Write(*Ended);
    }
    // RemoveAll has cleared Own's files, so the ended program's journal is the one orphan, at
    // index 0.
    const std::string Aside = Own->KeepAside(*Own->Claim(Own->Orphans().at(0)));
    EXPECT_EQ(Entries().size(), 3u) << "journal and base kept, beside the own lock";
    EXPECT_TRUE(Own->Orphans().empty());
    {
        auto Ended = Program();
        Write(*Ended);
    }
    Own->Discard(*Own->Claim(Own->Orphans().at(0)));
    // The three are the journal and base kept aside earlier and Own's lock, so the discarded pair
    // and its lock left nothing.
    EXPECT_EQ(Entries().size(), 3u) << "journal and base gone";
}

TEST_F(JournalFolder, ALockFileWithoutAJournalIsTidiedAwayOnlyWhenNobodyHoldsIt) {
    const auto Running = Program();
    Put(Path + "/ended.lock", "");
    // Asking for the orphans is what does the tidying; the temporary object's own lock goes when
    // the statement ends.
    Program()->Orphans();
    EXPECT_FALSE(fs::exists(Path + "/ended.lock"));
    EXPECT_EQ(Entries().size(), 1u) << "the running program's lock stays";
}

TEST_F(JournalFolder, AFolderRemovedWhileRunningIsMadeAgainForTheNextWrite) {
    const auto Own = Program();
    fs::remove_all(Path);
    // Brings back the folder and the lock, both deleted by remove_all; without the lock the
    // journal written next would look like an orphan to other programs.
    EXPECT_TRUE(Own->ReadyToWrite());
    Put(Own->OwnJournal(), "text");
    EXPECT_TRUE(Program()->Orphans().empty()) << "the lock was taken again";
}

TEST_F(JournalFolder, ReadingAMissingJournalOrBaseFails) {
    EXPECT_THROW(ReadJournalFile(Path + "/none.journal"), EJournalError);
    const auto Own = Program();
    // Names a base by its check without writing it, so the journal is there and the base is what
    // is missing.
    Own->WriteJournal(EncodeJournal({}, EncodeBase(u"gone").Check, {}));
    EXPECT_THROW(ReadJournal(Own->OwnJournal()), EJournalError);
}

}  // namespace
