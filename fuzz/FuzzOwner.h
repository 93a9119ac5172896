#pragma once

#include <span>
#include <vector>

#include "OwnerMemo.h"

// The memo the fuzzed rules belong to: its key extent, an event buffer of
// ColorLimMax records and its OnDraw handler.
class TFuzzOwner : public TOwnerMemo {
  public:
    TKeyExtent& KeyExtent() override { return Extent; }
    std::span<TKeyDescr> EventBuffer() override { return Buffer; }
    const TDrawEvent& OnDraw() const override { return Handler; }

    TKeyExtent Extent;
    std::vector<TKeyDescr> Buffer;
    TDrawEvent Handler;
};
