/*
 * Runs a TJsScanner that writes one class per unit straight into the result, over either a single
 * line from a given state or a whole text cut at its breaks, where one scanner carries the state
 * from line to line.
 */
#include "JsLexer.h"

#include "JsScanner.h"

TJsLineState LexJsLine(std::u16string_view Line, const TJsLineState& Start,
                       std::vector<TJsClass>& Classes) {
    Classes.resize(Line.size());
    TJsScanner Scanner(Start);
    Scanner.Lex(Line, Classes.data());
    return Scanner.State();
}

std::vector<TJsClass> ClassifyJsText(std::u16string_view Text) {
    std::vector<TJsClass> Classes(Text.size(), TJsClass::Plain);
    TJsScanner Scanner(TJsLineState::FileStart());
    std::size_t Start = 0;
    while (true) {
        std::size_t End = Start;
        while (End < Text.size() && Text[End] != u'\r' && Text[End] != u'\n') ++End;
        Scanner.Lex(Text.substr(Start, End - Start), Classes.data() + Start);
        // Testing after the lexing gives a text that ends in a break its last, empty line too.
        if (End == Text.size()) break;
        Start =
            End + (Text[End] == u'\r' && End + 1 < Text.size() && Text[End + 1] == u'\n' ? 2 : 1);
    }
    return Classes;
}
