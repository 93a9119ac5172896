#pragma once

#include "UiServices.h"

// Stand-in for the Qt UI services until they join the program: it shows errors
// in a message box and answers everything else as a cancelled dialog would.
class TStandInUiServices : public TUiServices {
  public:
    std::optional<std::string> OpenFileName() override;
    std::optional<std::string> SaveFileName() override;
    TMsgAnswer AskYesNoCancel(const std::string& Title, const std::string& Text) override;
    void ShowError(const std::string& Message) override;
    void SetClipboardText(std::u16string_view Text) override;
    bool OpenAddress(const std::string& Address) override;
};
