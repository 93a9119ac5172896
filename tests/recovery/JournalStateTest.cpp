/*
 * Checks what a journal state writes and when. Begin sets the base, Add collects edits over it in
 * order, and Write brings the files up to date; the files are an in-memory fake, read back by
 * decoding journal and base into the recovered text. A base can be empty, a file on disk or a
 * snapshot, and the tests cover when it is written, folded together with its edits or refused.
 */
#include "JournalState.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "DocumentFile.h"
#include "FakeJournalFiles.h"

namespace {

// The lambda owns a copy of Text, so the base can still give its text after this call has
// returned.
TJournalBase SnapshotOf(std::u16string Text) {
    return {TJournalBase::TKind::Snapshot, {}, {}, 0, [Text] { return Text; }};
}

class JournalStateTest : public testing::Test {
  protected:
    // A file as the document read it: its base, described as the window does.
    TJournalBase FileBase(const std::string& Bytes) {
        Path = Folder.filePath("app.js").toStdString();
        std::ofstream(Path, std::ios::binary) << Bytes;
        TDocumentFile File;
        const std::u16string Text = File.Load(Path);
        // Stamp and length describe the file as it was read, so that a later write can tell when
        // the file no longer matches.
        return {TJournalBase::TKind::File, Path, File.LastStamp(),
                static_cast<std::int64_t>(Text.size()), nullptr};
    }

    QTemporaryDir Folder;
    std::string Path;
    // State is built over Files, so Files has to be declared first and outlive it.
    TFakeJournalFiles Files;
    TJournalState State{Files};
};

TEST_F(JournalStateTest, EachBaseGivesBackTheTextWithTheEditsOverIt) {
    State.Begin({});
    State.Add({{0, 0, u"typed"}});
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"typed");
    EXPECT_EQ(Files.BaseCount(), 0u) << "a new document needs no base";

    State.Begin(FileBase("caf\xE9\r\nend"));
    // The byte E9 reads as one character, so position 4 is just before the break.
    State.Add({{4, 0, u"!"}});
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"caf\u00e9!\r\nend") << "read again as it was read";

    State.Begin(SnapshotOf(u"a\r\nb"));
    // A break counts as one position though it is two characters in the text: a, break and b put
    // the end at 3.
    State.Add({{3, 0, u"c"}});
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"a\r\nbc");
    EXPECT_EQ(Files.BaseCount(), 1u) << "only the journal's own base stays";
}

TEST_F(JournalStateTest, AFileBaseIsACopyOfTheFileFoldedLikeAnyOther) {
    State.Begin(FileBase("caf\xE9\r\n"));
    State.Write();
    EXPECT_EQ(Files.BaseBytesHolding("caf\xE9\r\n"), 1u) << "the bytes as they are";
    // Position 5 is the end, after four letters and one break.
    State.Add({{5, 0, std::u16string(300'000, u'p')}});
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"caf\u00e9\r\n" + std::u16string(300'000, u'p'));
}

TEST_F(JournalStateTest, TypingWritesTheEditsAloneAndTheBaseOnce) {
    State.Begin(SnapshotOf(std::u16string(10'000, u'x')));
    for (int Key = 0; Key < 50; ++Key) {
        State.Add({{Key, 0, u"k"}});
        State.Write();
    }
    // The fifty one-character edits stay far below the 10,000 characters of the base, so no write
    // replaces it.
    EXPECT_EQ(Files.BasesWritten, 1);
    EXPECT_EQ(Files.Read().Text, std::u16string(50, u'k') + std::u16string(10'000, u'x'));
}

TEST_F(JournalStateTest, EditsThatOutgrowTheBaseAreFoldedIntoANewOne) {
    State.Begin(SnapshotOf(u"start"));
    State.Write();
    const std::u16string Paste(300'000, u'p');
    State.Add({{5, 0, Paste}});
    State.Write();
    // One base for "start" and one with the paste folded in; the first is then removed, which
    // leaves a count of 1.
    EXPECT_EQ(Files.BasesWritten, 2);
    EXPECT_EQ(Files.BaseCount(), 1u);
    EXPECT_EQ(Files.Read().Text, u"start" + Paste);
}

TEST_F(JournalStateTest, AFileThatChangedOrWentAwayCannotBeTheBase) {
    TJournalBase Changed = FileBase("one");
    // Just as long as "one", so the length cannot give the change away.
    std::ofstream(Path, std::ios::binary) << "two";
    State.Begin(Changed);
    State.Add({{0, 0, u"x"}});
    EXPECT_THROW(State.Write(), EBaseUnavailable);
    EXPECT_THROW(State.Write(), EBaseUnavailable) << "nor do the edits count without a base";
    EXPECT_FALSE(Files.HasJournal());

    TJournalBase Other = FileBase("\xEF\xBB\xBFone");
    Other.Length += 1;  // the document's text began with U+FEFF, which the file reads as its mark
    State.Begin(Other);
    EXPECT_THROW(State.Write(), EBaseUnavailable);

    TJournalBase Gone = FileBase("one");
    std::remove(Path.c_str());
    State.Begin(Gone);
    EXPECT_THROW(State.Write(), EBaseUnavailable);

    // A fresh Begin with a usable base is enough to go on after a refused one.
    State.Begin(SnapshotOf(u"one"));
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"one");
}

TEST_F(JournalStateTest, AFailedWriteLeavesEverythingDueForTheNext) {
    Files.SetFull(true);
    State.Begin(SnapshotOf(u"base"));
    State.Add({{4, 0, u" one"}});
    EXPECT_ANY_THROW(State.Write());
    // Position 8 counts the first edit in, "base one" being eight long, so both edits have to
    // survive the failures and keep their order.
    State.Add({{8, 0, u" two"}});
    EXPECT_ANY_THROW(State.Write());
    Files.SetFull(false);
    State.Write();
    EXPECT_EQ(Files.Read().Text, u"base one two");
}

TEST_F(JournalStateTest, ClearRemovesTheFiles) {
    State.Begin(SnapshotOf(u"base"));
    State.Write();
    State.Clear();
    // The files are looked at after this Write, so a removal put off until then passes as well.
    State.Write();
    EXPECT_FALSE(Files.HasJournal());
    EXPECT_EQ(Files.BaseCount(), 0u);
}

}  // namespace
