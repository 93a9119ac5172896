#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// One 8-bit sRGB channel as linear light.
double LinearChannel(unsigned Value) {
    const double Channel = Value / 255.0;
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

// The flare every screen adds to both colours, which keeps a ratio finite.
constexpr double Flare = 0.05;

}  // namespace

double RelativeLuminance(TColor Color) {
    const double Red = LinearChannel(Color & 0xFF);
    const double Green = LinearChannel((Color >> 8) & 0xFF);
    const double Blue = LinearChannel((Color >> 16) & 0xFF);
    return 0.2126 * Red + 0.7152 * Green + 0.0722 * Blue;
}

double ContrastRatio(TColor First, TColor Second) {
    const double A = RelativeLuminance(First);
    const double B = RelativeLuminance(Second);
    return (std::max(A, B) + Flare) / (std::min(A, B) + Flare);
}
