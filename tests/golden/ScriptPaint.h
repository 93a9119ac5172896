#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"
#include "EditControl.h"

// What one colouring pass with the editor's rules leaves on screen over a
// whole script: per text position the colour drawn last over it, or none
// where the control's own painting shows.
struct TScriptPaint {
    std::vector<std::optional<TColor>> Colours;
    // Draws that do not sit on the script's own characters.
    std::vector<std::string> Faults;
};

// Text as the edit control holds it: every line break CR LF; painted on a
// stand-in control of fixed cells.
TScriptPaint PaintScript(std::u16string_view Text);
// The text a control holds, all of it in view, painted at its own geometry.
TScriptPaint PaintScriptOn(TEditControl& Memo);
