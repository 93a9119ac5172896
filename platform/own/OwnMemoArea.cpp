/*
 * Passes the memo's changes on as hooks and signals, and answers questions about the caret's
 * place. Signals go out only once Events has been called; line count and modified state are
 * compared with the values last told.
 */
#include <QMenu>
#include <algorithm>

#include "OwnMemo.h"
#include "OwnMemoMenu.h"

// The text area as the window's features follow it: what changed is told to
// the colouring memo built on the control first (its hooks), then to the
// features (the events' signals).

TTextAreaEvents& TOwnMemo::Events() {
    if (!AreaEvents) AreaEvents = std::make_unique<TTextAreaEvents>();
    return *AreaEvents;
}

void TOwnMemo::NoteContents(std::int32_t Start, int Removed, int Added) {
    ContentsChanged(Start + Text.LineOf(Start), Removed, Added);
    if (AreaEvents) emit AreaEvents->ContentsChanged(Start, Removed, Added);
}

void TOwnMemo::NoteTextChanged() {
    TextChanged();
    if (!AreaEvents) return;
    emit AreaEvents->TextChanged();
    if (Text.LineCount() != ToldLineCount) {
        ToldLineCount = Text.LineCount();
        emit AreaEvents->LineCountChanged();
    }
    NoteModified();
}

void TOwnMemo::NoteModified() {
    // Repeated edits of a modified text send no further signal.
    if (!AreaEvents || Modified() == ToldModified) return;
    ToldModified = Modified();
    emit AreaEvents->ModificationChanged(ToldModified);
}

void TOwnMemo::NoteCaretMoved() {
    CaretMoved();
    if (AreaEvents) emit AreaEvents->CaretMoved();
}

void TOwnMemo::NoteUpdate(const QRect& Rect, int Dy) {
    if (AreaEvents) emit AreaEvents->UpdateRequest(Rect, Dy);
}

std::int32_t TOwnMemo::CursorLine() const { return Text.LineOf(Caret); }

std::int32_t TOwnMemo::CursorColumn() const { return Caret - Text.LineStart(CursorLine()); }

void TOwnMemo::CentreCaret() { SetFirstVisibleLine(std::max(CursorLine() - PageLines() / 2, 0)); }

std::int32_t TOwnMemo::LineOfOffset(std::int32_t Offset) const { return Text.LineOf(Offset); }

std::unique_ptr<QMenu> TOwnMemo::StandardMenu(QPoint) {
    return std::unique_ptr<QMenu>(CreateOwnMemoMenu(*this, this));
}
