#pragma once

#include <optional>
#include <string>

// Where the editor keeps its state between runs: the product's own entry,
// holding sections of named string values (UTF-8). Failures are thrown as
// std::runtime_error with the message to show.
class TSettingsStore {
  public:
    virtual ~TSettingsStore() = default;

    // Creates the product's entry when it is missing. Failing to is no error:
    // reading then yields nothing.
    virtual void Open() = 0;
    // The value, or nothing when it is missing. Throws "Invalid data type for
    // '%s'" when the value is there but not a string.
    virtual std::optional<std::string> ReadString(const std::string& Section,
                                                  const std::string& Name) = 0;
    // Throws "Failed to set data for '%s'" when the value cannot be written.
    virtual void WriteString(const std::string& Section, const std::string& Name,
                             const std::string& Value) = 0;
    // Removes the section with every value in it; nothing when it is missing.
    // A store that cannot be written reports so at the Flush.
    virtual void RemoveSection(const std::string& Section) = 0;
    // Makes the values written so far last; throws when that fails.
    virtual void Flush() = 0;
};
