#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "FileStamp.h"
#include "TextFormat.h"

// A document's unsaved state as its recovery journal keeps it: the text and
// what saving it needs.
struct TJournal {
    // The document's path; empty for a new document.
    std::string FileName;
    // Save writes to FileName without asking.
    bool Named = false;
    TTextFormat Format;
    // The file as it was read or last saved, so that a change made on disk
    // since is still noticed before the recovered text is saved over it.
    TFileStamp Stamp;
    // With CR LF breaks.
    std::u16string Text;

    friend bool operator==(const TJournal&, const TJournal&) = default;
};

// A journal that cannot be read back: cut short, or not a journal at all.
class EJournalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The journal's bytes: a header of named fields, the text as UTF-16 LE, and a
// checksum over all of it, so that a journal cut short or changed is known.
std::string EncodeJournal(const TJournal& Journal);
// Throws EJournalError for anything EncodeJournal did not write.
TJournal DecodeJournal(std::string_view Bytes);
