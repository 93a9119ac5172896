#pragma once

#include "Color.h"

// How light a colour looks, from 0 (black) to 1 (white): its red, green and
// blue taken out of the sRGB curve and weighted as the eye weighs them.
double RelativeLuminance(TColor Color);

// How far apart two colours stand in lightness, from 1 (the same) to 21
// (black on white); which of the two is the ground does not matter. Text is
// easily read at 4.5 and above.
double ContrastRatio(TColor First, TColor Second);
