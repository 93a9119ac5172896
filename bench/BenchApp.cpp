/*
 * Sets up a benchmark program and registers its figures. RunBenchmarkProgram makes the application
 * and the shared documents, lets Register add the figures, then runs them. AddPair and
 * AddPlacedPairs both end in AddFigure, and their figures ask the document cache for an editor
 * only when they run, not when they are registered.
 */
#include "BenchApp.h"

#include <QApplication>

int RunBenchmarkProgram(int argc, char** argv,
                        const std::function<void(TDocumentCache&, TCorpusFiles&)>& Register) {
    // Has to come before the QApplication, which chooses its platform as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication App(argc, argv);
    QApplication::setCursorFlashTime(0);
    // Declared after App and so destroyed before it, as widgets must not outlive the application.
    // The registered figures keep a reference to Documents, which therefore has to last through
    // the run.
    TCorpusFiles Files;
    TDocumentCache Documents;
    Register(Documents, Files);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

benchmark::internal::Benchmark* AddFigure(const std::string& Concern, TEditorKind Kind,
                                          const std::string& Case, const std::string& Size,
                                          std::function<void(benchmark::State&)> Body) {
    const std::string Name = Concern + "/" + KindName(Kind) + "/" + Case + "/" + Size;
    return benchmark::RegisterBenchmark(Name.c_str(),
                                        [Body](benchmark::State& State) { Body(State); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void AddPair(TDocumentCache& Documents, const std::string& Concern, const std::string& Case,
             const std::string& Size, const TCorpusOptions& Options, TEditorBody Ours,
             TEditorBody Bare) {
    for (const TEditorKind Kind : {TEditorKind::Ours, TEditorKind::Bare}) {
        const TEditorBody Body = Kind == TEditorKind::Ours ? Ours : Bare;
        // The lambda outlives this call, so the options, kind and body are captured by value; only
        // the cache is held by reference.
        AddFigure(Concern, Kind, Case, Size,
                  [&Documents, Options, Kind, Body](benchmark::State& State) {
                      Body(State, Documents.Editor(Kind, Options));
                  });
    }
}

void AddPair(TDocumentCache& Documents, const std::string& Concern, const std::string& Case,
             const std::string& Size, const TCorpusOptions& Options, TEditorBody Body) {
    AddPair(Documents, Concern, Case, Size, Options, Body, Body);
}

void AddPlacedPairs(TDocumentCache& Documents, const std::string& Concern, const std::string& Size,
                    const TCorpusOptions& Options, TPlacedBody Body) {
    // One call registers nine figures: three kinds of editor at each of three places.
    for (const TPlace Place : {TPlace::Top, TPlace::Middle, TPlace::End})
        for (const TEditorKind Kind : {TEditorKind::Ours, TEditorKind::Language, TEditorKind::Bare})
            AddFigure(Concern, Kind, PlaceName(Place), Size,
                      [&Documents, Options, Kind, Place, Body](benchmark::State& State) {
                          Body(State, Documents.Editor(Kind, Options), Place);
                      });
}
