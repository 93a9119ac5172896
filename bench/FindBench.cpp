// Find for a word the script does not hold, as Find next does it from the
// middle of the text (the rest of it, then round from the top): the text
// taken from our control, then the search with each of the find bar's
// options, against QPlainTextEdit::find missing the same word from the same
// place on the bare control.
#include <QPlainTextEdit>
#include <QTextDocument>

#include "BenchApp.h"
#include "BenchEditor.h"
#include "ColorMemo.h"
#include "DocumentSize.h"
#include "RegexMatcher.h"
#include "TextSearch.h"

namespace {

const QString Missing = QStringLiteral("quilletAbsentWord");

template <typename TMakeMatcher>
void MissOurs(benchmark::State& State, TBenchEditor& Editor, TMakeMatcher MakeMatcher) {
    auto& Memo = dynamic_cast<TColorMemo&>(Editor.Edit());
    const std::int32_t From = Memo.GetTextLen() / 2;
    for (auto _ : State) {
        const auto Matcher = MakeMatcher();
        if (FindStep(*Matcher, Memo.GetTextStr(), From, /*Forward=*/true)) {
            State.SkipWithError("the missing word was found");
            break;
        }
    }
}

template <bool MatchCase, bool WholeWord>
void PlainOurs(benchmark::State& State, TBenchEditor& Editor) {
    MissOurs(State, Editor, [] {
        return std::make_unique<TPlainMatcher>(Missing.toStdU16String(),
                                               TFindOptions{MatchCase, WholeWord});
    });
}

void RegexOurs(benchmark::State& State, TBenchEditor& Editor) {
    MissOurs(State, Editor,
             [] { return std::make_unique<TRegexMatcher>(Missing, TFindOptions{}); });
}

void MissBare(benchmark::State& State, TBenchEditor& Editor) {
    QPlainTextEdit& Edit = Editor.Edit();
    const int From = Edit.document()->characterCount() / 2;
    for (auto _ : State) {
        Editor.PlaceCaret(From);
        // The rest of the text, then from the top, as a wrapping Find does.
        if (Edit.find(Missing) || (Editor.PlaceCaret(0), Edit.find(Missing))) {
            State.SkipWithError("the missing word was found");
            break;
        }
    }
}

void Register(TDocumentCache& Documents, TCorpusFiles&) {
    for (const TDocumentSize& Size : DocumentSizes) {
        const TCorpusOptions Options{.Bytes = Size.Bytes};
        AddPair(Documents, "FindMiss", "any-case", Size.Label, Options, PlainOurs<false, false>,
                MissBare);
        AddPair(Documents, "FindMiss", "match-case", Size.Label, Options, PlainOurs<true, false>,
                MissBare);
        AddPair(Documents, "FindMiss", "whole-word", Size.Label, Options, PlainOurs<false, true>,
                MissBare);
        AddPair(Documents, "FindMiss", "regex", Size.Label, Options, RegexOurs, MissBare);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
