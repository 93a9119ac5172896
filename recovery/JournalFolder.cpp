/*
 * Keeps the recovery files of several programs apart in one folder and finds those an ended
 * program left. Ownership rests on a flock on ID.lock, which the system drops with the process, so
 * a journal whose lock can be taken is an orphan. Writes go through ReadyToWrite, which restores
 * folder and lock first. Orphans lists what is left, Claim locks one of them, and Adopt, Discard
 * or KeepAside then takes the claim over and settles it.
 */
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

#include "AtomicSave.h"
#include "FileError.h"

namespace {

constexpr std::string_view JournalSuffix = ".journal";
constexpr std::string_view BaseSuffix = ".base";
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view DamagedSuffix = ".damaged";

// Unique among programs on this machine: the process id and the moment.
std::string NewId() {
    timespec Now{};
    ::clock_gettime(CLOCK_REALTIME, &Now);
    // Must hold no '.', as IdOf cuts a file name at its first one.
    return std::to_string(::getpid()) + "-" + std::to_string(Now.tv_sec) + "-" +
           std::to_string(Now.tv_nsec);
}

// Makes every missing folder of Path, the last one for the user alone.
bool MakeFolders(const std::string& Path) {
    // Starts behind the root slash: for /a/b/c it makes /a and /a/b, and the last folder follows
    // below. Failures are passed over, since mkdir also fails for a parent that exists.
    for (std::size_t Slash = Path.find('/', 1); Slash != std::string::npos;
         Slash = Path.find('/', Slash + 1))
        ::mkdir(Path.substr(0, Slash).c_str(), 0700);
    return ::mkdir(Path.c_str(), 0700) == 0 || errno == EEXIST;
}

int TryLock(const std::string& Path, int Flags) {
    // The lock lasts as long as the descriptor returned, so the caller must keep that open to hold
    // it. O_CLOEXEC stops a program started from this one from inheriting the descriptor and
    // holding the lock on.
    const int Fd = ::open(Path.c_str(), O_RDWR | O_CLOEXEC | Flags, 0600);
    if (Fd < 0) return -1;
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

std::string WithoutSuffix(std::string_view Name, std::string_view Suffix) {
    return std::string(Name.substr(0, Name.size() - Suffix.size()));
}

// ID of ID.journal, ID.lock and ID.CHECK.base.
std::string IdOf(std::string_view Name) { return std::string(Name.substr(0, Name.find('.'))); }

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

struct TFolderEntry {
    std::string Path;
    timespec Modified{};
};

bool Newer(const TFolderEntry& A, const TFolderEntry& B) {
    if (A.Modified.tv_sec != B.Modified.tv_sec) return A.Modified.tv_sec > B.Modified.tv_sec;
    return A.Modified.tv_nsec > B.Modified.tv_nsec;
}

bool Exists(const std::string& Path) { return ::access(Path.c_str(), F_OK) == 0; }

// The base a journal's checksum names, beside it.
std::string BasePath(const std::string& JournalPath, const std::string& Check) {
    return WithoutSuffix(JournalPath, JournalSuffix) + "." + Check + std::string(BaseSuffix);
}

}  // namespace

TJournalFolder::TJournalFolder(std::string Folder)
    : Folder(std::move(Folder)),
      OwnStem(this->Folder + "/" + NewId()),
      OwnJournalPath(OwnStem + std::string(JournalSuffix)),
      OwnLockPath(OwnStem + std::string(LockSuffix)) {
    ReadyToWrite();
}

TJournalFolder::~TJournalFolder() {
    // Once the program has written its last: a journal left is then an
    // orphan, and the next start makes a lock for it.
    if (OwnLock.Get() >= 0) ::unlink(OwnLockPath.c_str());
}

bool TJournalFolder::ReadyToWrite() {
    // A held lock is not enough: once the folder was removed, it sits on a file without a name,
    // where another program cannot find it.
    if (OwnLock.Get() >= 0 && Exists(OwnLockPath)) return true;
    OwnLock.Reset(-1);
    if (!MakeFolders(Folder)) return false;
    // Locked under another name first and then renamed: no other program
    // ever sees the lock file unlocked and takes it for a left one.
    const std::string Fresh = OwnLockPath + ".new";
    // The lock belongs to the open file and not to its name, so it survives the rename. Orphans
    // passes over the temporary name, which ends in .new and not in .lock.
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

void TJournalFolder::WriteBase(const std::string& Check, std::string_view Bytes) {
    const std::string Path = BasePath(OwnJournalPath, Check);
    if (!ReadyToWrite()) throw EFileError::CannotCreate(Path);
    WriteFileAtomically(Path, Bytes, ::fsync);
}

void TJournalFolder::WriteJournal(std::string_view Bytes) {
    if (!ReadyToWrite()) throw EFileError::CannotCreate(OwnJournalPath);
    WriteFileAtomically(OwnJournalPath, Bytes, ::fsync);
}

std::vector<std::string> TJournalFolder::BasesOf(const std::string& Stem) const {
    std::vector<std::string> Bases;
    // The dot at the end keeps IDs apart: without it, 12-3-4 would also match the bases of
    // 12-3-45.
    const std::string Prefix = Stem.substr(Folder.size() + 1) + ".";
    for (const std::string& Name : NamesEndingIn(Folder, BaseSuffix))
        if (Name.starts_with(Prefix)) Bases.push_back(Folder + "/" + Name);
    return Bases;
}

void TJournalFolder::RemoveBasesBut(const std::string& Check) {
    // TJournalState passes an empty Check for an empty base text; it writes no base under the name
    // that gives, so the loop removes all of this program's bases.
    const std::string Kept = BasePath(OwnJournalPath, Check);
    for (const std::string& Base : BasesOf(OwnStem))
        if (Base != Kept) ::unlink(Base.c_str());
}

void TJournalFolder::RemoveAll() {
    // The journal goes first, so that a failure leaves it with its bases; one already gone counts
    // as removed.
    if (::unlink(OwnJournalPath.c_str()) != 0 && errno != ENOENT)
        throw EFileError::CannotCreate(OwnJournalPath, SystemReason(errno));
    for (const std::string& Base : BasesOf(OwnStem)) ::unlink(Base.c_str());
}

std::vector<std::string> TJournalFolder::Orphans() const {
    std::vector<TFolderEntry> Found;
    for (const std::string& Name : NamesEndingIn(Folder, JournalSuffix)) {
        const std::string Path = Folder + "/" + Name;
        if (Path == OwnJournalPath) continue;
        struct stat Status {};
        if (::stat(Path.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode)) continue;
        // Taking the lock is the test: it fails while the owner runs. O_CREAT covers a journal
        // whose lock file was removed when its program closed. The lock is let go at once, so
        // Claim has to take it again.
        const int Fd = TryLock(Folder + "/" + IdOf(Name) + std::string(LockSuffix), O_CREAT);
        if (Fd < 0) continue;
        ::close(Fd);
        Found.push_back({Path, Status.st_mtim});
    }
    // What an ended program left without a journal is of no use.
    for (const std::string_view Suffix : {LockSuffix, BaseSuffix}) {
        for (const std::string& Name : NamesEndingIn(Folder, Suffix)) {
            const std::string Stem = Folder + "/" + IdOf(Name);
            if (Stem == OwnStem || Exists(Stem + std::string(JournalSuffix))) continue;
            // Opened without O_CREAT: a missing lock file means no owner, while one that exists
            // but cannot be locked may belong to a program that has written its base and not yet
            // its journal, so its files stay.
            const int Fd = TryLock(Stem + std::string(LockSuffix), 0);
            if (Fd < 0 && Exists(Stem + std::string(LockSuffix))) continue;
            ::unlink((Folder + "/" + Name).c_str());
            if (Fd >= 0) ::close(Fd);
        }
    }
    std::sort(Found.begin(), Found.end(), Newer);
    std::vector<std::string> Paths;
    for (const TFolderEntry& Entry : Found) Paths.push_back(Entry.Path);
    return Paths;
}

std::optional<TJournalFolder::TOrphan> TJournalFolder::Claim(const std::string& Journal) const {
    if (Journal == OwnJournalPath || !Journal.ends_with(JournalSuffix)) return std::nullopt;
    const std::string Lock = WithoutSuffix(Journal, JournalSuffix) + std::string(LockSuffix);
    const int Fd = TryLock(Lock, O_CREAT);
    if (Fd < 0) return std::nullopt;
    // Another program may have taken it up between the look and the lock.
    if (!Exists(Journal)) {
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
    if (!ReadyToWrite()) return;
    // What follows Stem in a base's path is .CHECK.base, which is put behind OwnStem. The checksum
    // in the name must stay as it is, since the journal names its base by it.
    const std::string Stem = WithoutSuffix(Orphan.JournalPath, JournalSuffix);
    // The bases first: the journal, once it is ours, names them under our id.
    for (const std::string& Base : BasesOf(Stem))
        ::rename(Base.c_str(), (OwnStem + Base.substr(Stem.size())).c_str());
    if (::rename(Orphan.JournalPath.c_str(), OwnJournalPath.c_str()) == 0) Release(Orphan);
}

void TJournalFolder::Discard(TOrphan Orphan) const {
    ::unlink(Orphan.JournalPath.c_str());
    // After the journal: if this is cut off midway, what remains is bases without a journal, which
    // Orphans clears away.
    for (const std::string& Base : BasesOf(WithoutSuffix(Orphan.JournalPath, JournalSuffix)))
        ::unlink(Base.c_str());
    Release(Orphan);
}

std::string TJournalFolder::KeepAside(TOrphan Orphan) const {
    const std::string Stem = WithoutSuffix(Orphan.JournalPath, JournalSuffix);
    const std::string Aside = Stem + std::string(DamagedSuffix);
    for (const std::string& Base : BasesOf(Stem))
        ::rename(Base.c_str(), (Base + std::string(DamagedSuffix)).c_str());
    // The new names end in .damaged, which Orphans does not look for. If the journal cannot be
    // renamed, its old path is returned and the lock file stays.
    if (::rename(Orphan.JournalPath.c_str(), Aside.c_str()) != 0) return Orphan.JournalPath;
    Release(Orphan);
    return Aside;
}

std::string ReadJournalFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw EJournalError("the recovery file " + Path + " cannot be read");
    std::string Bytes{std::istreambuf_iterator<char>(In), {}};
    if (In.bad()) throw EJournalError("the recovery file " + Path + " cannot be read");
    return Bytes;
}

TJournal ReadJournal(const std::string& Path) {
    // Path has to end in .journal, since BasePath cuts that many characters off it. Capturing it
    // by reference is enough because DecodeJournal calls the reader before it returns.
    return DecodeJournal(ReadJournalFile(Path), [&Path](const std::string& Check) {
        return ReadJournalFile(BasePath(Path, Check));
    });
}
