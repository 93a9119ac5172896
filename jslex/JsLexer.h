#pragma once

#include <string_view>
#include <vector>

#include "JsClass.h"
#include "JsLineState.h"

// Classifies the units of one line of a script (its text without the line
// break), read from the state at the line's start; Classes gets one class per
// unit of Line. Returns the state at the line's end, the next line's start.
TJsLineState LexJsLine(std::u16string_view Line, const TJsLineState& Start,
                       std::vector<TJsClass>& Classes);

// One class per unit of a whole text whose lines end in CR LF, LF or CR; the
// line breaks themselves are Plain.
std::vector<TJsClass> ClassifyJsText(std::u16string_view Text);
