#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "KeyDescr.h"

// What the screen shows of each visible line while the view stays where it
// was: the runs last drawn over the whole of it, counted from the line's
// start, and their digest (TLinePainter::RunsDigest). It lets a pass repaint
// only the lines whose colours changed, and a line be drawn again as it was.
class TShownLines {
  public:
    enum class TCover { Part, Whole };

    // View identifies where the view stands (scroll offsets, size, font):
    // when it moved, nothing shown before counts any more.
    void Follow(std::uint64_t View);
    bool Knows(std::uint64_t View) const { return FKnown && FView == View; }
    // A paint drew Runs (counted from the line's start) of digest Digest over
    // Cover of line Line. A line partly drawn with other colours than it
    // showed is no longer known.
    void Painted(std::int32_t Line, TCover Cover, std::uint64_t Digest,
                 std::span<const TKeyDescr> Runs);
    // Whether what line Line shows is known.
    bool Has(std::int32_t Line) const { return FLines.contains(Line); }
    // Whether line Line is known to show the colours of digest Digest.
    bool Shows(std::int32_t Line, std::uint64_t Digest) const;
    // The runs line Line shows, counted from its start; null when not known.
    const std::vector<TKeyDescr>* RunsOf(std::int32_t Line) const;
    void Forget();

  private:
    struct TLine {
        std::uint64_t Digest = 0;
        std::vector<TKeyDescr> Runs;
    };

    std::uint64_t FView = 0;
    bool FKnown = false;
    std::unordered_map<std::int32_t, TLine> FLines;
};
