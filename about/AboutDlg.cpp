/*
 * Lays out the About dialog at fixed pixel positions and runs it modally. ShowAboutBox is the way
 * in: it constructs a TfrmAbout, calls Fill for the texts, icon, credits and links, then blocks in
 * exec. The constructor sets only what does not depend on that data, so the dialog must be filled
 * before it is shown. The child widgets belong to the dialog through Qt's parent ownership and are
 * not deleted here.
 */
#include "AboutDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "AppIcon.h"
#include "ArtLabel.h"
#include "SecretPanel.h"
#include "UrlLabel.h"

namespace {

constexpr QSize ClientSize(331, 295);
constexpr int IconSize = 32;
constexpr int RollInterval = 100;

// Sized in pixels rather than points, so the text keeps to the dialog's fixed pixel layout
// whatever the screen's font resolution.
QFont ArialOf(int PixelSize) {
    QFont Font(QStringLiteral("Arial"));
    Font.setPixelSize(PixelSize);
    return Font;
}

QLabel* PlainLabel(QWidget* Parent, const char* Name, QRect Place) {
    auto* Label = new QLabel(Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    // Descriptions and versions are plain text, whatever they look like.
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setGeometry(Place);
    return Label;
}

QPixmap AppIconPicture() {
    const QIcon Own = QApplication::windowIcon();
    return Own.isNull() ? QPixmap::fromImage(DrawAppIcon(IconSize))
                        : Own.pixmap(IconSize, IconSize);
}

}  // namespace

TfrmAbout::TfrmAbout(TUiServices& Ui, QWidget* Parent)
    : QDialog(Parent),
      ArtLabel1(new TArtLabel(this)),
      AppIcon(new QLabel(this)),
      lblDes(PlainLabel(this, "lblDes", {4, 42, 321, 57})),
      lblVer(PlainLabel(this, "lblVer", {4, 114, 323, 13})),
      Acknow(new TSecretPanel(this)),
      UrlLabel1(new TUrlLabel(Ui, this)),
      UrlLabel2(new TUrlLabel(Ui, this)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), this)) {
    setWindowTitle(QStringLiteral("About"));
    // A dialog border: a title and a close button, nothing to minimise or
    // maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(ArialOf(11));
    setFixedSize(ClientSize);

    ArtLabel1->setObjectName(QStringLiteral("ArtLabel1"));
    ArtLabel1->setGeometry(4, 10, 285, 28);
    ArtLabel1->setFont(ArialOf(21));
    ArtLabel1->SetArtStyle(TArtLabel::as3DRaise | TArtLabel::asShadow);
    ArtLabel1->SetFontColor(8404992);
    // With Transparent set the fill itself does not show, but the raised edge's light and dark
    // shades are still made from this colour.
    ArtLabel1->SetColor(clYellow);
    ArtLabel1->SetShadowColor(11184810);
    ArtLabel1->SetShadowLength(2);
    ArtLabel1->SetTransparent(true);

    AppIcon->setObjectName(QStringLiteral("AppIcon"));
    AppIcon->setGeometry(292, 4, IconSize, IconSize);

    lblDes->setWordWrap(true);

    Acknow->setObjectName(QStringLiteral("Acknow"));
    Acknow->setGeometry(7, 138, 315, 77);
    Acknow->SetCycled(true);
    // The timer is started here, before there are any lines; Step does nothing until Fill supplies
    // them.
    Acknow->SetActive(true);

    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    UrlLabel1->move(8, 220);
    UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
    UrlLabel2->move(8, 236);

    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(131, 262, 75, 25);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after setFixedSize, because the position is worked out from the dialog's own size.
    CentreOnScreen();
}

// On an available area of 1920 by 1040 at the origin the centre is (959, 519) and the dialog's own
// centre is (165, 147), so its top left corner goes to (794, 372).
void TfrmAbout::CentreOnScreen() {
    const QScreen* Screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!Screen) return;
    // Placed by hand, so the dialog does not centre itself over its parent.
    move(Screen->availableGeometry().center() - rect().center());
}

void TfrmAbout::Fill(const QString& Version, const QString& Description, const QStringList& Credits,
                     const QString& Email, const QString& Homepage) {
    ArtLabel1->SetCaption(QGuiApplication::applicationDisplayName());
    lblDes->setText(Description);
    lblVer->setText(QStringLiteral("Version : ") + Version);
    AppIcon->setPixmap(AppIconPicture());
    Acknow->SetInterval(RollInterval);
    Acknow->SetLines(Credits);
    UrlLabel1->SetURL(Homepage);
    UrlLabel1->setText(QStringLiteral("URL: ") + Homepage);
    UrlLabel1->adjustSize();
    // The link needs the scheme although the caption shows the bare address; the label's Copy
    // therefore yields the address with "mailto:" in front.
    UrlLabel2->SetURL(QStringLiteral("mailto:") + Email);
    UrlLabel2->setText(QStringLiteral("Email: ") + Email);
    UrlLabel2->adjustSize();
}

int ShowAboutBox(QWidget* Parent, TUiServices& Ui, const QString& Version,
                 const QString& Description, const QStringList& Credits, const QString& Email,
                 const QString& Homepage) {
    auto Dialog = std::make_unique<TfrmAbout>(Ui, Parent);
    // Clears itself when the dialog is destroyed, which tells after exec whether the unique_ptr
    // still owns a live object. Without the release below, a dialog already deleted by its parent
    // would be deleted twice.
    const QPointer<TfrmAbout> Alive = Dialog.get();
    Dialog->Fill(Version, Description, Credits, Email, Homepage);
    const int Result = Dialog->exec();
    // A parent destroyed while the dialog was up has taken the dialog along.
    if (!Alive) static_cast<void>(Dialog.release());
    return Result;
}
