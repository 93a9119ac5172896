#pragma once

#include <QObject>
#include <vector>

class QAction;
class TColorMemoBase;

// The text area's context menu: the control's standard commands, then the
// editor's own. A right-click the memo takes for a hot spot stays the memo's.
class TTextAreaMenu : public QObject {
  public:
    explicit TTextAreaMenu(TColorMemoBase& Memo);

    // Action follows the standard commands, in the order added; the menu
    // does not own it.
    void AddAction(QAction* Action);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TColorMemoBase& Memo;
    std::vector<QAction*> Actions;
};
