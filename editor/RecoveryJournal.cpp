#include "RecoveryJournal.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "DocumentSession.h"
#include "DocumentStore.h"
#include "EditControl.h"
#include "JournalFolder.h"
#include "JournalState.h"
#include "JournalWriter.h"

namespace {

// An insertion longer than this (a large paste) is not copied as an edit:
// the next journal takes a snapshot of the whole text instead.
constexpr int MaxNotedInsertion = 256 * 1024;

// The inserted text in the journal's form: '\n' for each block break.
std::u16string InsertedText(QTextDocument& Document, int Position, int Count) {
    QTextCursor Cursor(&Document);
    Cursor.setPosition(Position);
    Cursor.setPosition(Position + Count, QTextCursor::KeepAnchor);
    std::u16string Text = Cursor.selectedText().toStdU16String();
    std::replace(Text.begin(), Text.end(), u'\u2029', u'\n');
    return Text;
}

}  // namespace

TRecoveryJournal::TRecoveryJournal(QPlainTextEdit& Widget, TEditControl& Text,
                                   const TDocumentSession& Session, const TDocumentStore& Store,
                                   TJournalFolder& Folder, TTimes Times, TTextSnapshot Recovered)
    : Document(*Widget.document()), Text(Text), Session(Session), Store(Store) {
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
    connect(&Document, &QTextDocument::contentsChange, this, &TRecoveryJournal::ContentsChange);
    connect(&Document, &QTextDocument::modificationChanged, this,
            &TRecoveryJournal::ModifiedChanged);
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

std::int64_t TRecoveryJournal::Length() const { return Document.characterCount() - 1; }

void TRecoveryJournal::ContentsChange(int Position, int Removed, int Added) {
    if (NeedsSnapshot) return;
    // Qt may count the document's closing block break in both.
    const std::int64_t Now = Length();
    const auto Cut =
        static_cast<int>(std::clamp<std::int64_t>(ExpectedLength - Position, 0, Removed));
    const auto Put = static_cast<int>(std::clamp<std::int64_t>(Now - Position, 0, Added));
    ExpectedLength += Put - Cut;
    if (Put > MaxNotedInsertion || ExpectedLength != Now) {
        NeedsSnapshot = true;
    } else if (Cut > 0 || Put > 0) {
        Edits.push_back({Position, Cut, InsertedText(Document, Position, Put)});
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
