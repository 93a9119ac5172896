#pragma once

#include <span>

#include "DrawEvent.h"
#include "KeyDescr.h"
#include "KeyExtent.h"

// What the rules and the key scanner reach of the memo that owns them.
class TRuleHost {
  public:
    virtual ~TRuleHost() = default;

    // Lowest start and highest end of the keys written in the current pass.
    virtual TKeyExtent& KeyExtent() = 0;
    // Room for ColorLimMax records handed to OnDraw; empty when there is none.
    virtual std::span<TKeyDescr> EventBuffer() = 0;
    virtual const TDrawEvent& OnDraw() const = 0;
};
