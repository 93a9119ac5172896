/*
 * Overrides of TUiServices that return at once without a dialog: file names, lines and fonts come
 * back as nullopt, questions as Cancel or Dismissed, OpenAddress as false. Text meant for the
 * clipboard is dropped. ShowError and ShowInfo leave a trace, in two public vectors that a test
 * reads afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "UiServices.h"

// UI services that answer like a cancelled dialog and keep the messages shown.
class TRecordingUi : public TUiServices {
  public:
    std::optional<std::string> OpenFileName() override { return std::nullopt; }
    std::optional<std::string> SaveFileName() override { return std::nullopt; }
    std::optional<std::string> ExportFileName(const std::string&) override { return std::nullopt; }
    TMsgAnswer AskYesNoCancel(const std::string&, const std::string&) override {
        return TMsgAnswer::Cancel;
    }
    TChoice AskChoice(const TChoiceQuestion&) override { return TChoice::Dismissed; }
    void ShowError(const std::string& Message) override { Errors.push_back(Message); }
    void ShowInfo(const std::string& Message) override { Infos.push_back(Message); }
    void SetClipboardText(std::u16string_view) override {}
    bool OpenAddress(const std::string&) override { return false; }
    std::optional<std::string> AskLine(const std::string&) override { return std::nullopt; }
    std::optional<TFontChoice> ChooseFont(const TFontChoice&) override { return std::nullopt; }

    // Both lists keep the order of the calls and any repeats; nothing here empties them.
    std::vector<std::string> Errors;
    std::vector<std::string> Infos;
};
