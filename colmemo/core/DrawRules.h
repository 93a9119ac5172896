#pragma once

#include <memory>
#include <vector>

#include "ColorRule.h"
#include "Persistent.h"

class TRuleHost;

// The memo's ordered collection of colour rules; collection order is scan order.
class TDrawRules : public TPersistent {
  public:
    explicit TDrawRules(TRuleHost* OwnerMemo = nullptr) : FOwnerMemo(OwnerMemo) {}

    std::string ClassName() const override { return "TDrawRules"; }
    // Replaces every rule with a copy of the source collection's rules (a
    // collection assigned to itself keeps its rules) and marks them for the
    // next pass to compile.
    void Assign(const TPersistent* Source) override;

    TColorRule& Add();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TColorRule& operator[](int Index) { return *FItems[static_cast<std::size_t>(Index)]; }
    const TColorRule& operator[](int Index) const {
        return *FItems[static_cast<std::size_t>(Index)];
    }

    // Called at the start of every paint pass. Compiles every rule when due;
    // the flag is set again after a pass that compiled something, so with any
    // rule that has lines the rules compile on every second pass.
    void CompileRules();

    bool NeedsCompile() const { return FNeedsCompile; }
    // The next CompileRules compiles every rule.
    void MarkForCompile() { FNeedsCompile = true; }
    TRuleHost* OwnerMemo() const { return FOwnerMemo; }

  private:
    TRuleHost* FOwnerMemo;
    bool FNeedsCompile = true;
    std::vector<std::unique_ptr<TColorRule>> FItems;
};
