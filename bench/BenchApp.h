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
