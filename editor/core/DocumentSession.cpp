#include "DocumentSession.h"

#include <optional>
#include <string_view>

#include "DocumentStore.h"
#include "EditControl.h"
#include "Journal.h"
#include "TextUtil.h"
#include "UiServices.h"

namespace {

const std::string PromptTitle = "Warning";
const std::string PromptText = "The Javascript file is not saved, do you want to save it?";

// Save may write without asking for a name to a path that holds ".js"
// anywhere, in any letter case: a folder named my.jsfiles counts as well.
bool NamesAScript(std::string_view Path) {
    return UpperCaseAscii(Path).find(".JS") != std::string::npos;
}

std::string SavedAsUtf8Message(const std::string& Path) {
    return "The file " + Path +
           " was saved as UTF-8: the text now holds characters that its former encoding "
           "(Latin-1) cannot keep.";
}

std::string MixedLineBreaksMessage(const std::string& Path, const std::string& SavedAs) {
    return Path + " has mixed line breaks; they will be saved as " + SavedAs + ".";
}

void Notify(const std::function<void()>& Handler) {
    if (Handler) Handler();
}

// Busy from construction to destruction, however the work ends.
class TBusySpan {
  public:
    explicit TBusySpan(const TDocumentSession::TBusyEvent& Handler) : Handler(Handler) {
        if (Handler) Handler(true);
    }
    ~TBusySpan() {
        if (Handler) Handler(false);
    }
    TBusySpan(const TBusySpan&) = delete;
    TBusySpan& operator=(const TBusySpan&) = delete;

  private:
    const TDocumentSession::TBusyEvent& Handler;
};

}  // namespace

TDocumentSession::TDocumentSession(TEditControl& Text, TUiServices& Ui, TDocumentStore& Store)
    : Text(Text), Ui(Ui), Store(Store) {}

bool TDocumentSession::New() {
    if (!Text.Modified()) return true;
    if (!SettleUnsavedChanges()) return false;
    // The store first: those told of the cleared text see the new format.
    Store.Reset();
    ClearText();
    return true;
}

bool TDocumentSession::Settle() { return !Text.Modified() || SettleUnsavedChanges(); }

bool TDocumentSession::SettleUnsavedChanges() {
    switch (Ui.AskYesNoCancel(PromptTitle, PromptText)) {
        case TMsgAnswer::Cancel:
            return false;
        case TMsgAnswer::Yes:
            // A save dialog cancelled keeps the text: nothing was saved.
            return Save();
        case TMsgAnswer::No:
            break;
    }
    return true;
}

void TDocumentSession::ClearText() {
    Text.Clear();
    Named = false;
    Name.clear();
    Notify(OnCleared);
}

void TDocumentSession::Open(const std::string& Path) {
    const bool Modified = Text.Modified();
    if (Modified && !SettleUnsavedChanges()) return;
    // The file is read before the text is cleared: one that cannot be read
    // changes neither the text, the name nor the store.
    {
        const TBusySpan Busy(OnBusy);
        const std::u16string Loaded = Store.Load(Path);
        if (Modified) ClearText();
        Text.LoadText(Loaded);
    }
    Name = Path;
    Notify(OnOpened);
    if (OnFileUsed) OnFileUsed(Path);
    if (NamesAScript(Path)) Named = true;
}

bool TDocumentSession::StartNamed(const std::string& Path) {
    if (Text.Modified() && !SettleUnsavedChanges()) return false;
    ClearText();
    Store.Reset();
    Name = Path;
    Named = NamesAScript(Path);
    return true;
}

void TDocumentSession::Restore(const TJournal& Kept) {
    Store.Restore(Kept.Header.Format, Kept.Header.Stamp);
    Text.LoadText(Kept.Text);
    Text.SetModified(true);
    Name = Kept.Header.FileName;
    Named = Kept.Header.Named;
    Notify(OnOpened);
}

void TDocumentSession::OpenChosen() {
    if (const std::optional<std::string> Path = Ui.OpenFileName()) Open(*Path);
}

bool TDocumentSession::Save() {
    if (!Named) return SaveAs();
    Write();
    return true;
}

bool TDocumentSession::SaveAs() {
    const std::optional<std::string> Chosen = Ui.SaveFileName();
    if (!Chosen) return false;
    // A failed save keeps the document's name and state: the next Save does
    // not try the path that failed.
    const std::string OldName = Name;
    const bool OldNamed = Named;
    Name = *Chosen;
    Named = true;
    try {
        Write();
    } catch (...) {
        Name = OldName;
        Named = OldNamed;
        throw;
    }
    return true;
}

void TDocumentSession::Write() {
    // A failed save throws before anything here changes: the old file, the
    // modified flag and the recent list stay as they were.
    if (Store.TakeMixedLineBreaksNotice())
        Ui.ShowInfo(MixedLineBreaksMessage(Name, Store.SavedLineBreakName()));
    const TSaveOutcome Outcome = [this] {
        const TBusySpan Busy(OnBusy);
        return Store.Save(Name, Text.GetTextStr());
    }();
    if (OnFileUsed) OnFileUsed(Name);
    Text.SetModified(false);
    if (Outcome == TSaveOutcome::SavedAsUtf8) Ui.ShowInfo(SavedAsUtf8Message(Name));
}
