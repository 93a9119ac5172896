#pragma once

#include "Color.h"

// What a paint pass reads of the memo besides its text and its rules.
struct TPaintContext {
    bool ColoringCapable = true;  // the memo can paint over the control
    bool Enabled = true;
    bool Visible = true;
    bool HasParent = true;
    TColor Color = clWindow;          // the memo's background
    TColor FontColor = clWindowText;  // the memo's text colour
};
