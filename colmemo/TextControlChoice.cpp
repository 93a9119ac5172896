/*
 * Maps a setting's name to a control and back, and builds the matching memo class behind the
 * common TColorMemoBase pointer.
 */
#include "TextControlChoice.h"

#include "ColorMemo.h"
#include "OwnColorMemo.h"

TTextControl TextControlNamed(std::string_view Name) {
    return Name == "qt" ? TTextControl::Qt : TTextControl::Own;
}

std::string TextControlName(TTextControl Control) {
    return Control == TTextControl::Own ? "own" : "qt";
}

TColorMemoBase* NewColorMemo(TTextControl Control, QWidget* Owner) {
    if (Control == TTextControl::Own) return new TOwnColorMemo(Owner);
    return new TColorMemo(Owner);
}
