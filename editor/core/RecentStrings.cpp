/*
 * Keeps a short list of files ordered by use, with the newest at the back. Every insertion looks
 * for the same name first, which keeps the list free of duplicates. Restore fills the list from
 * the front, and merging works on copies, so the object itself does not change.
 */
#include "RecentStrings.h"

#include <algorithm>

TRecentStrings::TRecentStrings(TSameEntry SameEntry) : SameEntry(std::move(SameEntry)) {}

std::optional<std::size_t> TRecentStrings::Find(std::string_view Name) const {
    for (std::size_t I = 0; I < List.size(); ++I)
        if (SameEntry(List[I].Name, Name)) return I;
    return std::nullopt;
}

void TRecentStrings::Add(const std::string& Name, int UserData) {
    if (const auto Found = Find(Name)) {
        // Rotating moves one entry and keeps the order of the others: with A B C D, adding B gives
        // A C D B. The entry keeps its old spelling and number; the arguments are dropped.
        std::rotate(List.begin() + static_cast<std::ptrdiff_t>(*Found),
                    List.begin() + static_cast<std::ptrdiff_t>(*Found) + 1, List.end());
        return;
    }
    List.push_back({Name, UserData});
    if (List.size() > Capacity)
        List.erase(List.begin(), List.end() - static_cast<std::ptrdiff_t>(Capacity));
}

void TRecentStrings::AddInFront(const std::string& Name) {
    if (const auto Found = Find(Name)) {
        std::rotate(List.begin(), List.begin() + static_cast<std::ptrdiff_t>(*Found),
                    List.begin() + static_cast<std::ptrdiff_t>(*Found) + 1);
        return;
    }
    List.insert(List.begin(), {Name, 0});
    // This cuts from the back, the newest end, unlike Add, which cuts from the front.
    if (List.size() > Capacity) List.resize(Capacity);
}

void TRecentStrings::Restore(const std::vector<std::string>& Stored) {
    List.clear();
    for (std::size_t I = std::min(Stored.size(), Capacity); I-- > 0;)
        if (!Stored[I].empty()) AddInFront(Stored[I]);
}

std::vector<std::string> TRecentStrings::StoredValuesMergedWith(
    const std::vector<std::string>& Stored) const {
    // Passing the stored values through a list of its own removes empty and repeated ones before
    // the merge.
    TRecentStrings Older(SameEntry);
    Older.Restore(Stored);
    // With X Y here and A B X stored, X is skipped, then B and A go in front: A B X Y. A full list
    // takes none of the stored entries.
    TRecentStrings Merged(*this);
    // The newest of the stored ones first, each put in front while there is room.
    for (auto Entry = Older.List.rbegin();
         Entry != Older.List.rend() && Merged.List.size() < Capacity; ++Entry)
        if (!Find(Entry->Name)) Merged.List.insert(Merged.List.begin(), *Entry);
    return Merged.StoredValues();
}

std::vector<std::string> TRecentStrings::StoredValues() const {
    std::vector<std::string> Values;
    for (const TRecentEntry& Entry : List) Values.push_back(Entry.Name);
    return Values;
}
