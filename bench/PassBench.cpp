// One full colouring pass, which every repaint of the whole view runs: with
// the view at the top, middle and end of each document, after a scroll by a
// page, with everything selected, and on a 1 MB single line; ours against a
// bare QPlainTextEdit repainting the same view. Beside it, the repaint of the
// caret's few pixels that every blink makes while the memo is idle.
#include <QScrollBar>

#include "BenchApp.h"
#include "DocumentSize.h"

namespace {

void RepaintView(benchmark::State& State, TBenchEditor& Editor) {
    for (auto _ : State) {
        Editor.Edit().viewport()->update();
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("the view did not repaint");
            break;
        }
    }
}

void RepaintAt(benchmark::State& State, TBenchEditor& Editor, TPlace Place) {
    Editor.PlaceCaret(Editor.PositionAt(Place));
    RepaintView(State, Editor);
}

void RepaintSelected(benchmark::State& State, TBenchEditor& Editor) {
    Editor.SelectAll();
    RepaintView(State, Editor);
    Editor.PlaceCaret(0);
}

// The caret in the middle of the document, its cell repainted as a blink
// repaints it.
void RepaintCaretCell(benchmark::State& State, TBenchEditor& Editor) {
    Editor.PlaceCaret(Editor.PositionAt(TPlace::Middle));
    Editor.WaitForPaint();
    for (auto _ : State) {
        Editor.Edit().viewport()->update(Editor.Edit().cursorRect().adjusted(-1, 0, 1, 0));
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("the caret's cell did not repaint");
            break;
        }
    }
}

// Pages down and back up by turns, from the middle of the document.
void ScrollByPage(benchmark::State& State, TBenchEditor& Editor) {
    Editor.PlaceCaret(Editor.PositionAt(TPlace::Middle));
    QScrollBar& Bar = *Editor.Edit().verticalScrollBar();
    int Step = Bar.pageStep();
    for (auto _ : State) {
        Bar.setValue(Bar.value() + Step);
        Step = -Step;
        if (!Editor.WaitForPaint()) {
            State.SkipWithError("the scroll did not repaint");
            break;
        }
    }
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes};
        AddPlacedPairs(Documents, "Pass", Size.Label, Options, RepaintAt);
        AddPair(Documents, "PassSelected", "all", Size.Label, Options, RepaintSelected);
        AddPair(Documents, "PageScroll", "page", Size.Label, Options, ScrollByPage);
        AddPair(Documents, "Blink", "caret", Size.Label, Options, RepaintCaretCell);
    }
    AddPlacedPairs(Documents, "PassLongLine", MinifiedSize.Label,
                   {.Bytes = MinifiedSize.Bytes, .Minified = true}, RepaintAt);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
