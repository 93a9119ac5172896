#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Test main for widget tests: one QApplication for the whole run, offscreen
// unless the environment names another platform (listing the tests at build
// time runs this too, with no display), and settings in a temporary folder,
// never in the user's own.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ConfigHome;
    if (!ConfigHome.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
