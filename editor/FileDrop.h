#pragma once

#include <QObject>
#include <functional>
#include <string>

class QEvent;
class QMimeData;
class QWidget;
class TTextArea;

// Files dropped on the window: the first local file among a drop's addresses
// is opened. The text area keeps its own drops of text; a drop that carries a
// file is taken from it and opened instead of being inserted as its name.
class TFileDrop : public QObject {
    Q_OBJECT

  public:
    using TOpenEvent = std::function<void(const std::string& Path)>;

    // OnOpen runs once the drop has finished, so that a prompt it shows does
    // not hold up the program the file came from.
    TFileDrop(QWidget& Window, TTextArea& Text, TOpenEvent OnOpen);

    // The path a drop of Data opens; empty when it holds no local file.
    static std::string DroppedPath(const QMimeData* Data);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TOpenEvent OnOpen;
    // The file of the drag in progress, as read when it came in.
    std::string EnteredPath;
};
