// Opening a file to its first coloured paint: read, decode, split into lines,
// load into the control and paint; ours (the editor's document file and
// LoadText, then the pass) against a bare QPlainTextEdit (QFile, fromUtf8,
// setPlainText and its first paint). For the language colouring, also until
// nothing is left for idle time, and Ctrl+End to the last page coloured,
// straight after opening and once idle. And the whole window opening a file
// to idle, the procedure list included, in processor time.
#include <QTest>
#include <chrono>
#include <cstring>

#include "BenchApp.h"
#include "BenchWindow.h"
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

// Longer than the procedure list waits for the text to be quiet after a
// change, so that its refresh after opening is not mistaken for the quiet.
constexpr std::chrono::milliseconds ListPause{1500};

// The processor time of opening the file and everything it causes until the
// program is quiet again.
double CpuToQuiet(const std::function<void()>& Open) {
    RunUntilQuiet();
    const std::chrono::nanoseconds Before = ProcessCpu();
    Open();
    RunLoopFor(ListPause);
    RunUntilQuiet();
    return std::chrono::duration<double>(ProcessCpu() - Before).count();
}

// The main window opening a file through its document session: the text, its
// colouring, the procedure list's refresh and layout, the status line.
void WindowOpenToIdle(benchmark::State& State, TEditorKind Kind, const std::string& Path,
                      TTextControl Control = TTextControl::Qt) {
    for (auto _ : State) {
        TBenchWindow Window(Control);
        Window.Show(Kind == TEditorKind::Ours);
        State.SetIterationTime(CpuToQuiet([&] { Window.Open(Path); }));
    }
}

void BareOpenToIdle(benchmark::State& State, const std::string& Path) {
    for (auto _ : State) {
        const std::unique_ptr<QPlainTextEdit> Edit = ShowBareEdit();
        State.SetIterationTime(CpuToQuiet([&] { OpenInBare(*Edit, Path); }));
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
    for (const TEditorKind Kind : Kinds) {
        // Named as every figure is, so that the report pairs it with the
        // bare one; timed by hand, in processor time.
        const std::string Name = std::string("WindowOpenToIdle/") + KindName(Kind) + "/file/9MB";
        benchmark::RegisterBenchmark(Name.c_str(),
                                     [&Files, Kind](benchmark::State& State) {
                                         const std::string Path = Files.Path({.Bytes = 9 * MB});
                                         if (Kind == TEditorKind::Bare)
                                             BareOpenToIdle(State, Path);
                                         else
                                             WindowOpenToIdle(State, Kind, Path);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    // The window on the own text control, in the language colouring, at 9 MB
    // and 50 MB; the bare control beside it at 50 MB (at 9 MB it is above).
    for (const char* Size : {"9MB", "50MB"}) {
        const std::size_t Bytes = std::string(Size) == "9MB" ? 9 * MB : 50 * MB;
        for (const char* Who : {"own", "language", "bare"}) {
            if (std::string(Size) == "9MB" && std::string(Who) != "own") continue;
            const std::string Name = std::string("WindowOpenToIdle/") + Who + "/file/" + Size;
            benchmark::RegisterBenchmark(
                Name.c_str(),
                [&Files, Who = std::string(Who), Bytes](benchmark::State& State) {
                    const std::string Path = Files.Path({.Bytes = Bytes});
                    if (Who == "bare")
                        BareOpenToIdle(State, Path);
                    else
                        WindowOpenToIdle(State, TEditorKind::Language, Path,
                                         Who == "own" ? TTextControl::Own : TTextControl::Qt);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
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
