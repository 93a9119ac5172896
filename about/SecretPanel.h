#pragma once

#include <QFrame>
#include <QStringList>
#include <QTimer>

// A panel on which lines of text roll upward, one pixel per tick, in
// engraved letters. Cycled, the lines come back in from the bottom after the
// last has left the top, until the roll stands where it started.
class TSecretPanel : public QFrame {
    Q_OBJECT

  public:
    explicit TSecretPanel(QWidget* Parent = nullptr);

    const QStringList& Lines() const { return FLines; }
    // New lines start the roll again, the first line at the top.
    void SetLines(const QStringList& Lines);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool Cycled() const { return FCycled; }
    void SetCycled(bool Value) { FCycled = Value; }
    // Milliseconds between steps.
    int Interval() const { return FTimer.interval(); }
    void SetInterval(int Milliseconds) { FTimer.setInterval(Milliseconds); }

    // Where the first line's top stands, in pixels below the panel's inner
    // top; it starts at 0 and falls by one each step.
    int TextTop() const { return FTextTop; }
    // Moves the roll on by one step, as a tick does.
    void Step();

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    int LineHeight() const;
    int TextHeight() const;

    QTimer FTimer;
    QStringList FLines;
    int FTextTop = 0;
    bool FActive = false;
    bool FCycled = false;
};
