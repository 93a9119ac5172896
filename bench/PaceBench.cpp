// Typing at a human pace: one key, then the event loop runs for the time to
// the next key (150 ms, or 30 ms) and every timer that falls due fires, the
// pause work included (the language colouring's idle work, the procedure
// list's refresh, the status line, the recovery journal's post). Each figure
// is the processor time of the whole process, all threads, per key, in the
// whole main window with a 9 MB script opened from disk, against a bare
// QPlainTextEdit of the text area's size doing the same.
#include <QTest>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "BenchApp.h"
#include "BenchWindow.h"
#include "ColorMemoBase.h"
#include "DocumentSize.h"
#include "TextControlChoice.h"

namespace {

using namespace std::chrono_literals;
using TNanoseconds = std::chrono::nanoseconds;

constexpr TDocumentSize Size{"9MB", 9 * MB};
constexpr int KeysPerFigure = 80;
// Keys typed before the figure: the first key after opening also has the
// journal copy the file as its base, once, when the journal's pause has
// passed; quiet before that is no sign that it is done.
constexpr int WarmUpKeys = 3;
constexpr std::chrono::milliseconds JournalPause = 1000ms;

// Types one key every Interval into Edit, the caret where Place puts it; the
// figure is the processor time from a key until the next.
void TypeAtPace(benchmark::State& State, QWidget& Edit, const std::function<void()>& Place,
                std::chrono::milliseconds Interval) {
    RunUntilQuiet();
    Place();
    Edit.setFocus();
    for (int Key = 0; Key < WarmUpKeys; ++Key) {
        QTest::keyClick(&Edit, 'x');
        RunLoopFor(Interval);
    }
    RunLoopFor(JournalPause + 500ms);
    RunUntilQuiet();
    for (auto _ : State) {
        const TNanoseconds Before = ProcessCpu();
        QTest::keyClick(&Edit, 'x');
        RunLoopFor(Interval);
        State.SetIterationTime(std::chrono::duration<double>(ProcessCpu() - Before).count());
    }
}

void Window(benchmark::State& State, TCorpusFiles& Files, bool Classic, TTextControl Control,
            TPlace Place, std::chrono::milliseconds Interval) {
    TBenchWindow Paced(Control);
    Paced.Show(Classic);
    Paced.Open(Files.Path({.Bytes = Size.Bytes}));
    TColorMemoBase& Text = Paced.Memo();
    TypeAtPace(
        State, Text.Widget(),
        [&] {
            Text.SetSelStart(TypingPosition(Text, Place));
            Text.SetSelLength(0);  // scrolls the caret into view
        },
        Interval);
}

void Bare(benchmark::State& State, TCorpusFiles& Files, TPlace Place,
          std::chrono::milliseconds Interval) {
    const std::unique_ptr<QPlainTextEdit> Edit = ShowBareEdit();
    OpenInBare(*Edit, Files.Path({.Bytes = Size.Bytes}));
    TypeAtPace(
        State, *Edit,
        [&] {
            QTextCursor Caret(Edit->document());
            Caret.setPosition(TypingPosition(*Edit->document(), Place));
            Edit->setTextCursor(Caret);
            Edit->ensureCursorVisible();
        },
        Interval);
    Edit->document()->setModified(false);
}

// The window on Qt's control in either colouring, on the own control in the
// language colouring, and the bare control.
// Language and Classic on Qt's control; Own and OwnClassic on the own.
enum class TPaced { Language, Classic, Own, OwnClassic, Bare };

const char* PacedName(TPaced Kind) {
    switch (Kind) {
        case TPaced::Language:
            return KindName(TEditorKind::Language);
        case TPaced::Classic:
            return KindName(TEditorKind::Ours);
        case TPaced::Own:
            return "own";
        case TPaced::OwnClassic:
            return "own-classic";
        case TPaced::Bare:
            break;
    }
    return KindName(TEditorKind::Bare);
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const auto Interval : {150ms, 30ms})
        for (const TPlace Place : {TPlace::End, TPlace::Top, TPlace::Middle})
            for (const TPaced Kind : {TPaced::Language, TPaced::Classic, TPaced::Own,
                                      TPaced::OwnClassic, TPaced::Bare}) {
                const std::string Case =
                    std::string(PlaceName(Place)) + "-" + std::to_string(Interval.count()) + "ms";
                // Named as every figure is, so that the report pairs it with
                // the bare one; timed by hand, in processor time.
                const std::string Name =
                    std::string("Pace/") + PacedName(Kind) + "/" + Case + "/" + Size.Label;
                benchmark::RegisterBenchmark(
                    Name.c_str(),
                    [&Files, Kind, Place, Interval](benchmark::State& State) {
                        if (Kind == TPaced::Bare)
                            Bare(State, Files, Place, Interval);
                        else
                            Window(State, Files,
                                   Kind == TPaced::Classic || Kind == TPaced::OwnClassic,
                                   Kind == TPaced::Own || Kind == TPaced::OwnClassic
                                       ? TTextControl::Own
                                       : TTextControl::Qt,
                                   Place, Interval);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(KeysPerFigure);
            }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
