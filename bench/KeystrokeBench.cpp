// Keystroke to repaint: one character typed inside a line, until the control
// has painted what the keystroke changed; ours against a bare QPlainTextEdit,
// at the top, middle and end of each document and on a 1 MB single line; and
// Ctrl+A, which selects everything.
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

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes};
        AddPlacedPairs(Documents, "Keystroke", Size.Label, Options, TypeCharacter);
        AddPair(Documents, "SelectAll", "ctrl-a", Size.Label, Options, SelectAllKey);
    }
    AddPlacedPairs(Documents, "KeystrokeLongLine", MinifiedSize.Label,
                   {.Bytes = MinifiedSize.Bytes, .Minified = true}, TypeCharacter);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
