// Opening a file to its first coloured paint: read, decode, split into lines,
// load into the control and paint; ours (the editor's document file and
// LoadText, then the pass) against a bare QPlainTextEdit (QFile, fromUtf8,
// setPlainText and its first paint). For the language colouring, also until
// nothing is left for idle time, and Ctrl+End to the last page coloured,
// straight after opening and once idle.
#include <QTest>
#include <cstring>

#include "BenchApp.h"
#include "DocumentSize.h"

namespace {

constexpr TEditorKind Kinds[] = {TEditorKind::Ours, TEditorKind::Language, TEditorKind::Bare};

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

void OpenToIdle(benchmark::State& State, TEditorKind Kind, const std::string& Path) {
    TBenchEditor Editor(Kind);
    Editor.Show();
    for (auto _ : State) {
        Editor.Open(Path);
        Editor.WaitForPaint();
        Editor.WaitUntilIdle();
        State.PauseTiming();
        Editor.Edit().clear();
        Editor.WaitForPaint();
        State.ResumeTiming();
    }
}

void CtrlEnd(benchmark::State& State, TEditorKind Kind, const std::string& Path, bool AfterIdle) {
    TBenchEditor Editor(Kind);
    Editor.Show();
    for (auto _ : State) {
        State.PauseTiming();
        Editor.Edit().clear();
        Editor.WaitForPaint();
        Editor.Open(Path);
        Editor.WaitForPaint();
        if (AfterIdle) Editor.WaitUntilIdle();
        State.ResumeTiming();
        QTest::keyClick(&Editor.Edit(), Qt::Key_End, Qt::ControlModifier);
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("Ctrl+End painted nothing");
            break;
        }
    }
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const TDocumentSize& Size : DocumentSizes) {
        if (std::strcmp(Size.Label, "9MB") != 0 && std::strcmp(Size.Label, "50MB") != 0) continue;
        for (const TEditorKind Kind :
             {TEditorKind::Ours, TEditorKind::Language, TEditorKind::Bare}) {
            AddFigure("OpenToIdle", Kind, "file", Size.Label,
                      [&Files, Size, Kind](benchmark::State& State) {
                          OpenToIdle(State, Kind, Files.Path({.Bytes = Size.Bytes}));
                      })
                ->Iterations(3);
            for (const bool AfterIdle : {false, true})
                AddFigure("CtrlEnd", Kind, AfterIdle ? "idle" : "fresh", Size.Label,
                          [&Files, Size, Kind, AfterIdle](benchmark::State& State) {
                              CtrlEnd(State, Kind, Files.Path({.Bytes = Size.Bytes}), AfterIdle);
                          })
                    // Each key press needs a fresh open, which is not timed.
                    ->Iterations(5);
        }
    }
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
