/*
 * Holds what is to be recovered and decides what a write puts on disk. Begin, Add, SetHeader and
 * Clear change the state in memory alone. Write does the file work: it takes up a pending base,
 * folds the edits into it when they have grown too many, writes the base when it is new, then the
 * journal, and last removes older bases. Begin drops the edits held so far, so those made on a new
 * base must be added after it.
 */
#include "JournalState.h"

#include <algorithm>
#include <exception>

#include "DocumentFile.h"
#include "FileError.h"
#include "TextCodec.h"

namespace {

// Edits beyond this many characters, and beyond a quarter of the base, are
// folded into a new base: recovery never replays more than that.
constexpr std::size_t MinFoldedChars = 256 * 1024;

}  // namespace

void TJournalState::Begin(TJournalBase Base) {
    PendingBase = std::move(Base);
    Edits.clear();
    EditChars = 0;
    Removing = false;
}

void TJournalState::Add(std::vector<TTextEdit> More) {
    for (TTextEdit& Edit : More) {
        // The one extra lets pure deletions count too, so a long run of them is folded as well.
        EditChars += Edit.Inserted.size() + 1;
        Edits.push_back(std::move(Edit));
    }
}

void TJournalState::SetHeader(TJournalHeader Kept) { Header = std::move(Kept); }

void TJournalState::Clear() {
    Removing = true;
    PendingBase.reset();
    Edits.clear();
    EditChars = 0;
    Text.reset();
    FileBytes.clear();
    BaseCheck.clear();
    BaseWritten = false;
    HasBase = false;
}

void TJournalState::TakeUpBase() {
    // Taken out before anything can fail: if the file cannot serve, HasBase stays false and Write
    // finds no base until Begin brings another.
    TJournalBase Base = std::move(*PendingBase);
    PendingBase.reset();
    BaseWritten = false;
    // Edits without the text they apply to are worth nothing until a new
    // base comes.
    HasBase = false;
    Text.reset();
    FileBytes.clear();
    switch (Base.Kind) {
        case TJournalBase::TKind::Empty:
            Text.emplace();
            break;
        case TJournalBase::TKind::Snapshot:
            Text = WithLf(Base.Text());
            break;
        case TJournalBase::TKind::File:
            try {
                TReadFile Read = ReadDocumentBytes(Base.Path);
                if (Read.Stamp != Base.Stamp)
                    throw EBaseUnavailable("the file changed since it was read");
                if (DecodedLength(Read.Bytes) != static_cast<std::uint64_t>(Base.Length))
                    throw EBaseUnavailable("the file's text is not the document's");
                FileBytes = std::move(Read.Bytes);
            } catch (const EFileError& Error) {
                throw EBaseUnavailable(Error.what());
            }
            break;
    }
    HasBase = true;
}

std::u16string& TJournalState::BaseText() {
    if (!Text) {
        Text = FileBaseText(FileBytes);
        FileBytes.clear();
    }
    return *Text;
}

void TJournalState::WriteBase() {
    if (Text && Text->empty()) {
        BaseCheck.clear();
    } else {
        TEncodedBase Encoded = Text ? EncodeBase(*Text) : EncodeFileBase(FileBytes);
        Files.WriteBase(Encoded.Check, Encoded.Bytes);
        BaseCheck = std::move(Encoded.Check);
    }
    BaseWritten = true;
}

void TJournalState::FoldEdits() {
    // A copy, so that an edit that does not fit throws with the base and the edits still as they
    // were.
    std::u16string Folded = BaseText();
    ApplyEdits(Folded, Edits);
    Text = std::move(Folded);
    Edits.clear();
    EditChars = 0;
    BaseWritten = false;
}

void TJournalState::Write() {
    if (Removing) {
        Files.RemoveAll();
        Removing = false;
        return;
    }
    if (PendingBase) TakeUpBase();
    if (!HasBase) throw EBaseUnavailable("no base yet");
    const std::size_t BaseSize = Text ? Text->size() : FileBytes.size();
    // With a base of 400,000 units a quarter is 100,000, so the fixed 262,144 is the limit; with
    // 4,000,000 it is 1,000,000. A base still held as file bytes is measured in bytes.
    if (EditChars > std::max(MinFoldedChars, BaseSize / 4)) FoldEdits();
    if (!BaseWritten) WriteBase();
    Files.WriteJournal(EncodeJournal(Header, BaseCheck, Edits));
    // Only now: until the journal names the new base, the old one counts.
    Files.RemoveBasesBut(BaseCheck);
}
