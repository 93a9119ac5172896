#include "DocumentSession.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "DocumentName.h"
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

TChoiceQuestion ReloadQuestion(const std::string& Path) {
    return {
        DocumentName(Path) + " was changed by another program. Reload it and lose your changes?",
        "Reload", "Keep my changes", false, true};
}

TChoiceQuestion OverwriteQuestion(const std::string& Path) {
    return {
        DocumentName(Path) + " was changed by another program since you opened it. Overwrite it?",
        "Overwrite", "Cancel", false, true};
}

// Whether two paths name the same place, however they are spelled.
bool SamePath(const std::string& One, const std::string& Other) {
    if (One == Other) return true;
    std::error_code Failed;
    const std::filesystem::path A = std::filesystem::weakly_canonical(One, Failed);
    if (Failed) return false;
    const std::filesystem::path B = std::filesystem::weakly_canonical(Other, Failed);
    return !Failed && A == B;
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
    NotifyWatched();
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
    NotifyWatched();
}

bool TDocumentSession::StartNamed(const std::string& Path) {
    if (Text.Modified() && !SettleUnsavedChanges()) return false;
    ClearText();
    Store.Reset();
    Name = Path;
    Named = NamesAScript(Path);
    NotifyWatched();
    return true;
}

void TDocumentSession::Restore(const TJournal& Kept) {
    Store.Restore(Kept.Header.Format, Kept.Header.Stamp);
    Text.LoadText(Kept.Text);
    Text.SetModified(true);
    Name = Kept.Header.FileName;
    Named = Kept.Header.Named;
    Notify(OnOpened);
    NotifyWatched();
}

void TDocumentSession::OpenChosen() {
    if (const std::optional<std::string> Path = Ui.OpenFileName()) Open(*Path);
}

bool TDocumentSession::Save() {
    if (!Named) return SaveAs();
    if (!MayOverwrite(Name)) return false;
    Write();
    return true;
}

bool TDocumentSession::SaveAs() {
    const std::optional<std::string> Chosen = Ui.SaveFileName();
    if (!Chosen || !MayOverwrite(*Chosen)) return false;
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
    NotifyWatched();
    if (Outcome == TSaveOutcome::SavedAsUtf8) Ui.ShowInfo(SavedAsUtf8Message(Name));
}

// --- changes made by other programs ---------------------------------------------

std::string TDocumentSession::WatchedFile() const {
    return Store.LastStamp().Exists ? Name : std::string();
}

void TDocumentSession::NotifyWatched() {
    Settled.reset();
    if (OnFileWatched) OnFileWatched(WatchedFile());
}

void TDocumentSession::CheckWatchedFile(bool MayAsk) {
    const TFileStamp& Known = Store.LastStamp();
    if (!Known.Exists) return;
    const TFileStamp Now = Store.Stamp(Name);
    if (Now == Known || Now == Settled) return;
    const bool Asks = Now.Exists && Text.Modified();
    if (Asks && !MayAsk) return;
    // Settled first: a read that fails is not tried again, nor its error
    // shown again, until the file changes once more.
    Settled = Now;
    if (!Now.Exists) {
        // The text is all that is left of the file: closing must not lose it.
        Text.SetModified(true);
        return;
    }
    if (Asks && Ui.AskChoice(ReloadQuestion(Name)) != TChoice::Accept) return;
    Reload();
}

void TDocumentSession::Reload() {
    const std::int32_t CaretLine = Text.LineFromChar(Text.SelStart());
    const std::int32_t CaretColumn = Text.SelStart() - Text.LineIndex(CaretLine);
    const std::int32_t TopLine = Text.FirstVisibleLine();
    {
        const TBusySpan Busy(OnBusy);
        // A file that cannot be read throws here and leaves the text as it was.
        const std::u16string Loaded = Store.Load(Name);
        Text.LoadText(Loaded);
    }
    const std::int32_t Line = std::clamp(CaretLine, 0, std::max(Text.LineCount() - 1, 0));
    const std::int32_t Start = Text.LineIndex(Line);
    std::int32_t Pos = Start + std::clamp(CaretColumn, 0, Text.LineLength(Start));
    // Never between the two halves of a character outside the BMP.
    if (Pos > Start) {
        const std::u16string Before = Text.GetTextRange(Pos - 1, 1);
        if (!Before.empty() && Before[0] >= 0xD800 && Before[0] <= 0xDBFF) --Pos;
    }
    Text.SetSelStart(Pos);
    Text.SetFirstVisibleLine(TopLine);
    NotifyWatched();
    Notify(OnReloaded);
}

bool TDocumentSession::MayOverwrite(const std::string& Path) {
    const TFileStamp& Known = Store.LastStamp();
    if (!Known.Exists || !SamePath(Path, Name)) return true;
    // A deleted file is written again without a question.
    const TFileStamp Now = Store.Stamp(Path);
    if (!Now.Exists || Now == Known) return true;
    return Ui.AskChoice(OverwriteQuestion(Name)) == TChoice::Accept;
}
