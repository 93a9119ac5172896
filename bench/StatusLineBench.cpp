// A caret move with the status line following it against the same move
// without one, at the end of each document and on a 1 MB single line: the
// line reads only the caret's own line, so the figures stay close whatever
// the document's size.
#include <QMainWindow>
#include <QTest>
#include <memory>

#include "BenchApp.h"
#include "BenchEditor.h"
#include "DocumentSize.h"
#include "StatusLine.h"
#include "TextArea.h"

namespace {

// One figure: Right and Left in turn at the document's end.
void MoveCaret(benchmark::State& State, TBenchEditor& Editor, bool WithStatusLine) {
    QMainWindow Window;
    std::unique_ptr<TStatusLine> Status;
    if (WithStatusLine)
        Status = std::make_unique<TStatusLine>(Window, dynamic_cast<TTextArea&>(Editor.Edit()), 3);
    Editor.PlaceCaret(Editor.PositionAt(TPlace::End));
    QPlainTextEdit& Edit = Editor.Edit();
    bool Right = false;
    for (auto _ : State) {
        QTest::keyClick(&Edit, Right ? Qt::Key_Right : Qt::Key_Left);
        Right = !Right;
    }
    if (Status) benchmark::DoNotOptimize(Status->CaretText());
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    const auto Add = [&Documents](const char* Size, const TCorpusOptions& Options) {
        for (const bool With : {true, false})
            AddFigure("CaretMove", TEditorKind::Ours, With ? "status-line" : "no-status-line", Size,
                      [&Documents, Options, With](benchmark::State& State) {
                          MoveCaret(State, Documents.Editor(TEditorKind::Ours, Options), With);
                      });
    };
    for (const TDocumentSize& Size : DocumentSizes) Add(Size.Label, {.Bytes = Size.Bytes});
    Add("1MB-line", {.Bytes = MinifiedSize.Bytes, .Minified = true});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
