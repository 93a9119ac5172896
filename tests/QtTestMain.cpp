// Test main for the widget tests: an offscreen application whose settings live
// in a temporary folder, never in the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ConfigHome;
    if (!ConfigHome.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());
    QApplication App(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
