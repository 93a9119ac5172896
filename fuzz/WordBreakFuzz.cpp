// The word-break procedure with every action over any text, indexes and
// lengths, one call after another as the control makes them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "WordBreak.h"

namespace {

bool IsDelimiter(char16_t C) {
    // The first test takes in the space and all control characters below it, tabs and line breaks
    // included.
    return C <= 0x20 || std::u16string_view(u"\"'(),.;@[]{}").find(C) != std::u16string_view::npos;
}

// Whether the text ends a word at Index: there is no character there, or it is a delimiter.
bool BreakAt(std::u16string_view Text, int Index) {
    return Index < 0 || Index >= static_cast<int>(Text.size()) ||
           IsDelimiter(Text[static_cast<std::size_t>(Index)]);
}

void CheckLeft(std::u16string_view Text, int Index, int Result, bool Suppressed) {
    // An index past the end is cut to the length, but a negative one is kept as it is.
    const int From = std::min(Index, static_cast<int>(Text.size()));
    if (Suppressed || From <= 0) {
        // A suppressed move gives back Index untouched, even when it lies outside the text.
        FUZZ_CHECK(Result == (Suppressed ? Index : From));
        return;
    }
    // Delimiters right before From are skipped, then the word before them.
    FUZZ_CHECK(Result >= 0 && Result <= From);
    // Word becomes the end of the word that starts at Result. For "ab  cd" from 4, Result is 0 and
    // Word is 2, and positions 2 and 3 must be delimiters.
    int Word = Result;
    while (Word < From && !BreakAt(Text, Word)) ++Word;
    for (int I = Word; I < From; ++I) FUZZ_CHECK(BreakAt(Text, I));
    FUZZ_CHECK(Result == 0 || BreakAt(Text, Result - 1));
    // An empty word is accepted just at the start of the text, where there were only delimiters to
    // skip.
    FUZZ_CHECK(Word > Result || Result == 0);
}

void CheckRight(std::u16string_view Text, int Index, int Result) {
    const int Length = static_cast<int>(Text.size());
    // A negative index counts as 0, while one at or past the end comes back unchanged.
    const int From = std::max(Index, 0);
    if (From >= Length) {
        FUZZ_CHECK(Result == From);
        return;
    }
    FUZZ_CHECK(Result >= From && Result <= Length);
    // The result is the first break at or after From: "ab cd" from 1 gives 2, and from 2, already
    // on a delimiter, gives 2 again.
    for (int I = From; I < Result; ++I) FUZZ_CHECK(!BreakAt(Text, I));
    FUZZ_CHECK(BreakAt(Text, Result));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const std::u16string Text = UnitsOfBytes(Input.ConsumeRandomLengthString(512));
    const int Size16 = static_cast<int>(Text.size());
    // The flag is global and outlives a run, so it is reset to keep one input from affecting the
    // next.
    SuppressNextLeft = false;
    bool Suppressed = false;
    while (Input.remaining_bytes() > 0) {
        // The control hands over the text it holds; a negative length reads as none.
        const int Length = Input.ConsumeBool() ? Size16 : Input.ConsumeIntegralInRange(-2, Size16);
        const std::u16string_view Seen(Text.data(), static_cast<std::size_t>(std::max(Length, 0)));
        const int Index = Input.ConsumeBool() ? Input.ConsumeIntegral<int>()
                                              : Input.ConsumeIntegralInRange(-2, Size16 + 2);
        const int Action = Input.ConsumeIntegralInRange(0, 7) < 7
                               ? Input.ConsumeIntegralInRange(0, 2)
                               : Input.ConsumeIntegral<int>();
        switch (Action) {
            case 0:
                CheckLeft(Seen, Index, WordBreakProc(Text.data(), Index, Length, Action),
                          Suppressed);
                // A left move uses up the suppression, whether or not it had an effect.
                Suppressed = false;
                break;
            case 1:
                CheckRight(Seen, Index, WordBreakProc(Text.data(), Index, Length, Action));
                break;
            case 2: {
                const int Result = WordBreakProc(Text.data(), Index, Length, Action);
                FUZZ_CHECK(Result == (BreakAt(Seen, Index) ? 1 : 0));
                // A zero answer to action 2 suppresses the next left move; a later answer of 1
                // does not lift that.
                Suppressed = Suppressed || Result == 0;
                break;
            }
            default:
                try {
                    WordBreakProc(Text.data(), Index, Length, Action);
                    // The negated literal is false, so getting here without an exception fails the
                    // check.
                    FUZZ_CHECK(!"an invalid action was accepted");
                } catch (const std::invalid_argument& Error) {
                    FUZZ_CHECK(Error.what() == "Invalid action " + std::to_string(Action));
                }
        }
        FUZZ_CHECK(SuppressNextLeft == Suppressed);
    }
    return 0;
}
