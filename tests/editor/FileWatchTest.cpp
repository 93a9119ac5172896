#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>

#include "DocumentSession.h"
#include "EditorWindow.h"
#include "FileWatch.h"
#include "ScratchFolder.h"

namespace {

// Long enough for a loaded machine; the waits end as soon as the window
// has caught up.
constexpr int Patience = 20000;

// The window shown with a document open whose file the test changes as
// other programs would.
class FileWatchTest : public EditorWindowTest {
  protected:
    FileWatchTest() {
        Open();
        Show();
        Dir.Replace("doc.js", "var first;\n");
        Ui.AnswerOpen(Path);
        Child<QToolButton>("OpenBtn")->click();
    }

    // Waits for the text area to show Expected.
    bool Shows(const std::u16string& Expected) {
        return QTest::qWaitFor([&] { return Memo().GetTextStr() == Expected; }, Patience);
    }

    TScratchFolder Dir;
    const std::string Path = Dir.PathOf("doc.js");
};

TEST_F(FileWatchTest, TheTextFollowsTheFileWrittenInPlaceOrRenamedOverIt) {
    ASSERT_EQ(Memo().GetTextStr(), u"var first;\r\n");
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << "var second = 2;\n";
    EXPECT_TRUE(Shows(u"var second = 2;\r\n"));
    // The rename ends the file's own watch; the folder's sees it, and the
    // next one too.
    Dir.Replace("doc.js", "var third;\n");
    EXPECT_TRUE(Shows(u"var third;\r\n"));
    Dir.Replace("doc.js", "var fourth;\n");
    EXPECT_TRUE(Shows(u"var fourth;\r\n"));
    EXPECT_FALSE(Memo().Modified());
    EXPECT_TRUE(Ui.Choices().empty());
    EXPECT_TRUE(Ui.Errors().empty());
}

TEST_F(FileWatchTest, UnsavedChangesAskAndADeletedFileMarksTheTitle) {
    Memo().SetSelText(u"mine ");
    Ui.AnswerChoice(TChoice::Reject);
    Dir.Replace("doc.js", "var theirs;\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Ui.Choices().empty(); }, Patience));
    EXPECT_EQ(Memo().GetTextStr(), u"mine var first;\r\n");

    // Saved, then deleted: the text is unsaved again.
    Ui.AnswerChoice(TChoice::Accept);
    Child<QToolButton>("SaveBtn")->click();
    ASSERT_EQ(Dir.Read("doc.js"), "mine var first;\n");
    ASSERT_FALSE(Editor->isWindowModified());
    std::filesystem::remove(Path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor->isWindowModified(); }, Patience));
    EXPECT_EQ(Ui.Choices().size(), 2u);
    EXPECT_TRUE(Ui.Errors().empty());
}

TEST(FileWatchAloneTest, TheWindowComingToTheFrontLooksAndALooksErrorIsShown) {
    TScratchFolder Dir;
    TScriptedUiServices Ui;
    QWidget Window;
    int Looks = 0;
    TFileWatch Watch(Window, Ui, [&](bool) {
        if (++Looks == 2) throw std::runtime_error("Cannot open file x: gone");
    });
    Watch.Follow(Dir.Replace("a.js", "a"));
    QEvent Activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Window, &Activate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Looks == 1; }, Patience));
    QApplication::sendEvent(&Window, &Activate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Ui.Errors().empty(); }, Patience));
    EXPECT_EQ(Ui.Errors(), std::vector<std::string>{"Cannot open file x: gone"});
}

}  // namespace
