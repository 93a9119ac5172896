#pragma once

#include <string_view>
#include <vector>

#include "JsClass.h"
#include "JsLineState.h"

// The JavaScript lexer: the class of every UTF-16 unit of a script, line by line.
//
//   TJsLineState State = TJsLineState::FileStart();
//   std::vector<TJsClass> Classes;
//   for (each line, without its line break) {
//       Keep[Line] = State;                       // the state at the line's start
//       State = LexJsLine(Line, State, Classes);  // Classes[i]: the class of Line[i]
//   }
//
// After an edit, lex again from the edited line and stop at the first line
// whose end state equals the one kept for it: the lines after it class as
// before. What a / means (regular expression or division) is decided as a
// parser would on real code, from the tokens before it; the lexer never fails
// and never allocates per token.

// Classifies the units of one line of a script (its text without the line
// break), read from the state at the line's start; Classes gets one class per
// unit of Line. Returns the state at the line's end, the next line's start.
TJsLineState LexJsLine(std::u16string_view Line, const TJsLineState& Start,
                       std::vector<TJsClass>& Classes);

// One class per unit of a whole text whose lines end in CR LF, LF or CR; the
// line breaks themselves are Plain.
std::vector<TJsClass> ClassifyJsText(std::u16string_view Text);
