#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TextStore.h"

// One change of a store's text: at Pos, Removed gave way to Inserted.
struct TStoreEdit {
    std::int32_t Pos = 0;
    std::u16string Removed;
    std::u16string Inserted;
};

// Where the selection stood: its fixed end and the caret, in store positions.
struct TSelectionMark {
    std::int32_t Anchor = 0;
    std::int32_t Caret = 0;
    bool operator==(const TSelectionMark&) const = default;
};

// The undo and redo history of a store's edits, in groups: characters typed
// one after the other form one step (a typed line break is a step of its
// own), as do characters erased one after the other in the same direction
// (erasing a selection is a step of its own); any other edit is a step of its
// own, and Seal() ends the step being built (the caret moved elsewhere).
// Toolkit-free.
class TEditHistory {
  public:
    enum class TKind { Typing, Erasing, Other };

    // Notes an edit already applied to the store, with the selection before
    // and after it. Drops whatever could be redone.
    void Note(const TStoreEdit& Edit, TKind Kind, TSelectionMark Before, TSelectionMark After);
    void Seal();

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }
    // Undoes (redoes) the newest step (the oldest undone) on Store and gives
    // the selection to restore; nothing happens without one.
    TSelectionMark Undo(TTextStore& Store);
    TSelectionMark Redo(TTextStore& Store);

    void Clear();
    // The text as it stands is the one saved: AtClean() tells whether undo
    // and redo have come back to it.
    void MarkClean();
    bool AtClean() const;

  private:
    struct TStep {
        std::vector<TStoreEdit> Edits;
        TKind Kind = TKind::Other;
        TSelectionMark Before;
        TSelectionMark After;
        // Erasing: the caret stood before what it erased (Delete), not after
        // it (Backspace).
        bool Forward = false;
    };

    static bool IsStepOfItsOwn(const TStoreEdit& Edit, TKind Kind, TSelectionMark Before);
    bool Joins(const TStoreEdit& Edit, TKind Kind) const;

    std::vector<TStep> FSteps;
    std::size_t FDone = 0;
    bool FSealed = true;
    // The number of steps done when the text was marked clean; none when
    // that text can no longer be reached.
    static constexpr std::size_t NoClean = static_cast<std::size_t>(-1);
    std::size_t FClean = 0;
};
