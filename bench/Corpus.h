#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Deterministic JavaScript for the benchmarks: functions, vars, strings with
// "//" inside, block comments over several lines, brackets, long and short
// lines and tabs. The same size and seed always give the same text.
struct TCorpusOptions {
    std::size_t Bytes = 10 * 1024;
    std::uint32_t Seed = 1;
    bool Minified = false;  // everything on one line
};

// The text with CR LF line breaks, as the editor holds it.
std::u16string MakeCorpus(const TCorpusOptions& Options);
