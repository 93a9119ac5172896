/*
 * Sends hand-made drag events to the editor's widgets and checks which drops open a file, which
 * are refused and which ask or report first. The fixture starts from the unmodified text "old", so
 * a changed text shows that a drop took effect. Drop sends the enter event before the drop event,
 * as a real drag does, then runs the event loop so that the results can be read when it returns.
 * Answers to the questions are queued in Ui before the drop that needs them.
 */
#include "FileDrop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QVariant>
#include <fstream>
#include <string>

#include "DocumentSession.h"
#include "EditorWindow.h"

namespace {

class FileDropTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        Open();
        Memo().LoadText(u"old");
        // With no unsaved changes a drop can replace the text without a question; the test that
        // wants the question makes a change itself.
        Memo().SetModified(false);
    }

    std::string WriteFile(const std::string& Name, const std::string& Bytes) const {
        const std::string Path = Folder.filePath(QString::fromStdString(Name)).toStdString();
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    static QUrl FileUrl(const std::string& Path) {
        return QUrl::fromLocalFile(QString::fromStdString(Path));
    }
    // Enter, then drop Data on Target; says whether each was accepted.
    static std::pair<bool, bool> Drop(QWidget* Target, const QMimeData& Data) {
        const QPoint At(Target->width() / 2, Target->height() / 2);
        // Both actions are offered, so the copy checked below is the receiver's own choice.
        QDragEnterEvent Enter(At, Qt::CopyAction | Qt::MoveAction, &Data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Target, &Enter);
        QDropEvent Dropped(At, Qt::CopyAction | Qt::MoveAction, &Data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Target, &Dropped);
        QCoreApplication::processEvents();
        // A file is copied from where it comes from, never moved away.
        if (Dropped.isAccepted()) {
            EXPECT_EQ(Dropped.dropAction(), Qt::CopyAction);
        }
        return {Enter.isAccepted(), Dropped.isAccepted()};
    }
    QString Text() const { return QString::fromStdU16String(Memo().GetTextStr()); }
};

TEST_F(FileDropTest, AFileDroppedOnTheWindowOrTheTextAreaIsOpened) {
    const std::string A = WriteFile("a.js", "alpha");
    const std::string B = WriteFile("b.mjs", "beta");
    for (QWidget* Target : {static_cast<QWidget*>(Editor.get()), MemoWidget().viewport(),
                            static_cast<QWidget*>(&MemoWidget())}) {
        QMimeData Data;
        // The first local file among several addresses; its name is not inserted.
        Data.setUrls({QUrl("https://example.org/x.js"), FileUrl(B), FileUrl(A)});
        Data.setText("dropped text");
        EXPECT_EQ(Drop(Target, Data), std::make_pair(true, true))
            << Target->objectName().toStdString();
        EXPECT_EQ(Editor->FileName(), B);
        EXPECT_EQ(Text(), "beta");
        // Goes back to another file; otherwise the next round would find B already open and pass
        // even if its drop did nothing.
        Editor->Document().Open(A);
    }
    EXPECT_TRUE(Ui.Errors().empty());
}

// Data whose addresses can no longer be read once Gone is set, as another
// program's drag may behave at the drop.
class TFadingData : public QMimeData {
  public:
    bool Gone = false;

  protected:
    // QMimeData's getters such as urls() fetch their data through this method, so once Gone is set
    // they come back empty, while the list of formats stays as it was.
    QVariant retrieveData(const QString& Format, QMetaType Type) const override {
        return Gone ? QVariant() : QMimeData::retrieveData(Format, Type);
    }
};

TEST_F(FileDropTest, ADropWhoseAddressesFadeOpensTheFileItCameInWith) {
    const std::string A = WriteFile("a.js", "alpha");
    QWidget* Target = MemoWidget().viewport();
    const QPoint At(10, 10);
    TFadingData Data;
    Data.setUrls({FileUrl(A)});
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Target, &Enter);
    // From here on the address cannot be read, so the file opened below must have been noted at
    // the enter event.
    Data.Gone = true;
    QDropEvent Dropped(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Target, &Dropped);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dropped.isAccepted());
    EXPECT_EQ(Text(), "alpha");
}

TEST_F(FileDropTest, ADropOverUnsavedChangesAsksFirstAsOpenDoes) {
    const std::string A = WriteFile("a.js", "alpha");
    // Goes in at the caret before "old" and leaves the document with unsaved changes.
    Memo().SetSelText(u"changed ");
    QMimeData Data;
    Data.setUrls({FileUrl(A)});
    Ui.AnswerBox(TMsgAnswer::Cancel);
    Drop(Editor.get(), Data);
    EXPECT_EQ(Ui.Questions().size(), 1u);
    EXPECT_EQ(Text(), "changed old");

    // No gives up the changes, so the same drop now goes through.
    Ui.AnswerBox(TMsgAnswer::No);
    Drop(Editor.get(), Data);
    EXPECT_EQ(Text(), "alpha");
}

TEST_F(FileDropTest, AFileThatCannotBeReadSaysWhyAndKeepsTheText) {
    QMimeData Data;
    Data.setUrls({FileUrl(Folder.filePath("missing.js").toStdString())});
    Drop(Editor.get(), Data);
    ASSERT_EQ(Ui.Errors().size(), 1u);
    EXPECT_NE(Ui.Errors().front().find("Cannot open file"), std::string::npos)
        << Ui.Errors().front();
    EXPECT_EQ(Text(), "old");
}

TEST_F(FileDropTest, TextAndOtherAddressesStayTheTextAreasOwn) {
    // This local hides the fixture's Text(), hence this->Text() below.
    QMimeData Text;
    Text.setText("new ");
    EXPECT_EQ(Drop(Editor.get(), Text), std::make_pair(false, false))
        << "the window takes only files";
    Drop(MemoWidget().viewport(), Text);
    EXPECT_TRUE(this->Text().contains("new ")) << this->Text().toStdString();

    QMimeData Web;
    Web.setUrls({QUrl("https://example.org/x.js")});
    // A web address names no local file, so the window refuses it already at the enter event.
    EXPECT_EQ(Drop(Editor.get(), Web), std::make_pair(false, false));
    EXPECT_TRUE(Editor->FileName().empty());
}

}  // namespace
