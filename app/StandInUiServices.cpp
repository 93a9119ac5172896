/*
 * Puts no question to the user: file names come back empty, the answer is Cancel and clipboard
 * text is dropped, so only errors reach the screen.
 */
#include "StandInUiServices.h"

#include <QApplication>
#include <QMessageBox>

std::optional<std::string> TStandInUiServices::OpenFileName() { return std::nullopt; }

std::optional<std::string> TStandInUiServices::SaveFileName() { return std::nullopt; }

TMsgAnswer TStandInUiServices::AskYesNoCancel(const std::string&, const std::string&) {
    return TMsgAnswer::Cancel;
}

void TStandInUiServices::ShowError(const std::string& Message) {
    // With no active window the parent is null; the box still shows, and the call returns once it
    // is closed.
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          QString::fromStdString(Message));
}

void TStandInUiServices::SetClipboardText(std::u16string_view) {}

bool TStandInUiServices::OpenAddress(const std::string&) { return false; }
