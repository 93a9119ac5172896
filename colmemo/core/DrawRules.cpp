#include "DrawRules.h"

void TDrawRules::Assign(const TPersistent* Source) {
    const auto* Rules = dynamic_cast<const TDrawRules*>(Source);
    if (!Rules) AssignError(Source);
    // The rules' own assignments mark the collection for compiling; a
    // collection assigned to itself is marked all the same.
    MarkForCompile();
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
