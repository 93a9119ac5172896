#include "MakerAddresses.h"

#include <stdexcept>

#include "QtText.h"

QString TMakerAddresses::Homepage() const {
    return OptionValue("Homepage", QStringLiteral("https://www.tarnwick.example/quillet"));
}

QString TMakerAddresses::Email() const {
    return OptionValue("Email", QStringLiteral("quillet@tarnwick.example"));
}

QString TMakerAddresses::WebPage() const {
    return OptionValue("Webpage", QStringLiteral("https://www.tarnwick.example/"));
}

QString TMakerAddresses::OptionValue(const std::string& Name, const QString& Default) const {
    try {
        if (const std::optional<std::string> Value = Store.ReadString("Options", Name))
            return ToQString(*Value);
    } catch (const std::runtime_error&) {
        // A value that is not text is no address; the About box and the
        // toolbar still need one.
    }
    return Default;
}
