#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "UiServices.h"

// UI services answering from a script. Each dialog and box takes the next
// answer queued for it; a call with none queued fails the test and answers
// Cancel, and answers left unused when the fake goes fail the test too.
// Errors, information, questions, clipboard text and opened addresses are
// recorded.
class TScriptedUiServices : public TUiServices {
  public:
    struct TQuestion {
        std::string Title;
        std::string Text;
    };

    ~TScriptedUiServices() override {
        EXPECT_TRUE(OpenAnswers.empty()) << OpenAnswers.size() << " open dialog answer(s) unused";
        EXPECT_TRUE(SaveAnswers.empty()) << SaveAnswers.size() << " save dialog answer(s) unused";
        EXPECT_TRUE(BoxAnswers.empty()) << BoxAnswers.size() << " message box answer(s) unused";
        EXPECT_TRUE(ExportAnswers.empty())
            << ExportAnswers.size() << " export dialog answer(s) unused";
        EXPECT_TRUE(LineAnswers.empty()) << LineAnswers.size() << " go-to-line answer(s) unused";
        EXPECT_TRUE(ChoiceAnswers.empty())
            << ChoiceAnswers.size() << " question box answer(s) unused";
        EXPECT_TRUE(FontAnswers.empty()) << FontAnswers.size() << " font dialog answer(s) unused";
    }

    // Script: the next open/save dialog chooses Path, or is cancelled (nullopt).
    void AnswerOpen(std::optional<std::string> Path) { OpenAnswers.push_back(std::move(Path)); }
    void AnswerSave(std::optional<std::string> Path) { SaveAnswers.push_back(std::move(Path)); }
    void AnswerExport(std::optional<std::string> Path) { ExportAnswers.push_back(std::move(Path)); }
    // Script: the next "Go to line" box is answered with Typed, or cancelled.
    void AnswerLine(std::optional<std::string> Typed) { LineAnswers.push_back(std::move(Typed)); }
    // Script: the next font dialog chooses Font, or is cancelled.
    void AnswerFont(std::optional<TFontChoice> Font) { FontAnswers.push_back(std::move(Font)); }
    // Script: the next Yes/No/Cancel box is answered so.
    void AnswerBox(TMsgAnswer Answer) { BoxAnswers.push_back(Answer); }
    // Script: the next two-button question is answered so.
    void AnswerChoice(TChoice Answer) { ChoiceAnswers.push_back(Answer); }

    std::optional<std::string> OpenFileName() override { return Next(OpenAnswers, "open dialog"); }
    std::optional<std::string> SaveFileName() override { return Next(SaveAnswers, "save dialog"); }
    // The path the last export dialog offered first.
    std::optional<std::string> ExportFileName(const std::string& Suggested) override {
        ExportSuggested = Suggested;
        return Next(ExportAnswers, "export dialog");
    }
    const std::string& ExportSuggestion() const { return ExportSuggested; }

    TMsgAnswer AskYesNoCancel(const std::string& Title, const std::string& Text) override {
        AskedQuestions.push_back({Title, Text});
        if (BoxAnswers.empty()) {
            ADD_FAILURE() << "message box \"" << Text << "\" shown with no scripted answer";
            return TMsgAnswer::Cancel;
        }
        const TMsgAnswer Answer = BoxAnswers.front();
        BoxAnswers.pop_front();
        return Answer;
    }

    TChoice AskChoice(const TChoiceQuestion& Question) override {
        AskedChoices.push_back(Question);
        if (ChoiceAnswers.empty()) {
            ADD_FAILURE() << "question \"" << Question.Text << "\" shown with no scripted answer";
            return TChoice::Dismissed;
        }
        const TChoice Answer = ChoiceAnswers.front();
        ChoiceAnswers.pop_front();
        return Answer;
    }

    void ShowError(const std::string& Message) override { ShownErrors.push_back(Message); }
    void ShowInfo(const std::string& Message) override { ShownInfos.push_back(Message); }
    void SetClipboardText(std::u16string_view Text) override { Clipboard = Text; }

    // Recorded and granted like the real service: http, https and mailto only.
    bool OpenAddress(const std::string& Address) override {
        const bool Openable = Address.starts_with("http://") || Address.starts_with("https://") ||
                              Address.starts_with("mailto:");
        if (Openable) OpenedAddresses.push_back(Address);
        return Openable;
    }

    // The prompts of the "Go to line" boxes shown, in order.
    std::optional<std::string> AskLine(const std::string& Prompt) override {
        LinePrompts.push_back(Prompt);
        return Next(LineAnswers, "go-to-line box");
    }
    const std::vector<std::string>& LineQuestions() const { return LinePrompts; }

    // The fonts the font dialogs offered, in order.
    std::optional<TFontChoice> ChooseFont(const TFontChoice& Current) override {
        OfferedFonts.push_back(Current);
        if (FontAnswers.empty()) {
            ADD_FAILURE() << "font dialog shown with no scripted answer";
            return std::nullopt;
        }
        std::optional<TFontChoice> Answer = FontAnswers.front();
        FontAnswers.pop_front();
        return Answer;
    }
    const std::vector<TFontChoice>& FontOffers() const { return OfferedFonts; }

    const std::vector<std::string>& Errors() const { return ShownErrors; }
    const std::vector<std::string>& Infos() const { return ShownInfos; }
    const std::vector<TQuestion>& Questions() const { return AskedQuestions; }
    const std::vector<TChoiceQuestion>& Choices() const { return AskedChoices; }
    const std::u16string& ClipboardText() const { return Clipboard; }
    const std::vector<std::string>& Addresses() const { return OpenedAddresses; }

  private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& Answers,
                                           const char* What) {
        if (Answers.empty()) {
            ADD_FAILURE() << What << " shown with no scripted answer";
            return std::nullopt;
        }
        std::optional<std::string> Answer = std::move(Answers.front());
        Answers.pop_front();
        return Answer;
    }

    std::deque<std::optional<std::string>> OpenAnswers;
    std::deque<std::optional<std::string>> SaveAnswers;
    std::deque<std::optional<std::string>> ExportAnswers;
    std::string ExportSuggested;
    std::deque<std::optional<std::string>> LineAnswers;
    std::vector<std::string> LinePrompts;
    std::deque<std::optional<TFontChoice>> FontAnswers;
    std::vector<TFontChoice> OfferedFonts;
    std::deque<TMsgAnswer> BoxAnswers;
    std::deque<TChoice> ChoiceAnswers;
    std::vector<TChoiceQuestion> AskedChoices;
    std::vector<std::string> ShownErrors;
    std::vector<std::string> ShownInfos;
    std::vector<TQuestion> AskedQuestions;
    std::u16string Clipboard;
    std::vector<std::string> OpenedAddresses;
};
