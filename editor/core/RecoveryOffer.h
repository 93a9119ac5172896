#pragma once

#include <optional>

#include "Journal.h"

class TDocumentSession;
class TJournalFolder;
class TUiServices;

// At start, offers back the newest journal that no running program owns:
// Recover puts its document in the session and makes the journal this
// program's own, Discard removes it, and a box closed without an answer
// leaves it for the next start; the others wait for the next starts too.
// Journals that cannot be read are kept aside under another name and
// mentioned. The document recovered, if one was.
std::optional<TJournal> OfferRecovery(TJournalFolder& Folder, TDocumentSession& Session,
                                      TUiServices& Ui);
