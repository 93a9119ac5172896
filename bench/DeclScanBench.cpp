// The procedure scan alone, on generated scripts and on the worst case of a
// scan that searches both words again after every entry: many "var" and one
// "function" at the very end. Linear means the worst case costs what an
// ordinary script of the same size costs.
#include <benchmark/benchmark.h>

#include <string>

#include "Corpus.h"
#include "DeclScan.h"

namespace {

std::u16string ManyVarsOneFunction(std::size_t Bytes) {
    std::u16string Text;
    Text.reserve(Bytes + 32);
    while (Text.size() < Bytes) Text += u"var x = 1;\r\n";
    Text += u"function last() {}";
    return Text;
}

void Scan(benchmark::State& State, const std::u16string& Text) {
    std::size_t Entries = 0;
    for (auto _ : State) {
        const auto Found = ScanDeclarations(Text);
        Entries = Found.size();
        benchmark::DoNotOptimize(Found.data());
    }
    State.counters["entries"] = static_cast<double>(Entries);
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size() * 2));
}

void Corpus(benchmark::State& State) {
    Scan(State, MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0))}));
}

void WorstCase(benchmark::State& State) {
    Scan(State, ManyVarsOneFunction(static_cast<std::size_t>(State.range(0))));
}

constexpr std::int64_t MB = 1024 * 1024;
BENCHMARK(Corpus)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(WorstCase)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
