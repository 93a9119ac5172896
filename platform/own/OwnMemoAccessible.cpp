/*
 * Presents a TOwnMemo to assistive programs through Qt's accessibility interfaces. Install
 * registers a factory, Qt gets its object for a memo from it, and interface_cast leads on to the
 * text interfaces. Queries read the memo's store, anchor and caret at the time of the call, so no
 * copy here can go stale. Edits select a range and then replace it. NoteEdit and NoteSelection
 * carry news the other way; they are static and need no interface object.
 */
#include "OwnMemoAccessible.h"

#include <QScrollBar>
#include <algorithm>

#include "OwnMemo.h"

namespace {

QAccessibleInterface* MakeInterface(const QString& ClassName, QObject* Object) {
    // Qt tries an object's class name first and then those of its base classes, so a class derived
    // from TOwnMemo gets here too. Null tells Qt to go on looking.
    if (ClassName != QLatin1String(TOwnMemo::staticMetaObject.className())) return nullptr;
    auto* Memo = qobject_cast<TOwnMemo*>(Object);
    // Qt's accessibility cache owns the returned object and deletes it.
    return Memo ? new TOwnMemoAccessible(*Memo) : nullptr;
}

}  // namespace

TOwnMemoAccessible::TOwnMemoAccessible(TOwnMemo& Memo)
    : QAccessibleWidget(&Memo, QAccessible::EditableText) {}

void TOwnMemoAccessible::Install() {
    // Qt keeps the factories for the program's life; one is enough for every memo.
    static const bool Installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)Installed;
}

// The cast holds because the constructor takes nothing but a TOwnMemo.
TOwnMemo& TOwnMemoAccessible::Memo() const { return *static_cast<TOwnMemo*>(widget()); }

std::int32_t TOwnMemoAccessible::Clamped(int Offset) const {
    // The length itself is allowed, being the position after the last character. With 10
    // characters, -1 becomes 0 and 25 becomes 10.
    return std::clamp(Offset, 0, Memo().Text.Length());
}

void* TOwnMemoAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // The cast to the exact base matters: with several bases, a plain this turned into void* could
    // point at the wrong part of the object.
    if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (Type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

QAccessible::State TOwnMemoAccessible::state() const {
    QAccessible::State State = QAccessibleWidget::state();
    State.editable = !Memo().isReadOnly();
    State.readOnly = Memo().isReadOnly();
    State.multiLine = true;
    State.selectableText = true;
    State.focusable = true;
    return State;
}

QString TOwnMemoAccessible::text(QAccessible::Text Kind) const {
    // The value is the whole text; the other kinds, name and description among them, come from the
    // widget.
    if (Kind == QAccessible::Value) return text(0, characterCount());
    return QAccessibleWidget::text(Kind);
}

// --- text ------------------------------------------------------------------------

void TOwnMemoAccessible::selection(int Index, int* Start, int* End) const {
    // There is at most one selection, so an index other than 0 reports 0 to 0.
    const bool Has = Index == 0 && selectionCount() == 1;
    *Start = Has ? Memo().SelectionStart() : 0;
    *End = Has ? Memo().SelectionEnd() : 0;
}

int TOwnMemoAccessible::selectionCount() const { return Memo().Anchor != Memo().Caret ? 1 : 0; }

void TOwnMemoAccessible::addSelection(int Start, int End) { setSelection(0, Start, End); }

void TOwnMemoAccessible::removeSelection(int Index) {
    // Collapsing the selection onto the caret drops it without moving the caret or touching the
    // text.
    if (Index == 0) Memo().SelectStorePositions(Memo().Caret, Memo().Caret);
}

void TOwnMemoAccessible::setSelection(int Index, int Start, int End) {
    // Start becomes the anchor and End the caret, so 8 to 3 selects backwards with the caret at 3.
    if (Index == 0) Memo().SelectStorePositions(Clamped(Start), Clamped(End));
}

int TOwnMemoAccessible::cursorPosition() const { return Memo().Caret; }

void TOwnMemoAccessible::setCursorPosition(int Position) {
    Memo().SelectStorePositions(Clamped(Position), Clamped(Position));
    Memo().ensureCursorVisible();
}

QString TOwnMemoAccessible::text(int Start, int End) const {
    const std::int32_t From = Clamped(Start);
    // Range takes a start and a count: 3 to 8 reads 5 characters from 3.
    return QString::fromStdU16String(Memo().Text.Range(From, Clamped(End) - From));
}

int TOwnMemoAccessible::characterCount() const { return Memo().Text.Length(); }

// The character's cell on the screen; empty for a line out of view.
QRect TOwnMemoAccessible::characterRect(int Offset) const {
    TOwnMemo& Target = Memo();
    const std::int32_t At = Clamped(Offset);
    const std::int32_t Line = Target.Text.LineOf(At);
    if (Line < Target.FirstVisibleLine() || Line > Target.LastVisibleLine()) return {};
    const std::int32_t Column = At - Target.Text.LineStart(Line);
    const double Left = Target.TextLeft() + Target.Layouts.XOf(Line, Column);
    // At the line's end there is no next column to measure to, so the cell is one pixel wide.
    const double Right = Column < Target.Text.LineLength(Line)
                             ? Target.TextLeft() + Target.Layouts.XOf(Line, Column + 1)
                             : Left + 1;
    const QRectF Cell(Left, Target.TopOf(Line), Right - Left, Target.Layouts.LineHeight());
    // The cell is rounded outwards to whole pixels: 10.4 to 17.2 becomes 10 to 18. It is then
    // moved from viewport to screen coordinates.
    return Cell.toAlignedRect().translated(Target.viewport()->mapToGlobal(QPoint(0, 0)));
}

int TOwnMemoAccessible::offsetAtPoint(const QPoint& Point) const {
    const QPoint Local = Memo().viewport()->mapFromGlobal(Point);
    // A point outside the viewport has no character, which -1 reports.
    if (!Memo().viewport()->rect().contains(Local)) return -1;
    return Memo().StorePosAt(Local);
}

void TOwnMemoAccessible::scrollToSubstring(int Start, int) {
    TOwnMemo& Target = Memo();
    const std::int32_t Line = Target.Text.LineOf(Clamped(Start));
    // The scroll bar counts in lines, so the wanted line goes to the top as far as the bar's range
    // allows. A line already in view causes no scrolling.
    if (Line < Target.FirstVisibleLine() || Line > Target.LastVisibleLine())
        Target.verticalScrollBar()->setValue(Line);
}

QString TOwnMemoAccessible::attributes(int Offset, int* Start, int* End) const {
    *Start = *End = Clamped(Offset);
    // No formatting is reported, and the range it holds for is empty.
    return {};
}

// --- editing ---------------------------------------------------------------------------

void TOwnMemoAccessible::deleteText(int Start, int End) { replaceText(Start, End, {}); }

void TOwnMemoAccessible::insertText(int Offset, const QString& Inserted) {
    // An insertion is the replacement of an empty range.
    replaceText(Offset, Offset, Inserted);
}

void TOwnMemoAccessible::replaceText(int Start, int End, const QString& Inserted) {
    TOwnMemo& Target = Memo();
    if (Target.isReadOnly()) return;
    Target.CallEvent([&] {
        // The ends are put in order, so 8 to 3 replaces the same text as 3 to 8. The selection
        // must come first, as ReplaceSelection works on it.
        Target.SelectStorePositions(Clamped(std::min(Start, End)), Clamped(std::max(Start, End)));
        Target.ReplaceSelection(Inserted.toStdU16String());
    });
}

// --- notices ----------------------------------------------------------------------------

void TOwnMemoAccessible::NoteEdit(TOwnMemo& Memo, std::int32_t Pos, const std::u16string& Removed,
                                  std::u16string_view Inserted) {
    // Leaving early spares the string conversions at each edit while nobody listens.
    if (!QAccessible::isActive()) return;
    const QString Old = QString::fromStdU16String(Removed);
    // The size is passed because a view need not end in a zero.
    const QString New = QString::fromUtf16(Inserted.data(), qsizetype(Inserted.size()));
    // Nothing removed makes an insert, nothing inserted a remove, and both together one update. If
    // both are empty, an insert of no text is sent.
    if (Old.isEmpty()) {
        QAccessibleTextInsertEvent Event(&Memo, Pos, New);
        QAccessible::updateAccessibility(&Event);
    } else if (New.isEmpty()) {
        QAccessibleTextRemoveEvent Event(&Memo, Pos, Old);
        QAccessible::updateAccessibility(&Event);
    } else {
        QAccessibleTextUpdateEvent Event(&Memo, Pos, Old, New);
        QAccessible::updateAccessibility(&Event);
    }
}

void TOwnMemoAccessible::NoteSelection(TOwnMemo& Memo) {
    if (!QAccessible::isActive()) return;
    if (Memo.Anchor != Memo.Caret) {
        QAccessibleTextSelectionEvent Event(&Memo, Memo.SelectionStart(), Memo.SelectionEnd());
        // The caret may be at either end of the selection, so it is given separately: anchor 8 and
        // caret 3 report 3 to 8 with the cursor at 3.
        Event.setCursorPosition(Memo.Caret);
        QAccessible::updateAccessibility(&Event);
    } else {
        QAccessibleTextCursorEvent Event(&Memo, Memo.Caret);
        QAccessible::updateAccessibility(&Event);
    }
}
