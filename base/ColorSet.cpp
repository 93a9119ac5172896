#include "ColorSet.h"

namespace {

// Colours are written 0x00BBGGRR.
constexpr TColorSet LightSet{
    .Keyword = clBlue,
    .WindowObject = clNavy,
    .String = clFuchsia,
    .Comment = clGreen,
    .Bracket = clPurple,
    .MatchedMark = 0xF0D8B0,    // a light blue
    .UnmatchedMark = 0xA0A0FF,  // a light red
};

constexpr TColorSet DarkSet{
    .Keyword = 0xFF9999,        // blue, lightened
    .WindowObject = 0xFFC2C2,   // navy: a paler blue, as navy is the deeper one on white
    .String = 0xFF66FF,         // fuchsia, lightened
    .Comment = 0x5CC85C,        // green, lightened
    .Bracket = 0xFFC2FF,        // purple: a paler fuchsia, as purple is the deeper one on white
    .MatchedMark = 0x6E4E1F,    // a deep blue
    .UnmatchedMark = 0x2E2E7A,  // a deep red
};

}  // namespace

const TColorSet& ColorSetOf(TColorScheme Scheme) {
    return Scheme == TColorScheme::Dark ? DarkSet : LightSet;
}
