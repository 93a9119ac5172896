#include "RecoveryJournal.h"

#include <unistd.h>

#include <QPlainTextEdit>
#include <cerrno>

#include "AtomicSave.h"
#include "DocumentSession.h"
#include "DocumentStore.h"
#include "EditControl.h"
#include "FileError.h"
#include "Journal.h"
#include "JournalFolder.h"
#include "JournalWriter.h"

namespace {

TJournalWriter::TWrite WriteTo(TJournalFolder& Folder) {
    return [&Folder](std::string_view Bytes) {
        // Without its lock, the journal would look like one left behind.
        if (!Folder.ReadyToWrite()) throw EFileError::CannotCreate(Folder.OwnJournal());
        WriteFileAtomically(Folder.OwnJournal(), Bytes, ::fsync);
    };
}

TJournalWriter::TRemove RemoveFrom(const TJournalFolder& Folder) {
    return [&Folder] {
        if (::unlink(Folder.OwnJournal().c_str()) != 0 && errno != ENOENT)
            throw EFileError::CannotCreate(Folder.OwnJournal(), SystemReason(errno));
    };
}

}  // namespace

TRecoveryJournal::TRecoveryJournal(QPlainTextEdit& Widget, TEditControl& Text,
                                   const TDocumentSession& Session, const TDocumentStore& Store,
                                   TJournalFolder& Folder, TTimes Times)
    : Text(Text),
      Session(Session),
      Store(Store),
      Writer(std::make_unique<TJournalWriter>(WriteTo(Folder), RemoveFrom(Folder), Times.Retry)) {
    for (QTimer* Timer : {&PauseTimer, &LongestTimer}) {
        Timer->setSingleShot(true);
        connect(Timer, &QTimer::timeout, this, &TRecoveryJournal::Post);
    }
    PauseTimer.setInterval(Times.Pause);
    LongestTimer.setInterval(Times.Longest);
    QTextDocument* Document = Widget.document();
    connect(Document, &QTextDocument::contentsChanged, this, &TRecoveryJournal::TextChanged);
    connect(Document, &QTextDocument::modificationChanged, this,
            &TRecoveryJournal::ModifiedChanged);
    // A document recovered before the journal began is written at once.
    if (Text.Modified()) Post();
}

TRecoveryJournal::~TRecoveryJournal() {
    if (PauseTimer.isActive()) Post();
}

void TRecoveryJournal::WriteNow() {
    Post();
    Writer->Flush();
}

void TRecoveryJournal::TextChanged() {
    if (!Text.Modified()) return;
    PauseTimer.start();
    if (!LongestTimer.isActive()) LongestTimer.start();
}

void TRecoveryJournal::ModifiedChanged(bool Modified) {
    if (Modified) {
        // Marked without a change of the text (its file went away): the
        // journal keeps it too.
        if (!PauseTimer.isActive()) TextChanged();
        return;
    }
    Post();
}

void TRecoveryJournal::Post() {
    PauseTimer.stop();
    LongestTimer.stop();
    if (!Text.Modified()) {
        Writer->Remove();
        return;
    }
    TJournal Facts;
    Facts.FileName = Session.FileName();
    Facts.Named = Session.HasName();
    Facts.Format = Store.Format();
    Facts.Stamp = Store.LastStamp();
    Writer->Write([Facts = std::move(Facts), Snapshot = Text.SnapshotText()]() mutable {
        Facts.Text = Snapshot();
        return EncodeJournal(Facts);
    });
}
