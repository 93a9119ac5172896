#pragma once

#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QMouseEvent;
class QPainter;
class TOwnMemo;

// Dragging the own text area's selected text, and dropping text on it.
//
// A press on the selection and a move beyond the start-drag distance start a
// drag of the text (text/plain, '\n' breaks); a press there that does not
// become a drag puts the caret at it on release. Dropped back inside the
// same memo the text moves (Ctrl copies), one undo step, and stays selected;
// text from elsewhere is inserted at the drop point, the caret after it.
// While a drag is over the memo a caret shows where the text would land, and
// held near the view's top or bottom edge the drag scrolls the text a line at
// a time. A drop that carries addresses (files) is not text: it is ignored,
// so that the window under the memo can open the file. A read-only memo lets
// its text be dragged away (copied) and takes no drop.
class TTextDrag {
  public:
    explicit TTextDrag(TOwnMemo& Memo);

    // The mouse on the viewport; true when the event was the drag's.
    bool Press(const QMouseEvent& Event);
    bool Move(const QMouseEvent& Event);
    bool Release(const QMouseEvent& Event);

    void Enter(QDragMoveEvent& Event);
    void Over(QDragMoveEvent& Event);
    void Leave();
    void Drop(QDropEvent& Event);

    // The store position the drop caret shows at, while a drag is over.
    std::optional<std::int32_t> DropCaret() const { return DropAt; }
    void PaintDropCaret(QPainter& Painter) const;

  private:
    struct TSource {
        std::int32_t From = 0;
        std::int32_t To = 0;
        const QMimeData* Data = nullptr;
        std::uint64_t Revision = 0;
        bool DroppedInside = false;
    };

    bool OnSelection(QPoint Point) const;
    bool Accepts(const QDropEvent& Event) const;
    bool FromHere(const QDropEvent& Event) const;
    void Start();
    void MoveInside(std::int32_t At, bool Copy);
    void InsertAt(std::int32_t At, const QString& Text);
    void ShowDropCaret(std::optional<std::int32_t> At);
    int EdgeDirection(QPoint Point) const;
    void ScrollTowardsEdge();

    TOwnMemo& Memo;
    // Where a press on the selection was, until it becomes a drag or ends.
    std::optional<QPoint> PressedAt;
    // The text of the drag this memo started, while it runs.
    std::optional<TSource> Source;
    std::optional<std::int32_t> DropAt;
    // Where the drag over the memo was last, for the edge scrolling.
    QPoint OverAt;
    QTimer EdgeScroll;
};
