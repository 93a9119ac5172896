#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <utility>

class QInputMethodEvent;
class QPainter;
class QRect;
class TOwnMemo;

// Input methods on the own text area: the text being composed (preedit)
// shows at the caret, underlined, and is not in the store (composing over a
// selection erases the selection first, as QPlainTextEdit does); the text the
// input method commits is typed as keys would type it, after any replacement
// of text around the caret it asks for. Queries answer for the caret's line:
// it is the surrounding text (on a long line, the stretch around the caret),
// positions count within it.
class TOwnMemoInputMethod {
  public:
    // How far the surrounding text reaches on each side of the caret.
    static constexpr std::int32_t SurroundingReach = 1024;

    explicit TOwnMemoInputMethod(TOwnMemo& Memo);
    ~TOwnMemoInputMethod();

    void Event(QInputMethodEvent& Event);
    QVariant Query(Qt::InputMethodQuery Query) const;

    bool Composing() const { return !Preedit.isEmpty(); }
    QString PreeditText() const { return Preedit; }
    // Drops the text being composed (the caret went elsewhere).
    void Drop();
    // Tells the input method the caret or the text around it changed.
    void CaretMoved() const;

    // Whether Line is drawn here: the caret's line while composing.
    bool PaintsLine(std::int32_t Line) const;
    // The line with the text after the caret moved aside for the preedit.
    void PaintLine(QPainter& Painter, std::int32_t Line, const QRect& Clip);

  private:
    void Commit(const QInputMethodEvent& Event);
    void SetPreedit(const QInputMethodEvent& Event);
    void Repaint() const;
    double PreeditWidth() const;
    QRectF CursorRect() const;
    QRectF CellAt(std::int32_t Pos, double Shift) const;
    std::pair<std::int32_t, std::int32_t> Surrounding() const;

    TOwnMemo& Memo;
    QString Preedit;
    int PreeditCursor = 0;
    bool PreeditCursorShown = true;
    std::unique_ptr<QTextLayout> Layout;
};
