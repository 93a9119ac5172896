#pragma once

#include <string>
#include <string_view>

#include "FileStamp.h"
#include "TextFormat.h"

enum class TSaveOutcome {
    Saved,
    // The file was read as Latin-1 but the text now holds a character Latin-1
    // cannot keep, so it was written as UTF-8; the caller should say so.
    SavedAsUtf8,
};

// Where the document's text comes from and goes to: a file read into text
// and written back in the form it was read in. Paths are UTF-8. A failure
// throws with the message to show and leaves the store as it was.
class TDocumentStore {
  public:
    virtual ~TDocumentStore() = default;

    // The whole file as text with CR LF breaks; the store keeps its form.
    virtual std::u16string Load(const std::string& Path) = 0;
    // Writes Text to Path in the form kept.
    virtual TSaveOutcome Save(const std::string& Path, std::u16string_view Text) = 0;
    // A new document's form.
    virtual void Reset() = 0;

    // True once after a file with mixed line breaks was read: the caller
    // says, before the first save, that they will be written as one kind.
    virtual bool TakeMixedLineBreaksNotice() = 0;
    // The kind of line break a save writes, as users know it ("LF", "CR LF", "CR").
    virtual std::string SavedLineBreakName() const = 0;

    // The form kept: what the last read found, or what Restore set.
    virtual const TTextFormat& Format() const = 0;
    // Takes up the form and the file's stamp kept elsewhere (a recovered
    // document's), as if they had been read; no notice is due.
    virtual void Restore(const TTextFormat& Kept, const TFileStamp& Stamp) = 0;

    // The file as the last Load read it or the last Save left it; no file
    // after Reset.
    virtual const TFileStamp& LastStamp() const = 0;
    // The file at Path as it is now.
    virtual TFileStamp Stamp(const std::string& Path) const = 0;
};
