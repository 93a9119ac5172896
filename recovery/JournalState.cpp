#include "JournalState.h"

#include <algorithm>
#include <exception>

#include "DocumentFile.h"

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
    BaseText.clear();
    BaseCheck.clear();
    BaseWritten = false;
    HasBase = false;
}

void TJournalState::TakeUpBase() {
    TJournalBase Base = std::move(*PendingBase);
    PendingBase.reset();
    BaseWritten = false;
    // Edits without the text they apply to are worth nothing until a new
    // base comes.
    HasBase = false;
    switch (Base.Kind) {
        case TJournalBase::TKind::Empty:
            BaseText.clear();
            HasBase = true;
            return;
        case TJournalBase::TKind::Snapshot:
            BaseText = WithLf(Base.Text());
            HasBase = true;
            return;
        case TJournalBase::TKind::File:
            break;
    }
    TDocumentFile File;
    try {
        BaseText = WithLf(File.Load(Base.Path));
    } catch (const std::exception& Error) {
        throw EBaseUnavailable(Error.what());
    }
    if (File.LastStamp() != Base.Stamp || static_cast<std::int64_t>(BaseText.size()) != Base.Length)
        throw EBaseUnavailable("the file changed since it was read");
    HasBase = true;
}

void TJournalState::WriteBase() {
    if (BaseText.empty()) {
        BaseCheck.clear();
    } else {
        TEncodedBase Encoded = EncodeBase(BaseText);
        Files.WriteBase(Encoded.Check, Encoded.Bytes);
        BaseCheck = std::move(Encoded.Check);
    }
    BaseWritten = true;
}

void TJournalState::Write() {
    if (Removing) {
        Files.RemoveAll();
        Removing = false;
        return;
    }
    if (PendingBase) TakeUpBase();
    if (!HasBase) throw EBaseUnavailable("no base yet");
    if (EditChars > std::max(MinFoldedChars, BaseText.size() / 4)) {
        std::u16string Folded = BaseText;
        ApplyEdits(Folded, Edits);
        BaseText = std::move(Folded);
        Edits.clear();
        EditChars = 0;
        BaseWritten = false;
    }
    if (!BaseWritten) WriteBase();
    Files.WriteJournal(EncodeJournal(Header, BaseCheck, Edits));
    // Only now: until the journal names the new base, the old one counts.
    Files.RemoveBasesBut(BaseCheck);
}
