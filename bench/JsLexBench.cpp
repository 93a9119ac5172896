// The JavaScript lexer alone, on generated scripts: a whole text at once, and
// line by line through the states as the editor keeps one per line. Bytes
// are those of the UTF-16 text.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "Corpus.h"
#include "JsLexer.h"

namespace {

void WholeText(benchmark::State& State) {
    // The text is built before the loop, so generating it is not timed.
    const std::u16string Text = MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0))});
    for (auto _ : State) {
        const std::vector<TJsClass> Classes = ClassifyJsText(Text);
        benchmark::DoNotOptimize(Classes.data());
    }
    // Each UTF-16 unit is two bytes; the rate comes from the text's real length, not the requested
    // size.
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size() * 2));
}

// The views point into Text, so its buffer must outlive them and stay unchanged.
std::vector<std::u16string_view> LinesOf(std::u16string_view Text) {
    std::vector<std::u16string_view> Lines;
    for (std::size_t Start = 0; Start <= Text.size();) {
        // With no further break, find gives npos and min clamps it to the text's end; Start then
        // lands past the end and the loop stops. "a\r\n" has size 3: End is 1, Start becomes 3,
        // and a last empty line is added. An empty text gives one empty line.
        const std::size_t End = std::min(Text.find(u"\r\n", Start), Text.size());
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 2;
    }
    return Lines;
}

void LineByLine(benchmark::State& State) {
    const std::u16string Text = MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0))});
    const std::vector<std::u16string_view> Lines = LinesOf(Text);
    std::vector<TJsLineState> States(Lines.size() + 1);
    std::vector<TJsClass> Classes;
    for (auto _ : State) {
        States[0] = TJsLineState::FileStart();
        // Lines must go in order, as each starts from the state the previous one returned.
        for (std::size_t I = 0; I < Lines.size(); ++I)
            States[I + 1] = LexJsLine(Lines[I], States[I], Classes);
        benchmark::DoNotOptimize(Classes.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size() * 2));
}

void Minified(benchmark::State& State) {
    const std::u16string Text =
        MakeCorpus({.Bytes = static_cast<std::size_t>(State.range(0)), .Minified = true});
    for (auto _ : State) {
        const std::vector<TJsClass> Classes = ClassifyJsText(Text);
        benchmark::DoNotOptimize(Classes.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size() * 2));
}

constexpr std::int64_t MB = 1024 * 1024;
BENCHMARK(WholeText)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(LineByLine)->Arg(MB)->Arg(9 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(Minified)->Arg(MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
