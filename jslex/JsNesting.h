#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The brackets and template substitutions open at a point of a script,
// innermost last. Deeper nesting than any real script has is not kept: an
// opening past the limit is dropped, so that a text of unmatched brackets
// costs a bounded state per line.
class TJsNesting {
  public:
    static constexpr std::size_t Limit = 256;

    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    std::uint8_t At(std::size_t Index) const { return FEntries[Index]; }
    std::uint8_t Top() const { return FEntries[FSize - 1]; }

    void Push(std::uint8_t Entry) {
        if (FSize < Limit) FEntries[FSize++] = Entry;
    }
    void Pop() {
        if (FSize > 0) --FSize;
    }

  private:
    std::array<std::uint8_t, Limit> FEntries;
    std::size_t FSize = 0;
};
