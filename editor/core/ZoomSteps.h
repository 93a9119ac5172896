#pragma once

#include <string_view>

// The text area's zoom: steps in percent of the chosen font size, from half
// to four times, closer together near 100. A step up from the largest or
// down from the smallest stays where it is.
inline constexpr int DefaultZoom = 100;

int ZoomedIn(int Percent);
int ZoomedOut(int Percent);
// Whether Percent is one of the steps.
bool IsZoomStep(int Percent);
// A step written as a whole number (blanks around it allowed); anything
// else, a number between the steps included, gives DefaultZoom.
int ParseZoom(std::string_view Text);
// The pixel size of a font of PixelSize at Percent, rounded, at least 1.
int ZoomedPixelSize(int PixelSize, int Percent);

// The font sizes a text area takes, in pixels.
inline constexpr int MinFontPixels = 6;
inline constexpr int MaxFontPixels = 96;
// A size in that range written as a whole number; anything else gives Default.
int ParseFontPixels(std::string_view Text, int Default);
