#pragma once

class TDrawRules;

// Fills Rules with the main window memo's six colour rules: keywords, strings,
// line comments, scripting objects, block comments and brackets. The lines go
// straight into the rules' own lists, so the first CompileRules compiles them.
void LoadJSEditorRules(TDrawRules& Rules);
