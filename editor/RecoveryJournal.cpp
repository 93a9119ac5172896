#include "RecoveryJournal.h"

#include <algorithm>

#include "DocumentSession.h"
#include "DocumentStore.h"
#include "EditControl.h"
#include "JournalFolder.h"
#include "JournalState.h"
#include "JournalWriter.h"
#include "TextArea.h"

namespace {

// An insertion longer than this (a large paste) is not copied as an edit:
// the next journal takes a snapshot of the whole text instead.
constexpr int MaxNotedInsertion = 256 * 1024;

// The Count characters inserted at Offset in the journal's form: '\n' for
// each line break, which the contract reads as CR LF.
std::u16string InsertedText(const TTextArea& Text, int Offset, int Count) {
    const std::int32_t Start = Text.PosOfOffset(Offset);
    const std::u16string Read = Text.GetTextRange(Start, Text.PosOfOffset(Offset + Count) - Start);
    std::u16string Inserted;
    Inserted.reserve(Read.size());
    for (std::size_t I = 0; I < Read.size(); ++I) {
        Inserted += Read[I];
        if (Read[I] == u'\r' && I + 1 < Read.size() && Read[I + 1] == u'\n') {
            Inserted.back() = u'\n';
            ++I;
        }
    }
    return Inserted;
}

}  // namespace

TRecoveryJournal::TRecoveryJournal(TTextArea& Text, const TDocumentSession& Session,
                                   const TDocumentStore& Store, TJournalFolder& Folder,
                                   TTimes Times, TTextSnapshot Recovered)
    : Text(Text), Session(Session), Store(Store) {
    Writer = std::make_unique<TJournalWriter>(
        std::make_unique<TJournalState>(Folder),
        [this] {
            // From the writer's thread; dropped once the journal is gone.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    NeedsSnapshot = true;
                    if (this->Text.Modified()) Post();
                },
                Qt::QueuedConnection);
        },
        Times.Retry);
    for (QTimer* Timer : {&PauseTimer, &LongestTimer}) {
        Timer->setSingleShot(true);
        connect(Timer, &QTimer::timeout, this, [this] { Post(); });
    }
    PauseTimer.setInterval(Times.Pause);
    LongestTimer.setInterval(Times.Longest);
    connect(&Text.Events(), &TTextAreaEvents::ContentsChanged, this,
            &TRecoveryJournal::ContentsChange);
    connect(&Text.Events(), &TTextAreaEvents::ModificationChanged, this,
            &TRecoveryJournal::ModifiedChanged);
    // A load ends unmodified, on some controls without a word of it.
    connect(&Text.Events(), &TTextAreaEvents::TextChanged, this, [this] {
        if (!this->Text.Modified()) Post();
    });
    CleanPoint();
    if (Text.Modified()) {
        // Recovered: the text is no file's.
        NeedsSnapshot = true;
        Post(std::move(Recovered));
    }
}

TRecoveryJournal::~TRecoveryJournal() {
    if (PauseTimer.isActive()) Post();
    Writer.reset();
}

void TRecoveryJournal::WriteNow() {
    if (Text.Modified()) Post();
    Writer->Flush();
}

std::int64_t TRecoveryJournal::Length() const { return Text.OffsetLength(); }

void TRecoveryJournal::ContentsChange(int Offset, int Removed, int Added) {
    if (NeedsSnapshot) return;
    // The counts may reach past the end of the text.
    const std::int64_t Now = Length();
    const auto Cut =
        static_cast<int>(std::clamp<std::int64_t>(ExpectedLength - Offset, 0, Removed));
    const auto Put = static_cast<int>(std::clamp<std::int64_t>(Now - Offset, 0, Added));
    ExpectedLength += Put - Cut;
    if (Put > MaxNotedInsertion || ExpectedLength != Now) {
        NeedsSnapshot = true;
    } else if (Cut > 0 || Put > 0) {
        Edits.push_back({Offset, Cut, InsertedText(Text, Offset, Put)});
    }
    // The first change comes before the document says it is modified.
    PauseTimer.start();
    if (!LongestTimer.isActive()) LongestTimer.start();
}

void TRecoveryJournal::ModifiedChanged(bool Modified) {
    if (!Modified) {
        Post();
        return;
    }
    // Marked without a change of the text (its file went away): the
    // journal keeps it too.
    if (!PauseTimer.isActive()) PauseTimer.start();
    if (!LongestTimer.isActive()) LongestTimer.start();
}

void TRecoveryJournal::CleanPoint() {
    Edits.clear();
    ExpectedLength = Length();
    CleanLength = Text.GetTextLen();
    BaseDue = true;
    NeedsSnapshot = false;
}

TJournalHeader TRecoveryJournal::Header() const {
    TJournalHeader Header;
    Header.FileName = Session.FileName();
    Header.Named = Session.HasName();
    Header.Format = Store.Format();
    Header.Stamp = Store.LastStamp();
    return Header;
}

void TRecoveryJournal::Post(TTextSnapshot Recovered) {
    PauseTimer.stop();
    LongestTimer.stop();
    // Looked at here, not only when the document says so: clearing the text
    // reports it modified, though it ends unmodified without a word.
    if (!Text.Modified()) {
        CleanPoint();
        Writer->Post([](TJournalState& State) { State.Clear(); });
        return;
    }
    std::optional<TJournalBase> Base;
    if (NeedsSnapshot) {
        Base = TJournalBase{TJournalBase::TKind::Snapshot,
                            {},
                            {},
                            0,
                            Recovered ? std::move(Recovered) : Text.SnapshotText()};
        Edits.clear();
        ExpectedLength = Length();
        NeedsSnapshot = false;
    } else if (BaseDue) {
        // What the text was when it had no unsaved changes: the file read
        // or saved, or a new document's nothing.
        const TFileStamp& Stamp = Store.LastStamp();
        if (Stamp.Exists && !Session.FileName().empty())
            Base = TJournalBase{TJournalBase::TKind::File, Session.FileName(), Stamp, CleanLength,
                                nullptr};
        else if (CleanLength == 0)
            Base = TJournalBase{};
        else
            Base = TJournalBase{TJournalBase::TKind::Snapshot, {}, {}, 0, Text.SnapshotText()};
        if (Base->Kind == TJournalBase::TKind::Snapshot) {
            Edits.clear();
            ExpectedLength = Length();
        }
    }
    BaseDue = false;
    Writer->Post([Base = std::move(Base), Edits = std::exchange(Edits, {}),
                  Header = Header()](TJournalState& State) mutable {
        if (Base) State.Begin(std::move(*Base));
        State.Add(std::move(Edits));
        State.SetHeader(std::move(Header));
    });
}
