#pragma once

#include "Color.h"
#include "ColorScheme.h"
#include "JsClass.h"

// The colours of the editor's colour rules, one a class, in the set of
// Scheme: in the light set keywords blue, window objects navy, strings
// fuchsia, comments green, brackets purple; the dark set has the same hues,
// lighter. Plain text has no colour of its own: it is drawn in the control's
// text colour, which JsClassColor gives as the system colour clWindowText.
TColor JsClassColor(TJsClass Class, TColorScheme Scheme);

// Whether a class is drawn in the control's own text colour (Plain) rather
// than in a colour of its own.
bool JsClassInTextColor(TJsClass Class);
