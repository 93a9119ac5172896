#include "FileWatch.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QWidget>
#include <utility>

#include "HandlerEdge.h"

namespace {

// Long enough for a save's write, rename and attribute changes to be one look.
constexpr int SettleTime = 200;
// A file written to without a pause is looked at this often all the same.
constexpr int LongestWait = 1000;

}  // namespace

TFileWatch::TFileWatch(QWidget& Window, TUiServices& Ui, TLook Look)
    : Window(Window), Ui(Ui), Look(std::move(Look)) {
    Quiet.setSingleShot(true);
    Quiet.setInterval(SettleTime);
    connect(&Quiet, &QTimer::timeout, this, [this] { TakeLook(); });
    connect(&Watcher, &QFileSystemWatcher::fileChanged, this, [this] { Settle(); });
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Settle(); });
    Window.installEventFilter(this);
}

void TFileWatch::Follow(const std::string& Path) {
    if (!Watched.isEmpty()) Watcher.removePath(Watched);
    Watched = QString::fromStdString(Path);
    // The folder of a linked file holds its renames too.
    QStringList NewFolders;
    if (!Watched.isEmpty()) {
        const QFileInfo File(Watched);
        NewFolders << File.absolutePath();
        const QString Target = File.canonicalFilePath();
        if (!Target.isEmpty() && QFileInfo(Target).absolutePath() != NewFolders.front())
            NewFolders << QFileInfo(Target).absolutePath();
    }
    if (NewFolders != Folders) {
        if (!Folders.isEmpty()) Watcher.removePaths(Folders);
        if (!NewFolders.isEmpty()) Watcher.addPaths(NewFolders);
        Folders = NewFolders;
    }
    RewatchFile();
}

void TFileWatch::RewatchFile() {
    if (Watched.isEmpty()) return;
    // Afresh each time: a file renamed over the old one is a new file, which
    // the old watch does not see.
    Watcher.removePath(Watched);
    if (QFileInfo::exists(Watched)) Watcher.addPath(Watched);
}

bool TFileWatch::eventFilter(QObject* Object, QEvent* Event) {
    if (Object == &Window && Event->type() == QEvent::WindowActivate && !Watched.isEmpty())
        Settle();
    return QObject::eventFilter(Object, Event);
}

void TFileWatch::Settle() {
    if (!Quiet.isActive())
        BurstStart.start();
    else if (BurstStart.elapsed() >= LongestWait)
        return;
    Quiet.start();
}

void TFileWatch::TakeLook() {
    if (Looking) {
        LookAgain = true;
        return;
    }
    RewatchFile();
    if (Watched.isEmpty() || QApplication::activeModalWidget()) return;
    {
        const QScopedValueRollback Busy(Looking, true);
        RunHandler(Ui, [this] { Look(Window.isActiveWindow()); });
    }
    if (std::exchange(LookAgain, false)) Settle();
}
