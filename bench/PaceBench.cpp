// Typing at a human pace: one key, then the event loop runs for the time to
// the next key (150 ms, or 30 ms) and every timer that falls due fires, the
// pause work included (the language colouring's idle work, the procedure
// list's refresh, the status line, the recovery journal's post). Each figure
// is the processor time of the whole process, all threads, per key, in the
// whole main window with a 9 MB script opened from disk, against a bare
// QPlainTextEdit of the text area's size doing the same.
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "BenchApp.h"
#include "ColorMemo.h"
#include "DocumentSession.h"
#include "DocumentSize.h"
#include "JSEditor.h"
#include "MemorySettingsStore.h"
#include "QtUiServices.h"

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

TNanoseconds ProcessCpu() {
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return std::chrono::seconds(Now.tv_sec) + TNanoseconds(Now.tv_nsec);
}

// Runs the event loop for that long, as the time between two keys would.
void RunLoopFor(std::chrono::milliseconds Time) {
    QEventLoop Loop;
    QTimer::singleShot(Time, Qt::PreciseTimer, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// Runs the event loop until a quarter second passes with next to no
// processor time spent: whatever opening or typing left for later is done.
void RunUntilQuiet() {
    for (int Round = 0; Round < 600; ++Round) {
        const TNanoseconds Before = ProcessCpu();
        RunLoopFor(250ms);
        if (ProcessCpu() - Before < 2ms) return;
    }
}

void ShowActive(QWidget& Window) {
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
    Window.activateWindow();
    (void)QTest::qWaitForWindowActive(&Window);
}

// The main window as a person has it: settings in memory, a journal in a
// folder of its own, the script opened through the document session. The
// object catalogue is empty: typing never reads it.
class TPacedWindow {
  public:
    TPacedWindow() {
        const QString Catalogue = Temp.filePath("Jobjs.dat");
        QFile File(Catalogue);
        if (!File.open(QIODevice::WriteOnly))
            throw std::runtime_error("Cannot write the catalogue");
        File.close();
        Window = std::make_unique<TJSEditor>(Ui, Settings, Catalogue.toStdString());
    }
    ~TPacedWindow() { Window->TextArea().document()->setModified(false); }
    TPacedWindow(const TPacedWindow&) = delete;
    TPacedWindow& operator=(const TPacedWindow&) = delete;

    void Open(const std::string& Path, bool Classic) {
        if (Classic) Window->findChild<QAction*>("ClassicColouring")->setChecked(true);
        ShowActive(*Window);
        Window->EnableRecovery(Temp.filePath("recovery").toStdString());
        Window->Document().Open(Path);
    }
    QPlainTextEdit& TextArea() { return Window->TextArea(); }

  private:
    QTemporaryDir Temp;
    TQtUiServices Ui;
    TMemorySettingsStore Settings;
    std::unique_ptr<TJSEditor> Window;
};

// The text area's size in the window, which the bare control is given.
QSize TextAreaSize() {
    static const QSize Measured = [] {
        TPacedWindow Window;
        ShowActive(*Window.TextArea().window());
        return Window.TextArea().size();
    }();
    return Measured;
}

void TypeAtPace(benchmark::State& State, QPlainTextEdit& Edit, TPlace Place,
                std::chrono::milliseconds Interval) {
    RunUntilQuiet();
    QTextCursor Caret(Edit.document());
    Caret.setPosition(TypingPosition(*Edit.document(), Place));
    Edit.setTextCursor(Caret);
    Edit.ensureCursorVisible();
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

void Window(benchmark::State& State, TCorpusFiles& Files, bool Classic, TPlace Place,
            std::chrono::milliseconds Interval) {
    TPacedWindow Paced;
    Paced.Open(Files.Path({.Bytes = Size.Bytes}), Classic);
    TypeAtPace(State, Paced.TextArea(), Place, Interval);
}

void Bare(benchmark::State& State, TCorpusFiles& Files, TPlace Place,
          std::chrono::milliseconds Interval) {
    const std::string Path = Files.Path({.Bytes = Size.Bytes});
    QPlainTextEdit Edit;
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Edit.setFont(Font);
    Edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit.resize(TextAreaSize());
    ShowActive(Edit);
    QFile File(QString::fromStdString(Path));
    if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file " + Path);
    Edit.setPlainText(QString::fromUtf8(File.readAll()));
    TypeAtPace(State, Edit, Place, Interval);
    Edit.document()->setModified(false);
}

void Register(TDocumentCache&, TCorpusFiles& Files) {
    for (const auto Interval : {150ms, 30ms})
        for (const TPlace Place : {TPlace::End, TPlace::Top, TPlace::Middle})
            for (const TEditorKind Kind :
                 {TEditorKind::Language, TEditorKind::Ours, TEditorKind::Bare}) {
                const std::string Case =
                    std::string(PlaceName(Place)) + "-" + std::to_string(Interval.count()) + "ms";
                // Named as every figure is, so that the report pairs it with
                // the bare one; timed by hand, in processor time.
                const std::string Name =
                    std::string("Pace/") + KindName(Kind) + "/" + Case + "/" + Size.Label;
                benchmark::RegisterBenchmark(
                    Name.c_str(),
                    [&Files, Kind, Place, Interval](benchmark::State& State) {
                        if (Kind == TEditorKind::Bare)
                            Bare(State, Files, Place, Interval);
                        else
                            Window(State, Files, Kind == TEditorKind::Ours, Place, Interval);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(KeysPerFigure);
            }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
