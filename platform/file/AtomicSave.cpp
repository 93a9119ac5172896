#include "AtomicSave.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>

#include "FileDescriptor.h"
#include "FileError.h"

namespace {

// The longest chain of symbolic links followed, as the system's own limit.
constexpr int MaxLinkHops = 40;

std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string NameOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The path a chain of symbolic links ends at, so that the link is kept and
// its target replaced. A missing end is where the new file goes.
std::string FollowLinks(const std::string& Path) {
    std::string Current = Path;
    for (int Hops = 0;; ++Hops) {
        struct stat Status {};
        if (::lstat(Current.c_str(), &Status) != 0 || !S_ISLNK(Status.st_mode)) return Current;
        if (Hops == MaxLinkHops) throw EFileError::CannotCreate(Path, SystemReason(ELOOP));
        std::string Target(PATH_MAX, '\0');
        const ssize_t Length = ::readlink(Current.c_str(), Target.data(), Target.size());
        if (Length < 0) throw EFileError::CannotCreate(Path, SystemReason(errno));
        if (static_cast<std::size_t>(Length) == Target.size())
            throw EFileError::CannotCreate(Path, SystemReason(ENAMETOOLONG));
        Target.resize(static_cast<std::size_t>(Length));
        Current = Target.starts_with('/') ? Target : FolderOf(Current) + "/" + Target;
    }
}

// The file being replaced, when there is one; refuses one that cannot be.
std::optional<struct stat> ReplacedFile(const std::string& Path, const std::string& Target) {
    struct stat Status {};
    if (::stat(Target.c_str(), &Status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw EFileError::CannotCreate(Path, SystemReason(errno));
    }
    if (S_ISDIR(Status.st_mode)) throw EFileError::CannotCreate(Path, SystemReason(EISDIR));
    if (!S_ISREG(Status.st_mode)) throw EFileError::CannotCreate(Path, NotRegularFileReason);
    // The rename would replace a file that may not be written: the system
    // names the reason (no permission, a read-only file system).
    if (::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0)
        throw EFileError::CannotCreate(Path, SystemReason(errno));
    return Status;
}

std::string RandomSuffix() {
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device Source;
    std::uniform_int_distribution<std::size_t> Pick(0, Letters.size() - 1);
    std::string Suffix(8, ' ');
    for (char& C : Suffix) C = Letters[Pick(Source)];
    return Suffix;
}

// Filesystems without owners or modes say so in these ways; there is
// nothing to keep on them.
bool NotAllowedHere(int Errno) { return Errno == EPERM || Errno == EINVAL || Errno == ENOTSUP; }

// The new file beside the target, removed again unless committed.
class TNewFile {
  public:
    TNewFile(const std::string& Path, const std::string& Target, bool Replacing)
        : Path(Path), Fd(-1) {
        // A name of the system's largest length still leaves room for the suffix.
        const std::string Prefix = FolderOf(Target) + "/." + NameOf(Target).substr(0, 200) + ".";
        // A new file gets the mode the umask gives; a replaced one gets the old mode later.
        const mode_t Mode = Replacing ? 0600 : 0666;
        for (int Attempt = 0; Attempt < 100 && Fd.Get() < 0; ++Attempt) {
            Name = Prefix + RandomSuffix();
            Fd.Reset(::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode));
            if (Fd.Get() < 0 && errno != EEXIST) Fail(errno);
        }
        if (Fd.Get() < 0) Fail(EEXIST);
        Created = true;
    }
    ~TNewFile() {
        if (Created && !Committed) ::unlink(Name.c_str());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    void Write(std::string_view Bytes) {
        while (!Bytes.empty()) {
            const std::size_t Step = std::min<std::size_t>(Bytes.size(), 1 << 30);
            const ssize_t Written = ::write(Fd.Get(), Bytes.data(), Step);
            if (Written < 0 && errno == EINTR) continue;
            if (Written < 0) Fail(errno);
            if (Written == 0) Fail(EIO);
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
        }
    }

    // The owner and group first: changing them clears the set-user-ID bit
    // that the mode may then give back.
    void TakeOwnershipAndMode(const struct stat& Old) {
        if (::fchown(Fd.Get(), Old.st_uid, Old.st_gid) != 0) {
            // Not root: a member of the file's group may still give it that group.
            if (!NotAllowedHere(errno)) Fail(errno);
            if (::fchown(Fd.Get(), static_cast<uid_t>(-1), Old.st_gid) != 0 &&
                !NotAllowedHere(errno))
                Fail(errno);
        }
        if (::fchmod(Fd.Get(), Old.st_mode & 07777) != 0 && !NotAllowedHere(errno)) Fail(errno);
    }

    void SyncAndClose(const TFileSync& Sync) {
        if (Sync(Fd.Get()) != 0) Fail(errno);
        // Some file systems report a failed write only now.
        if (::close(Fd.Release()) != 0) Fail(errno);
    }

    void RenameOver(const std::string& Target) {
        if (::rename(Name.c_str(), Target.c_str()) != 0) Fail(errno);
        Committed = true;
    }

  private:
    [[noreturn]] void Fail(int Errno) const {
        throw EFileError::CannotCreate(Path, SystemReason(Errno));
    }

    const std::string& Path;
    std::string Name;
    TFileDescriptor Fd;
    bool Created = false;
    bool Committed = false;
};

// After the rename: the folder's entry is what a power cut would otherwise undo.
void SyncFolder(const std::string& Path, const std::string& Folder, const TFileSync& Sync) {
    const TFileDescriptor Dir(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not read cannot be opened to sync.
    if (Dir.Get() < 0 && errno == EACCES) return;
    if (Dir.Get() < 0) throw EFileError::CannotCreate(Path, SystemReason(errno));
    // EINVAL: a file system that cannot sync folders.
    if (Sync(Dir.Get()) != 0 && errno != EINVAL)
        throw EFileError::CannotCreate(Path, SystemReason(errno));
}

}  // namespace

void WriteFileAtomically(const std::string& Path, std::string_view Bytes, const TFileSync& Sync) {
    const std::string Target = FollowLinks(Path);
    const std::optional<struct stat> Old = ReplacedFile(Path, Target);
    TNewFile File(Path, Target, Old.has_value());
    File.Write(Bytes);
    if (Old) File.TakeOwnershipAndMode(*Old);
    File.SyncAndClose(Sync);
    File.RenameOver(Target);
    SyncFolder(Path, FolderOf(Target), Sync);
}
