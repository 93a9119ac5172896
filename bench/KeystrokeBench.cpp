// Keystroke to repaint: one character typed inside a line, until the control
// has painted what the keystroke changed; ours against a bare QPlainTextEdit,
// at the top, middle and end of each document and on a 1 MB single line; and
// Ctrl+A, which selects everything. At 9 MB and on the long line also the
// language colouring with the line numbers and the caret's line band, beside
// the language colouring alone.
#include <QTest>

#include "BenchApp.h"
#include "DocumentSize.h"

namespace {

// Each iteration types one character; the character is taken back out of
// the timing, so that every keystroke meets the same line.
void TypeCharacter(benchmark::State& State, TBenchEditor& Editor, TPlace Place) {
    // A person types once the opened file has settled: the language
    // colouring's index is built in idle time first.
    Editor.WaitUntilIdle();
    Editor.PlaceCaret(Editor.PositionAt(Place));
    QPlainTextEdit& Edit = Editor.Edit();
    for (auto _ : State) {
        QTest::keyClick(&Edit, 'x');
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("the keystroke painted nothing");
            break;
        }
        State.PauseTiming();
        QTest::keyClick(&Edit, Qt::Key_Backspace);
        Editor.WaitForPaint();
        State.ResumeTiming();
    }
}

void SelectAllKey(benchmark::State& State, TBenchEditor& Editor) {
    const int Position = Editor.PositionAt(TPlace::Top);
    Editor.PlaceCaret(Position);
    QPlainTextEdit& Edit = Editor.Edit();
    for (auto _ : State) {
        QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier);
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("Ctrl+A painted nothing");
            break;
        }
        State.PauseTiming();
        Editor.PlaceCaret(Position);
        State.ResumeTiming();
    }
}

void AddViewFigures(TDocumentCache& Documents, const std::string& Concern, const std::string& Size,
                    const TCorpusOptions& Options) {
    for (const TPlace Place : {TPlace::Top, TPlace::Middle, TPlace::End})
        AddFigure(Concern, TEditorKind::View, PlaceName(Place), Size,
                  [&Documents, Options, Place](benchmark::State& State) {
                      TypeCharacter(State, Documents.Editor(TEditorKind::View, Options), Place);
                  });
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes};
        AddPlacedPairs(Documents, "Keystroke", Size.Label, Options, TypeCharacter);
        if (Size.Bytes == 9 * MB) AddViewFigures(Documents, "Keystroke", Size.Label, Options);
        AddPair(Documents, "SelectAll", "ctrl-a", Size.Label, Options, SelectAllKey);
    }
    const TCorpusOptions LongLine{.Bytes = MinifiedSize.Bytes, .Minified = true};
    AddPlacedPairs(Documents, "KeystrokeLongLine", MinifiedSize.Label, LongLine, TypeCharacter);
    AddViewFigures(Documents, "KeystrokeLongLine", MinifiedSize.Label, LongLine);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
