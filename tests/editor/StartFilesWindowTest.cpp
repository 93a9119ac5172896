/*
 * Opens files named as on a command line in a real window and checks the caret, the view, the
 * keyboard focus and the errors shown. Start resolves the names against the test's folder and
 * hands the result to OpenStartFiles, so Open must have made the window first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DocumentSession.h"
#include "EditorWindow.h"
#include "StartDocument.h"

namespace {

using testing::IsEmpty;

class StartFilesWindowTest : public EditorWindowTest {
  protected:
    std::string Write(const std::string& Name, const std::string& Bytes) {
        const std::string Path = Folder.filePath(QString::fromStdString(Name)).toStdString();
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the path is returned.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    void Start(const std::vector<std::string>& Arguments) {
        OpenStartFiles(ReadStartFiles(Arguments, Folder.path().toStdString()), Editor->Document(),
                       Editor->TextArea(), Ui,
                       [](const std::vector<std::string>&) { return true; });
    }
};

// In the real text area: the caret on the line and column asked for, the
// line in view and the keyboard in the text area.
TEST_F(StartFilesWindowTest, TheCaretIsOnTheLineInViewWithTheKeyboard) {
    std::string Text;
    for (int Line = 1; Line <= 200; ++Line) Text += "// line " + std::to_string(Line) + "\n";
    Write("long.js", Text);
    Open();
    Show();
    Start({"long.js:150:4"});
    EXPECT_EQ(Memo().CursorLine(), 149);
    EXPECT_EQ(Memo().CursorColumn(), 3);
    EXPECT_TRUE(MemoWidget().viewport()->rect().contains(Memo().CaretBox()));
    EXPECT_TRUE(MemoWidget().hasFocus());
    EXPECT_THAT(Ui.Errors(), IsEmpty());
}

TEST_F(StartFilesWindowTest, AFolderIsRefusedWithOpensMessage) {
    Open();
    Show();
    Start({"."});
    // The message gives the folder's full path, not the "." that was passed.
    EXPECT_THAT(Ui.Errors(),
                testing::ElementsAre("Cannot open file " + Folder.path().toStdString() +
                                     ": Is a directory"));
    EXPECT_EQ(Editor->Document().FileName(), "");
}

}  // namespace
