#pragma once

#include <functional>
#include <optional>
#include <string>

#include "FileStamp.h"

class TDocumentStore;
struct TJournal;
class TEditControl;
class TUiServices;

// The document behind the text area: New, Open, Save and Save As with the
// prompt for unsaved changes. It owns the file name and whether Save may write
// there without asking. Commands that answer false were cancelled by the user
// (a prompt, a dialog): the caller stops there. A failed read or write throws
// and changes neither the text, the name nor the store.
class TDocumentSession {
  public:
    using TPathEvent = std::function<void(const std::string& Path)>;
    using TNotifyEvent = std::function<void()>;
    using TBusyEvent = std::function<void(bool Busy)>;

    TDocumentSession(TEditControl& Text, TUiServices& Ui, TDocumentStore& Store);

    // A file was opened or saved under Path (the recent list records it).
    void SetOnFileUsed(TPathEvent Handler) { OnFileUsed = std::move(Handler); }
    // The text was emptied for a new document, or replaced by a file read.
    void SetOnCleared(TNotifyEvent Handler) { OnCleared = std::move(Handler); }
    void SetOnOpened(TNotifyEvent Handler) { OnOpened = std::move(Handler); }
    // Around reading and writing, the work a person waits for.
    void SetOnBusy(TBusyEvent Handler) { OnBusy = std::move(Handler); }
    // The file to look at for changes made by other programs is now Path
    // (empty: none).
    void SetOnFileWatched(TPathEvent Handler) { OnFileWatched = std::move(Handler); }
    // The text was read again from its file after another program changed it.
    void SetOnReloaded(TNotifyEvent Handler) { OnReloaded = std::move(Handler); }

    // A new, empty document, once unsaved changes are settled.
    bool New();
    // Unsaved changes settled as New settles them, the text kept: for an end
    // of the program that may still be called off. False when cancelled.
    bool Settle();
    // The file at Path, once unsaved changes are settled.
    void Open(const std::string& Path);
    // A new, empty document named Path, once unsaved changes are settled;
    // nothing is written until Save, which writes there without asking when
    // the name holds ".js". False when the prompt was cancelled.
    bool StartNamed(const std::string& Path);
    // Open on the path the open dialog gives; nothing when it is cancelled.
    void OpenChosen();
    // Writes to the document's own file, or asks for a name first.
    bool Save();
    bool SaveAs();

    // The document a recovery journal kept, in place of the text (which has
    // no unsaved changes): named as it was, with unsaved changes. The file on
    // disk is not touched.
    void Restore(const TJournal& Kept);

    const std::string& FileName() const { return Name; }
    // Save writes without asking.
    bool HasName() const { return Named; }

    // The file the document was last read from or saved to, which other
    // programs may change; empty for a new document and for one named but
    // not yet written.
    std::string WatchedFile() const;
    // Looks whether another program changed the watched file since it was
    // read or saved, and follows it: an unchanged document is read again, a
    // changed one asks first, a deleted file leaves the text as unsaved
    // changes. Each version of the file is dealt with once. Without MayAsk
    // (the user is busy in another window) a question waits for the next look.
    void CheckWatchedFile(bool MayAsk = true);

  private:
    bool SettleUnsavedChanges();
    void ClearText();
    void Write();
    void Reload();
    // False when the file at Path is the watched one, another program changed
    // it and the user would rather not overwrite it.
    bool MayOverwrite(const std::string& Path);
    void NotifyWatched();

    TEditControl& Text;
    TUiServices& Ui;
    TDocumentStore& Store;
    std::string Name;
    bool Named = false;
    TPathEvent OnFileUsed;
    TNotifyEvent OnCleared;
    TNotifyEvent OnOpened;
    TBusyEvent OnBusy;
    TPathEvent OnFileWatched;
    TNotifyEvent OnReloaded;
    // The version of the watched file last dealt with when it was not the
    // one read or saved: kept, failed to read, or found deleted.
    std::optional<TFileStamp> Settled;
};
