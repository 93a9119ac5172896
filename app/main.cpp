#include <QApplication>
#include <QProcess>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>
#include <vector>

#include "AppIcon.h"
#include "ColorMemo.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "HeapReturn.h"
#include "JSEditor.h"
#include "QtSettingsStore.h"
#include "QtUiServices.h"
#include "StartDocument.h"
#include "TerminationSignals.h"

namespace {

// Another Quillet of its own, given the arguments directly (no shell).
bool LaunchQuillet(const std::vector<std::string>& Arguments) {
    QStringList List;
    for (const std::string& Argument : Arguments) List << QString::fromStdString(Argument);
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), List);
}

// Where the journals of unsaved changes are kept: the user's data folder.
std::string RecoveryFolder() {
    const QString Data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return Data.isEmpty() ? std::string() : (Data + QStringLiteral("/recovery")).toStdString();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before Qt starts: the export shows no window and needs no display.
    if (AsksForHtmlExport(argc, argv)) return RunHtmlExport(argc, argv);
    std::vector<TStartFile> Files;
    if (const std::optional<int> Status = ReadCommandLine(argc, argv, Files)) return *Status;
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
    // Ends that leave no time to ask keep the unsaved text for the next start.
    const TTerminationSignals Signals([&](int Signal) {
        Editor.WriteJournalNow();
        QCoreApplication::exit(128 + Signal);
    });
    QObject::connect(&App, &QGuiApplication::commitDataRequest, &Editor,
                     [&](QSessionManager& Manager) {
                         Editor.WriteJournalNow();
                         if (!Manager.allowsInteraction()) return;
                         const bool Settled = Editor.SettleForLogout();
                         Manager.release();
                         if (!Settled) Manager.cancel();
                     });
    Editor.show();
    // Once the window is laid out, so that the caret is scrolled into the
    // view it really has; an error shows over the window. The caret's line
    // is centred: the window manager's frame, added later, takes a few rows
    // off the bottom of the view.
    QTimer::singleShot(0, &Editor, [&] {
        TColorMemoBase& Text = Editor.TextArea();
        const std::string Folder = RecoveryFolder();
        // A recovered document keeps the window; the files go to windows of their own.
        if (!Folder.empty() && Editor.EnableRecovery(Folder))
            LaunchStartFiles(Files, Ui, LaunchQuillet);
        else
            OpenStartFiles(Files, Editor.Document(), Text, Ui, LaunchQuillet);
        Text.CentreCaret();
    });
    return QApplication::exec();
}
