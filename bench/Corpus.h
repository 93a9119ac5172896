#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Deterministic JavaScript for the benchmarks: functions, vars, strings with
// "//" inside, block comments over several lines, brackets, long and short
// lines and tabs. The same size and seed always give the same text.
struct TCorpusOptions {
    std::size_t Bytes = 10 * 1024;
    std::uint32_t Seed = 1;
    bool Minified = false;  // everything on one line
    // A last line holding CorpusEndMark, which occurs nowhere else.
    bool EndMark = false;

    friend bool operator==(const TCorpusOptions&, const TCorpusOptions&) = default;
};

inline constexpr std::u16string_view CorpusEndMark = u"/* quillet end mark */";

// The text with CR LF line breaks, as the editor holds it.
std::u16string MakeCorpus(const TCorpusOptions& Options);
