#pragma once

#include "ColorScheme.h"

class TDrawRules;

// Fills Rules with the main window memo's six colour rules: keywords, strings,
// line comments, scripting objects, block comments and brackets, in the
// colours of Scheme's set. The lines go straight into the rules' own lists,
// so the first CompileRules compiles them.
void LoadJSEditorRules(TDrawRules& Rules, TColorScheme Scheme = TColorScheme::Light);
