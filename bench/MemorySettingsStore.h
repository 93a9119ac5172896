/*
 * Holds string settings in a map keyed by section and name, so a write is readable at once and
 * everything is gone with the object; opening and flushing have nothing to do.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "SettingsStore.h"

// Settings kept in memory for the run: the benchmarks never read or write the
// user's own.
class TMemorySettingsStore : public TSettingsStore {
  public:
    void Open() override {}
    std::optional<std::string> ReadString(const std::string& Section,
                                          const std::string& Name) override {
        const auto Found = FValues.find({Section, Name});
        // A missing entry gives nullopt, which differs from a stored empty string.
        if (Found == FValues.end()) return std::nullopt;
        return Found->second;
    }
    void WriteString(const std::string& Section, const std::string& Name,
                     const std::string& Value) override {
        // Adds the entry or replaces its earlier value.
        FValues[{Section, Name}] = Value;
    }
    void RemoveSection(const std::string& Section) override {
        std::erase_if(FValues, [&](const auto& Entry) { return Entry.first.first == Section; });
    }
    void Flush() override {}

  private:
    std::map<std::pair<std::string, std::string>, std::string> FValues;
};
