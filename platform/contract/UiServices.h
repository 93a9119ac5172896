#pragma once

#include <optional>
#include <string>
#include <string_view>

// The answers of the Yes/No/Cancel box.
enum class TMsgAnswer { Yes, No, Cancel };

// A question box titled "Quillet" with two buttons named for what they do.
struct TChoiceQuestion {
    std::string Text;
    std::string Accept;
    std::string Reject;
    // Which of the two is the default (Return presses it).
    bool AcceptIsDefault = false;
    // Escape and closing the box answer Reject; otherwise they answer Dismissed,
    // for a question whose both answers are too final to give by accident.
    bool EscapeRejects = true;
};
enum class TChoice { Accept, Reject, Dismissed };

// A font of the text area: its family and its size in pixels.
struct TFontChoice {
    std::string Family;
    int PixelSize = 0;
    bool operator==(const TFontChoice&) const = default;
};

// Everything the editor asks of a person at the screen, and the desktop
// services it uses, behind one interface: the Qt form shows real dialogs, the
// scripted fake in the tests answers from a script. Paths and messages are
// UTF-8.
class TUiServices {
  public:
    virtual ~TUiServices() = default;

    // The open dialog ("Javascript Source File", *.js); the chosen path, or
    // nothing when cancelled. A typed name of a missing file is accepted.
    virtual std::optional<std::string> OpenFileName() = 0;
    // The save dialog; "js" is appended to a name typed without an extension,
    // and the dialog asks before an existing file is replaced.
    virtual std::optional<std::string> SaveFileName() = 0;
    // The save dialog for an HTML page (*.html), offering Suggested first;
    // "html" is appended to a name typed without an extension, and the dialog
    // asks before an existing file is replaced.
    virtual std::optional<std::string> ExportFileName(const std::string& Suggested) = 0;
    // A warning box with "&Yes" (the default), "&No" and "Cancel"; Escape and
    // closing the box answer Cancel.
    virtual TMsgAnswer AskYesNoCancel(const std::string& Title, const std::string& Text) = 0;
    // The question box; the button pressed.
    virtual TChoice AskChoice(const TChoiceQuestion& Question) = 0;
    // The error box.
    virtual void ShowError(const std::string& Message) = 0;
    // A box that tells the user something they should know; no answer is asked.
    virtual void ShowInfo(const std::string& Message) = 0;
    // Plain text on the clipboard.
    virtual void SetClipboardText(std::u16string_view Text) = 0;
    // Opens an http, https or mailto address with the desktop's handler;
    // anything else is refused. False when nothing was opened.
    virtual bool OpenAddress(const std::string& Address) = 0;
    // The "Go to line" box asking Prompt; the text typed, or nothing when
    // cancelled.
    virtual std::optional<std::string> AskLine(const std::string& Prompt) = 0;
    // The font dialog offering Current, fixed-pitch fonts listed; the font
    // chosen, or nothing when cancelled.
    virtual std::optional<TFontChoice> ChooseFont(const TFontChoice& Current) = 0;
};
