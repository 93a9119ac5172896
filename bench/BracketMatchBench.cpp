// The partner of a bracket on a 1 MB minified line: near the caret, as most
// brackets are, and for a bracket whose partner is not on the line at all,
// where the search stops at its bound (beside the same search without one).
// The caret's line is lexed once, as the editor's line index keeps it; the
// figure with the lexing shows what one caret move on such a line costs.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "BracketMatch.h"
#include "Corpus.h"
#include "JsLexer.h"

namespace {

constexpr std::size_t MB = 1024 * 1024;

struct TLongLine {
    std::u16string Text;
    std::vector<TJsClass> Classes;
    TTextPoint FirstBracket;
};

// The minified corpus, with an opening bracket in front that nothing closes
// when Unclosed.
TLongLine MakeLine(bool Unclosed) {
    TLongLine Line;
    Line.Text = MakeCorpus({.Bytes = MB, .Minified = true});
    if (Unclosed) Line.Text.insert(0, u"(");
    LexJsLine(Line.Text, TJsLineState::FileStart(), Line.Classes);
    for (std::size_t I = 0; I < Line.Text.size(); ++I)
        if (Line.Classes[I] == TJsClass::Bracket) {
            Line.FirstBracket = {0, static_cast<std::int32_t>(I)};
            break;
        }
    return Line;
}

void Match(benchmark::State& State, bool Unclosed, std::size_t Limit, bool Lexing) {
    TLongLine Line = MakeLine(Unclosed);
    const TClassedLineReader Read = [&Line, Lexing](std::int32_t) {
        if (Lexing) LexJsLine(Line.Text, TJsLineState::FileStart(), Line.Classes);
        return TClassedLine{Line.Text, Line.Classes};
    };
    TBracketMatch Found;
    for (auto _ : State) {
        Found = MatchBracket(Read, 1, Line.FirstBracket, Limit);
        benchmark::DoNotOptimize(Found);
    }
    State.counters["line_units"] = static_cast<double>(Line.Text.size());
    State.SetLabel(Found.Kind == TBracketMatch::TKind::Matched  ? "matched"
                   : Found.Kind == TBracketMatch::TKind::TooFar ? "gave up"
                                                                : "unmatched");
}

constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

BENCHMARK_CAPTURE(Match, NearPartner, false, BracketSearchLimit, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Match, NoPartner_Bounded, true, BracketSearchLimit, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Match, NoPartner_Unbounded, true, Unbounded, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Match, NoPartner_BoundedWithLexing, true, BracketSearchLimit, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
