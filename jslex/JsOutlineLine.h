#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "JsClass.h"

// What a declaration of a script's outline declares.
enum class TJsDeclKind : std::uint8_t { Variable, Function, Class };

// One declaration: its name as written, and where the name starts.
struct TJsDecl {
    std::u16string Name;
    TJsDeclKind Kind = TJsDeclKind::Variable;
    std::int32_t Line = 0;
    std::int32_t Column = 0;

    friend bool operator==(const TJsDecl&, const TJsDecl&) = default;
};

// What the outline carries from the end of one line to the start of the
// next: the brackets open there (whether each is a block, an object literal,
// a class body or a parenthesis, and whether a declaration list or a class
// heading is open in it), the word a declaration still waits for, and the
// kind of the last token. Equal states read the lines after them alike.
struct TJsOutlineState {
    // One byte a bracket, outermost first; the first stands for the script's
    // top level and is never closed.
    std::string Open = std::string(1, '\0');
    // Brackets opened past the depth kept: their closing is only counted.
    std::uint32_t Deep = 0;
    std::uint8_t Expect = 0;
    std::uint8_t Last = 0;

    friend bool operator==(const TJsOutlineState&, const TJsOutlineState&) = default;
};

// Appends to Out the declarations that line Line of a script names, read from
// its text (without the line break), the lexer's classes of its units and the
// outline's state at its start; returns the state at its end. Only code
// counts: strings, template text, regular expressions and comments never do.
TJsOutlineState OutlineJsLine(std::u16string_view Text, const std::vector<TJsClass>& Classes,
                              std::int32_t Line, const TJsOutlineState& Start,
                              std::vector<TJsDecl>& Out);

// Every declaration of a whole script, in text order; lines end in CR LF, LF or CR.
std::vector<TJsDecl> OutlineJsText(std::u16string_view Text);
