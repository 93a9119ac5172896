#pragma once

#include <cstdint>

// What tells one version of a file from the next without reading it: which
// file the name leads to (device and inode, so that a save by renaming shows),
// its size and its times of change. Exists is false for no file at the name.
struct TFileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;

    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
