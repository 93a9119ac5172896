#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "EditControl.h"
#include "FileStamp.h"
#include "Journal.h"

// Where the text stood when the document last had no unsaved changes: what
// the edits made since apply to.
struct TJournalBase {
    enum class TKind {
        // A new document's empty text.
        Empty,
        // The file the document was read from or last saved to, copied as
        // it is; only while it is still that file (its stamp) and its text
        // as long as the document's was then (Length, line breaks counted
        // as two).
        File,
        // The text as the control gave it.
        Snapshot,
    };
    TKind Kind = TKind::Empty;
    std::string Path;
    TFileStamp Stamp;
    std::int64_t Length = 0;
    TTextSnapshot Text;
};

// The base could not be had from the file: a snapshot of the text must take
// its place.
class EBaseUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The files of one journal on disk.
class TJournalFiles {
  public:
    virtual ~TJournalFiles() = default;
    // Each whole or not at all; throw on failure.
    virtual void WriteBase(const std::string& Check, std::string_view Bytes) = 0;
    virtual void WriteJournal(std::string_view Bytes) = 0;
    virtual void RemoveBasesBut(const std::string& Check) = 0;
    virtual void RemoveAll() = 0;
};

// The journal as the writer's thread keeps it: the base, the edits since, the
// header; Write brings the files up to date. Typing costs the journal its
// edits alone; a new base is written when the edits outgrow it.
class TJournalState {
  public:
    explicit TJournalState(TJournalFiles& Files) : Files(Files) {}

    // A new starting point: the edits before it are gone.
    void Begin(TJournalBase Base);
    void Add(std::vector<TTextEdit> Edits);
    void SetHeader(TJournalHeader Header);
    // No unsaved changes: the files go at the next Write.
    void Clear();

    // Throws EBaseUnavailable, or what the files throw; a call after a
    // failure tries again what is still due.
    void Write();

  private:
    void TakeUpBase();
    void WriteBase();
    // The base's text, decoded from the file's bytes when it came as those.
    std::u16string& BaseText();
    void FoldEdits();

    TJournalFiles& Files;
    bool Removing = false;
    std::optional<TJournalBase> PendingBase;
    // One of the two: the text, or the bytes of the file it was read from.
    std::optional<std::u16string> Text;
    std::string FileBytes;
    std::string BaseCheck;
    bool BaseWritten = false;
    bool HasBase = false;
    std::vector<TTextEdit> Edits;
    std::size_t EditChars = 0;
    TJournalHeader Header;
};
