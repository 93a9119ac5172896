/*
 * Checks the test double for the program's dialogs. Answers are queued before the calls that use
 * them and handed out in that order, while messages, clipboard text and opened addresses are
 * recorded for reading afterwards. A script that does not match the calls fails the test in both
 * directions: on a call with no answer queued, and on an answer left over at destruction.
 */
#include "ScriptedUiServices.h"

#include <gtest/gtest-spi.h>

namespace {

TEST(ScriptedUiServices, AnswersInTheOrderScripted) {
    TScriptedUiServices Ui;
    Ui.AnswerOpen("/a.js");
    Ui.AnswerOpen(std::nullopt);
    Ui.AnswerSave("/b.js");
    Ui.AnswerBox(TMsgAnswer::No);
    Ui.AnswerBox(TMsgAnswer::Yes);
    EXPECT_EQ(Ui.OpenFileName(), "/a.js");
    EXPECT_EQ(Ui.OpenFileName(), std::nullopt);
    EXPECT_EQ(Ui.SaveFileName(), "/b.js");
    EXPECT_EQ(Ui.AskYesNoCancel("Warning", "first"), TMsgAnswer::No);
    EXPECT_EQ(Ui.AskYesNoCancel("Warning", "second"), TMsgAnswer::Yes);
    ASSERT_EQ(Ui.Questions().size(), 2u);
    EXPECT_EQ(Ui.Questions()[1].Text, "second");
}

TEST(ScriptedUiServices, RecordsWhatTheProgramShowsAndOpens) {
    TScriptedUiServices Ui;
    Ui.ShowError("Cannot open file /x");
    Ui.ShowInfo("Saved as UTF-8");
    Ui.SetClipboardText(u"text");
    EXPECT_TRUE(Ui.OpenAddress("https://example.com"));
    EXPECT_FALSE(Ui.OpenAddress("file:///etc/passwd"));
    EXPECT_EQ(Ui.Errors(), std::vector<std::string>{"Cannot open file /x"});
    EXPECT_EQ(Ui.Infos(), std::vector<std::string>{"Saved as UTF-8"});
    EXPECT_EQ(Ui.ClipboardText(), u"text");
    EXPECT_EQ(Ui.Addresses(), std::vector<std::string>{"https://example.com"});
}

TEST(ScriptedUiServices, UnscriptedCallFailsTheTestAndCancels) {
    TScriptedUiServices Ui;
    // Starts with a value, so the nullopt checked below can only have come from the call.
    std::optional<std::string> Chosen{"unset"};
    EXPECT_NONFATAL_FAILURE(Chosen = Ui.SaveFileName(),
                            "save dialog shown with no scripted answer");
    EXPECT_EQ(Chosen, std::nullopt);
    TMsgAnswer Answer = TMsgAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(Answer = Ui.AskYesNoCancel("Warning", "Save?"), "no scripted answer");
    EXPECT_EQ(Answer, TMsgAnswer::Cancel);
}

TEST(ScriptedUiServices, UnusedAnswersFailTheTest) {
    // The leftover answer is reported when Ui is destroyed, so its whole life has to fall inside
    // the statement the macro watches.
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUiServices Ui;
            Ui.AnswerBox(TMsgAnswer::Yes);
        },
        "message box answer(s) unused");
}

}  // namespace
