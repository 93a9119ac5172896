#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SettingsStore.h"

// A settings store in memory that keeps the order of the writes. Values named
// in FailWrite or FailRead fail as the real store fails.
class TRecordingSettingsStore : public TSettingsStore {
  public:
    struct TWrite {
        std::string Section;
        std::string Name;
        std::string Value;
    };

    void Open() override { ++Opens; }
    std::optional<std::string> ReadString(const std::string& Section,
                                          const std::string& Name) override {
        if (Name == FailRead) throw std::runtime_error("Invalid data type for '" + Name + "'");
        const auto Found = Values.find({Section, Name});
        if (Found == Values.end() && Section == "Options" && Name == "TextControl")
            return TextControl;
        if (Found == Values.end()) return std::nullopt;
        return Found->second;
    }
    void WriteString(const std::string& Section, const std::string& Name,
                     const std::string& Value) override {
        if (Name == FailWrite) throw std::runtime_error("Failed to set data for '" + Name + "'");
        Writes.push_back({Section, Name, Value});
        Values[{Section, Name}] = Value;
    }
    void RemoveSection(const std::string& Section) override {
        Removed.push_back(Section);
        std::erase_if(Values, [&](const auto& Value) { return Value.first.first == Section; });
    }
    void Flush() override { ++Flushes; }

    std::vector<std::string> WrittenNames() const {
        std::vector<std::string> Names;
        for (const TWrite& Write : Writes) Names.push_back(Write.Name);
        return Names;
    }

    std::map<std::pair<std::string, std::string>, std::string> Values;
    // The text control read when none is stored: QUILLET_TEST_TEXT_CONTROL
    // names it, so a suite of window tests can run on each control.
    std::optional<std::string> TextControl = ControlFromEnvironment();
    std::vector<TWrite> Writes;
    std::vector<std::string> Removed;
    std::string FailWrite;
    std::string FailRead;
    int Opens = 0;
    int Flushes = 0;

  private:
    static std::optional<std::string> ControlFromEnvironment() {
        const char* Named = std::getenv("QUILLET_TEST_TEXT_CONTROL");
        if (!Named) return std::nullopt;
        return Named;
    }
};
