#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

#include "QtText.h"

TFileDrop::TFileDrop(QWidget& Window, QPlainTextEdit& Text, TOpenEvent OnOpen)
    : OnOpen(std::move(OnOpen)) {
    Window.setAcceptDrops(true);
    Window.installEventFilter(this);
    // The text area takes drags on its viewport; the widget itself is watched
    // too for drops sent straight to it.
    Text.installEventFilter(this);
    Text.viewport()->installEventFilter(this);
}

std::string TFileDrop::DroppedPath(const QMimeData* Data) {
    if (!Data || !Data->hasUrls()) return {};
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile()) return ToUtf8(Url.toLocalFile());
    return {};
}

bool TFileDrop::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop)
        return QObject::eventFilter(Watched, Event);
    auto* Drag = static_cast<QDropEvent*>(Event);
    std::string Path = DroppedPath(Drag->mimeData());
    if (Type == QEvent::DragEnter) {
        EnteredPath = Path;
    } else if (Path.empty() && Type == QEvent::Drop && Drag->mimeData() &&
               Drag->mimeData()->hasFormat(QStringLiteral("text/uri-list"))) {
        // A drag from another program may no longer hand over its addresses
        // once the button is released (they are asked for again at the
        // drop); the file is the one the drag came in with.
        Path = EnteredPath;
    }
    if (Type == QEvent::Drop) EnteredPath.clear();
    if (Path.empty()) return QObject::eventFilter(Watched, Event);
    Drag->setDropAction(Qt::CopyAction);
    Drag->accept();
    if (Type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, Path] {
            if (OnOpen) OnOpen(Path);
        });
    return true;
}
