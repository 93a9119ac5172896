/*
 * Supplies Quillet's built-in description, version and credits and hands them to the About dialog.
 * The constructor copies these defaults and reads both addresses from the settings once; later
 * changes through the setters stay in this object.
 */
#include "AboutInfo.h"

#include "AboutDlg.h"

namespace {

// Used for the version field and for a line of the credits; SetVersion later changes only the
// field.
const QString QuilletVersion = QStringLiteral("1.13");

QString QuilletDescription() {
    return QStringLiteral(
        "Quillet is a simple script editor: it highlights the keywords of your JavaScript "
        "while you type, and offers an object browser and a procedure browser.");
}

// Empty lines space the roll so the title and the banner stand on their own.
QStringList QuilletCredits() {
    return {
        QString(),
        QString(),
        QString(),
        QStringLiteral("Quillet Version ") + QuilletVersion,
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("T A R N W I C K"),
        QStringLiteral("        Script Tools"),
        QStringLiteral("               Group"),
        QString(42, u'-'),
        QString(),
        QStringLiteral("Written in C++20"),
        QStringLiteral("with the Qt 6 Widgets toolkit"),
        QString(26, u'-'),
        QStringLiteral("Program and design"),
        QStringLiteral("by the Quillet team"),
        QStringLiteral("Copyright (C) Tarnwick"),
        QString(),
        QString(),
        QStringLiteral("Thanks to the Quillet team"),
        QStringLiteral("for the highlighting memo,"),
        QStringLiteral("and to Qt for the widget library"),
    };
}

}  // namespace

// FAddresses must stay declared before FHomepage and FEmail, since members are initialised in
// declaration order and both are read through it.
TAboutInfo::TAboutInfo(QWidget* Parent, TUiServices& Ui, TSettingsStore& Settings)
    : FParent(Parent),
      FUi(Ui),
      FAddresses(Settings),
      FDescription(QuilletDescription()),
      FVersion(QuilletVersion),
      FAcknowledges(QuilletCredits()),
      FHomepage(FAddresses.Homepage()),
      FEmail(FAddresses.Email()) {}

void TAboutInfo::ShowAbout() {
    // FParent turns null if the window is destroyed; the dialog then has no parent and is centred
    // on the primary screen.
    ShowAboutBox(FParent, FUi, FVersion, FDescription, FAcknowledges, FEmail, FHomepage);
}
