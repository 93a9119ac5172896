#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "JsClass.h"
#include "JsLineState.h"

// Indentation that follows the script's brackets: Enter adds one level after
// an opening bracket, and a closing bracket typed first on a line takes one
// off. Only brackets the lexer reads as code count, never those in strings,
// comments, template text or regular expressions.

// Reads line Line's text (without its break).
using TIndentLineReader = std::function<std::u16string(std::int32_t Line)>;

// One level of indentation as the document writes it: a tab when its first
// indented lines mostly start with one, else as many spaces as the smallest
// indentation among them; four spaces when nothing there is indented. Lines
// that start inside a comment or a string (a doc comment's " * ") do not
// count, and only the first lines are read, so that a long text costs no
// more than a short one.
std::u16string DetectIndentUnit(const TIndentLineReader& ReadLine, std::int32_t LineCount);

// Whether the last code unit of Line before Caret, past blanks and comments,
// is an opening bracket; Classes has one class per unit of Line.
bool OpensBracketBefore(std::u16string_view Line, std::span<const TJsClass> Classes,
                        std::size_t Caret);

// Indent with one level less: its last tab, or as many of its trailing
// spaces as a level of Unit holds (a tab level counts four); unchanged when
// it ends in neither.
std::u16string OneLevelLess(std::u16string_view Indent, std::u16string_view Unit);

// Whether Closer, typed after Before on a line that starts in state Start,
// is a closing bracket of the code (not text of a comment, string or
// template).
bool TypedAsCodeBracket(std::u16string_view Before, char16_t Closer, const TJsLineState& Start);

// What Enter inserts at Caret of Line: a break and the line's indentation,
// one level deeper after an opening bracket; when a closing bracket stands
// right at the caret too, that bracket moves to a line of its own at the line's
// indentation. CaretAt is where the caret goes within Text.
struct TLineBreak {
    std::u16string Text;
    std::size_t CaretAt = 0;
};
TLineBreak SmartLineBreak(std::u16string_view Line, std::span<const TJsClass> Classes,
                          std::size_t Caret, std::u16string_view Unit);
