/*
 * Builds the editor window, or a bare QPlainTextEdit of the same size, for the benchmarks to
 * drive, and runs the event loop until work left behind is done. A TBenchWindow is constructed,
 * shown, then given a file. The bare control takes its size from a TBenchWindow put up once for
 * measuring.
 */
#include "BenchWindow.h"

#include "ColorMemoBase.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <stdexcept>

#include "ColorMemo.h"
#include "DocumentSession.h"
#include "JSEditor.h"

using namespace std::chrono_literals;
using TNanoseconds = std::chrono::nanoseconds;

TNanoseconds ProcessCpu() {
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return std::chrono::seconds(Now.tv_sec) + TNanoseconds(Now.tv_nsec);
}

void RunLoopFor(std::chrono::milliseconds Time) {
    QEventLoop Loop;
    QTimer::singleShot(Time, Qt::PreciseTimer, &Loop, &QEventLoop::quit);
    Loop.exec();
}

void RunUntilQuiet() {
    // Ends at the first 250 ms round that used under 2 ms of processor time, and after 600 rounds,
    // about 150 s, even if the process is still busy.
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

TBenchWindow::TBenchWindow(TTextControl Control) {
    // Stored before the window is made, so the choice is already in the settings its constructor
    // receives.
    Settings.WriteString("Options", "TextControl", TextControlName(Control));
    const QString Catalogue = Temp.filePath("Jobjs.dat");
    QFile File(Catalogue);
    if (!File.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write the catalogue");
    File.close();
    Window = std::make_unique<TJSEditor>(Ui, Settings, Catalogue.toStdString());
}

// The mark is cleared while the window still exists. Window, declared last, is then destroyed
// first, so the settings, the UI services and the temporary folder outlive it.
TBenchWindow::~TBenchWindow() { Window->TextArea().SetModified(false); }

void TBenchWindow::Show(bool Classic) {
    if (Classic) Window->findChild<QAction*>("ClassicColouring")->setChecked(true);
    ShowActive(*Window);
    Window->EnableRecovery(Temp.filePath("recovery").toStdString());
}

void TBenchWindow::Open(const std::string& Path) { Window->Document().Open(Path); }

QAbstractScrollArea& TBenchWindow::TextArea() { return Window->TextArea().Widget(); }

TColorMemoBase& TBenchWindow::Memo() { return Window->TextArea(); }

QSize TextAreaSize() {
    // Measured on the first call only; that window is gone again before the size is returned, and
    // later calls get the stored value.
    static const QSize Measured = [] {
        TBenchWindow Window;
        ShowActive(*Window.TextArea().window());
        return Window.TextArea().size();
    }();
    return Measured;
}

std::unique_ptr<QPlainTextEdit> ShowBareEdit() {
    auto Edit = std::make_unique<QPlainTextEdit>();
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Edit->setFont(Font);
    Edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit->resize(TextAreaSize());
    ShowActive(*Edit);
    return Edit;
}

void OpenInBare(QPlainTextEdit& Edit, const std::string& Path) {
    QFile File(QString::fromStdString(Path));
    if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file " + Path);
    Edit.setPlainText(QString::fromUtf8(File.readAll()));
}
