#pragma once

#include "Color.h"

// Which of the two colour sets the text is drawn in: the light one for a
// light ground, the dark one for a dark ground.
enum class TColorScheme { Light, Dark };

// What the desktop says it prefers, where it says anything.
enum class TSchemeHint { None, Light, Dark };

// The set for text on Ground (an RGB colour, not a system colour). The
// ground decides: dark when light text reads better on it than dark text.
// Only a mid grey, on which neither reads well, goes by Hint.
TColorScheme SchemeForGround(TColor Ground, TSchemeHint Hint = TSchemeHint::None);
