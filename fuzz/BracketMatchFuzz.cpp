// Bracket matching over any script and caret: a partner found is a code
// bracket of the partner kind, and matching from it finds the bracket again;
// nothing is read outside the lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BracketMatch.h"
#include "FuzzInput.h"
#include "JsLexer.h"

namespace {

struct TScript {
    std::vector<std::u16string> Lines;
    std::vector<std::vector<TJsClass>> Classes;
};

// Splits at LF alone, so a CR stays in its line. An empty text gives one empty line and "a\n"
// gives "a" and an empty line, so there is at least one line. The state is carried from line to
// line, as a line's classes can depend on those before it.
TScript Lex(std::u16string_view Text) {
    TScript Script;
    TJsLineState State = TJsLineState::FileStart();
    for (std::size_t Start = 0;;) {
        const std::size_t End = Text.find(u'\n', Start);
        Script.Lines.emplace_back(Text.substr(Start, End == Text.npos ? End : End - Start));
        Script.Classes.emplace_back();
        State = LexJsLine(Script.Lines.back(), State, Script.Classes.back());
        if (End == Text.npos) return Script;
        Start = End + 1;
    }
}

// False for a point outside the script, so callers may pass a caret past the end or column -1.
bool IsCodeBracket(const TScript& Script, TTextPoint At) {
    if (At.Line < 0 || static_cast<std::size_t>(At.Line) >= Script.Lines.size()) return false;
    const std::u16string& Line = Script.Lines[static_cast<std::size_t>(At.Line)];
    if (At.Column < 0 || static_cast<std::size_t>(At.Column) >= Line.size()) return false;
    return Script.Classes[static_cast<std::size_t>(At.Line)][static_cast<std::size_t>(At.Column)] ==
               TJsClass::Bracket &&
           std::u16string_view(u"()[]{}").find(Line[static_cast<std::size_t>(At.Column)]) !=
               std::u16string_view::npos;
}

// Checks no bounds: the point must have passed IsCodeBracket.
char16_t At(const TScript& Script, TTextPoint Point) {
    return Script
        .Lines[static_cast<std::size_t>(Point.Line)][static_cast<std::size_t>(Point.Column)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const auto Line = Input.ConsumeIntegral<std::uint8_t>();
    const auto Column = Input.ConsumeIntegral<std::uint8_t>();
    const std::size_t Limit = Input.ConsumeIntegralInRange<std::size_t>(0, 4096);
    // Takes all the bytes left, so the numbers have to be drawn before it.
    const TScript Script = Lex(UnitsOfBytes(Input.ConsumeRemainingBytesAsString()));
    const auto Count = static_cast<std::int32_t>(Script.Lines.size());
    const TClassedLineReader Reader = [&](std::int32_t Number) {
        FUZZ_CHECK(Number >= 0 && Number < Count);
        return TClassedLine{Script.Lines[static_cast<std::size_t>(Number)],
                            Script.Classes[static_cast<std::size_t>(Number)]};
    };
    const TTextPoint Caret{Line % (Count + 1), Column};
    const TBracketMatch Found = MatchBracket(Reader, Count, Caret, Limit);
    using TKind = TBracketMatch::TKind;
    // Finding nothing is right only if neither the unit at the caret nor the one before it is a
    // code bracket, whatever the limit.
    if (Found.Kind == TKind::None) {
        FUZZ_CHECK(!IsCodeBracket(Script, Caret) &&
                   !IsCodeBracket(Script, {Caret.Line, Caret.Column - 1}));
        return 0;
    }
    FUZZ_CHECK(IsCodeBracket(Script, Found.Bracket) && Found.Bracket.Line == Caret.Line);
    if (Found.Kind != TKind::Matched) return 0;
    FUZZ_CHECK(IsCodeBracket(Script, Found.Partner));
    const std::u16string_view Pairs = u"()[]{}";
    const std::size_t Kind = Pairs.find(At(Script, Found.Bracket));
    // The two of a pair are neighbours, an even index and the odd one after it, so flipping the
    // lowest bit gives the partner: '[' at 2 and ']' at 3.
    FUZZ_CHECK(Pairs[Kind ^ 1] == At(Script, Found.Partner));
    // The way back must succeed within the same limit. It also needs the bracket at the caret to
    // win over the one before it: in "()" from column 1, only taking ')' leads back to column 0.
    const TBracketMatch Back = MatchBracket(Reader, Count, Found.Partner, Limit);
    FUZZ_CHECK(Back.Kind == TKind::Matched && Back.Partner == Found.Bracket);
    return 0;
}
