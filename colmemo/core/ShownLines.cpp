#include "ShownLines.h"

void TShownLines::Follow(std::uint64_t View) {
    if (Knows(View)) return;
    FLines.clear();
    FView = View;
    FKnown = true;
}

void TShownLines::Painted(std::int32_t Line, TCover Cover, std::uint64_t Digest,
                          std::span<const TKeyDescr> Runs) {
    if (Cover == TCover::Whole) {
        FLines[Line] = TLine{Digest, {Runs.begin(), Runs.end()}};
    } else if (!Shows(Line, Digest)) {
        FLines.erase(Line);
    }
}

bool TShownLines::Shows(std::int32_t Line, std::uint64_t Digest) const {
    const auto Found = FLines.find(Line);
    return Found != FLines.end() && Found->second.Digest == Digest;
}

const std::vector<TKeyDescr>* TShownLines::RunsOf(std::int32_t Line) const {
    const auto Found = FLines.find(Line);
    return Found == FLines.end() ? nullptr : &Found->second.Runs;
}

void TShownLines::Forget() {
    FLines.clear();
    FKnown = false;
}
