#include <QApplication>

#include "JSEditor.h"
#include "QtSettingsStore.h"
#include "StandInUiServices.h"

// Reads no arguments: everything the editor needs is its design and its settings.
int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QApplication::setApplicationName("Quillet");
    QApplication::setApplicationDisplayName("Quillet");

    TStandInUiServices Ui;  // until the Qt UI services join
    TQtSettingsStore Settings;
    TJSEditor Editor(Ui, Settings);
    Editor.show();
    return QApplication::exec();
}
