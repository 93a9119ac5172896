#include "DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AtomicSave.h"
#include "FileDescriptor.h"
#include "FileError.h"
#include "TextCapacity.h"
#include "TextCodec.h"

namespace {

constexpr const char* ZeroByteReason = "it holds a zero byte, which the editor cannot keep";

TFileStamp StampOf(const struct stat& Status) {
    constexpr std::int64_t NsPerSecond = 1'000'000'000;
    TFileStamp Stamp;
    Stamp.Exists = true;
    Stamp.Device = Status.st_dev;
    Stamp.Inode = Status.st_ino;
    Stamp.Size = Status.st_size;
    Stamp.ModifiedNs = Status.st_mtim.tv_sec * NsPerSecond + Status.st_mtim.tv_nsec;
    Stamp.ChangedNs = Status.st_ctim.tv_sec * NsPerSecond + Status.st_ctim.tv_nsec;
    return Stamp;
}

}  // namespace

// Reads in chunks so that a zero byte or a file grown past what fits stops
// the read at once.
TReadFile ReadDocumentBytes(const std::string& Path) {
    // Non-blocking: opening a named pipe would otherwise wait for a writer,
    // and the window with it.
    const TFileDescriptor File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (File.Get() < 0) throw EFileError::CannotOpen(Path, SystemReason(errno));
    struct stat Status {};
    if (::fstat(File.Get(), &Status) != 0) throw EFileError::CannotOpen(Path, SystemReason(errno));
    if (S_ISDIR(Status.st_mode)) throw EFileError::CannotOpen(Path, SystemReason(EISDIR));
    if (!S_ISREG(Status.st_mode)) throw EFileError::CannotOpen(Path, NotRegularFileReason);
    const int Flags = ::fcntl(File.Get(), F_GETFL);
    if (Flags < 0 || ::fcntl(File.Get(), F_SETFL, Flags & ~O_NONBLOCK) != 0)
        throw EFileError::CannotOpen(Path, SystemReason(errno));
    if (static_cast<std::uint64_t>(Status.st_size) > MaxFittingFileBytes)
        throw EFileError::ExceedsCapacity();
    TReadFile Read{{}, StampOf(Status)};
    std::string& Bytes = Read.Bytes;
    Bytes.reserve(static_cast<std::size_t>(Status.st_size));
    char Chunk[64 * 1024];
    // UTF-16 is full of zero bytes; its own checks come once it is read.
    bool MarkedUtf16 = false;
    for (;;) {
        const ssize_t Count = ::read(File.Get(), Chunk, sizeof Chunk);
        if (Count < 0 && errno == EINTR) continue;
        if (Count < 0) throw EFileError::CannotOpen(Path, SystemReason(errno));
        if (Count == 0) return Read;
        if (Bytes.empty()) MarkedUtf16 = HasUtf16Bom({Chunk, static_cast<std::size_t>(Count)});
        if (!MarkedUtf16 && std::memchr(Chunk, 0, static_cast<std::size_t>(Count)))
            throw EFileError::CannotOpen(Path, ZeroByteReason);
        Bytes.append(Chunk, static_cast<std::size_t>(Count));
        if (Bytes.size() > MaxFittingFileBytes) throw EFileError::ExceedsCapacity();
    }
}

namespace {

// Bytes marked as UTF-16 that are no UTF-16 read as Latin-1, which keeps
// every byte, but not a zero byte: then the reason is the broken UTF-16.
void RefuseBrokenUtf16(const std::string& Path, std::string_view Bytes) {
    if (!HasUtf16Bom(Bytes) || Bytes.find('\0') == std::string_view::npos) return;
    switch (FindUtf16Fault(Bytes)) {
        case TUtf16Fault::None:
            return;
        case TUtf16Fault::OddLength:
            throw EFileError::CannotOpen(Path,
                                         "it is marked as UTF-16 but ends in half a character");
        case TUtf16Fault::LoneSurrogate:
            throw EFileError::CannotOpen(Path,
                                         "it is marked as UTF-16 but holds half of a surrogate "
                                         "pair, which the editor cannot keep");
    }
}

// The text area takes U+2029, U+FDD0 and U+FDD1 for line breaks of its own:
// the file would be saved with a line break in their place, though nobody
// edited there. U+0000 (from UTF-16) would cut the text short.
void RefuseCharactersTheEditorCannotKeep(const std::string& Path, std::u16string_view Text) {
    // One comparison for nearly every character: all but the zero lie above U+2028.
    const auto Refused = [](char16_t C) {
        return C == 0 || (C >= u'\u2029' && (C == u'\u2029' || C == u'\uFDD0' || C == u'\uFDD1'));
    };
    const auto At = std::find_if(Text.begin(), Text.end(), Refused);
    if (At == Text.end()) return;
    char Name[8];
    std::snprintf(Name, sizeof Name, "U+%04X", static_cast<unsigned>(*At));
    throw EFileError::CannotOpen(
        Path, "it holds the character " + std::string(Name) + ", which the editor cannot keep");
}

}  // namespace

std::u16string TDocumentFile::Load(const std::string& Path) {
    const TReadFile Read = ReadDocumentBytes(Path);
    const std::string& Bytes = Read.Bytes;
    RefuseBrokenUtf16(Path, Bytes);
    if (!FitsMemoCapacity(DecodedLength(Bytes))) throw EFileError::ExceedsCapacity();
    TDecodedText Decoded = DecodeText(Bytes);
    RefuseCharactersTheEditorCannotKeep(Path, Decoded.Text);
    CurrentFormat = Decoded.Format;
    MixedLineBreaksUntold = Decoded.Format.MixedLineBreaks;
    Stamped = Read.Stamp;
    return std::move(Decoded.Text);
}

TSaveOutcome TDocumentFile::Save(const std::string& Path, std::u16string_view Text) {
    const TEncodedText Encoded = EncodeText(Text, CurrentFormat);
    WriteFileAtomically(Path, Encoded.Bytes, Sync);
    const bool Switched = Encoded.Format.Encoding != CurrentFormat.Encoding;
    CurrentFormat = Encoded.Format;
    Stamped = Stamp(Path);
    return Switched ? TSaveOutcome::SavedAsUtf8 : TSaveOutcome::Saved;
}

TFileStamp TDocumentFile::Stamp(const std::string& Path) const {
    struct stat Status {};
    if (::stat(Path.c_str(), &Status) != 0) return {};
    return StampOf(Status);
}
