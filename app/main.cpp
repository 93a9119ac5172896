#include <QApplication>

#include "AppIcon.h"
#include "ExportCommand.h"
#include "HeapReturn.h"
#include "JSEditor.h"
#include "QtSettingsStore.h"
#include "QtUiServices.h"

// Reads no arguments but the export's: everything the editor needs is its
// design and its settings.
int main(int argc, char* argv[]) {
    // Before Qt starts: the export shows no window and needs no display.
    if (AsksForHtmlExport(argc, argv)) return RunHtmlExport(argc, argv);
    KeepHeapReturnable();
    QApplication App(argc, argv);
    QApplication::setApplicationName("Quillet");
    // Ties the window to its launcher entry (quillet.desktop), whose icon the
    // desktop shows for it.
    QGuiApplication::setDesktopFileName("quillet");
    QApplication::setWindowIcon(AppIcon());

    TQtUiServices Ui;
    TQtSettingsStore Settings;
    TJSEditor Editor(Ui, Settings);
    Ui.SetParent(&Editor);
    Editor.show();
    return QApplication::exec();
}
