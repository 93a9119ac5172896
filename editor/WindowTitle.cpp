#include "WindowTitle.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "DocumentName.h"
#include "QtText.h"

TWindowTitle::TWindowTitle(QWidget& Window, QPlainTextEdit& Text) : Window(Window), Text(Text) {
    QObject::connect(Text.document(), &QTextDocument::modificationChanged, &Window,
                     [&Window](bool Modified) { Window.setWindowModified(Modified); });
}

void TWindowTitle::ShowDocument(const std::string& FileName) {
    Window.setWindowFilePath(ToQString(FileName));
    Window.setWindowTitle(ToQString(DocumentName(FileName)) + QStringLiteral("[*] - Quillet"));
    Window.setWindowModified(Text.document()->isModified());
}
