#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "EditControl.h"
#include "Journal.h"

class TDocumentSession;
class TDocumentStore;
class TJournalFolder;
class TJournalWriter;
class TTextArea;

// Keeps the document's unsaved changes in this program's recovery journal:
// written a moment after typing pauses, and at the longest interval while it
// goes on; removed as soon as the document has no unsaved changes (saved,
// discarded, replaced or undone). What the window's thread does for it is
// small: each change of the text is noted as it comes (where, how much, what
// was inserted), and the journal's writer, on a thread of its own, keeps
// those edits over a base (the text as last read or saved: a copy of
// that file, or a snapshot of the text where the file will not do).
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

    // Text is the document's text area. A document that already has
    // unsaved changes (a recovered one) is journalled at once, over
    // Recovered: its text, when known.
    TRecoveryJournal(TTextArea& Text, const TDocumentSession& Session, const TDocumentStore& Store,
                     TJournalFolder& Folder, TTimes Times, TTextSnapshot Recovered = nullptr);
    // Writes what is still due, then stops.
    ~TRecoveryJournal() override;

    // Brings the journal up to date and waits until it is on disk: for an
    // end that leaves no time to wait for a pause.
    void WriteNow();

  private:
    void ContentsChange(int Offset, int Removed, int Added);
    void ModifiedChanged(bool Modified);
    void CleanPoint();
    void Post(TTextSnapshot Recovered = nullptr);
    std::int64_t Length() const;
    TJournalHeader Header() const;

    TTextArea& Text;
    const TDocumentSession& Session;
    const TDocumentStore& Store;
    QTimer PauseTimer;
    QTimer LongestTimer;
    // The edits since the last post, and the length they add up to.
    std::vector<TTextEdit> Edits;
    std::int64_t ExpectedLength = 0;
    // The text's length when it last had no unsaved changes, line breaks
    // counted as two: what the file read again as the base must have.
    std::int64_t CleanLength = 0;
    // A base is due with the next post: the text had no unsaved changes.
    bool BaseDue = true;
    // The edits cannot be trusted (one too large to note, or a length that
    // does not add up): the next post sends a snapshot as the base.
    bool NeedsSnapshot = false;
    std::unique_ptr<TJournalWriter> Writer;
};
