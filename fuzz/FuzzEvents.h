#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DrawEvent.h"
#include "FuzzInput.h"

// What an OnDraw handler hands back, chosen by the fuzzer and the same on
// every call: records anywhere, in or outside the text, and a count that may
// exceed the buffer or be negative.
class TFuzzEvents {
  public:
    TFuzzEvents(FuzzedDataProvider& Input, int BufferSize) {
        Records.resize(Input.ConsumeIntegralInRange<std::size_t>(0, 48));
        for (TKeyDescr& Record : Records) {
            Record.StartPos = ConsumePosition(Input);
            Record.EndPos =
                Input.ConsumeBool() ? NearPosition(Input, Record.StartPos) : ConsumePosition(Input);
            Record.Color = Input.ConsumeIntegral<TColor>();
            Record.ZOrder = Input.ConsumeIntegral<std::uint8_t>();
            Record.IsKeyword = Input.ConsumeBool();
        }
        ItemsCount = Input.ConsumeBool() ? Input.ConsumeIntegral<int>()
                                         : Input.ConsumeIntegralInRange(-1, BufferSize + 2);
    }

    // Fills as much of the buffer as it holds; writing past its end would be
    // the handler's own fault, not the memo's.
    TDrawEvent Handler() const {
        return [this](TColorRule&, std::string_view, std::span<TKeyDescr> A, int& Count) {
            std::copy_n(Records.begin(), std::min(Records.size(), A.size()), A.begin());
            Count = ItemsCount;
            Left.assign(A.begin(), A.end());
        };
    }

    int Count() const { return ItemsCount; }
    // The buffer as the last call left it: what the scanner reads keys from.
    const std::vector<TKeyDescr>& LeftRecords() const { return Left; }

  private:
    static std::int32_t ConsumePosition(FuzzedDataProvider& Input) {
        return Input.ConsumeBool() ? Input.ConsumeIntegral<std::int32_t>()
                                   : Input.ConsumeIntegralInRange(-3, 300);
    }

    // A position a few characters from Pos, within the 32-bit range.
    static std::int32_t NearPosition(FuzzedDataProvider& Input, std::int32_t Pos) {
        const std::int64_t Near = std::int64_t{Pos} + Input.ConsumeIntegralInRange(-2, 40);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(Near, INT32_MIN, INT32_MAX));
    }

    std::vector<TKeyDescr> Records;
    int ItemsCount = 0;
    mutable std::vector<TKeyDescr> Left;
};
