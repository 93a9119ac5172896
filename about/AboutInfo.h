#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "MakerAddresses.h"
#include "SettingsStore.h"
#include "UiServices.h"

// The data the About dialog shows, held by the main window: the program's
// description, its version, the credit lines, and the maker's home page and
// e-mail address. A new one holds Quillet's own data, the two addresses read
// from the settings store.
class TAboutInfo {
  public:
    // Parent: the window the dialog is modal over; Ui opens the links and
    // takes the copied addresses; Settings holds the maker's addresses.
    TAboutInfo(QWidget* Parent, TUiServices& Ui, TSettingsStore& Settings);

    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Text) { FDescription = Text; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& Text) { FVersion = Text; }
    const QStringList& Acknowledges() const { return FAcknowledges; }
    void SetAcknowledges(const QStringList& Lines) { FAcknowledges = Lines; }
    const QString& Homepage() const { return FHomepage; }
    void SetHomepage(const QString& Address) { FHomepage = Address; }
    const QString& Email() const { return FEmail; }
    void SetEmail(const QString& Address) { FEmail = Address; }

    // The maker's addresses as the settings hold them now.
    const TMakerAddresses& Addresses() const { return FAddresses; }

    // Shows the About dialog with this data; returns when it has closed.
    void ShowAbout();

  private:
    QPointer<QWidget> FParent;
    TUiServices& FUi;
    TMakerAddresses FAddresses;
    QString FDescription;
    QString FVersion;
    QStringList FAcknowledges;
    QString FHomepage;
    QString FEmail;
};
