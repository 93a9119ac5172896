/*
 * Appends a fixed set of script highlighting rules to a collection, with colours taken from the
 * scheme's set. Rules already present stay, so a second call adds the whole set again.
 */
#include "JSEditorRules.h"

#include "ColorSet.h"
#include "DrawRules.h"

namespace {

// The colour becomes the rule's default, which applies because none of the lines below names a
// colour of its own.
TColorRule& AddRule(TDrawRules& Rules, TKeyDrawingType Kind, std::uint8_t ZOrder, bool KeyCase,
                    bool PartWord, TColor Color) {
    TColorRule& Rule = Rules.Add();
    Rule.SetKeyDrawingType(Kind);
    Rule.SetZOrder(ZOrder);
    Rule.SetKeyCase(KeyCase);
    Rule.SetPartWord(PartWord);
    Rule.SetDefKeyColor(Color);
    return Rule;
}

}  // namespace

void LoadJSEditorRules(TDrawRules& Rules, TColorScheme Scheme) {
    const TColorSet& Set = ColorSetOf(Scheme);
    AddRule(Rules, dtKeyShow, 0, true, false, Set.Keyword).Keywords() = {
        "function", "var", "for", "while", "if", "else", "return", "this", "false", "true"};
    // Strings: the double quote both opens and closes.
    AddRule(Rules, dtBeginEnd, 1, false, false, Set.String).KeyBegEndLst() = {"\";\""};
    AddRule(Rules, dtBeginLineEnd, 2, false, false, Set.Comment).KeyLineEndLst() = {"//"};
    AddRule(Rules, dtKeyShow, 0, true, false, Set.WindowObject).Keywords() = {
        "anchor",  "button", "checkbox", "date",  "document",  "frame",    "form",    "hidden",
        "history", "link",   "location", "math",  "navigator", "password", "radio",   "reset",
        "select",  "string", "submit",   "reset", "window",    "text",     "textarea"};
    AddRule(Rules, dtBeginEnd, 3, false, false, Set.Comment).KeyBegEndLst() = {"/*;*/"};
    // PartWord is on because a bracket often touches a letter: in "f(x)" the whole-word test would
    // reject both brackets.
    AddRule(Rules, dtKeyShow, 0, false, true, Set.Bracket).Keywords() = {"{", "}", "(",
                                                                         ")", "[", "]"};
}
