#include "JsPalette.h"

TColor JsClassColor(TJsClass Class) {
    switch (Class) {
        case TJsClass::Plain:
            return clWindowText;
        case TJsClass::Keyword:
            return clBlue;
        case TJsClass::WindowObject:
            return clNavy;
        case TJsClass::String:
            return clFuchsia;
        case TJsClass::Comment:
            return clGreen;
        case TJsClass::Bracket:
            return clPurple;
    }
    return clWindowText;
}

bool JsClassInTextColor(TJsClass Class) { return Class == TJsClass::Plain; }
