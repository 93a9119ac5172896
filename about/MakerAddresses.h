#pragma once

#include <QString>
#include <string>

#include "SettingsStore.h"

// The maker's addresses, kept in the settings store, section "Options"; each
// falls back to its default when the value is missing or is not text. Every
// call reads the store again.
class TMakerAddresses {
  public:
    explicit TMakerAddresses(TSettingsStore& Store) : Store(Store) {}

    // The home page the About dialog links to (value "Homepage").
    QString Homepage() const;
    // The e-mail address the About dialog links to (value "Email").
    QString Email() const;
    // The maker's web page the toolbar's website button opens (value
    // "Webpage"); a different address from the home page.
    QString WebPage() const;

  private:
    QString OptionValue(const std::string& Name, const QString& Default) const;

    TSettingsStore& Store;
};
