/*
 * Checks the about dialog twice over: as a form filled directly, and as the modal box that
 * ShowAboutBox builds. The fixture fills one form with known texts, and its tests look parts up by
 * object name to compare geometry, captions, colours and link targets. Parameterized suites repeat
 * one check over the parts and the links. The ShowAboutBox tests hand a callback to a modal driver
 * before the call, then use guarded pointers and the owner to see what became of the dialog.
 */
#include "AboutDlg.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ArtLabel.h"
#include "FormPart.h"
#include "ModalDriver.h"
#include "ScriptedUiServices.h"
#include "SecretPanel.h"
#include "UrlLabel.h"

namespace {

const QString Homepage = QStringLiteral("https://home.example/quillet");
const QString Email = QStringLiteral("someone@home.example");
const QStringList Credits = {QString(), QStringLiteral("Quillet Version 1.13"),
                             QStringLiteral("more"), QStringLiteral("lines")};

// One fixed pixel format, so that two grabs differ only when their pixels do.
QImage Grab(QWidget& Widget) {
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Ui is declared before Form, which is built on it, and so is destroyed after it.
class AboutDlg : public testing::Test {
  protected:
    void SetUp() override {
        // The display name belongs to the whole process: it is set before Fill, which is not
        // handed the program's name, and TearDown empties it for the tests that follow.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillet"));
        Form.Fill(QStringLiteral("1.13"),
                  QStringLiteral("A simple script editor that highlights keywords as you type."),
                  Credits, Email, Homepage);
    }
    void TearDown() override { QGuiApplication::setApplicationDisplayName(QString()); }

    template <class T>
    T& Part(const char* Name) {
        return FormPart<T>(Form, Name);
    }

    TScriptedUiServices Ui;
    TfrmAbout Form{Ui};
};

TEST_F(AboutDlg, IsAFixedDialogInArial) {
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(Form.size(), QSize(331, 295));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
    // The masked value is zero only if neither of the two buttons is asked for.
    EXPECT_FALSE(Form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(Form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Form.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(Form.font().pixelSize(), 11);
}

TEST_F(AboutDlg, StandsInTheMiddleOfTheScreen) {
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Halving whole pixels can round either way, so one pixel of distance is allowed, both axes
    // taken together.
    EXPECT_LE((Form.geometry().center() - Screen.center()).manhattanLength(), 1);
}

struct TPlace {
    const char* Name;
    QRect Geometry;
};

// GoogleTest finds this by argument type and prints the part's name in place of the struct's raw
// bytes.
void PrintTo(const TPlace& Place, std::ostream* Out) { *Out << Place.Name; }

class AboutDlgPlaces : public AboutDlg, public testing::WithParamInterface<TPlace> {};

TEST_P(AboutDlgPlaces, PartStandsInItsPlace) {
    EXPECT_EQ(Part<QWidget>(GetParam().Name).geometry(), GetParam().Geometry);
}

// The name of a part becomes the suffix of its test's name, so the names must be unique and usable
// in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Parts, AboutDlgPlaces,
    testing::Values(TPlace{"ArtLabel1", {4, 10, 285, 28}}, TPlace{"AppIcon", {292, 4, 32, 32}},
                    TPlace{"lblDes", {4, 42, 321, 57}}, TPlace{"lblVer", {4, 114, 323, 13}},
                    TPlace{"Acknow", {7, 138, 315, 77}}, TPlace{"CloseBtn", {131, 262, 75, 25}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AboutDlg, LinksStandAtTheirPlacesAndFit) {
    const QRect Url = Part<TUrlLabel>("UrlLabel1").geometry();
    const QRect Mail = Part<TUrlLabel>("UrlLabel2").geometry();
    EXPECT_EQ(Url.topLeft(), QPoint(8, 220));
    EXPECT_EQ(Mail.topLeft(), QPoint(8, 236));
    // Sized to their captions, clear of each other and of the button.
    EXPECT_GE(Url.width(), Part<TUrlLabel>("UrlLabel1").sizeHint().width());
    // QRect::bottom() is the last row inside the rectangle. With the tops at 220 and 236, the
    // first link may be at most 16 pixels high: its last row is then 235.
    EXPECT_LT(Url.bottom(), Mail.top());
    EXPECT_LT(Mail.bottom(), Part<QPushButton>("CloseBtn").geometry().top());
    // right() is likewise the last column inside, so in a form 331 wide it may reach 330.
    EXPECT_LE(std::max(Url.right(), Mail.right()), Form.width() - 1);
}

TEST_F(AboutDlg, ShowsTheTitleAndVersion) {
    EXPECT_EQ(Part<TArtLabel>("ArtLabel1").Caption(), QStringLiteral("Quillet"));
    EXPECT_EQ(Part<QLabel>("lblVer").text(), QStringLiteral("Version : 1.13"));
}

TEST_F(AboutDlg, TitleSettingsAreTheDecoratedOnes) {
    const TArtLabel& Title = Part<TArtLabel>("ArtLabel1");
    EXPECT_EQ(Title.ArtStyle(), TArtLabel::as3DRaise | TArtLabel::asShadow);
    EXPECT_EQ(Title.FontColor(), TColor{8404992});
    EXPECT_EQ(Title.Color(), clYellow);
    EXPECT_EQ(Title.ShadowColor(), TColor{11184810});
    EXPECT_EQ(Title.ShadowLength(), 2);
    EXPECT_TRUE(Title.Transparent());
    EXPECT_EQ(Title.font().pixelSize(), 21);
    // The title, its shadow included, fits the label.
    EXPECT_LE(2 + Title.fontMetrics().horizontalAdvance(Title.Caption()) + 2, Title.width());
}

TEST_F(AboutDlg, DescriptionWrapsWithinItsLabel) {
    const QLabel& Description = Part<QLabel>("lblDes");
    EXPECT_TRUE(Description.wordWrap());
    // The height the wrapped text needs at the label's real width, 321, must not exceed the 57
    // pixels it has.
    EXPECT_LE(Description.heightForWidth(Description.width()), Description.height());
}

TEST_F(AboutDlg, ShowsTheApplicationIcon) {
    const QPixmap Icon = Part<QLabel>("AppIcon").pixmap();
    ASSERT_FALSE(Icon.isNull());
    EXPECT_EQ(Icon.size(), QSize(32, 32));
    // Something is drawn on it.
    const QImage Picture = Icon.toImage();
    // A pixel near the middle of the 32 by 32 icon; a picture that is blank there fails although
    // its size is right.
    EXPECT_NE(Picture.pixelColor(15, 15).alpha(), 0);
}

struct TLinkCase {
    const char* Name;
    QString Caption;
    QString Target;
};

void PrintTo(const TLinkCase& Link, std::ostream* Out) { *Out << Link.Name; }

class AboutDlgLinks : public AboutDlg, public testing::WithParamInterface<TLinkCase> {};

TEST_P(AboutDlgLinks, CaptionAndTarget) {
    TUrlLabel& Link = Part<TUrlLabel>(GetParam().Name);
    EXPECT_EQ(Link.text(), GetParam().Caption);
    EXPECT_EQ(Link.URL(), GetParam().Target);
    QTest::mouseClick(&Link, Qt::LeftButton);
    // Comparing the whole list also proves that one click passes on one address, not two.
    EXPECT_EQ(Ui.Addresses(), std::vector<std::string>{GetParam().Target.toStdString()});
}

// The mail caption shows the bare address, while the target carries the mailto: scheme.
INSTANTIATE_TEST_SUITE_P(Links, AboutDlgLinks,
                         testing::Values(TLinkCase{"UrlLabel1", "URL: " + Homepage, Homepage},
                                         TLinkCase{"UrlLabel2", "Email: " + Email,
                                                   "mailto:" + Email}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AboutDlg, CreditsRollByThemselves) {
    TSecretPanel& Roll = Part<TSecretPanel>("Acknow");
    EXPECT_EQ(Roll.Lines(), Credits);
    EXPECT_EQ(Roll.Interval(), 100);
    EXPECT_TRUE(Roll.Active());
    EXPECT_TRUE(Roll.Cycled());
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const QImage Before = Grab(Roll);
    // qWait keeps the event loop running, so timers and repaints get their turn between the two
    // grabs; a plain sleep would hold them up.
    QTest::qWait(200);
    EXPECT_NE(Grab(Roll), Before);
}

TEST_F(AboutDlg, CloseIsTheDefaultAndCancels) {
    QPushButton& Close = Part<QPushButton>("CloseBtn");
    EXPECT_EQ(Close.text(), QStringLiteral("&Close"));
    EXPECT_TRUE(Close.isDefault());
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    // A new dialog's result is already Rejected, which is 0. Setting Accepted first makes the last
    // check depend on what the button does.
    Form.setResult(QDialog::Accepted);
    QTest::mouseClick(&Close, Qt::LeftButton);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Rejected);
}

// Each showing builds its own dialog and frees it once it has closed.
TEST(ShowAboutBox, FreshDialogEachTimeFreedAfterClosing) {
    TScriptedUiServices Ui;
    QWidget Owner;
    // A QPointer turns null when its object is destroyed, so freeing can be checked without
    // touching a dead dialog.
    std::vector<QPointer<TfrmAbout>> Shown;
    for (int Showing = 0; Showing < 2; ++Showing) {
        // ShowAboutBox comes back only after the dialog has closed, so what happens inside it must
        // be arranged beforehand.
        TModalDriver<TfrmAbout> Person([&](TfrmAbout& Dialog) {
            Shown.emplace_back(&Dialog);
            EXPECT_EQ(Dialog.parentWidget(), &Owner);
            TSecretPanel& Roll = FormPart<TSecretPanel>(Dialog, "Acknow");
            // Nothing of the earlier showing: the roll starts over.
            EXPECT_EQ(Roll.TextTop(), 0);
            // Moves the roll off its start, so that a dialog kept for the second showing would
            // fail the check for 0 above.
            Roll.Step();
            QTest::mouseClick(&FormPart<QPushButton>(Dialog, "CloseBtn"), Qt::LeftButton);
        });
        const int Result = ShowAboutBox(&Owner, Ui, QStringLiteral("1.13"), QStringLiteral("d"),
                                        Credits, Email, Homepage);
        EXPECT_EQ(Result, QDialog::Rejected);
        // Exactly one dialog per showing; stopping here also keeps back() from being called on an
        // empty vector.
        ASSERT_EQ(Shown.size(), static_cast<std::size_t>(Showing + 1));
        EXPECT_TRUE(Shown.back().isNull()) << "dialog still alive after closing";
    }
    EXPECT_TRUE(Owner.findChildren<TfrmAbout*>().isEmpty());
}

// The owner closing while the dialog is up takes the dialog along, once.
TEST(ShowAboutBox, OwnerGoneWhileShown) {
    TScriptedUiServices Ui;
    auto Owner = std::make_unique<QWidget>();
    TModalDriver<TfrmAbout> Person([&](TfrmAbout& Dialog) {
        // The dialog is the timer's context: if it dies with its owner, the call is dropped; if it
        // survives, the call closes it, so that the test does not hang.
        QTimer::singleShot(0, &Dialog, &QDialog::reject);
        Owner.reset();
    });
    ShowAboutBox(Owner.get(), Ui, QStringLiteral("1.13"), QString(), Credits, Email, Homepage);
    // Null only if the callback ran and destroyed the owner while the box was up.
    EXPECT_EQ(Owner, nullptr);
}

}  // namespace
