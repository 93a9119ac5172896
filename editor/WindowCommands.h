#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QKeyEvent;
class QToolButton;
class QWidget;
class TTextArea;
class TUiServices;

// The window's commands as actions with keys that work wherever the focus is
// in the window: the toolbar's commands given to it, and the window's own
// (Find, Go to line, Quit, Redo on Ctrl+Y). A key the text area or the find
// box would take for one of its own moves where the desktop binds it so
// (Ctrl+Y, the find box's own redo on some) still runs the command; none of
// the keys either needs (Tab, Ctrl+Z, Ctrl+A, the arrows, Ctrl+C, Ctrl+V,
// Ctrl+X) is a command. In the find box, Enter finds the next match,
// Shift+Enter the previous one, and Escape goes back to the text.
class TWindowCommands : public QObject {
  public:
    using THandler = std::function<void()>;

    TWindowCommands(QWidget& Window, TTextArea& Text, QComboBox& FindBox, TUiServices& Ui);

    // A command named Name, captioned Text, run by Handler (its errors shown
    // through the UI services) on each of Keys; the first key is the one
    // shown. Button, if any, runs it too, and its hint gains the key.
    QAction* Add(const char* Name, const QString& Text, const QList<QKeySequence>& Keys,
                 THandler Handler, QToolButton* Button = nullptr);
    // The commands Enter and Shift+Enter run in the find box.
    void SetFindBoxCommands(QAction* Next, QAction* Previous);
    // What Find does instead of focusing the find box.
    void SetOnFind(THandler Handler) { OnFind = std::move(Handler); }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void Find();
    void GoToLine();
    bool RunFindBoxKey(const QKeyEvent& Key);
    // The command on the key, if any.
    QAction* CommandOn(const QKeyEvent& Key) const;

    QWidget& Window;
    TTextArea& Text;
    QComboBox& FindBox;
    TUiServices& Ui;
    std::vector<QAction*> Commands;
    QAction* FindNext = nullptr;
    QAction* FindPrevious = nullptr;
    THandler OnFind;
};
