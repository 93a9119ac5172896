#pragma once

#include <cstdint>

#include "ColorRule.h"
#include "FuzzInput.h"

// Fills a rule from the fuzzer: its priority, flags and lists, written
// through the list writers, compiled or changed behind them in an order the
// fuzzer picks, so that the tables may be out of step with the kind, as
// after an Assign.
inline void ConsumeRule(FuzzedDataProvider& Input, TColorRule& Rule) {
    Rule.SetZOrder(Input.ConsumeIntegral<std::uint8_t>());
    Rule.SetKeyMaxHeight(Input.ConsumeBool() ? Input.ConsumeIntegral<int>()
                                             : Input.ConsumeIntegralInRange(-1, 4));
    Rule.SetEnabled(Input.ConsumeIntegralInRange(0, 7) != 0);
    Rule.SetDefKeyColor(Input.ConsumeIntegral<TColor>());
    const int Steps = Input.ConsumeIntegralInRange(1, 6);
    for (int Step = 0; Step < Steps; ++Step) {
        switch (Input.ConsumeIntegralInRange(0, 8)) {
            case 0:
                Rule.SetKeyDrawingType(
                    static_cast<TKeyDrawingType>(Input.ConsumeIntegralInRange(0, 3)));
                break;
            case 1:
                Rule.SetKeyCase(Input.ConsumeBool());
                break;
            case 2:
                Rule.SetPartWord(Input.ConsumeBool());
                break;
            case 3:
                Rule.SetKeywords(ConsumeLines(Input, 8, 40));
                break;
            case 4:
                Rule.SetKeyBegEndLst(ConsumeLines(Input, 8, 16));
                break;
            case 5:
                Rule.SetKeyLineEndLst(ConsumeLines(Input, 8, 16));
                break;
            case 6:
                Rule.KeyBegEndLst() = ConsumeLines(Input, 44, 8);
                break;
            case 7:
                Rule.SetKeyTableSize(Input.ConsumeIntegralInRange(-1, 60));
                break;
            default:
                Rule.Compile();
        }
    }
}
