#pragma once

#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "ColorMemoBase.h"
#include "DocumentFile.h"
#include "DocumentSession.h"
#include "EditingAids.h"
#include "FakeEditControl.h"
#include "FindBar.h"
#include "HandlerEdge.h"
#include "JSEditor.h"
#include "RecordingSettingsStore.h"
#include "ScriptedUiServices.h"

// The document commands as a test drives them and what it sees of them: in
// the window, through its buttons, or in a document session alone over the
// fake control, with no window. Errors of a command are shown as the window
// shows them.
class TDocumentHost {
  public:
    virtual ~TDocumentHost() = default;

    virtual void New() = 0;
    // The Open command; the path comes from the scripted open dialog.
    virtual void Open() = 0;
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    // Closing the window; false when it stays open.
    virtual bool Close() = 0;
    // Whether the window (or, alone, the session) is still there to use.
    virtual bool IsOpen() const = 0;

    // Typed at the caret, as the user would.
    virtual void Type(std::u16string_view Typed) = 0;
    virtual std::u16string Text() const = 0;
    virtual bool Modified() const = 0;
    virtual const std::string& FileName() const = 0;
    virtual bool HasName() const = 0;
    virtual std::int32_t FindPos() const = 0;
    virtual void SetFindPos(std::int32_t Pos) = 0;
    // The files recorded as used (opened or saved): the recent list in the
    // window; alone, every use in order.
    virtual QStringList Recent() const = 0;
};

enum class THostKind { Window, Session };

inline const char* HostName(THostKind Kind) {
    return Kind == THostKind::Window ? "Window" : "Session";
}

inline void PrintTo(THostKind Kind, std::ostream* Out) { *Out << HostName(Kind); }

class TWindowHost : public TDocumentHost {
  public:
    explicit TWindowHost(TScriptedUiServices& Ui) : Editor(Ui, Store) {
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    void New() override { Press("NewFileBtn"); }
    void Open() override { Press("OpenBtn"); }
    void Save() override { Press("SaveBtn"); }
    void SaveAs() override { Press("SaveAsBtn"); }
    bool Close() override { return Editor.close(); }
    bool IsOpen() const override { return Editor.isVisible(); }

    void Type(std::u16string_view Typed) override { Memo().SetSelText(Typed); }
    std::u16string Text() const override { return Memo().GetTextStr(); }
    bool Modified() const override { return Memo().Modified(); }
    const std::string& FileName() const override { return Editor.FileName(); }
    bool HasName() const override { return Editor.HasName(); }
    std::int32_t FindPos() const override { return Editor.FindPos(); }
    void SetFindPos(std::int32_t Pos) override { Editor.FindBar().SetFindPos(Pos); }
    QStringList Recent() const override {
        QStringList Captions;
        for (const QAction* Item : Editor.findChild<QMenu*>("RecentMenus1")->actions())
            Captions << Item->text();
        return Captions;
    }

  private:
    TColorMemoBase& Memo() const { return Editor.TextArea(); }
    void Press(const char* Button) { Editor.findChild<QToolButton*>(Button)->click(); }

    TRecordingSettingsStore Store;
    TJSEditor Editor;
};

class TSessionHost : public TDocumentHost {
  public:
    explicit TSessionHost(TScriptedUiServices& Ui) : Ui(Ui), Session(Control, Ui, File) {
        Session.SetOnFileUsed(
            [this](const std::string& Path) { Used << QString::fromStdString(Path); });
        Session.SetOnOpened([this] { Pos = 0; });
        Session.SetOnCleared([this] { Pos = 0; });
    }

    void New() override {
        RunHandler(Ui, [this] { Session.New(); });
    }
    void Open() override {
        RunHandler(Ui, [this] { Session.OpenChosen(); });
    }
    void Save() override {
        RunHandler(Ui, [this] { Session.Save(); });
    }
    void SaveAs() override {
        RunHandler(Ui, [this] { Session.SaveAs(); });
    }
    bool Close() override {
        bool Closes = false;
        RunHandler(Ui, [&] { Closes = Session.New(); });
        Closed = Closes;
        return Closes;
    }
    bool IsOpen() const override { return !Closed; }

    void Type(std::u16string_view Typed) override { Control.SetSelText(Typed); }
    std::u16string Text() const override { return Control.GetTextStr(); }
    bool Modified() const override { return Control.Modified(); }
    const std::string& FileName() const override { return Session.FileName(); }
    bool HasName() const override { return Session.HasName(); }
    std::int32_t FindPos() const override { return Pos; }
    void SetFindPos(std::int32_t Value) override { Pos = Value; }
    QStringList Recent() const override { return Used; }

  private:
    TScriptedUiServices& Ui;
    TFakeEditControl Control;
    TDocumentFile File;
    TDocumentSession Session;
    QStringList Used;
    std::int32_t Pos = 0;
    bool Closed = false;
};

inline std::unique_ptr<TDocumentHost> MakeHost(THostKind Kind, TScriptedUiServices& Ui) {
    if (Kind == THostKind::Window) return std::make_unique<TWindowHost>(Ui);
    return std::make_unique<TSessionHost>(Ui);
}
