// The recovery journal: what the window's thread spends on it while typing
// goes on (a keystroke with the journal written after every key, against
// the keystroke without a journal), what the writer's thread then does for
// one key (the journal's edits, written and synced) and for the first key
// after the file was read (the file copied as the base), and the snapshot of
// the whole text the journal takes only when it must (a paste too large to
// note, a file changed or deleted on disk since it was read).
#include <QTemporaryDir>
#include <QTest>

#include "BenchApp.h"
#include "BenchEditor.h"
#include "DocumentFile.h"
#include "DocumentSession.h"
#include "DocumentSize.h"
#include "EditControl.h"
#include "JournalFolder.h"
#include "QtUiServices.h"
#include "RecoveryJournal.h"
#include "TextArea.h"

namespace {

using namespace std::chrono_literals;

TTextArea& Control(TBenchEditor& Editor) { return dynamic_cast<TTextArea&>(Editor.Edit()); }

// The editor's document, saved to a file of its own and opened from it as a
// person's would be, with a journal kept in a folder of its own.
class TJournalled {
  public:
    TJournalled(TBenchEditor& Editor, std::chrono::milliseconds Pause)
        : Session(OpenedFrom(Editor)),
          Folder(Temp.filePath("recovery").toStdString()),
          Journal(Control(Editor), *Session, Store, Folder, {Pause, 8000ms, 5000ms}) {}
    TRecoveryJournal& Get() { return Journal; }

  private:
    std::unique_ptr<TDocumentSession> OpenedFrom(TBenchEditor& Editor) {
        const std::string Path = Temp.filePath("app.js").toStdString();
        Store.Save(Path, Control(Editor).GetTextStr());
        auto Opened = std::make_unique<TDocumentSession>(Control(Editor), Ui, Store);
        Opened->Open(Path);
        return Opened;
    }

    QTemporaryDir Temp;
    // Never asked: the bench saves nothing through the session.
    TQtUiServices Ui;
    TDocumentFile Store;
    std::unique_ptr<TDocumentSession> Session;
    TJournalFolder Folder;
    TRecoveryJournal Journal;
};

void TypeAndBackspace(benchmark::State& State, TBenchEditor& Editor, TJournalled* Journal) {
    Editor.WaitUntilIdle();
    Editor.PlaceCaret(Editor.PositionAt(TPlace::End));
    QPlainTextEdit& Edit = Editor.Edit();
    for (auto _ : State) {
        QTest::keyClick(&Edit, 'x');
        // With no pause, the journal is posted at the next turn of the loop.
        QCoreApplication::processEvents();
        State.PauseTiming();
        QTest::keyClick(&Edit, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        if (Journal) Journal->Get().WriteNow();
        State.ResumeTiming();
    }
    Edit.document()->setModified(false);
}

void Keystroke(benchmark::State& State, TBenchEditor& Editor, bool WithJournal) {
    std::unique_ptr<TJournalled> Journal;
    if (WithJournal) Journal = std::make_unique<TJournalled>(Editor, 0ms);
    TypeAndBackspace(State, Editor, Journal.get());
    Editor.Edit().document()->setModified(false);
}

// One key's journal, on the writer's thread, once its base is on disk.
void WriteOneKey(benchmark::State& State, TBenchEditor& Editor) {
    TJournalled Journal(Editor, 1h);
    Editor.PlaceCaret(Editor.PositionAt(TPlace::End));
    QPlainTextEdit& Edit = Editor.Edit();
    QTest::keyClick(&Edit, 'x');
    Journal.Get().WriteNow();
    for (auto _ : State) {
        QTest::keyClick(&Edit, 'x');
        Journal.Get().WriteNow();
    }
    Edit.document()->undo();
    Edit.document()->setModified(false);
}

// The first key after the text was read or saved: its journal copies the file
// as the base, on the writer's thread.
void WriteFirstKey(benchmark::State& State, TBenchEditor& Editor) {
    TJournalled Journal(Editor, 1h);
    Editor.PlaceCaret(Editor.PositionAt(TPlace::End));
    QPlainTextEdit& Edit = Editor.Edit();
    for (auto _ : State) {
        QTest::keyClick(&Edit, 'x');
        Journal.Get().WriteNow();
        State.PauseTiming();
        Edit.document()->undo();
        QCoreApplication::processEvents();
        Journal.Get().WriteNow();
        State.ResumeTiming();
    }
}

void Snapshot(benchmark::State& State, TBenchEditor& Editor) {
    for (auto _ : State) benchmark::DoNotOptimize(Control(Editor).SnapshotText());
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes};
        const auto Add = [&](const char* Case,
                             std::function<void(benchmark::State&, TBenchEditor&)> Body) {
            AddFigure("Journal", TEditorKind::Ours, Case, Size.Label,
                      [&Documents, Options, Body](benchmark::State& State) {
                          Body(State, Documents.Editor(TEditorKind::Ours, Options));
                      });
        };
        Add("keystroke-journalled",
            [](benchmark::State& State, TBenchEditor& Editor) { Keystroke(State, Editor, true); });
        Add("keystroke-alone",
            [](benchmark::State& State, TBenchEditor& Editor) { Keystroke(State, Editor, false); });
        Add("writer-one-key", WriteOneKey);
        Add("writer-first-key", WriteFirstKey);
        Add("snapshot", Snapshot);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
