/*
 * Remembers, for one view at a time, the digest each line was last wholly painted with; Follow
 * belongs before Painted, because a moved view empties the records.
 */
#include "ShownLines.h"

void TShownLines::Follow(std::uint64_t View) {
    if (Knows(View)) return;
    FLines.clear();
    FView = View;
    FKnown = true;
}

void TShownLines::Painted(std::int32_t Line, TCover Cover, std::uint64_t Digest) {
    if (Cover == TCover::Whole) {
        FLines[Line] = Digest;
    } else if (!Shows(Line, Digest)) {
        // A partial paint in the recorded digest leaves the record standing.
        FLines.erase(Line);
    }
}

bool TShownLines::Shows(std::int32_t Line, std::uint64_t Digest) const {
    const auto Found = FLines.find(Line);
    return Found != FLines.end() && Found->second == Digest;
}

void TShownLines::Forget() {
    FLines.clear();
    FKnown = false;
}
