// The procedure list's refresh after one keystroke at the end of a script:
// the outline reads the lines the keystroke touched; the baseline (scan)
// copies the whole text and scans it for "var" and "function", as the
// textual scan of the classic colour rules does on every refresh. Beside
// them, the outline of the whole script from scratch, which opening it costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Corpus.h"
#include "DeclScan.h"
#include "JsOutline.h"

namespace {

std::vector<std::u16string> LinesOf(const std::u16string& Text) {
    std::vector<std::u16string> Lines;
    std::size_t Begin = 0;
    for (;;) {
        const std::size_t End = Text.find(u"\r\n", Begin);
        Lines.push_back(Text.substr(Begin, End == std::u16string::npos ? End : End - Begin));
        if (End == std::u16string::npos) return Lines;
        Begin = End + 2;
    }
}

std::u16string Script(benchmark::State& State) {
    return MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0))});
}

void OutlineKeystroke(benchmark::State& State) {
    std::vector<std::u16string> Lines = LinesOf(Script(State));
    TJsOutline Outline([&Lines](std::int32_t Line, std::u16string& Out) {
        Out = Lines[static_cast<std::size_t>(Line)];
    });
    const auto Count = static_cast<std::int32_t>(Lines.size());
    Outline.Reset(Count);
    Outline.Refresh();
    bool Typed = false;
    for (auto _ : State) {
        // A character typed, then taken back: the text stays the same size.
        if (Typed)
            Lines.back().pop_back();
        else
            Lines.back() += u'x';
        Typed = !Typed;
        Outline.Changed(Count - 1, Count - 1, Count);
        benchmark::DoNotOptimize(Outline.Refresh());
    }
    State.counters["entries"] = static_cast<double>(Outline.Decls().size());
}

void ScanKeystroke(benchmark::State& State) {
    std::u16string Text = Script(State);
    bool Typed = false;
    std::size_t Entries = 0;
    for (auto _ : State) {
        if (Typed)
            Text.pop_back();
        else
            Text += u'x';
        Typed = !Typed;
        const std::u16string Copy = Text;
        const auto Found = ScanDeclarations(Copy);
        Entries = Found.size();
        benchmark::DoNotOptimize(Found.data());
    }
    State.counters["entries"] = static_cast<double>(Entries);
}

void OutlineFromScratch(benchmark::State& State) {
    const std::vector<std::u16string> Lines = LinesOf(Script(State));
    for (auto _ : State) {
        TJsOutline Outline([&Lines](std::int32_t Line, std::u16string& Out) {
            Out = Lines[static_cast<std::size_t>(Line)];
        });
        Outline.Reset(static_cast<std::int32_t>(Lines.size()));
        benchmark::DoNotOptimize(Outline.Refresh());
    }
}

constexpr std::int64_t MB = 1024 * 1024;
BENCHMARK(OutlineKeystroke)->Arg(9 * MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanKeystroke)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlineFromScratch)->Arg(9 * MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
