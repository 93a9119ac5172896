/*
 * Checks where the about box's data comes from: the maker's addresses, read from the settings or
 * from defaults, and the version, description and credits that the info object holds. The fixtures
 * write raw values with QSettings and read them back through the settings store, so key names and
 * value types are tested along with the getters. The credits are matched line by line against a
 * table of predicates. The last test follows the data into the shown dialog, using a modal driver
 * to inspect and close it.
 */
#include "AboutInfo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <functional>

#include "AboutDlg.h"
#include "FormPart.h"
#include "MakerAddresses.h"
#include "ModalDriver.h"
#include "QtSettingsStore.h"
#include "ScriptedUiServices.h"
#include "SecretPanel.h"
#include "UrlLabel.h"

namespace {

// The settings the addresses live in; every test starts and ends without them.
// They are written as the product's settings file holds them and read through
// the product's settings store.
class MakerSettings : public testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Store(const char* Name, const char* Value) {
        // The organization and application names pick the settings file, so they must be the same
        // here, in Clear and in the store under test. The key is the group and the name: Email
        // goes to Options/Email.
        QSettings Settings(QStringLiteral("Tarnwick"), QStringLiteral("Quillet"));
        Settings.setValue(QStringLiteral("Options/") + QString::fromLatin1(Name),
                          QString::fromUtf8(Value));
    }

    TQtSettingsStore Settings;
    // Declared after the store it is built from, as members are initialized in that order.
    const TMakerAddresses Addresses{Settings};

  private:
    static void Clear() {
        QSettings Settings(QStringLiteral("Tarnwick"), QStringLiteral("Quillet"));
        // Removing a group's name removes the keys beneath it too, so one call clears whatever a
        // test stored.
        Settings.remove(QStringLiteral("Options"));
    }
};

// The getter is a pointer to member, which lets one test body serve each address. Name does double
// duty as the settings key and as the test's name, so it must match the key's spelling.
struct TAddressCase {
    const char* Name;
    QString (TMakerAddresses::*Address)() const;
    const char* Default;
};

void PrintTo(const TAddressCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MakerAddress : public MakerSettings, public testing::WithParamInterface<TAddressCase> {};

TEST_P(MakerAddress, DefaultUntilStored) {
    // Asks the same object anew at each call. The value is stored after that object was built, so
    // a getter that kept its first answer would fail the second check.
    const auto Address = [&] { return (Addresses.*GetParam().Address)(); };
    EXPECT_EQ(Address(), QString::fromUtf8(GetParam().Default));
    Store(GetParam().Name, "https://stored.example/");
    EXPECT_EQ(Address(), QStringLiteral("https://stored.example/"));
}

// An INI value with a comma reads back as a list, which is no address.
TEST_P(MakerAddress, DefaultWhenTheValueIsNotText) {
    QSettings(QStringLiteral("Tarnwick"), QStringLiteral("Quillet"))
        .setValue(QStringLiteral("Options/") + QString::fromLatin1(GetParam().Name),
                  QStringList{QStringLiteral("https://a.example/"), QStringLiteral("b")});
    EXPECT_EQ((Addresses.*GetParam().Address)(), QString::fromUtf8(GetParam().Default));
}

INSTANTIATE_TEST_SUITE_P(Settings, MakerAddress,
                         testing::Values(TAddressCase{"Homepage", &TMakerAddresses::Homepage,
                                                      "https://www.tarnwick.example/quillet"},
                                         TAddressCase{"Email", &TMakerAddresses::Email,
                                                      "quillet@tarnwick.example"},
                                         TAddressCase{"Webpage", &TMakerAddresses::WebPage,
                                                      "https://www.tarnwick.example/"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MakerSettings, EachAddressHasItsOwnSetting) {
    Store("Webpage", "https://web.example/");
    EXPECT_EQ(Addresses.WebPage(), QStringLiteral("https://web.example/"));
    // Only one key was stored: a getter that read the wrong key would return the stored address
    // too.
    EXPECT_NE(Addresses.Homepage(), Addresses.WebPage());
    EXPECT_NE(Addresses.Email(), Addresses.WebPage());
}

class AboutInfo : public MakerSettings {
  protected:
    TScriptedUiServices Ui;
};

TEST_F(AboutInfo, HoldsQuilletsData) {
    const TAboutInfo Info(nullptr, Ui, Settings);
    EXPECT_EQ(Info.Version(), QStringLiteral("1.13"));
    // Only key phrases are required, so the description can be reworded around them; a failure
    // names the phrase that is gone.
    for (const char* Phrase :
         {"script editor", "highlights", "object browser", "procedure browser"})
        EXPECT_TRUE(Info.Description().contains(QString::fromLatin1(Phrase))) << Phrase;
    EXPECT_EQ(Info.Homepage(), Addresses.Homepage());
    EXPECT_EQ(Info.Email(), Addresses.Email());
}

TEST_F(AboutInfo, AddressesComeFromTheSettings) {
    // Stored before the info object is built, so the test holds whether the addresses are read
    // then or at each call.
    Store("Homepage", "https://home.example/");
    Store("Email", "me@home.example");
    const TAboutInfo Info(nullptr, Ui, Settings);
    EXPECT_EQ(Info.Homepage(), QStringLiteral("https://home.example/"));
    EXPECT_EQ(Info.Email(), QStringLiteral("me@home.example"));
}

TEST_F(AboutInfo, AssigningCreditsCopiesThem) {
    TAboutInfo Info(nullptr, Ui, Settings);
    QStringList Lines = {QStringLiteral("one"), QStringLiteral("two")};
    Info.SetAcknowledges(Lines);
    // Changing the caller's list afterwards shows the difference: an info object that merely
    // referred to it would now report three lines.
    Lines.append(QStringLiteral("three"));
    EXPECT_EQ(Info.Acknowledges(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// What each of the credit lines must be, in order.
struct TCreditLine {
    // Tells whether a line will do. Plain functions and the closures made by Indented and Exactly
    // both fit this type, so they can share one table.
    std::function<bool(const QString&)> Fits;
    const char* What;
};

// Strictly no characters: a line of blanks does not pass.
bool Empty(const QString& Line) { return Line.isEmpty(); }
// Needs something visible and no leading space, so an indented line is not taken for plain text.
bool Text(const QString& Line) { return !Line.trimmed().isEmpty() && !Line.startsWith(u' '); }
std::function<bool(const QString&)> Indented(int Spaces) {
    return [Spaces](const QString& Line) {
        // The indent must be exact: Indented(8) accepts eight spaces and a letter but refuses nine
        // spaces. The size is tested first, so that the index after the indent exists.
        return Line.startsWith(QString(Spaces, u' ')) && Line.size() > Spaces &&
               Line[Spaces] != u' ';
    };
}
std::function<bool(const QString&)> Exactly(QString Want) {
    // Captured by value, since the closure outlives the parameter.
    return [Want](const QString& Line) { return Line == Want; };
}

TEST_F(AboutInfo, TwentyFourCreditLinesInTheirOrder) {
    const TCreditLine Expected[] = {
        {Empty, "empty"},
        {Empty, "empty"},
        {Empty, "empty"},
        {Exactly(QStringLiteral("Quillet Version 1.13")), "the title and version"},
        {Empty, "empty"},
        {Empty, "empty"},
        {Empty, "empty"},
        {Empty, "empty"},
        {Text, "the banner's first line"},
        {Indented(8), "the banner's second line, indented by 8"},
        {Indented(15), "the banner's third line, indented by 15"},
        {Exactly(QString(42, u'-')), "a rule of 42 hyphens"},
        {Empty, "empty"},
        {Text, "the tools, first line"},
        {Text, "the tools, second line"},
        {Exactly(QString(26, u'-')), "a rule of 26 hyphens"},
        {Text, "credit"},
        {Text, "credit"},
        {Text, "credit"},
        {Empty, "empty"},
        {Empty, "empty"},
        {Text, "thanks"},
        {Text, "thanks"},
        {Text, "thanks"},
    };
    // The info object is a temporary that ends with this statement, so the lines are kept in a
    // list of their own.
    const QStringList Lines = TAboutInfo(nullptr, Ui, Settings).Acknowledges();
    // Stops the test on a wrong count, as the loop and the fixed indexes below rely on there being
    // 24 lines.
    ASSERT_EQ(Lines.size(), static_cast<qsizetype>(std::size(Expected)));
    for (qsizetype i = 0; i < Lines.size(); ++i)
        EXPECT_TRUE(Expected[i].Fits(Lines[i]))
            << "line " << i + 1 << " \"" << Lines[i].toStdString() << "\" is not "
            << Expected[i].What;
    EXPECT_TRUE(Lines[8].contains(u"T A R N W I C K") || Lines[8].contains(u"Tarnwick"));
    const QString Tools = Lines[13] + u' ' + Lines[14];
    EXPECT_TRUE(Tools.contains(u"C++") && Tools.contains(u"Qt")) << Tools.toStdString();
    // Joined with spaces, so that a phrase broken between two lines is still found.
    const QString Thanks = Lines[21] + u' ' + Lines[22] + u' ' + Lines[23];
    EXPECT_TRUE(Thanks.contains(u"highlighting memo") && Thanks.contains(u"Qt"))
        << Thanks.toStdString();
}

TEST_F(AboutInfo, ShowAboutShowsItsDataInAFreshDialogEachTime) {
    Store("Homepage", "https://home.example/");
    Store("Email", "me@home.example");
    QWidget Owner;
    TAboutInfo Info(&Owner, Ui, Settings);
    // Differs from the built-in 1.13, so the label can only be right if the version set here
    // reaches the dialog.
    Info.SetVersion(QStringLiteral("9.9"));
    for (int Showing = 0; Showing < 2; ++Showing) {
        QPointer<TfrmAbout> Shown;
        // Set up before ShowAbout, which does not return until the click on the close button has
        // ended the dialog.
        TModalDriver<TfrmAbout> Person([&](TfrmAbout& Dialog) {
            Shown = &Dialog;
            EXPECT_EQ(FormPart<QLabel>(Dialog, "lblVer").text(), QStringLiteral("Version : 9.9"));
            EXPECT_EQ(FormPart<QLabel>(Dialog, "lblDes").text(), Info.Description());
            EXPECT_EQ(FormPart<TSecretPanel>(Dialog, "Acknow").Lines(), Info.Acknowledges());
            EXPECT_EQ(FormPart<TUrlLabel>(Dialog, "UrlLabel1").URL(),
                      QStringLiteral("https://home.example/"));
            EXPECT_EQ(FormPart<TUrlLabel>(Dialog, "UrlLabel2").URL(),
                      QStringLiteral("mailto:me@home.example"));
            QTest::mouseClick(&FormPart<QPushButton>(Dialog, "CloseBtn"), Qt::LeftButton);
        });
        Info.ShowAbout();
        EXPECT_TRUE(Shown.isNull()) << "dialog still alive after closing";
    }
}

}  // namespace
