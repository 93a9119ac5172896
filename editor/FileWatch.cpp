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
    const QString File = QString::fromStdString(Path);
    const QString NewFolder = File.isEmpty() ? QString() : QFileInfo(File).absolutePath();
    if (!Watched.isEmpty()) Watcher.removePath(Watched);
    if (NewFolder != Folder) {
        if (!Folder.isEmpty()) Watcher.removePath(Folder);
        if (!NewFolder.isEmpty()) Watcher.addPath(NewFolder);
    }
    Watched = File;
    Folder = NewFolder;
    RewatchFile();
}

void TFileWatch::RewatchFile() {
    if (Watched.isEmpty() || Watcher.files().contains(Watched)) return;
    if (QFileInfo::exists(Watched)) Watcher.addPath(Watched);
}

bool TFileWatch::eventFilter(QObject* Object, QEvent* Event) {
    if (Object == &Window && Event->type() == QEvent::WindowActivate && !Watched.isEmpty())
        Settle();
    return QObject::eventFilter(Object, Event);
}

void TFileWatch::Settle() { Quiet.start(); }

void TFileWatch::TakeLook() {
    if (Looking) {
        LookAgain = true;
        return;
    }
    RewatchFile();
    if (Watched.isEmpty() || QApplication::activeModalWidget()) return;
    {
        const QScopedValueRollback Busy(Looking, true);
        RunHandler(Ui, [this] { Look(); });
    }
    if (std::exchange(LookAgain, false)) Settle();
}
