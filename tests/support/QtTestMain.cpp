#include <gtest/gtest.h>

#include <QApplication>

// Test main for widget tests: one QApplication for the whole run, offscreen
// unless the environment names another platform (listing the tests at build
// time runs this too, with no display).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
