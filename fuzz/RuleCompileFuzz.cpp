// The three list compilers and Compile with arbitrary lines, against a plain
// reading of the list syntaxes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "ColorRule.h"
#include "FuzzInput.h"
#include "KeyColor.h"
#include "TextUtil.h"

namespace {

constexpr std::size_t TableSize = 40;
constexpr std::size_t KeyLength = 6;

struct TExpectedEntry {
    std::string Begin;
    std::string End;
    TColor Color = 0;
};
using TExpectedTable = std::vector<TExpectedEntry>;

// Empty text counts as blank, which is how a missing colour part comes to mean the default.
bool IsBlankText(std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) > 0x20) return false;
    return true;
}

// The default stands in only for blank text; text that cannot be read as a colour gives
// StrToKeyColor's white instead.
TColor ColorOfText(std::string_view ColorText, TColor Default) {
    return IsBlankText(ColorText) ? Default : StrToKeyColor(ColorText);
}

std::string Key(std::string_view Text) { return std::string(Text.substr(0, KeyLength)); }

// Text before the first ";" and after it; no ";" leaves all of it in front.
std::pair<std::string_view, std::string_view> SplitAtSemicolon(std::string_view Line) {
    const auto At = Line.find(';');
    if (At == std::string_view::npos) return {Line, {}};
    return {Line.substr(0, At), Line.substr(At + 1)};
}

TExpectedTable BeginEndTable(const TStrings& Lines, TColor Default) {
    TExpectedTable Table(TableSize);
    for (std::size_t I = 0; I < Lines.size() && I < TableSize; ++I) {
        const std::string_view Line = Lines[I];
        // The search comes first, so front() is never called on an empty line.
        if (Line.find(';') == std::string_view::npos || Line.front() == ';') continue;
        const auto [Begin, Rest] = SplitAtSemicolon(Line);
        // What follows the second semicolon is all colour text: "a;b;c;d" gives the keys "a" and
        // "b" and the colour text "c;d".
        const auto [End, ColorText] = SplitAtSemicolon(Rest);
        Table[I] = {Key(Begin), Key(End), ColorOfText(ColorText, Default)};
    }
    return Table;
}

TExpectedTable LineEndTable(const TStrings& Lines, TColor Default) {
    TExpectedTable Table(TableSize);
    for (std::size_t I = 0; I < Lines.size() && I < TableSize; ++I) {
        const std::string_view Line = Lines[I];
        // A line with a single leading semicolon keeps these values: the whole line is the key and
        // the colour is the default, so ";abc;red" gives the key ";abc;r" after the cut to six.
        std::string_view KeyText = Line, ColorText;
        if (Line.starts_with(";;")) {
            KeyText = ";";
            ColorText = Line.substr(2);
        } else if (!Line.starts_with(";")) {
            std::tie(KeyText, ColorText) = SplitAtSemicolon(Line);
        }
        Table[I] = {Key(KeyText), {}, ColorOfText(ColorText, Default)};
    }
    return Table;
}

// Builds one string out of all the lines, with no limit on their number or on word length. With
// KeyCase off, "if;#FF0000" adds "IF*+", the bytes FF 00 00 00 and "*" to the leading "*".
std::string KeywordString(const TStrings& Lines, bool KeyCase, TColor Default) {
    std::string Result = "*";
    for (const std::string& Line : Lines) {
        const auto [Word, ColorText] = SplitAtSemicolon(Line);
        if (IsBlankText(Word)) continue;
        // The word goes in untrimmed, so blanks around it stay part of the keyword.
        Result += KeyCase ? std::string(Word) : UpperCaseAscii(Word);
        const TColor Color = ColorOfText(ColorText, Default);
        Result += "*+";
        // The colour goes in low byte first and may hold zero bytes, so the result must be
        // compared by its full length, not as a C string.
        for (int Byte = 0; Byte < 4; ++Byte) Result += static_cast<char>(Color >> (8 * Byte));
        Result += '*';
    }
    return Result;
}

bool TableIs(const TColorRule& Rule, const TExpectedTable& Expected) {
    if (Rule.KeyTable().size() != Expected.size()) return false;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TKeyTableEntry& Entry = Rule.KeyTable()[I];
        if (Entry.BeginKey != Expected[I].Begin || Entry.EndKey != Expected[I].End) return false;
        // The colour of an entry without a begin key is not compared.
        if (!Entry.BeginKey.empty() && Entry.Color != Expected[I].Color) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const TStrings Lines = ConsumeLines(Input, 48, 48);
    const bool KeyCase = Input.ConsumeBool();
    const TColor Default = Input.ConsumeIntegral<TColor>();
    const auto Kind = static_cast<TKeyDrawingType>(Input.ConsumeIntegralInRange(0, 3));

    TColorRule Rule;
    // Case and default colour are set before the lists, since the writers compile with the values
    // in force when they are called.
    Rule.SetKeyCase(KeyCase);
    Rule.SetDefKeyColor(Default);

    Rule.SetKeyBegEndLst(Lines);
    FUZZ_CHECK(Rule.KeyBegEndLst() == Lines);
    FUZZ_CHECK(TableIs(Rule, BeginEndTable(Lines, Default)));

    // This writer fills the same key table as the one before, so each result is checked before the
    // next call replaces it.
    Rule.SetKeyLineEndLst(Lines);
    FUZZ_CHECK(Rule.KeyLineEndLst() == Lines);
    FUZZ_CHECK(TableIs(Rule, LineEndTable(Lines, Default)));

    Rule.SetKeywords(Lines);
    FUZZ_CHECK(Rule.Keywords() == Lines);
    FUZZ_CHECK(Rule.KeywordString() == KeywordString(Lines, KeyCase, Default));

    // Compile from the rule's own lists, changed behind the writers: the
    // begin/end list emptied, the case flipped, the kind set.
    Rule.KeyBegEndLst().clear();
    Rule.SetKeyCase(!KeyCase);
    Rule.SetKeyDrawingType(Kind);
    const bool Compiled = Rule.Compile();
    FUZZ_CHECK(Compiled == (!Lines.empty() && (Kind == dtKeyShow || Kind == dtBeginLineEnd)));
    // The table still held the line-end entries, so for the other kinds this also shows that
    // Compile replaced them with the emptied begin/end list.
    FUZZ_CHECK(TableIs(
        Rule, Kind == dtBeginLineEnd ? LineEndTable(Lines, Default) : BeginEndTable({}, Default)));
    // Only dtKeyShow rebuilds the keywords, and so takes up the flipped case; the other kinds keep
    // the string SetKeywords made.
    FUZZ_CHECK(Rule.KeywordString() ==
               KeywordString(Lines, Kind == dtKeyShow ? !KeyCase : KeyCase, Default));
    return 0;
}
