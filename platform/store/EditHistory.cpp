/*
 * Keeps edits as a list of steps, the first FDone of them applied to the text. Noting an edit
 * either extends the newest step or cuts off the undone ones and appends; undo and redo move FDone
 * and replay a step's edits on the store. FSealed, set by both, keeps the next edit from joining.
 */
#include "EditHistory.h"

bool TEditHistory::IsStepOfItsOwn(const TStoreEdit& Edit, TKind Kind, TSelectionMark Before) {
    switch (Kind) {
        case TKind::Typing:
            return Edit.Inserted.find(u'\n') != std::u16string::npos;
        case TKind::Erasing:
            return Before.Anchor != Before.Caret;
        case TKind::Other:
            break;
    }
    return true;
}

bool TEditHistory::Joins(const TStoreEdit& Edit, TKind Kind) const {
    if (FSealed || FDone == 0 || FDone != FSteps.size()) return false;
    const TStep& Last = FSteps.back();
    // Growing the step at the clean mark would leave FDone unchanged, and AtClean() true over
    // changed text.
    if (Last.Kind != Kind || FClean == FDone) return false;
    const TStoreEdit& Previous = Last.Edits.back();
    if (Kind == TKind::Typing)
        return Edit.Removed.empty() &&
               Edit.Pos == Previous.Pos + std::int32_t(Previous.Inserted.size());
    // Delete erases just at the last erased character, Backspace just before it.
    if (!Edit.Inserted.empty()) return false;
    // Backspace from 5 erases at 4, then at 3: 3 + 1 == 4 joins.
    return Last.Forward ? Edit.Pos == Previous.Pos
                        : Edit.Pos + std::int32_t(Edit.Removed.size()) == Previous.Pos;
}

void TEditHistory::Note(const TStoreEdit& Edit, TKind Kind, TSelectionMark Before,
                        TSelectionMark After) {
    const bool OwnStep = IsStepOfItsOwn(Edit, Kind, Before);
    if (!OwnStep && Joins(Edit, Kind)) {
        FSteps.back().Edits.push_back(Edit);
        FSteps.back().After = After;
        return;
    }
    FSteps.resize(FDone);
    // With the mark at 3 and FDone at 1, two new steps would otherwise count as clean again.
    if (FClean != NoClean && FClean > FDone) FClean = NoClean;
    FSteps.push_back({{Edit}, Kind, Before, After, Before.Caret == Edit.Pos});
    FDone = FSteps.size();
    FSealed = OwnStep;
}

void TEditHistory::Seal() { FSealed = true; }

TSelectionMark TEditHistory::Undo(TTextStore& Store) {
    if (!CanUndo()) return {};
    const TStep& Step = FSteps[--FDone];
    // Newest first: each Pos holds only in the text its earlier edits left.
    for (auto Edit = Step.Edits.rbegin(); Edit != Step.Edits.rend(); ++Edit)
        Store.Replace(Edit->Pos, std::int32_t(Edit->Inserted.size()), Edit->Removed);
    FSealed = true;
    return Step.Before;
}

TSelectionMark TEditHistory::Redo(TTextStore& Store) {
    if (!CanRedo()) return {};
    const TStep& Step = FSteps[FDone++];
    for (const TStoreEdit& Edit : Step.Edits)
        Store.Replace(Edit.Pos, std::int32_t(Edit.Removed.size()), Edit.Inserted);
    FSealed = true;
    return Step.After;
}

void TEditHistory::Clear() {
    FSteps.clear();
    FDone = 0;
    // An emptied history counts as clean.
    FClean = 0;
    FSealed = true;
}

void TEditHistory::MarkClean() {
    FClean = FDone;
    FSealed = true;
}

bool TEditHistory::AtClean() const { return FClean == FDone; }
