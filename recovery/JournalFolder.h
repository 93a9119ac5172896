#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileDescriptor.h"

// The folder of recovery journals. Each running program owns one journal,
// ID.journal, and holds a lock on ID.lock beside it for as long as it runs;
// the system lets go of the lock however the program ends, so a journal whose
// lock nobody holds was left by a program that did not close properly.
class TJournalFolder {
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

    // Creates the folder (readable by the user alone) when it is missing. A
    // folder that cannot be made or locked in is tried again at each write.
    explicit TJournalFolder(std::string Folder);
    ~TJournalFolder();
    TJournalFolder(const TJournalFolder&) = delete;
    TJournalFolder& operator=(const TJournalFolder&) = delete;

    const std::string& Path() const { return Folder; }
    // This program's journal.
    const std::string& OwnJournal() const { return OwnJournalPath; }
    // Makes the folder and takes this program's lock where they are missing
    // (the folder may have been removed while the program ran); false when
    // that fails: then the journal must not be written, as another program
    // would take it for a left one. Called on the writer's thread alone once
    // the writer runs.
    bool ReadyToWrite();

    // The journals no running program owns, newest first; lock files left
    // without a journal are removed on the way.
    std::vector<std::string> Orphans() const;
    // Orphan Journal locked for this program; nothing when a running program
    // holds it or it is gone.
    std::optional<TOrphan> Claim(const std::string& Journal) const;
    // Makes the orphan this program's journal, before this program wrote one.
    void Adopt(TOrphan Orphan);
    void Discard(TOrphan Orphan) const;
    // Renames the orphan so that it is never offered again; the new path.
    std::string KeepAside(TOrphan Orphan) const;

  private:
    static void Release(TOrphan& Orphan);

    std::string Folder;
    std::string OwnId;
    std::string OwnJournalPath;
    std::string OwnLockPath;
    TFileDescriptor OwnLock{-1};
};

// The whole file at Path; throws EJournalError when it cannot be read.
std::string ReadJournalFile(const std::string& Path);
