#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "UiServices.h"

class QLabel;
class QPushButton;
class TArtLabel;
class TSecretPanel;
class TUrlLabel;

// The About dialog: the program's title as a decorated caption, its icon,
// the description and version, the rolling credits, and links to the maker's
// home page and e-mail address. Close leaves it with the Rejected result.
class TfrmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmAbout(TUiServices& Ui, QWidget* Parent = nullptr);

    // Puts the data in place: the application's title and icon, then what
    // is given.
    void Fill(const QString& Version, const QString& Description, const QStringList& Credits,
              const QString& Email, const QString& Homepage);

  private:
    void CentreOnScreen();

    TArtLabel* ArtLabel1;
    QLabel* AppIcon;
    QLabel* lblDes;
    QLabel* lblVer;
    TSecretPanel* Acknow;
    TUrlLabel* UrlLabel1;
    TUrlLabel* UrlLabel2;
    QPushButton* CloseBtn;
};

// Builds a fresh About dialog over Parent, fills it, shows it modally and
// frees it when it has closed. Returns the dialog's result.
int ShowAboutBox(QWidget* Parent, TUiServices& Ui, const QString& Version,
                 const QString& Description, const QStringList& Credits, const QString& Email,
                 const QString& Homepage);
