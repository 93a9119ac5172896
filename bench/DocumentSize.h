#pragma once

#include <array>
#include <cstddef>

// A generated document's size and the label its figures carry.
struct TDocumentSize {
    const char* Label;
    std::size_t Bytes;
};

inline constexpr std::size_t KB = 1024;
inline constexpr std::size_t MB = 1024 * KB;

// The sizes every scaling figure is measured at; the first is the baseline of
// the others.
inline constexpr std::array<TDocumentSize, 4> DocumentSizes{{
    {"10KB", 10 * KB},
    {"1MB", 1 * MB},
    {"9MB", 9 * MB},
    {"50MB", 50 * MB},
}};

inline constexpr TDocumentSize MinifiedSize{"1MB", 1 * MB};
