// Peak memory with a document open: each figure opens one file in a fresh
// process of its own (this program started again as a child) and reports the
// child's peak resident set; ours against a bare QPlainTextEdit holding the
// same text, and an empty file for what the process costs without a document.
// The whole window is measured too, on either text control, until it is idle.
#include <QApplication>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "BenchApp.h"
#include "BenchWindow.h"
#include "ChildPeak.h"
#include "DocumentSize.h"

namespace {

constexpr TEditorKind Kinds[] = {TEditorKind::Ours, TEditorKind::Bare};
constexpr const char* ChildFlag = "--child";
constexpr const char* WindowFlag = "--window-child";

// The child's whole life: open the file in one control, paint it and write
// the peak to the report file.
int OpenInChild(int argc, char** argv) {
    const TEditorKind Kind =
        std::strcmp(argv[2], "ours") == 0 ? TEditorKind::Ours : TEditorKind::Bare;
    const std::string Path = argv[3];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QApplication::setCursorFlashTime(0);
    TBenchEditor Editor(Kind);
    Editor.Show();
    Editor.Open(Path);
    Editor.WaitForPaint();
    std::ofstream(argv[4]) << OwnPeak() << "\n";
    return 0;
}

// The window's child: the window on the control named (or the bare control,
// "bare") opens the file and goes idle.
int OpenWindowInChild(int argc, char** argv) {
    const std::string Control = argv[2];
    const std::string Path = argv[3];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (Control == "bare") {
        const std::unique_ptr<QPlainTextEdit> Edit = ShowBareEdit();
        OpenInBare(*Edit, Path);
        RunUntilQuiet();
        std::ofstream(argv[4]) << OwnPeak() << "\n";
        Edit->document()->setModified(false);
        return 0;
    }
    TBenchWindow Window(TextControlNamed(Control));
    Window.Show(false);
    Window.Open(Path);
    RunUntilQuiet();
    std::ofstream(argv[4]) << OwnPeak() << "\n";
    return 0;
}

void WindowPeakMemory(benchmark::State& State, const std::string& Control,
                      const std::string& Path) {
    const std::string Report = Path + ".peak";
    long Peak = 0;
    for (auto _ : State) {
        Peak = ::PeakOfChild({WindowFlag, Control, Path, Report}, Report);
        if (Peak < 0) {
            State.SkipWithError("the child process failed");
            return;
        }
    }
    State.counters["PeakMB"] = static_cast<double>(Peak) / 1024.0;
}

long PeakOfChild(TEditorKind Kind, const std::string& Path, const std::string& Report) {
    return ::PeakOfChild({ChildFlag, KindName(Kind), Path, Report}, Report);
}

void PeakMemory(benchmark::State& State, TEditorKind Kind, const std::string& Path) {
    const std::string Report = Path + ".peak";
    long Peak = 0;
    for (auto _ : State) {
        Peak = PeakOfChild(Kind, Path, Report);
        if (Peak < 0) {
            State.SkipWithError("the child process failed");
            return;
        }
    }
    State.counters["PeakMB"] = static_cast<double>(Peak) / 1024.0;
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const TEditorKind Kind : Kinds)
        AddFigure("Memory", Kind, "open", "empty", [&Files, Kind](benchmark::State& State) {
            PeakMemory(State, Kind, Files.Path({.Bytes = 0}));
        })->Iterations(1);
    for (const TDocumentSize& Size : DocumentSizes)
        for (const TEditorKind Kind : Kinds)
            AddFigure("Memory", Kind, "open", Size.Label,
                      [&Files, Size, Kind](benchmark::State& State) {
                          PeakMemory(State, Kind, Files.Path({.Bytes = Size.Bytes}));
                      })
                ->Iterations(1);
    for (const TEditorKind Kind : Kinds)
        AddFigure("MemoryLongLine", Kind, "open", MinifiedSize.Label,
                  [&Files, Kind](benchmark::State& State) {
                      PeakMemory(State, Kind,
                                 Files.Path({.Bytes = MinifiedSize.Bytes, .Minified = true}));
                  })
            ->Iterations(1);
    for (const char* Size : {"9MB", "50MB"})
        for (const char* Control : {"qt", "own", "bare"}) {
            const std::string Name = std::string("MemoryWindow/") + Control + "/open/" + Size;
            const std::size_t Bytes = std::string(Size) == "9MB" ? 9 * MB : 50 * MB;
            benchmark::RegisterBenchmark(Name.c_str(), [&Files, Control,
                                                        Bytes](benchmark::State& State) {
                WindowPeakMemory(State, Control, Files.Path({.Bytes = Bytes}));
            })->Iterations(1);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], ChildFlag) == 0) return OpenInChild(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], WindowFlag) == 0) return OpenWindowInChild(argc, argv);
    return RunBenchmarkProgram(argc, argv, Register);
}
