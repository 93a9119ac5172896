#include "DrawRules.h"

void TDrawRules::Assign(const TPersistent* Source) {
    const auto* Rules = dynamic_cast<const TDrawRules*>(Source);
    if (!Rules) AssignError(Source);
    // Each rule's assignment leaves its table with the keys of the list it
    // wrote last, whatever its kind: the next pass compiles them all again.
    FNeedsCompile = true;
    if (Rules == this) return;
    Clear();
    for (const auto& Rule : Rules->FItems) Add().Assign(Rule.get());
}

TColorRule& TDrawRules::Add() {
    FItems.push_back(std::make_unique<TColorRule>(this));
    return *FItems.back();
}

void TDrawRules::CompileRules() {
    bool Any = false;
    if (FNeedsCompile) {
        for (const auto& Rule : FItems) Any = Rule->Compile() || Any;
    }
    FNeedsCompile = !Any;
}
