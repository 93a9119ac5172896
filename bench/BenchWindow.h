#pragma once

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "MemorySettingsStore.h"
#include "QtUiServices.h"
#include "TextControlChoice.h"

class TColorMemoBase;
class TJSEditor;

// Processor time of the whole process so far, all its threads.
std::chrono::nanoseconds ProcessCpu();
// Runs the event loop for that long, timers falling due as they would.
void RunLoopFor(std::chrono::milliseconds Time);
// Runs the event loop until a quarter second passes with next to no
// processor time spent: whatever opening or typing left for later is done.
void RunUntilQuiet();
void ShowActive(QWidget& Window);

// The main window as a person has it: settings in memory, a journal in a
// folder of its own, the script opened through the document session. The
// object catalogue is empty: neither opening nor typing reads it.
class TBenchWindow {
  public:
    explicit TBenchWindow(TTextControl Control = TTextControl::Qt);
    ~TBenchWindow();
    TBenchWindow(const TBenchWindow&) = delete;
    TBenchWindow& operator=(const TBenchWindow&) = delete;

    // Shown and active, in the classic rules or the language colouring.
    void Show(bool Classic);
    void Open(const std::string& Path);
    QAbstractScrollArea& TextArea();
    TColorMemoBase& Memo();

  private:
    QTemporaryDir Temp;
    TQtUiServices Ui;
    TMemorySettingsStore Settings;
    std::unique_ptr<TJSEditor> Window;
};

// The text area's size in the window, which the bare control is given.
QSize TextAreaSize();
// The bare control as the window figures have it: a QPlainTextEdit of the
// text area's size and font, no wrap, shown and active.
std::unique_ptr<QPlainTextEdit> ShowBareEdit();
// What the bare control does to open a file: QFile, fromUtf8, setPlainText.
void OpenInBare(QPlainTextEdit& Edit, const std::string& Path);
