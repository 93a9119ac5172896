#pragma once

#include <cstdint>

// What a UTF-16 unit of a script is, as a JavaScript parser reads it; each
// class has its colour in the palette of the editor's colour rules.
enum class TJsClass : std::uint8_t {
    Plain,         // numbers, names, operators, spaces: the control's own text colour
    Keyword,       // a reserved or contextual keyword as a whole identifier, not after . or ?.
    WindowObject,  // a word of the window-object list, as written, as a whole word
    String,        // '…' "…" strings, template literals with their ${ }, regular expressions
    Comment,       // // and /* */ comments, a #! line at the start of the file
    Bracket,       // ( ) [ ] { } that are not template delimiters
};
