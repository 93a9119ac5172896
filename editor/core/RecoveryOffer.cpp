/*
 * Walks through the journals left behind until one can be read and the user has been asked about
 * it. Each is claimed before it is read, and the claim is then handed on by move to be kept aside,
 * adopted or discarded. Paths of unreadable journals collect on the way and are told in the
 * question or, when no question came up, in a note at the end.
 */
#include "RecoveryOffer.h"

#include <string>
#include <vector>

#include "DocumentName.h"
#include "DocumentSession.h"
#include "Journal.h"
#include "JournalFolder.h"
#include "UiServices.h"

namespace {

std::string KeptAsideNote(const std::vector<std::string>& Paths) {
    std::string Note;
    for (const std::string& Path : Paths) {
        if (!Note.empty()) Note += "\n";
        Note += "A recovery file that could not be read was kept as " + Path + ".";
    }
    return Note;
}

// The note about files kept aside goes into the question because every answer ends the search, so
// the note at the end would not be reached.
std::string RecoverQuestion(const TJournal& Journal, const std::vector<std::string>& KeptAside) {
    const std::string Name =
        Journal.Header.FileName.empty() ? "a new document" : DocumentName(Journal.Header.FileName);
    std::string Text =
        "Quillet was not closed properly. Recover the unsaved changes to " + Name + "?";
    if (!KeptAside.empty()) Text += "\n\n" + KeptAsideNote(KeptAside);
    return Text;
}

}  // namespace

std::optional<TJournal> OfferRecovery(TJournalFolder& Folder, TDocumentSession& Session,
                                      TUiServices& Ui) {
    std::vector<std::string> KeptAside;
    for (const std::string& Path : Folder.Orphans()) {
        std::optional<TJournalFolder::TOrphan> Orphan = Folder.Claim(Path);
        // A journal that cannot be claimed is passed over without a note.
        if (!Orphan) continue;
        TJournal Journal;
        try {
            Journal = ReadJournal(Path);
        } catch (const EJournalError&) {
            // The path listed is the one KeepAside returns, since the file no longer has its old
            // name. Other exceptions than EJournalError are not caught here and end the search.
            KeptAside.push_back(Folder.KeepAside(std::move(*Orphan)));
            continue;
        }
        const TChoiceQuestion Question{RecoverQuestion(Journal, KeptAside), "Recover", "Discard",
                                       true, false};
        switch (Ui.AskChoice(Question)) {
            case TChoice::Accept:
                Folder.Adopt(std::move(*Orphan));
                Session.Restore(Journal);
                return Journal;
            case TChoice::Reject:
                Folder.Discard(std::move(*Orphan));
                return std::nullopt;
            // Neither Adopt nor Discard is called, so the journal is not used up by closing the
            // box.
            case TChoice::Dismissed:
                return std::nullopt;
        }
    }
    // This is reached when no question was asked; with nothing kept aside the search ends
    // silently.
    if (!KeptAside.empty()) Ui.ShowInfo(KeptAsideNote(KeptAside));
    return std::nullopt;
}
