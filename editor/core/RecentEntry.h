#pragma once

#include <string>

// One recently used file: its path and the number its adder attached to it.
struct TRecentEntry {
    std::string Name;
    int UserData = 0;

    friend bool operator==(const TRecentEntry&, const TRecentEntry&) = default;
};
