// The text store without a window, on generated scripts written as a user's
// files are (UTF-8, LF breaks): loading the file's bytes straight in beside
// decoding them to a CR LF text first and loading that, a character typed in
// the middle of the text, lookups of lines, and the resident memory a load
// adds (measured in a child process of its own).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include "Corpus.h"
#include "DocumentSize.h"
#include "TextCodec.h"
#include "TextStore.h"

namespace {

std::string FileBytes(std::size_t Size) {
    const std::u16string Text = MakeCorpus({.Bytes = Size});
    std::string Bytes;
    Bytes.reserve(Text.size());
    for (const char16_t U : Text)
        if (U != u'\r') Bytes += static_cast<char>(U);  // the corpus is ASCII
    return Bytes;
}

const std::string& CachedBytes(std::size_t Size) {
    static std::size_t CachedSize = 0;
    static std::string Cached;
    if (CachedSize != Size) {
        Cached = FileBytes(Size);
        CachedSize = Size;
    }
    return Cached;
}

std::size_t SizeOf(const benchmark::State& State) { return std::size_t(State.range(0)); }

void Counters(benchmark::State& State, const TTextStore& Store, std::size_t Bytes) {
    State.counters["lines"] = Store.LineCount();
    State.SetBytesProcessed(std::int64_t(State.iterations() * Bytes));
}

void LoadDecoded(benchmark::State& State) {
    const std::string& Bytes = CachedBytes(SizeOf(State));
    TTextStore Store;
    for (auto _ : State) Store.LoadDecoded(Bytes);
    Counters(State, Store, Bytes.size());
}

// The way round a CR LF text: what the store saves.
void DecodeTextThenLoad(benchmark::State& State) {
    const std::string& Bytes = CachedBytes(SizeOf(State));
    TTextStore Store;
    for (auto _ : State) Store.Load(DecodeText(Bytes).Text);
    Counters(State, Store, Bytes.size());
}

// One character typed after another in the middle of the text, with the
// line of the caret asked after each as the view does.
void TypeInTheMiddle(benchmark::State& State) {
    TTextStore Store;
    Store.LoadDecoded(CachedBytes(SizeOf(State)));
    std::int32_t Caret = Store.Length() / 2;
    for (auto _ : State) {
        Store.Replace(Caret++, 0, u"x");
        benchmark::DoNotOptimize(Store.LineOf(Caret));
    }
}

// Enter typed in the middle: the line index gains a line each time.
void BreakInTheMiddle(benchmark::State& State) {
    TTextStore Store;
    Store.LoadDecoded(CachedBytes(SizeOf(State)));
    std::int32_t Caret = Store.Length() / 2;
    for (auto _ : State) {
        Store.Replace(Caret++, 0, u"\n");
        benchmark::DoNotOptimize(Store.LineOf(Caret));
    }
}

// The worst of a gap: a character typed at two places a quarter of the text
// apart by turns, so every edit moves the gap that far.
void TypeAtTwoFarPlaces(benchmark::State& State) {
    TTextStore Store;
    Store.LoadDecoded(CachedBytes(SizeOf(State)));
    std::int32_t Places[] = {Store.Length() / 4, Store.Length() / 2};
    int Turn = 0;
    for (auto _ : State) {
        Store.Replace(Places[Turn]++, 0, u"x");
        Turn = 1 - Turn;
    }
}

void LineOfRandomPositions(benchmark::State& State) {
    TTextStore Store;
    Store.LoadDecoded(CachedBytes(SizeOf(State)));
    // The gap stands in the middle, so both halves of the index are asked.
    Store.Replace(Store.Length() / 2, 0, u"x\n");
    std::mt19937 Random(1);
    std::uniform_int_distribution<std::int32_t> Position(0, Store.Length());
    for (auto _ : State) benchmark::DoNotOptimize(Store.LineOf(Position(Random)));
}

void LineStartOfRandomLines(benchmark::State& State) {
    TTextStore Store;
    Store.LoadDecoded(CachedBytes(SizeOf(State)));
    Store.Replace(Store.Length() / 2, 0, u"x\n");
    std::mt19937 Random(1);
    std::uniform_int_distribution<std::int32_t> Line(0, Store.LineCount() - 1);
    for (auto _ : State) benchmark::DoNotOptimize(Store.LineStart(Line(Random)));
}

long StatusKilobytes(const char* Field) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Field, 0) == 0) return std::stol(Line.substr(std::string(Field).size()));
    return -1;
}

// The growth of the peak resident set, in kilobytes, that Load causes in a
// fresh child process holding the file's bytes already; -1 when it fails.
template <class TLoad>
long PeakGrowthInChild(TLoad Load) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return -1;
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        // The parent's freed memory goes back first, or the load would reuse
        // pages already counted; then the peak is reset to the present.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long Before = StatusKilobytes("VmRSS:");
        Load();
        const long Growth = StatusKilobytes("VmHWM:") - Before;
        const bool Sent = write(Pipe[1], &Growth, sizeof Growth) == sizeof Growth;
        _exit(Sent ? 0 : 1);
    }
    close(Pipe[1]);
    long Growth = -1;
    if (read(Pipe[0], &Growth, sizeof Growth) != sizeof Growth) Growth = -1;
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    return Growth;
}

template <class TLoad>
void MeasurePeak(benchmark::State& State, TLoad Load) {
    const std::string& Bytes = CachedBytes(SizeOf(State));
    long Growth = -1;
    for (auto _ : State) Growth = PeakGrowthInChild([&] { Load(Bytes); });
    State.counters["peak_growth_MB"] = double(Growth) / 1024;
    State.counters["file_MB"] = double(Bytes.size()) / (1024 * 1024);
}

void PeakOfLoadDecoded(benchmark::State& State) {
    MeasurePeak(State, [](const std::string& Bytes) {
        TTextStore Store;
        Store.LoadDecoded(Bytes);
        benchmark::DoNotOptimize(Store.Length());
    });
}

void PeakOfDecodeTextThenLoad(benchmark::State& State) {
    MeasurePeak(State, [](const std::string& Bytes) {
        TTextStore Store;
        Store.Load(DecodeText(Bytes).Text);
        benchmark::DoNotOptimize(Store.Length());
    });
}

void Sizes(benchmark::internal::Benchmark* Bench) {
    for (const TDocumentSize& Size : {DocumentSizes[2], DocumentSizes[3]})
        Bench->Arg(std::int64_t(Size.Bytes));
    Bench->Unit(benchmark::kMillisecond);
}

void SizesFast(benchmark::internal::Benchmark* Bench) {
    Sizes(Bench);
    Bench->Unit(benchmark::kNanosecond);
}

BENCHMARK(LoadDecoded)->Apply(Sizes);
BENCHMARK(DecodeTextThenLoad)->Apply(Sizes);
BENCHMARK(PeakOfLoadDecoded)->Apply(Sizes)->Iterations(1);
BENCHMARK(PeakOfDecodeTextThenLoad)->Apply(Sizes)->Iterations(1);
BENCHMARK(TypeInTheMiddle)->Apply(SizesFast);
BENCHMARK(BreakInTheMiddle)->Apply(SizesFast);
BENCHMARK(TypeAtTwoFarPlaces)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineOfRandomPositions)->Apply(SizesFast);
BENCHMARK(LineStartOfRandomLines)->Apply(SizesFast);

}  // namespace

BENCHMARK_MAIN();
