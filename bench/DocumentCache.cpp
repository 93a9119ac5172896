/*
 * Rebuilds a text or an editor only when other options are asked for; a returned reference lasts
 * until then.
 */
#include "DocumentCache.h"

const std::u16string& TDocumentCache::Text(const TCorpusOptions& Options) {
    if (!FHasText || !(FTextOptions == Options)) {
        FText.clear();
        FText.shrink_to_fit();
        FText = MakeCorpus(Options);
        FTextOptions = Options;
        FHasText = true;
    }
    return FText;
}

TBenchEditor& TDocumentCache::Editor(TEditorKind Kind, const TCorpusOptions& Options) {
    TLoaded& Slot = FLoaded[static_cast<std::size_t>(Kind)];
    if (!Slot.Editor || !(Slot.Options == Options)) {
        // Released before its successor is built, so two documents of one kind never share memory.
        Slot.Editor.reset();
        Slot.Editor = std::make_unique<TBenchEditor>(Kind);
        Slot.Editor->Load(Text(Options));
        Slot.Editor->Show();
        Slot.Options = Options;
    }
    return *Slot.Editor;
}
