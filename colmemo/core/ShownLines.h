#pragma once

#include <cstdint>
#include <unordered_map>

// What the screen shows of each visible line: the digest of the colours last
// drawn over the whole of it (TLinePainter::LineDigest), while the view stays
// where it was. It lets a pass repaint only the lines whose colours changed.
class TShownLines {
  public:
    enum class TCover { Part, Whole };

    // View identifies where the view stands (scroll offsets, size, font):
    // when it moved, nothing shown before counts any more.
    void Follow(std::uint64_t View);
    bool Knows(std::uint64_t View) const { return FKnown && FView == View; }
    // A paint drew colours of digest Digest over Cover of line Line. A line
    // partly drawn with other colours than it showed is no longer known.
    void Painted(std::int32_t Line, TCover Cover, std::uint64_t Digest);
    // Whether line Line is known to show the colours of digest Digest.
    bool Shows(std::int32_t Line, std::uint64_t Digest) const;
    void Forget();

  private:
    std::uint64_t FView = 0;
    bool FKnown = false;
    std::unordered_map<std::int32_t, std::uint64_t> FLines;
};
