// The editor's searches over the whole text: the procedure-list refresh (the
// text, then the scan for var and function) against the bare control handing
// out its text and finding every "var" and "function" with QString::indexOf;
// and Find next from the top to a match at the end, selected and painted,
// against QPlainTextEdit::find doing the same.
#include "BenchApp.h"
#include "ColorMemo.h"
#include "DeclScan.h"
#include "DocumentSize.h"
#include "TextSearch.h"

namespace {

void ScanOurs(benchmark::State& State, TBenchEditor& Editor) {
    auto& Memo = dynamic_cast<TColorMemo&>(Editor.Edit());
    for (auto _ : State) {
        const std::vector<TDeclEntry> Entries = ScanDeclarations(Memo.GetTextStr());
        benchmark::DoNotOptimize(Entries.data());
    }
}

qsizetype CountOf(const QString& Text, const QString& Word) {
    qsizetype Count = 0;
    for (qsizetype At = Text.indexOf(Word); At >= 0; At = Text.indexOf(Word, At + 1)) ++Count;
    return Count;
}

void ScanBare(benchmark::State& State, TBenchEditor& Editor) {
    const QString Var = QStringLiteral("var");
    const QString Function = QStringLiteral("function");
    for (auto _ : State) {
        const QString Text = Editor.Edit().toPlainText();
        benchmark::DoNotOptimize(CountOf(Text, Var) + CountOf(Text, Function));
    }
}

void FindOurs(benchmark::State& State, TBenchEditor& Editor) {
    auto& Memo = dynamic_cast<TColorMemo&>(Editor.Edit());
    const TPlainMatcher Mark(std::u16string(CorpusEndMark), {.MatchCase = true});
    Editor.PlaceCaret(0);
    for (auto _ : State) {
        const std::optional<TFoundMatch> Found =
            FindStep(Mark, Memo.GetTextStr(), 0, /*Forward=*/true);
        if (!Found) {
            State.SkipWithError("the end mark was not found");
            break;
        }
        Memo.SetSelStart(Found->Match.Start);
        Memo.SetSelLength(Found->Match.Length);
        Editor.WaitForPaint();
        State.PauseTiming();
        Editor.PlaceCaret(0);
        State.ResumeTiming();
    }
}

void FindBare(benchmark::State& State, TBenchEditor& Editor) {
    const QString Mark =
        QString::fromUtf16(CorpusEndMark.data(), static_cast<qsizetype>(CorpusEndMark.size()));
    Editor.PlaceCaret(0);
    for (auto _ : State) {
        if (!Editor.Edit().find(Mark)) {
            State.SkipWithError("the end mark was not found");
            break;
        }
        Editor.WaitForPaint();
        State.PauseTiming();
        Editor.PlaceCaret(0);
        State.ResumeTiming();
    }
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes, .EndMark = true};
        AddPair(Documents, "Procedures", "scan", Size.Label, Options, ScanOurs, ScanBare);
        AddPair(Documents, "FindNext", "end", Size.Label, Options, FindOurs, FindBare);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
