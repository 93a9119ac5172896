// The JavaScript lexer over any text: a class for every unit of every line,
// whatever state the line starts from; a text lexed line by line through the
// states classes as the whole text does; equal states lex a line alike, and a
// copied state is equal to its original.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "JsLexer.h"

namespace {

std::vector<std::u16string_view> LinesOf(std::u16string_view Text) {
    std::vector<std::u16string_view> Lines;
    std::size_t Start = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != u'\r' && Text[I] != u'\n') continue;
        Lines.push_back(Text.substr(Start, I - Start));
        if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        Start = I + 1;
    }
    Lines.push_back(Text.substr(Start));
    return Lines;
}

// The states after each line, lexed one after another; checks the classes against the whole text's.
std::vector<TJsLineState> CheckLineByLine(std::u16string_view Text) {
    const std::vector<TJsClass> Whole = ClassifyJsText(Text);
    FUZZ_CHECK(Whole.size() == Text.size());
    std::vector<TJsLineState> States{TJsLineState::FileStart()};
    std::vector<TJsClass> Classes;
    std::size_t At = 0;
    for (const std::u16string_view Line : LinesOf(Text)) {
        At = static_cast<std::size_t>(Line.data() - Text.data());
        States.push_back(LexJsLine(Line, States.back(), Classes));
        FUZZ_CHECK(Classes.size() == Line.size());
        for (std::size_t I = 0; I < Line.size(); ++I) FUZZ_CHECK(Classes[I] == Whole[At + I]);
        for (std::size_t I = At + Line.size(); I < Whole.size() && I < At + Line.size() + 2; ++I)
            if (Text[I] == u'\r' || Text[I] == u'\n') FUZZ_CHECK(Whole[I] == TJsClass::Plain);
    }
    return States;
}

void CheckFromState(const TJsLineState& Start, std::u16string_view Line) {
    const TJsLineState Copy = Start;
    FUZZ_CHECK(Copy == Start);
    std::vector<TJsClass> First;
    std::vector<TJsClass> Second;
    const TJsLineState End = LexJsLine(Line, Start, First);
    FUZZ_CHECK(First.size() == Line.size());
    FUZZ_CHECK(LexJsLine(Line, Copy, Second) == End);
    FUZZ_CHECK(First == Second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const std::u16string Text = UnitsOfBytes(Input.ConsumeRandomLengthString(2048));
    const std::vector<TJsLineState> States = CheckLineByLine(Text);
    while (Input.remaining_bytes() > 0) {
        const std::size_t From = Input.ConsumeIntegralInRange<std::size_t>(0, States.size() - 1);
        CheckFromState(States[From], UnitsOfBytes(Input.ConsumeRandomLengthString(256)));
    }
    return 0;
}
