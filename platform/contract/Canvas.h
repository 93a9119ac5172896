#pragma once

#include <cstdint>
#include <string_view>

#include "Color.h"
#include "EditControl.h"

// What the memo's colouring pass draws with: the text area's font on its
// viewport, a font colour, a brush for the background behind text, and the
// caret, which the pass hides while it draws and shows again after.
class TCanvas {
  public:
    virtual ~TCanvas() = default;

    virtual void HideCaret() = 0;
    virtual void ShowCaret() = 0;

    virtual TColor FontColor() const = 0;
    virtual void SetFontColor(TColor Color) = 0;
    virtual TColor BrushColor() const = 0;
    virtual void SetBrushColor(TColor Color) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void SetFontUnderline(bool Underline) = 0;

    // The height of a line of text in the font.
    virtual double LineHeight() const = 0;
    virtual double TextWidth(std::u16string_view Text) const = 0;
    // Draws Text on one line with its cell's top left corner at Point, over a
    // background of the brush colour.
    virtual void TextOut(TPointF Point, std::u16string_view Text) = 0;
    // The same for the memo's characters from position Pos on, which stand at
    // Point: a canvas that knows how the control laid them out may draw them
    // so.
    virtual void TextOutAt(TPointF Point, std::u16string_view Text,
                           [[maybe_unused]] std::int32_t Pos) {
        TextOut(Point, Text);
    }

    // The part of the client area this paint may change; nothing drawn outside
    // it can be seen.
    virtual TRectF ClipRect() const = 0;
};
