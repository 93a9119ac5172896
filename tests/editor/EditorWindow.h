#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>

#include "ColorMemoBase.h"
#include "JSEditor.h"
#include "RecordingSettingsStore.h"
#include "ScriptedUiServices.h"

// A double click as the window system delivers it to a widget: press,
// release, double click, release.
inline void DoubleClick(QWidget* Target, QPoint Point, Qt::KeyboardModifiers Modifiers = {}) {
    QTest::mouseClick(Target, Qt::LeftButton, Modifiers, Point);
    QTest::mouseDClick(Target, Qt::LeftButton, Modifiers, Point);
    QTest::mouseRelease(Target, Qt::LeftButton, Modifiers, Point);
}

// The main window over an object catalogue of the test's own, scripted UI
// services and settings in memory.
class EditorWindowTest : public testing::Test {
  protected:
    // Creates the window with Catalogue as its Jobjs.dat.
    TJSEditor& Open(std::string_view Catalogue = {}) {
        const QString Path = Folder.filePath("Jobjs.dat");
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Catalogue.data(), static_cast<qint64>(Catalogue.size()));
        File.close();
        return OpenAt(Path.toStdString());
    }

    TJSEditor& OpenAt(const std::string& CataloguePath) {
        Editor = std::make_unique<TJSEditor>(Ui, Store, CataloguePath);
        return *Editor;
    }

    void Show() {
        Editor->show();
        Editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    }

    template <typename T>
    T* Child(const char* Name) const {
        T* Found = Editor->findChild<T*>(Name);
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }

    TColorMemoBase& Memo() const { return Editor->TextArea(); }
    QAbstractScrollArea& MemoWidget() const { return Memo().Widget(); }

    QTemporaryDir Folder;
    TScriptedUiServices Ui;
    TRecordingSettingsStore Store;
    std::unique_ptr<TJSEditor> Editor;
};
