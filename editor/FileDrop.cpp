#include "FileDrop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "QtText.h"
#include "TextArea.h"

TFileDrop::TFileDrop(QWidget& Window, TTextArea& Text, TOpenEvent OnOpen)
    : OnOpen(std::move(OnOpen)) {
    Window.setAcceptDrops(true);
    Window.installEventFilter(this);
    // The text area takes drags on its viewport; the widget itself is watched
    // too for drops sent straight to it.
    Text.Widget().installEventFilter(this);
    Text.Widget().viewport()->installEventFilter(this);
}

std::string TFileDrop::DroppedPath(const QMimeData* Data) {
    if (!Data || !Data->hasUrls()) return {};
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile()) return ToUtf8(Url.toLocalFile());
    return {};
}

bool TFileDrop::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::DragLeave) EnteredPath.clear();
    if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop)
        return QObject::eventFilter(Watched, Event);
    auto* Drag = static_cast<QDropEvent*>(Event);
    // A drag's data stays as it came in, and it is read once: the program a
    // drag comes from is asked for it again at every read, and one that has
    // let go at the drop does not answer (the read waits, then finds
    // nothing).
    const std::string Path = Type != QEvent::DragEnter && !EnteredPath.empty()
                                 ? EnteredPath
                                 : DroppedPath(Drag->mimeData());
    if (Type == QEvent::DragEnter) EnteredPath = Path;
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
