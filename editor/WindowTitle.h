#pragma once

#include <string>

class QPlainTextEdit;
class QWidget;

// The window's title: the document's name, "Untitled" for a new one, then
// " - Quillet", with Qt's mark of unsaved changes after the name. The mark
// follows the text's modified state by itself; the name is shown again
// whenever the document changes hands.
class TWindowTitle {
  public:
    TWindowTitle(QWidget& Window, QPlainTextEdit& Text);

    // FileName is the document's path, empty for a new one.
    void ShowDocument(const std::string& FileName);

  private:
    QWidget& Window;
    QPlainTextEdit& Text;
};
