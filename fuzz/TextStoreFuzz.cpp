// The text store: edits, loads and questions driven by the input answer as
// the plain reference does, the gap buffer and the line index wherever their
// gaps stand.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "TextStoreReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    auto Pick = [&Input](int Low, int High) { return Input.ConsumeIntegralInRange(Low, High); };
    TStoreDifferential Check;
    for (int Step = 0; Input.remaining_bytes() > 0 && Step < 2000; ++Step) {
        FUZZ_CHECK(Check.Step(Pick).empty());
        if (Check.Length() < 4096 || Step % 64 == 0) FUZZ_CHECK(Check.Difference().empty());
    }
    FUZZ_CHECK(Check.Difference().empty());
    return 0;
}
