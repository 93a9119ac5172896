#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "JsClass.h"

// A script as a standalone HTML page in UTF-8, coloured as the editor colours
// it: Title (UTF-8, the file's name) in the page's <title>, the text in one
// <pre>, each run of units of one class with a colour of its own in a
// <span style="color:#rrggbb">, text of the control's own colour bare.
// Classes holds one class per unit of Text (a unit without one is plain).
// Every character is escaped (& < > "); a surrogate pair is written as its
// one character, a lone surrogate and a byte of Title that is no UTF-8 as
// U+FFFD. Every line break (CR LF, LF or a lone CR) is written as LF; the
// pre holds nothing but the text.
std::string HtmlPage(std::string_view Title, std::u16string_view Text,
                     const std::vector<TJsClass>& Classes);
// The page of Text coloured as the JavaScript lexer reads it, what Export as
// HTML writes whatever colouring the text area shows.
std::string ScriptPage(std::string_view Title, std::u16string_view Text);
