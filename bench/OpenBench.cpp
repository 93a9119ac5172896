// Opening a file to its first coloured paint: read, decode, split into lines,
// load into the control and paint; ours (the editor's document file and
// LoadText, then the pass) against a bare QPlainTextEdit (QFile, fromUtf8,
// setPlainText and its first paint).
#include "BenchApp.h"
#include "DocumentSize.h"

namespace {

constexpr TEditorKind Kinds[] = {TEditorKind::Ours, TEditorKind::Bare};

void OpenFile(benchmark::State& State, TEditorKind Kind, const std::string& Path) {
    TBenchEditor Editor(Kind);
    Editor.Show();
    for (auto _ : State) {
        Editor.Open(Path);
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("the opened file was not painted");
            break;
        }
        State.PauseTiming();
        Editor.Edit().clear();
        Editor.WaitForPaint();
        State.ResumeTiming();
    }
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const TDocumentSize& Size : DocumentSizes)
        for (const TEditorKind Kind : Kinds)
            AddFigure("Open", Kind, "file", Size.Label,
                      [&Files, Size, Kind](benchmark::State& State) {
                          OpenFile(State, Kind, Files.Path({.Bytes = Size.Bytes}));
                      });
    for (const TEditorKind Kind : Kinds)
        AddFigure("OpenLongLine", Kind, "file", MinifiedSize.Label,
                  [&Files, Kind](benchmark::State& State) {
                      OpenFile(State, Kind,
                               Files.Path({.Bytes = MinifiedSize.Bytes, .Minified = true}));
                  });
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
