#include "ColorScheme.h"

#include "Contrast.h"

namespace {

// Below this much contrast against both black and white a ground is a mid
// grey: roughly #646464 to #898989.
constexpr double MidGreyContrast = 6.0;

}  // namespace

TColorScheme SchemeForGround(TColor Ground, TSchemeHint Hint) {
    const double OnBlack = ContrastRatio(Ground, clBlack);
    const double OnWhite = ContrastRatio(Ground, clWhite);
    if (OnBlack < MidGreyContrast && OnWhite < MidGreyContrast && Hint != TSchemeHint::None)
        return Hint == TSchemeHint::Dark ? TColorScheme::Dark : TColorScheme::Light;
    return OnWhite > OnBlack ? TColorScheme::Dark : TColorScheme::Light;
}
