#include "JournalFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>

#include "Journal.h"

namespace {

constexpr std::string_view JournalSuffix = ".journal";
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view DamagedSuffix = ".damaged";

// Unique among programs on this machine: the process id and the moment.
std::string NewId() {
    timespec Now{};
    ::clock_gettime(CLOCK_REALTIME, &Now);
    return std::to_string(::getpid()) + "-" + std::to_string(Now.tv_sec) + "-" +
           std::to_string(Now.tv_nsec);
}

// Makes every missing folder of Path, the last one for the user alone.
bool MakeFolders(const std::string& Path) {
    for (std::size_t Slash = Path.find('/', 1); Slash != std::string::npos;
         Slash = Path.find('/', Slash + 1))
        ::mkdir(Path.substr(0, Slash).c_str(), 0700);
    return ::mkdir(Path.c_str(), 0700) == 0 || errno == EEXIST;
}

int TryLock(const std::string& Path, int Flags) {
    const int Fd = ::open(Path.c_str(), O_RDWR | O_CLOEXEC | Flags, 0600);
    if (Fd < 0) return -1;
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

std::string Stem(std::string_view Name, std::string_view Suffix) {
    return std::string(Name.substr(0, Name.size() - Suffix.size()));
}

struct TFolderEntry {
    std::string Name;
    timespec Modified{};
};

std::vector<std::string> NamesEndingIn(const std::string& Folder, std::string_view Suffix) {
    std::vector<std::string> Names;
    DIR* Dir = ::opendir(Folder.c_str());
    if (!Dir) return Names;
    while (const dirent* Entry = ::readdir(Dir)) {
        const std::string_view Name = Entry->d_name;
        if (Name.size() > Suffix.size() && Name.ends_with(Suffix)) Names.emplace_back(Name);
    }
    ::closedir(Dir);
    return Names;
}

bool Newer(const TFolderEntry& A, const TFolderEntry& B) {
    if (A.Modified.tv_sec != B.Modified.tv_sec) return A.Modified.tv_sec > B.Modified.tv_sec;
    return A.Modified.tv_nsec > B.Modified.tv_nsec;
}

}  // namespace

TJournalFolder::TJournalFolder(std::string Folder)
    : Folder(std::move(Folder)),
      OwnId(NewId()),
      OwnJournalPath(this->Folder + "/" + OwnId + std::string(JournalSuffix)),
      OwnLockPath(this->Folder + "/" + OwnId + std::string(LockSuffix)) {
    ReadyToWrite();
}

TJournalFolder::~TJournalFolder() {
    // A journal left means unsaved text: its lock file must stay for the
    // next start to find it free. Without one, the lock file goes.
    if (OwnLock.Get() >= 0 && ::access(OwnJournalPath.c_str(), F_OK) != 0)
        ::unlink(OwnLockPath.c_str());
}

bool TJournalFolder::ReadyToWrite() {
    if (OwnLock.Get() >= 0 && ::access(OwnLockPath.c_str(), F_OK) == 0) return true;
    OwnLock.Reset(-1);
    if (!MakeFolders(Folder)) return false;
    // Locked under another name first and then renamed: no other program
    // ever sees the lock file unlocked and takes it for a left one.
    const std::string Fresh = OwnLockPath + ".new";
    const int Fd = TryLock(Fresh, O_CREAT | O_EXCL);
    if (Fd < 0) return false;
    if (::rename(Fresh.c_str(), OwnLockPath.c_str()) != 0) {
        ::unlink(Fresh.c_str());
        ::close(Fd);
        return false;
    }
    OwnLock.Reset(Fd);
    return true;
}

std::vector<std::string> TJournalFolder::Orphans() const {
    std::vector<TFolderEntry> Found;
    for (const std::string& Name : NamesEndingIn(Folder, JournalSuffix)) {
        const std::string Path = Folder + "/" + Name;
        if (Path == OwnJournalPath) continue;
        struct stat Status {};
        if (::stat(Path.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode)) continue;
        const int Fd =
            TryLock(Folder + "/" + Stem(Name, JournalSuffix) + std::string(LockSuffix), O_CREAT);
        if (Fd < 0) continue;
        ::close(Fd);
        Found.push_back({Path, Status.st_mtim});
    }
    for (const std::string& Name : NamesEndingIn(Folder, LockSuffix)) {
        const std::string Path = Folder + "/" + Name;
        const std::string Journal =
            Folder + "/" + Stem(Name, LockSuffix) + std::string(JournalSuffix);
        if (Path == OwnLockPath || ::access(Journal.c_str(), F_OK) == 0) continue;
        const int Fd = TryLock(Path, 0);
        if (Fd < 0) continue;
        ::unlink(Path.c_str());
        ::close(Fd);
    }
    std::sort(Found.begin(), Found.end(), Newer);
    std::vector<std::string> Paths;
    for (const TFolderEntry& Entry : Found) Paths.push_back(Entry.Name);
    return Paths;
}

std::optional<TJournalFolder::TOrphan> TJournalFolder::Claim(const std::string& Journal) const {
    if (Journal == OwnJournalPath || !Journal.ends_with(JournalSuffix)) return std::nullopt;
    const std::string Lock = Stem(Journal, JournalSuffix) + std::string(LockSuffix);
    const int Fd = TryLock(Lock, O_CREAT);
    if (Fd < 0) return std::nullopt;
    // Another program may have taken it up between the look and the lock.
    if (::access(Journal.c_str(), F_OK) != 0) {
        ::close(Fd);
        return std::nullopt;
    }
    return TOrphan(Journal, Lock, Fd);
}

void TJournalFolder::Release(TOrphan& Orphan) {
    // Once the journal is gone: a program looking in between finds a lock
    // without a journal, which it leaves alone while it is held.
    ::unlink(Orphan.LockPath.c_str());
    Orphan.Lock.Reset(-1);
}

void TJournalFolder::Adopt(TOrphan Orphan) {
    if (ReadyToWrite() && ::rename(Orphan.JournalPath.c_str(), OwnJournalPath.c_str()) == 0)
        Release(Orphan);
}

void TJournalFolder::Discard(TOrphan Orphan) const {
    ::unlink(Orphan.JournalPath.c_str());
    Release(Orphan);
}

std::string TJournalFolder::KeepAside(TOrphan Orphan) const {
    const std::string Aside = Stem(Orphan.JournalPath, JournalSuffix) + std::string(DamagedSuffix);
    if (::rename(Orphan.JournalPath.c_str(), Aside.c_str()) != 0) return Orphan.JournalPath;
    Release(Orphan);
    return Aside;
}

std::string ReadJournalFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw EJournalError("the recovery file cannot be read");
    std::string Bytes{std::istreambuf_iterator<char>(In), {}};
    if (In.bad()) throw EJournalError("the recovery file cannot be read");
    return Bytes;
}
