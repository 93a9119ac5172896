#pragma once

#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "AtomicSave.h"
#include "DocumentStore.h"
#include "TextFormat.h"

// A file's bytes as the document reads them, and the file they came from as
// it was when it was opened.
struct TReadFile {
    std::string Bytes;
    TFileStamp Stamp;
};
// The bytes of the file at Path, with the refusals of TDocumentFile::Load
// that come before decoding (a folder, a pipe or a device, a zero byte
// outside UTF-16, a file too large); throws EFileError.
TReadFile ReadDocumentBytes(const std::string& Path);

// The file behind the document: reads it into text and writes text back in
// the encoding and line-break convention it was read with. Paths are UTF-8.
// A failure throws EFileError and changes nothing, neither the remembered
// format nor the file on disk (but for a folder that fails to sync after the
// rename: see WriteFileAtomically).
class TDocumentFile final : public TDocumentStore {
  public:
    // Sync makes a saved file and its folder durable (fsync).
    explicit TDocumentFile(TFileSync Sync = ::fsync) : Sync(std::move(Sync)) {}

    // The whole file as text with CR LF breaks. Refused: a file that cannot be
    // read, a folder, a pipe or a device ("Cannot open file %s: reason"; not
    // a byte is read from them), one holding a zero byte or, in UTF-16, a
    // zero character (the text would lose what follows it), one marked as
    // UTF-16 that is no UTF-16 and holds a zero byte, one too large for text
    // positions ("Text exceeds memo capacity").
    std::u16string Load(const std::string& Path) override;

    // Writes Text to Path through a new file renamed over the old one only
    // once every byte is on disk, then syncs the folder ("Cannot create file
    // %s: reason" otherwise); the permission bits, owner and group of a
    // replaced file are kept where allowed, a symbolic link is followed and
    // kept, a hard link is broken (see WriteFileAtomically).
    TSaveOutcome Save(const std::string& Path, std::u16string_view Text) override;

    bool TakeMixedLineBreaksNotice() override {
        return std::exchange(MixedLineBreaksUntold, false);
    }
    std::string SavedLineBreakName() const override {
        return LineBreakName(CurrentFormat.LineBreak);
    }

    // A new document: UTF-8, LF breaks, no file.
    void Reset() override {
        CurrentFormat = {};
        MixedLineBreaksUntold = false;
        Stamped = {};
    }
    const TTextFormat& Format() const override { return CurrentFormat; }
    void Restore(const TTextFormat& Kept, const TFileStamp& Stamp) override {
        CurrentFormat = Kept;
        MixedLineBreaksUntold = false;
        Stamped = Stamp;
    }

    const TFileStamp& LastStamp() const override { return Stamped; }
    // Follows a symbolic link, as reading and saving do.
    TFileStamp Stamp(const std::string& Path) const override;

  private:
    TFileSync Sync;
    TTextFormat CurrentFormat;
    bool MixedLineBreaksUntold = false;
    TFileStamp Stamped;
};
