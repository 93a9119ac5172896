#pragma once

#include "EditControl.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

// Ours with the six classic rules, ours with the language colouring, the bare
// control; and ours with the language colouring, the line numbers and the
// caret's line band, as the window shows it.
class TLanguageColouring;
class TQtUiServices;
class TViewOptions;

enum class TEditorKind { Ours, Language, Bare, View };

// Where in a document a figure is taken: its first, middle or last line; on a
// single long line, its start, middle or end.
enum class TPlace { Top, Middle, End };

const char* KindName(TEditorKind Kind);
// A Qt position inside a line at the place, where typing changes that line only.
int TypingPosition(const QTextDocument& Document, TPlace Place);
std::int32_t TypingPosition(const TEditControl& Text, TPlace Place);
const char* PlaceName(TPlace Place);

// One control under measurement, alone in a window of its own: our
// highlighting memo with the editor's six colour rules, or a bare
// QPlainTextEdit. Both get the editor's font (Courier New, 12 px), no line
// wrap and the same size, so that they paint the same lines.
class TBenchEditor {
  public:
    explicit TBenchEditor(TEditorKind Kind);
    ~TBenchEditor();
    TBenchEditor(const TBenchEditor&) = delete;
    TBenchEditor& operator=(const TBenchEditor&) = delete;

    TEditorKind Kind() const { return FKind; }
    // The language colouring's index is built to the end: nothing is left
    // for idle time (always so for the other kinds).
    bool ColouringIdle() const;
    // Processes events until the colouring is idle.
    void WaitUntilIdle();
    QPlainTextEdit& Edit() { return *FEditor; }

    // Text with CR LF breaks, as the editor holds it: our memo takes it
    // through LoadText, the bare control in its own form through setPlainText.
    void Load(std::u16string_view Text);
    // Opens a UTF-8 file as each control would: ours reads, decodes and
    // splits it with the editor's document file and loads it through
    // LoadText; the bare control reads it with QFile, decodes it with
    // QString::fromUtf8 and takes it through setPlainText.
    void Open(const std::string& Path);
    // Shows the window, gives the control the focus and waits for its paint.
    void Show();
    // Makes the control's window the active one, the control holding the focus.
    void Activate();
    // Processes events until the viewport has painted again; false when no
    // paint came.
    bool WaitForPaint();

    // A Qt position inside a line at the place, where typing changes that line only.
    int PositionAt(TPlace Place) const;
    // Puts the caret there, nothing selected, scrolled into view, in the
    // active window, and waits for the paint.
    void PlaceCaret(int Position);
    void SelectAll();

  private:
    class TPaintCounter : public QObject {
      public:
        int Count = 0;

      protected:
        bool eventFilter(QObject* Watched, QEvent* Event) override;
    };

    TEditorKind FKind;
    QWidget FHost;  // the memo colours only inside a parent
    std::unique_ptr<QPlainTextEdit> FEditor;
    std::unique_ptr<TLanguageColouring> FColouring;
    std::unique_ptr<TQtUiServices> FUi;
    std::unique_ptr<TViewOptions> FView;
    TPaintCounter FPaints;
};
