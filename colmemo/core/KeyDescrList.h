#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "KeyDescr.h"

// The memo's key list. Records are appended one at a time when a slot beyond
// the end is written, reused by later passes and never removed while the list
// lives.
class TKeyDescrList {
  public:
    explicit TKeyDescrList(int Capacity = 0) {
        Records.reserve(static_cast<std::size_t>(Capacity));
    }

    int Count() const { return static_cast<int>(Records.size()); }
    int Capacity() const { return static_cast<int>(Records.capacity()); }
    TKeyDescr& operator[](int Index) { return Records[static_cast<std::size_t>(Index)]; }
    const TKeyDescr& operator[](int Index) const {
        return Records[static_cast<std::size_t>(Index)];
    }

    // Appends a free record and returns its index.
    int Add() {
        Records.push_back(TKeyDescr{MaxInt, 0, 0, 0, false});
        return Count() - 1;
    }

    // The slot a producer writes when it asks for Index: an existing record, or
    // a new one appended at the end when Index lies at or beyond the end.
    int Slot(int Index) {
        if (Index >= Count()) return Add();
        return Index;
    }

    // The first Count records.
    std::span<const TKeyDescr> Head(int Count) const {
        return {Records.data(), static_cast<std::size_t>(Count)};
    }

    void FreeAll() {
        for (TKeyDescr& r : Records) r.StartPos = MaxInt;
    }

  private:
    std::vector<TKeyDescr> Records;
};
