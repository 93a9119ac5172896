#pragma once

#include <QListWidget>

#include "EditControl.h"

// A list of rows whose click event reports the user's choices: a row chosen
// with the keyboard or the mouse (also by dragging over the rows), and a left
// press on the row already chosen. A row set by the program raises nothing.
class TListBox : public QListWidget {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* Parent = nullptr);

    void SetOnClick(TNotifyEvent Handler);

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

  private:
    void RaiseClick();

    TNotifyEvent OnClick;
};
