#pragma once

#include <functional>
#include <string_view>

#include "Canvas.h"
#include "Color.h"
#include "EditControl.h"

// Draws one keyword run in place of the pass: Canvas has the run's colour as
// font colour, PKey is the run's text, Rect its cell, KColor the memo's font
// colour.
using TKeyDrawEvent =
    std::function<void(TCanvas& Canvas, std::u16string_view PKey, TRectF Rect, TColor KColor)>;
