/*
 * Moves a zoom percentage along a sorted table and reads zoom and font sizes from text, falling
 * back to a default. The binary searches need Steps to stay ascending.
 */
#include "ZoomSteps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "StrToInt.h"
#include "TextUtil.h"

namespace {

constexpr std::array Steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

}  // namespace

int ZoomedIn(int Percent) {
    // The first step strictly above: both 100 and 105 give 110.
    const auto Next = std::upper_bound(Steps.begin(), Steps.end(), Percent);
    return Next == Steps.end() ? Steps.back() : *Next;
}

int ZoomedOut(int Percent) {
    // The step before the first one not below Percent: 105 gives 100, and 100 gives 90.
    const auto Next = std::lower_bound(Steps.begin(), Steps.end(), Percent);
    return Next == Steps.begin() ? Steps.front() : *(Next - 1);
}

bool IsZoomStep(int Percent) { return std::binary_search(Steps.begin(), Steps.end(), Percent); }

int ParseZoom(std::string_view Text) {
    const int Percent = StrToIntDef(TrimBlanks(Text), DefaultZoom);
    return IsZoomStep(Percent) ? Percent : DefaultZoom;
}

int ZoomedPixelSize(int PixelSize, int Percent) {
    // Halves round up: 13 pixels at 150 percent are 19.5, so 20.
    return std::max(1, static_cast<int>(std::lround(PixelSize * Percent / 100.0)));
}

int ParseFontPixels(std::string_view Text, int Default) {
    const int Pixels = StrToIntDef(TrimBlanks(Text), Default);
    return Pixels >= MinFontPixels && Pixels <= MaxFontPixels ? Pixels : Default;
}
