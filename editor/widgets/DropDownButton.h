#pragma once

#include <QToolButton>

#include "MouseEvents.h"

class QMenu;

// A flat button that opens a drop-down menu when pressed with the left button,
// without a drop-down mark. The mouse-press event is raised before the button
// reacts, so a handler can fill the menu first.
class TDropDownButton : public QToolButton {
    Q_OBJECT

  public:
    explicit TDropDownButton(QWidget* Parent = nullptr);

    void SetDropDownMenu(QMenu* Menu);
    void SetOnMouseDown(TMouseDownEvent Handler);

  protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

  private:
    void RaiseMouseDown(const QMouseEvent& Event);
    void OpenMenu();

    QMenu* DropDownMenu = nullptr;
    TMouseDownEvent OnMouseDown;
};
