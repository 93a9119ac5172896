#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

class QPlainTextEdit;
class TDocumentSession;
class TDocumentStore;
class TEditControl;
class TJournalFolder;
class TJournalWriter;

// Keeps the document's unsaved changes in this program's recovery journal:
// written a moment after typing pauses, and at the longest interval while it
// goes on; removed as soon as the document has no unsaved changes (saved,
// discarded, replaced or undone). The text is copied on the window's thread
// and converted and written on the writer's.
class TRecoveryJournal : public QObject {
  public:
    struct TTimes {
        // Quiet after the last change before the journal is written.
        std::chrono::milliseconds Pause{1000};
        // The longest that changes wait while typing goes on.
        std::chrono::milliseconds Longest{8000};
        // After a failed write, before it is tried again.
        std::chrono::milliseconds Retry{5000};
    };

    // Text is the document's text area, both as a widget and as a control.
    TRecoveryJournal(QPlainTextEdit& Widget, TEditControl& Text, const TDocumentSession& Session,
                     const TDocumentStore& Store, TJournalFolder& Folder, TTimes Times);
    // Writes what is still due, then stops.
    ~TRecoveryJournal() override;

    // Brings the journal up to date and waits until it is on disk: for an
    // end that leaves no time to wait for a pause.
    void WriteNow();

  private:
    void TextChanged();
    void ModifiedChanged(bool Modified);
    void Post();

    TEditControl& Text;
    const TDocumentSession& Session;
    const TDocumentStore& Store;
    QTimer PauseTimer;
    QTimer LongestTimer;
    std::unique_ptr<TJournalWriter> Writer;
};
