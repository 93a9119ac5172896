// The own text area (TOwnMemo over the text store) beside the bare
// QPlainTextEdit: processor time to open a 9 MB script until the program is
// quiet, the peak memory with it open (each in a fresh child process), and
// the processor time spent idle while the caret blinks, on a 1 MB single line
// and on a 10 KB file, and a keystroke in the middle of the 1 MB line to its
// repaint. Beside them the highlighting memo on the own control with the
// editor's six rules ("memo"), as the keystroke figures of the page's table
// take it, typing back to back at the top, middle and end of a 10 KB and a
// 9 MB script until the key is painted.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchApp.h"
#include "BenchWindow.h"
#include "ChildPeak.h"
#include "DocumentSize.h"
#include "DrawRules.h"
#include "JSEditorRules.h"
#include "OwnColorMemo.h"
#include "OwnMemo.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* ChildFlag = "--child";
constexpr const char* Own = "own";
constexpr const char* Bare = "bare";
constexpr const char* Memo = "memo";

std::unique_ptr<TOwnMemo> ShowOwnMemo() {
    auto Memo = std::make_unique<TOwnMemo>();
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Memo->setFont(Font);
    Memo->resize(TextAreaSize());
    ShowActive(*Memo);
    Memo->setFocus();
    return Memo;
}

// What the bare control does to open a file, for ours: QFile, fromUtf8, then
// LoadText.
void OpenInOwn(TOwnMemo& Memo, const std::string& Path) {
    QFile File(QString::fromStdString(Path));
    if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file " + Path);
    const QString Text = QString::fromUtf8(File.readAll());
    Memo.LoadText(std::u16string_view(reinterpret_cast<const char16_t*>(Text.utf16()),
                                      static_cast<std::size_t>(Text.size())));
}

// One control of any kind, shown with the focus, and how it opens a file.
struct TShown {
    std::unique_ptr<QWidget> Widget;      // the control, or the window holding it
    QAbstractScrollArea* Area = nullptr;  // the control
    std::function<void(const std::string&)> Open;
    // A position inside a line at the place, where typing changes that line only.
    std::function<int(TPlace)> PositionAt;
    // Moves the caret to a position of the text and scrolls it into view.
    std::function<void(int)> PlaceCaret;
};

TShown ShowOnContract(std::unique_ptr<QWidget> Widget, TOwnMemo& Control) {
    return {std::move(Widget), &Control,
            [&Control](const std::string& Path) { OpenInOwn(Control, Path); },
            [&Control](TPlace Place) { return TypingPosition(Control, Place); },
            [&Control](int Pos) {
                Control.SetSelStart(Pos);
                Control.SetSelLength(0);
            }};
}

// The memo colours only inside a window: it sits in one of its own.
TShown ShowColorMemo() {
    auto Host = std::make_unique<QWidget>();
    Host->resize(TextAreaSize());
    auto* Shown = new TOwnColorMemo(Host.get());
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Shown->setFont(Font);
    Shown->resize(TextAreaSize());
    TDrawRules Rules;
    LoadJSEditorRules(Rules);
    Shown->SetColorRules(&Rules);
    ShowActive(*Host);
    Shown->setFocus();
    return ShowOnContract(std::move(Host), *Shown);
}

TShown Show(const std::string& Kind) {
    if (Kind == Memo) return ShowColorMemo();
    if (Kind == Own) {
        std::unique_ptr<TOwnMemo> Shown = ShowOwnMemo();
        TOwnMemo& Control = *Shown;
        return ShowOnContract(std::move(Shown), Control);
    }
    std::unique_ptr<QPlainTextEdit> Edit = ShowBareEdit();
    Edit->setFocus();
    QPlainTextEdit* Raw = Edit.get();
    return {std::move(Edit), Raw, [Raw](const std::string& Path) { OpenInBare(*Raw, Path); },
            [Raw](TPlace Place) { return TypingPosition(*Raw->document(), Place); },
            [Raw](int Pos) {
                QTextCursor Cursor = Raw->textCursor();
                Cursor.setPosition(Pos);
                Raw->setTextCursor(Cursor);
                Raw->ensureCursorVisible();
            }};
}

// Counts the paints of a viewport.
class TPaintCount : public QObject {
  public:
    explicit TPaintCount(QWidget& Viewport) { Viewport.installEventFilter(this); }
    // Processes events until a paint after the Seen'th; false when none came.
    bool WaitBeyond(int Seen) {
        for (int Round = 0; Round < 1000 && Count <= Seen; ++Round)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return Count > Seen;
    }
    int Count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Count;
        return false;
    }
};

double CpuSeconds(std::chrono::nanoseconds Time) {
    return std::chrono::duration<double>(Time).count();
}

void OpenToIdle(benchmark::State& State, const std::string& Kind, const std::string& Path) {
    for (auto _ : State) {
        TShown Control = Show(Kind);
        RunUntilQuiet();
        const std::chrono::nanoseconds Before = ProcessCpu();
        Control.Open(Path);
        RunUntilQuiet();
        State.SetIterationTime(CpuSeconds(ProcessCpu() - Before));
    }
}

// The caret blinks at the platform's usual pace once the file is open and
// quiet; the focus goes out and back so that the control starts its blink.
void IdleWhileBlinking(benchmark::State& State, const std::string& Kind, const std::string& Path) {
    TShown Control = Show(Kind);
    Control.Open(Path);
    RunUntilQuiet();
    QApplication::setCursorFlashTime(1000);
    Control.Widget->clearFocus();
    Control.Widget->setFocus();
    constexpr auto Span = 5s;
    double PerSecond = 0;
    for (auto _ : State) {
        const std::chrono::nanoseconds Before = ProcessCpu();
        RunLoopFor(Span);
        const double Spent = CpuSeconds(ProcessCpu() - Before);
        State.SetIterationTime(Spent);
        PerSecond = Spent * 1000 / std::chrono::duration<double>(Span).count();
    }
    QApplication::setCursorFlashTime(0);
    State.counters["CpuMsPerSecond"] = PerSecond;
}

// Typing in the middle of the line, the caret scrolled into view first: each
// key until the control has painted.
void KeystrokeOnLongLine(benchmark::State& State, const std::string& Kind,
                         const std::string& Path) {
    TShown Control = Show(Kind);
    Control.Open(Path);
    RunUntilQuiet();
    Control.PlaceCaret(500000);
    RunUntilQuiet();
    for (auto _ : State) {
        QTest::keyClick(Control.Widget.get(), Qt::Key_A);
        QApplication::processEvents();
    }
}

// A key every 150 ms in the middle of the script, as a person types: the
// processor time from one key until the next, the control's timers and its
// paint included.
void KeysAtPace(benchmark::State& State, const std::string& Kind, const std::string& Path) {
    TShown Control = Show(Kind);
    Control.Open(Path);
    RunUntilQuiet();
    Control.PlaceCaret(Control.PositionAt(TPlace::Middle));
    RunUntilQuiet();
    for (auto _ : State) {
        const std::chrono::nanoseconds Before = ProcessCpu();
        QTest::keyClick(Control.Widget.get(), 'x');
        RunLoopFor(150ms);
        State.SetIterationTime(CpuSeconds(ProcessCpu() - Before));
    }
}

// One character typed inside a line, until the control has painted it; the
// character is taken back out of the timing, so every key meets the same line.
void KeystrokeToPaint(benchmark::State& State, const std::string& Kind, const std::string& Path,
                      TPlace Place) {
    TShown Control = Show(Kind);
    Control.Open(Path);
    RunUntilQuiet();
    Control.PlaceCaret(Control.PositionAt(Place));
    RunUntilQuiet();
    TPaintCount Paints(*Control.Area->viewport());
    for (auto _ : State) {
        const int Seen = Paints.Count;
        QTest::keyClick(Control.Area, 'x');
        if (!Paints.WaitBeyond(Seen)) {
            State.SkipWithError("the keystroke painted nothing");
            break;
        }
        State.PauseTiming();
        const int Typed = Paints.Count;
        QTest::keyClick(Control.Area, Qt::Key_Backspace);
        Paints.WaitBeyond(Typed);
        State.ResumeTiming();
    }
}

int OpenInChild(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QApplication::setCursorFlashTime(0);
    TShown Control = Show(argv[2]);
    Control.Open(argv[3]);
    RunUntilQuiet();
    std::ofstream(argv[4]) << OwnPeak() << "\n";
    return 0;
}

void PeakMemory(benchmark::State& State, const std::string& Kind, const std::string& Path) {
    const std::string Report = Path + "." + Kind + ".peak";
    long Peak = 0;
    for (auto _ : State) {
        Peak = PeakOfChild({ChildFlag, Kind, Path, Report}, Report);
        if (Peak < 0) {
            State.SkipWithError("the child process failed");
            return;
        }
    }
    State.counters["PeakMB"] = static_cast<double>(Peak) / 1024.0;
}

benchmark::internal::Benchmark* Add(const std::string& Name,
                                    std::function<void(benchmark::State&)> Body) {
    return benchmark::RegisterBenchmark(Name.c_str(),
                                        [Body](benchmark::State& State) { Body(State); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const std::string Kind : {Own, Bare}) {
        Add("OwnOpenToIdle/" + Kind + "/file/9MB", [&Files, Kind](benchmark::State& State) {
            OpenToIdle(State, Kind, Files.Path({.Bytes = 9 * MB}));
        })->Iterations(3);
        Add("OwnMemory/" + Kind + "/open/9MB", [&Files, Kind](benchmark::State& State) {
            PeakMemory(State, Kind, Files.Path({.Bytes = 9 * MB}));
        })->Iterations(1);
        Add("OwnOpenToIdle/" + Kind + "/file/50MB", [&Files, Kind](benchmark::State& State) {
            OpenToIdle(State, Kind, Files.Path({.Bytes = 50 * MB}));
        })->Iterations(3);
        Add("OwnMemory/" + Kind + "/open/50MB", [&Files, Kind](benchmark::State& State) {
            PeakMemory(State, Kind, Files.Path({.Bytes = 50 * MB}));
        })->Iterations(1);
        Add("OwnPace/" + Kind + "/middle-150ms/9MB", [&Files, Kind](benchmark::State& State) {
            KeysAtPace(State, Kind, Files.Path({.Bytes = 9 * MB}));
        })->Iterations(80);
        Add("OwnIdleBlinking/" + Kind + "/longline/1MB", [&Files, Kind](benchmark::State& State) {
            IdleWhileBlinking(State, Kind, Files.Path({.Bytes = 1 * MB, .Minified = true}));
        })->Iterations(1);
        Add("OwnIdleBlinking/" + Kind + "/file/10KB", [&Files, Kind](benchmark::State& State) {
            IdleWhileBlinking(State, Kind, Files.Path({.Bytes = 10 * KB}));
        })->Iterations(1);
        benchmark::RegisterBenchmark(
            ("OwnKeystroke/" + Kind + "/longline/1MB").c_str(),
            [&Files, Kind](benchmark::State& State) {
                KeystrokeOnLongLine(State, Kind, Files.Path({.Bytes = 1 * MB, .Minified = true}));
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(Kind == Own ? 200 : 10);
    }
    for (const TDocumentSize& Size : {TDocumentSize{"10KB", 10 * KB}, TDocumentSize{"9MB", 9 * MB}})
        for (const TPlace Place : {TPlace::Top, TPlace::Middle, TPlace::End})
            for (const std::string Kind : {Memo, Bare})
                benchmark::RegisterBenchmark(
                    ("OwnMemoKeystroke/" + Kind + "/" + PlaceName(Place) + "/" + Size.Label)
                        .c_str(),
                    [&Files, Kind, Place, Size](benchmark::State& State) {
                        KeystrokeToPaint(State, Kind, Files.Path({.Bytes = Size.Bytes}), Place);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(300);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], ChildFlag) == 0) return OpenInChild(argc, argv);
    return RunBenchmarkProgram(argc, argv, Register);
}
