#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FileStamp.h"
#include "TextFormat.h"

// What saving a document needs besides its text.
struct TJournalHeader {
    // The document's path; empty for a new document.
    std::string FileName;
    // Save writes to FileName without asking.
    bool Named = false;
    TTextFormat Format;
    // The file as it was read or last saved, so that a change made on disk
    // since is still noticed before the recovered text is saved over it.
    TFileStamp Stamp;

    friend bool operator==(const TJournalHeader&, const TJournalHeader&) = default;
};

// A document's unsaved state as a journal gives it back.
struct TJournal {
    TJournalHeader Header;
    // With CR LF breaks.
    std::u16string Text;

    friend bool operator==(const TJournal&, const TJournal&) = default;
};

// One change of the text, in the text control's own form: one character for
// each line break (written '\n' here), positions counted so.
struct TTextEdit {
    std::int64_t Position = 0;
    std::int64_t Removed = 0;
    std::u16string Inserted;

    friend bool operator==(const TTextEdit&, const TTextEdit&) = default;
};

// A journal that cannot be read back: cut short, or not a journal at all.
class EJournalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A journal is two files. The base holds the text as it was at some point
// (its form: '\n' breaks); the journal holds the header, the base's checksum
// and the edits made since. Typing adds a few bytes to the journal; the base
// is written only when a new one is due. Both end in a checksum over all of
// them, so that a file cut short or changed is known.
//
// The base's bytes, and the checksum that names it.
struct TEncodedBase {
    std::string Bytes;
    std::string Check;
};
TEncodedBase EncodeBase(std::u16string_view Text);
// A base that is the bytes of the file the text was read from, decoded as
// reading it decodes them: a copy of the file costs less than its text.
TEncodedBase EncodeFileBase(std::string_view FileBytes);
// The text such a base stands for, in the base's form ('\n' breaks).
std::u16string FileBaseText(std::string_view FileBytes);
// The text of a base's bytes, in the base's form ('\n' breaks); throws
// EJournalError when they are damaged.
std::u16string DecodeBase(std::string_view Bytes, std::string* Check = nullptr);
std::string EncodeJournal(const TJournalHeader& Header, std::string_view BaseCheck,
                          const std::vector<TTextEdit>& Edits);

// The edits applied to Text in order; throws EJournalError for one that does
// not fit it.
void ApplyEdits(std::u16string& Text, const std::vector<TTextEdit>& Edits);
// The text with every '\n' as CR LF, and back.
std::u16string WithCrLf(std::u16string_view Text);
std::u16string WithLf(std::u16string_view Text);

// The document a journal and its base give back; ReadBase gives the bytes of
// the base the checksum names. Throws EJournalError for anything the encoders
// did not write, or a base that is not the journal's.
using TBaseReader = std::function<std::string(const std::string& Check)>;
TJournal DecodeJournal(std::string_view Bytes, const TBaseReader& ReadBase);
