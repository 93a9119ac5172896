#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RecentEntry.h"

// Whether two entries name the same file.
using TSameEntry = std::function<bool(std::string_view, std::string_view)>;

// The list of recently used files, oldest first, at most Capacity entries, no
// two of them the same under the comparison it was made with. An entry keeps
// the spelling with which it was first added.
class TRecentStrings {
  public:
    static constexpr std::size_t Capacity = 10;

    explicit TRecentStrings(TSameEntry SameEntry);

    // Moves an entry the same as Name to the end, or appends Name and drops
    // the oldest entries beyond Capacity.
    void Add(const std::string& Name, int UserData = 0);

    // Replaces the list with stored values: Stored[i] is the value stored
    // under number i, empty when there was none. Numbers from Capacity on are
    // ignored; read from the highest number down, each value is put in front,
    // so the list ends in stored order without gaps, and of two values the
    // same the lower number keeps its place.
    void Restore(const std::vector<std::string>& Stored);
    // The values to store: number i holds entry i, the oldest first.
    std::vector<std::string> StoredValues() const;
    // The values to store over what another run has stored meanwhile (read
    // as Restore reads them): this list's entries are the newest, in their
    // order; before them come the stored entries this list lacks, the
    // oldest of those dropped beyond Capacity.
    std::vector<std::string> StoredValuesMergedWith(const std::vector<std::string>& Stored) const;

    const std::vector<TRecentEntry>& Entries() const { return List; }
    std::size_t Count() const { return List.size(); }
    void Clear() { List.clear(); }

  private:
    std::optional<std::size_t> Find(std::string_view Name) const;
    void AddInFront(const std::string& Name);

    TSameEntry SameEntry;
    std::vector<TRecentEntry> List;
};
