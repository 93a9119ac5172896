#include "MakerAddresses.h"

#include <QSettings>

namespace {

QString OptionValue(const QString& Name, const QString& Default) {
    const QSettings Settings(QStringLiteral("Tarnwick"), QStringLiteral("Quillet"));
    return Settings.value(QStringLiteral("Options/") + Name, Default).toString();
}

}  // namespace

QString HomepageAddress() {
    return OptionValue(QStringLiteral("Homepage"),
                       QStringLiteral("https://www.tarnwick.example/quillet"));
}

QString EmailAddress() {
    return OptionValue(QStringLiteral("Email"), QStringLiteral("quillet@tarnwick.example"));
}

QString WebPageAddress() {
    return OptionValue(QStringLiteral("Webpage"), QStringLiteral("https://www.tarnwick.example/"));
}
