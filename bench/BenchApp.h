#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "CorpusFiles.h"
#include "DocumentCache.h"

// The main of every benchmark program: the offscreen platform, one
// application object, no caret blinking (a blink would paint on its own), the
// program's benchmarks registered with the documents and files they share,
// then the run.
int RunBenchmarkProgram(int argc, char** argv,
                        const std::function<void(TDocumentCache&, TCorpusFiles&)>& Register);

// Registers one figure, named Concern/kind/case/size so that the report can
// pair it with its baselines, timed in wall-clock milliseconds.
benchmark::internal::Benchmark* AddFigure(const std::string& Concern, TEditorKind Kind,
                                          const std::string& Case, const std::string& Size,
                                          std::function<void(benchmark::State&)> Body);

using TEditorBody = void (*)(benchmark::State& State, TBenchEditor& Editor);
using TPlacedBody = void (*)(benchmark::State& State, TBenchEditor& Editor, TPlace Place);

// Registers a figure on both controls, each holding the document, ours
// first: one body for both, or one for each.
void AddPair(TDocumentCache& Documents, const std::string& Concern, const std::string& Case,
             const std::string& Size, const TCorpusOptions& Options, TEditorBody Ours,
             TEditorBody Bare);
void AddPair(TDocumentCache& Documents, const std::string& Concern, const std::string& Case,
             const std::string& Size, const TCorpusOptions& Options, TEditorBody Body);
// Registers a figure at the top, middle and end of the document, on both.
void AddPlacedPairs(TDocumentCache& Documents, const std::string& Concern, const std::string& Size,
                    const TCorpusOptions& Options, TPlacedBody Body);
