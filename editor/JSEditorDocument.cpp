// The document commands of the main window: New, Open, Save and Save As with
// the unsaved-changes prompt, and the recent-file list with its drop-down.

#include "JSEditor.h"

#include <QAction>
#include <QMenu>

#include "BusyCursor.h"
#include "FormStorage.h"
#include "Paths.h"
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

std::string MixedLineBreaksMessage(const std::string& Path, TLineBreak SavedAs) {
    return Path + " has mixed line breaks; they will be saved as " + LineBreakName(SavedAs) + ".";
}

}  // namespace

void TJSEditor::CreateRecentMenuStore() {
    // Two paths that differ in letter case name two files here.
    RecentMenuStore = std::make_unique<TMRUManager>(*RecentMenus1, SamePath);
    RecentMenuStore->SetOnClick(
        [this](const std::string& RecentName, const std::string& Caption, int UserData) {
            RunHandler([&] { RecentMenuStoreClick(RecentName, Caption, UserData); });
        });
    FormStorage1->SetStoreHooks([this](TSettingsStore& Store) { RecentMenuStore->LoadFrom(Store); },
                                [this](TSettingsStore& Store) { RecentMenuStore->SaveTo(Store); });
}

// --- the commands ------------------------------------------------------------------

bool TJSEditor::ResetDocument() {
    if (!ColorMemo->Modified()) return true;
    if (!SettleUnsavedChanges()) return false;
    ClearDocument();
    return true;
}

bool TJSEditor::SettleUnsavedChanges() {
    switch (Ui.AskYesNoCancel(PromptTitle, PromptText)) {
        case TMsgAnswer::Cancel:
            return false;
        case TMsgAnswer::Yes:
            // A save dialog cancelled keeps the text: nothing was saved.
            return SaveDocument();
        case TMsgAnswer::No:
            break;
    }
    return true;
}

void TJSEditor::ClearDocument() {
    ColorMemo->Clear();
    DocumentFile.Reset();
    HasName = false;
    FileName.clear();
    FindPos = 0;
    // The cleared text gets no change notice: the old entries go now.
    RefreshProcedureList();
}

void TJSEditor::OpenFile(const std::string& Path) {
    const bool Modified = ColorMemo->Modified();
    if (Modified && !SettleUnsavedChanges()) return;
    // The file is read before the document is cleared: one that cannot be
    // loaded changes neither the text, the name nor the list.
    {
        const TBusyCursor Busy;
        TDocumentFile Opened;
        const std::u16string Text = Opened.Load(Path);
        if (Modified) ClearDocument();
        DocumentFile = Opened;
        ColorMemo->LoadText(Text);
    }
    // A match position in the old text means nothing in the new one.
    FindPos = 0;
    FileName = Path;
    RecentMenuStore->Add(Path);
    if (NamesAScript(Path)) HasName = true;
}

bool TJSEditor::SaveDocument() {
    if (!HasName) return SaveDocumentAs();
    WriteDocument();
    return true;
}

bool TJSEditor::SaveDocumentAs() {
    const std::optional<std::string> Chosen = Ui.SaveFileName();
    if (!Chosen) return false;
    // A failed save keeps the document's name and state: the next Save does
    // not try the path that failed.
    const std::string OldFileName = FileName;
    const bool OldHasName = HasName;
    FileName = *Chosen;
    HasName = true;
    try {
        WriteDocument();
    } catch (...) {
        FileName = OldFileName;
        HasName = OldHasName;
        throw;
    }
    return true;
}

void TJSEditor::WriteDocument() {
    // A failed save throws before anything here changes: the old file, the
    // modified flag and the list stay as they were.
    if (DocumentFile.TakeMixedLineBreaksNotice())
        Ui.ShowInfo(MixedLineBreaksMessage(FileName, DocumentFile.Format().LineBreak));
    const TSaveOutcome Outcome = [this] {
        const TBusyCursor Busy;
        return DocumentFile.Save(FileName, ColorMemo->GetTextStr());
    }();
    RecentMenuStore->Add(FileName);
    ColorMemo->SetModified(false);
    if (Outcome == TSaveOutcome::SavedAsUtf8) Ui.ShowInfo(SavedAsUtf8Message(FileName));
}

// --- the handlers ------------------------------------------------------------------

void TJSEditor::NewFileBtnClick() { ResetDocument(); }

void TJSEditor::OpenBtnClick() {
    if (const std::optional<std::string> Path = Ui.OpenFileName()) OpenFile(*Path);
}

void TJSEditor::SaveBtnClick() { SaveDocument(); }

void TJSEditor::SaveAsBtnClick() { SaveDocumentAs(); }

void TJSEditor::RecentMenuStoreClick(const std::string& RecentName, const std::string&, int) {
    OpenFile(RecentName);
}

void TJSEditor::DropdownBtnMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // Rebuilt at every press, before the menu opens, so it shows the list as it is.
    PopupMenu1->clear();
    for (const QAction* Item : RecentMenus1->actions()) {
        QAction* Copy = PopupMenu1->addAction(Item->text());
        Copy->setData(Item->data());
        connect(Copy, &QAction::triggered, this, [this, Copy] { RecentMenuStore->Click(*Copy); });
    }
}
