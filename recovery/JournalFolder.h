#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileDescriptor.h"
#include "Journal.h"
#include "JournalState.h"

// The folder of recovery journals. Each running program owns one journal,
// ID.journal with its bases ID.CHECK.base, and holds a lock on ID.lock beside
// it for as long as it runs; the system lets go of the lock however the
// program ends, so a journal whose lock nobody holds was left by a program
// that did not close properly.
class TJournalFolder final : public TJournalFiles {
  public:
    // A journal left behind, and the lock on it this program now holds, so
    // that a program starting at the same moment does not offer it too.
    class TOrphan {
      public:
        const std::string& Path() const { return JournalPath; }

      private:
        friend class TJournalFolder;
        TOrphan(std::string JournalPath, std::string LockPath, int LockFd)
            : JournalPath(std::move(JournalPath)), LockPath(std::move(LockPath)), Lock(LockFd) {}
        std::string JournalPath;
        std::string LockPath;
        TFileDescriptor Lock;
    };

    // Creates the folder (for the user alone) when it is missing. A folder
    // that cannot be made or locked in is tried again at each write.
    explicit TJournalFolder(std::string Folder);
    ~TJournalFolder() override;
    TJournalFolder(const TJournalFolder&) = delete;
    TJournalFolder& operator=(const TJournalFolder&) = delete;

    const std::string& Path() const { return Folder; }
    // This program's journal.
    const std::string& OwnJournal() const { return OwnJournalPath; }
    // Makes the folder and takes this program's lock where they are missing
    // (the folder may have been removed while the program ran); false when
    // that fails: then no journal may be written, as another program would
    // take it for a left one. On the writer's thread alone once it runs.
    bool ReadyToWrite();

    // This program's files, written whole or not at all.
    void WriteBase(const std::string& Check, std::string_view Bytes) override;
    void WriteJournal(std::string_view Bytes) override;
    void RemoveBasesBut(const std::string& Check) override;
    void RemoveAll() override;

    // The journals no running program owns, newest first; lock files and
    // bases left without a journal are removed on the way.
    std::vector<std::string> Orphans() const;
    // Orphan Journal locked for this program; nothing when a running program
    // holds it or it is gone.
    std::optional<TOrphan> Claim(const std::string& Journal) const;
    // Makes the orphan this program's journal, before this program wrote one.
    void Adopt(TOrphan Orphan);
    void Discard(TOrphan Orphan) const;
    // Renames the orphan's files so that they are never offered again; the
    // journal's new path.
    std::string KeepAside(TOrphan Orphan) const;

  private:
    // The bases of the journal whose files start with Stem (the folder and ID).
    std::vector<std::string> BasesOf(const std::string& Stem) const;
    static void Release(TOrphan& Orphan);

    std::string Folder;
    std::string OwnStem;
    std::string OwnJournalPath;
    std::string OwnLockPath;
    TFileDescriptor OwnLock{-1};
};

// The document the journal at Path and its base give back; throws
// EJournalError when either cannot be read or is damaged.
TJournal ReadJournal(const std::string& Path);
// The whole file at Path; throws EJournalError when it cannot be read.
std::string ReadJournalFile(const std::string& Path);
