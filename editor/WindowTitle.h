#pragma once

#include <string>

class QWidget;
class TTextArea;

// The window's title: the document's name, "Untitled" for a new one, then
// " - Quillet", with Qt's mark of unsaved changes after the name. The mark
// follows the text's modified state by itself; the name is shown again
// whenever the document changes hands.
class TWindowTitle {
  public:
    TWindowTitle(QWidget& Window, TTextArea& Text);

    // FileName is the document's path, empty for a new one.
    void ShowDocument(const std::string& FileName);

  private:
    QWidget& Window;
    TTextArea& Text;
};
