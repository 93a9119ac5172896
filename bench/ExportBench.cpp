// The HTML export without a window, on generated scripts: the page of a
// classified text, and the whole export of a loaded text (classes, then the
// page), beside the same text written as UTF-8 as Save writes it. Bytes are
// those of the UTF-16 text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Corpus.h"
#include "HtmlPage.h"
#include "JsLexer.h"
#include "TextCodec.h"

namespace {

std::u16string CorpusOf(const benchmark::State& State) {
    return MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0))});
}

// Times Write(Text), which returns the bytes it wrote and keeps them alive.
template <typename TWrite>
void Measure(benchmark::State& State, const std::u16string& Text, TWrite Write) {
    std::size_t Written = 0;
    for (auto _ : State) Written = Write(Text);
    State.counters["written"] = static_cast<double>(Written);
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size() * 2));
}

std::size_t Kept(const std::string& Bytes) {
    benchmark::DoNotOptimize(Bytes.data());
    return Bytes.size();
}

void Page(benchmark::State& State) {
    const std::u16string Text = CorpusOf(State);
    const std::vector<TJsClass> Classes = ClassifyJsText(Text);
    Measure(State, Text, [&Classes](const std::u16string& Text) {
        return Kept(HtmlPage("corpus.js", Text, Classes));
    });
}

void Export(benchmark::State& State) {
    Measure(State, CorpusOf(State), [](const std::u16string& Text) {
        return Kept(HtmlPage("corpus.js", Text, ClassifyJsText(Text)));
    });
}

void Utf8Baseline(benchmark::State& State) {
    Measure(State, CorpusOf(State),
            [](const std::u16string& Text) { return Kept(EncodeText(Text, {}).Bytes); });
}

constexpr std::int64_t MB = 1024 * 1024;
BENCHMARK(Page)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8Baseline)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
