#pragma once

#include <QPalette>

// A dark palette for the window on a desktop that offers none: light grey
// text on near-black grounds, with a deep blue selection.
QPalette DarkPalette();
