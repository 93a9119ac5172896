/*
 * Maps the lexer's token classes to the colours of a scheme, except plain text, which takes the
 * system's window text colour.
 */
#include "JsPalette.h"

#include "ColorSet.h"

TColor JsClassColor(TJsClass Class, TColorScheme Scheme) {
    const TColorSet& Set = ColorSetOf(Scheme);
    switch (Class) {
        case TJsClass::Plain:
            return clWindowText;
        case TJsClass::Keyword:
            return Set.Keyword;
        case TJsClass::WindowObject:
            return Set.WindowObject;
        case TJsClass::String:
            return Set.String;
        case TJsClass::Comment:
            return Set.Comment;
        case TJsClass::Bracket:
            return Set.Bracket;
    }
    // Catches a value that none of the cases above names.
    return clWindowText;
}

bool JsClassInTextColor(TJsClass Class) { return Class == TJsClass::Plain; }
