#pragma once

#include <span>
#include <vector>

#include "DrawEvent.h"
#include "KeyExtent.h"
#include "RuleHost.h"

// Stands in for the memo that owns the rules: key extent, event buffer, OnDraw.
class TFakeRuleHost : public TRuleHost {
  public:
    TKeyExtent& KeyExtent() override { return Extent; }
    std::span<TKeyDescr> EventBuffer() override { return EventRecords; }
    const TDrawEvent& OnDraw() const override { return DrawHandler; }

    TKeyExtent Extent;
    std::vector<TKeyDescr> EventRecords;
    TDrawEvent DrawHandler;
};
