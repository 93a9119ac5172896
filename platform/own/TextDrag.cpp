#include "TextDrag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "OwnMemo.h"

namespace {

// How often a drag held at the view's edge scrolls a line.
constexpr int EdgeScrollInterval = 50;

}  // namespace

TTextDrag::TTextDrag(TOwnMemo& Memo) : Memo(Memo) {
    EdgeScroll.setInterval(EdgeScrollInterval);
    EdgeScroll.callOnTimeout([this] { ScrollTowardsEdge(); });
}

// --- dragging the selection away -------------------------------------------------

bool TTextDrag::Press(const QMouseEvent& Event) {
    if (Event.button() != Qt::LeftButton || (Event.modifiers() & Qt::ShiftModifier) ||
        !OnSelection(Event.position().toPoint()))
        return false;
    PressedAt = Event.position().toPoint();
    return true;
}

bool TTextDrag::Move(const QMouseEvent& Event) {
    if (!PressedAt) return false;
    if (!(Event.buttons() & Qt::LeftButton)) {
        PressedAt.reset();
        return false;
    }
    if ((Event.position().toPoint() - *PressedAt).manhattanLength() >=
        QApplication::startDragDistance())
        Start();
    return true;
}

// A press on the selection that did not become a drag is a click there.
bool TTextDrag::Release(const QMouseEvent& Event) {
    if (!PressedAt || Event.button() != Qt::LeftButton) return false;
    const std::int32_t At = Memo.StorePosAt(*PressedAt);
    PressedAt.reset();
    Memo.SelectStorePositions(At, At);
    return true;
}

// Over a selected character of a line's text; the ground past a line's end
// and the margin are not the text, even where the line's break is selected.
bool TTextDrag::OnSelection(QPoint Point) const {
    if (Memo.Anchor == Memo.Caret || Point.x() < Memo.TextLeft()) return false;
    const std::int32_t Line = Memo.VisibleLineAt(Point.y());
    if (Point.y() < Memo.TopOf(Line) || Point.y() >= Memo.TopOf(Line) + Memo.Layouts.LineHeight())
        return false;
    const std::int32_t Column = Memo.Layouts.ColumnAt(Line, Point.x() - Memo.TextLeft(), true);
    if (Column >= Memo.Text.LineLength(Line)) return false;
    const std::int32_t At = Memo.Text.LineStart(Line) + Column;
    return At >= Memo.SelectionStart() && At < Memo.SelectionEnd();
}

void TTextDrag::Start() {
    PressedAt.reset();
    const std::int32_t From = Memo.SelectionStart();
    const std::int32_t To = Memo.SelectionEnd();
    auto* Data = new QMimeData;
    Data->setText(QString::fromStdU16String(Memo.Text.Range(From, To - From)));
    QDrag Drag(&Memo);
    Drag.setMimeData(Data);
    Source = TSource{From, To, Data, Memo.Text.Revision()};
    const bool ReadOnly = Memo.isReadOnly();
    const Qt::DropAction Result =
        Memo.ExecDrag(Drag, ReadOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction,
                      ReadOnly ? Qt::CopyAction : Qt::MoveAction);
    const TSource Done = *Source;
    Source.reset();
    // Moved to another program: the text leaves here, unless it changed
    // meanwhile and the range no longer holds it.
    if (Result == Qt::MoveAction && !Done.DroppedInside && !Memo.isReadOnly() &&
        Memo.Text.Revision() == Done.Revision) {
        Memo.Edit(Done.From, Done.To - Done.From, u"", TEditHistory::TKind::Other);
        Memo.Change();
    }
}

// --- dropping on the memo -----------------------------------------------------------

bool TTextDrag::Accepts(const QDropEvent& Event) const {
    const QMimeData* Data = Event.mimeData();
    return !Memo.isReadOnly() && Data && Data->hasText() && !Data->hasUrls();
}

bool TTextDrag::FromHere(const QDropEvent& Event) const {
    return Source && Source->Revision == Memo.Text.Revision() &&
           (Event.mimeData() == Source->Data || Event.source() == &Memo);
}

void TTextDrag::Enter(QDragMoveEvent& Event) { Over(Event); }

void TTextDrag::Over(QDragMoveEvent& Event) {
    if (!Accepts(Event)) {
        Leave();
        Event.ignore();
        return;
    }
    OverAt = Event.position().toPoint();
    ShowDropCaret(Memo.StorePosAt(Event.position()));
    if (EdgeDirection(OverAt) == 0) {
        EdgeScroll.stop();
    } else if (!EdgeScroll.isActive()) {
        EdgeScroll.start();
    }
    if (FromHere(Event)) {
        Event.setDropAction(Event.modifiers() & Qt::ControlModifier ? Qt::CopyAction
                                                                    : Qt::MoveAction);
        Event.accept();
    } else {
        Event.acceptProposedAction();
    }
}

void TTextDrag::Leave() {
    EdgeScroll.stop();
    ShowDropCaret(std::nullopt);
}

// Within a line's height of the view's top edge -1, of its bottom edge 1.
int TTextDrag::EdgeDirection(QPoint Point) const {
    const double Band = Memo.Layouts.LineHeight();
    if (Point.y() < Band) return -1;
    if (Point.y() >= Memo.viewport()->height() - Band) return 1;
    return 0;
}

void TTextDrag::ScrollTowardsEdge() {
    QScrollBar* Bar = Memo.verticalScrollBar();
    Bar->setValue(Bar->value() + EdgeDirection(OverAt));
    ShowDropCaret(Memo.StorePosAt(OverAt));
}

void TTextDrag::Drop(QDropEvent& Event) {
    Leave();
    if (!Accepts(Event)) {
        Event.ignore();
        return;
    }
    const std::int32_t At = Memo.StorePosAt(Event.position());
    if (FromHere(Event)) {
        const bool Copy = Event.modifiers() & Qt::ControlModifier;
        Source->DroppedInside = true;
        MoveInside(At, Copy);
        Event.setDropAction(Copy ? Qt::CopyAction : Qt::MoveAction);
        Event.accept();
    } else {
        InsertAt(At, Event.mimeData()->text());
        Event.acceptProposedAction();
    }
    Memo.setFocus();
}

// One edit over the stretch between the text and the drop point, so that a
// move is one undo step; the text stays selected where it landed.
void TTextDrag::MoveInside(std::int32_t At, bool Copy) {
    const std::int32_t From = Source->From;
    const std::int32_t To = Source->To;
    const std::u16string Moved = Memo.Text.Range(From, To - From);
    const auto Length = std::int32_t(Moved.size());
    std::int32_t Landed = At;
    if (Copy) {
        Memo.Edit(At, 0, Moved, TEditHistory::TKind::Other);
    } else if (At >= From && At <= To) {
        return;  // dropped on itself
    } else if (At < From) {
        Memo.Edit(At, To - At, Moved + Memo.Text.Range(At, From - At), TEditHistory::TKind::Other);
    } else {
        Memo.Edit(From, At - From, Memo.Text.Range(To, At - To) + Moved,
                  TEditHistory::TKind::Other);
        Landed = At - Length;
    }
    Memo.SelectStorePositions(Landed, Landed + Length);
    Memo.Change();
}

void TTextDrag::InsertAt(std::int32_t At, const QString& Dropped) {
    if (Dropped.isEmpty()) return;
    Memo.SelectStorePositions(At, At);
    Memo.ReplaceSelection(Dropped.toStdU16String());
}

// --- the drop caret -------------------------------------------------------------------

void TTextDrag::ShowDropCaret(std::optional<std::int32_t> At) {
    if (At == DropAt) return;
    if (DropAt) Memo.viewport()->update(Memo.CaretRectAt(*DropAt));
    DropAt = At;
    if (DropAt) Memo.viewport()->update(Memo.CaretRectAt(*DropAt));
}

void TTextDrag::PaintDropCaret(QPainter& Painter) const {
    const QRect Cell = DropAt ? Memo.CaretRectAt(*DropAt) : QRect();
    if (Cell.isEmpty()) return;
    // The caret's own stroke: one pixel at the gap's x, the row's height.
    Painter.fillRect(QRect(Cell.left() + 1, Cell.top(), 1, Cell.height()),
                     Memo.palette().color(QPalette::Text));
}
