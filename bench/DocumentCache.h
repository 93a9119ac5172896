#pragma once

#include <array>
#include <memory>
#include <string>

#include "BenchEditor.h"
#include "Corpus.h"

// The generated documents the benchmarks share, made and loaded once: the
// latest text and the latest document of each kind of control are kept, the
// ones before are released, so that a run holds at most one large document
// per control.
class TDocumentCache {
  public:
    const std::u16string& Text(const TCorpusOptions& Options);
    // The control of that kind holding the document, shown and painted.
    TBenchEditor& Editor(TEditorKind Kind, const TCorpusOptions& Options);

  private:
    struct TLoaded {
        TCorpusOptions Options;
        std::unique_ptr<TBenchEditor> Editor;
    };

    TCorpusOptions FTextOptions;
    std::u16string FText;
    bool FHasText = false;
    std::array<TLoaded, 4> FLoaded;
};
