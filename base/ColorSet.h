#pragma once

#include "Color.h"
#include "ColorScheme.h"

// The colours of the script's classes in one scheme. The text colours are
// drawn on the text area's ground; the two marks are grounds themselves,
// under a bracket drawn in the text area's own text colour.
struct TColorSet {
    TColor Keyword;
    TColor WindowObject;
    TColor String;
    TColor Comment;
    TColor Bracket;
    TColor MatchedMark;    // a bracket and its partner
    TColor UnmatchedMark;  // a bracket without one
};

// The light set is the editor's own: blue, navy, fuchsia, green and purple
// on white. The dark set keeps each hue, lighter, for a dark ground; its
// marks are dark, for light text.
const TColorSet& ColorSetOf(TColorScheme Scheme);
