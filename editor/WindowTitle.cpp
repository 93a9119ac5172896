/*
 * Sets the window's path, title and modified mark when a document is shown, and lets the text's
 * signal keep the mark current between those calls.
 */
#include "WindowTitle.h"

#include <QWidget>

#include "DocumentName.h"
#include "QtText.h"
#include "TextArea.h"

TWindowTitle::TWindowTitle(QWidget& Window, TTextArea& Text) : Window(Window), Text(Text) {
    QObject::connect(&Text.Events(), &TTextAreaEvents::ModificationChanged, &Window,
                     [&Window](bool Modified) { Window.setWindowModified(Modified); });
}

void TWindowTitle::ShowDocument(const std::string& FileName) {
    Window.setWindowFilePath(ToQString(FileName));
    // Qt puts its mark at [*], which must be in the title before setWindowModified is called.
    Window.setWindowTitle(ToQString(DocumentName(FileName)) + QStringLiteral("[*] - Quillet"));
    Window.setWindowModified(Text.Modified());
}
