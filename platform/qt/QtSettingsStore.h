#pragma once

#include <QSettings>

#include "SettingsStore.h"

// The settings store over QSettings("Tarnwick", "Quillet") in the platform's
// native format: on Linux an INI file in the user's configuration folder, one
// group per section.
class TQtSettingsStore : public TSettingsStore {
  public:
    TQtSettingsStore();

    void Open() override;
    std::optional<std::string> ReadString(const std::string& Section,
                                          const std::string& Name) override;
    void WriteString(const std::string& Section, const std::string& Name,
                     const std::string& Value) override;
    void RemoveSection(const std::string& Section) override;
    void Flush() override;

    std::string FileName() const;

  private:
    QSettings Settings;
};
