#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "UiServices.h"

class QFileDialog;

// The UI services on Qt Widgets: file dialogs, message boxes, the clipboard
// and the desktop's URL handler. Dialogs and boxes are modal over Parent.
class TQtUiServices : public TUiServices {
  public:
    explicit TQtUiServices(QWidget* Parent = nullptr);

    std::optional<std::string> OpenFileName() override;
    std::optional<std::string> SaveFileName() override;
    std::optional<std::string> ExportFileName(const std::string& Suggested) override;
    TMsgAnswer AskYesNoCancel(const std::string& Title, const std::string& Text) override;
    TChoice AskChoice(const TChoiceQuestion& Question) override;
    void ShowError(const std::string& Message) override;
    void ShowInfo(const std::string& Message) override;
    void SetClipboardText(std::u16string_view Text) override;
    bool OpenAddress(const std::string& Address) override;
    std::optional<std::string> AskLine(const std::string& Prompt) override;
    std::optional<TFontChoice> ChooseFont(const TFontChoice& Current) override;

    // The window the dialogs and boxes belong to.
    void SetParent(QWidget* Window) { Parent = Window; }
    // On by default: the save dialog asks before it replaces an existing file.
    void SetConfirmOverwrite(bool Confirm) { ConfirmOverwrite = Confirm; }

  private:
    // Shows Dialog offering LastChosen; on acceptance LastChosen becomes the
    // chosen path, which is returned.
    static std::optional<std::string> ChooseFile(QFileDialog& Dialog, QString& LastChosen);
    void SetUpFileDialog(QFileDialog& Dialog) const;

    QPointer<QWidget> Parent;
    QString LastOpened;
    QString LastSaved;
    bool ConfirmOverwrite = true;
};
