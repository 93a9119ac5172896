#include "MemoWordMoves.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace {

// The word-break procedure's requests used here.
constexpr int WordLeft = 0;
constexpr int WordRight = 1;

}  // namespace

bool TMemoWordMoves::Key(int Key, Qt::KeyboardModifiers Shift) {
    const Qt::KeyboardModifiers Held = Shift & ~Qt::KeypadModifier;
    if (!BreakProc || !(Held & Qt::ControlModifier) ||
        (Held & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool Extend = Held & Qt::ShiftModifier;
    QTextCursor Cursor = Edit.textCursor();
    switch (Key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            Cursor.setPosition(Key == Qt::Key_Left ? WordStart(Cursor) : WordEnd(Cursor),
                               Extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            Edit.setTextCursor(Cursor);
            Edit.ensureCursorVisible();
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (Extend || Edit.isReadOnly()) return false;
            // A selection goes as it stands; otherwise what the word move would cover.
            if (!Cursor.hasSelection())
                Cursor.setPosition(Key == Qt::Key_Backspace ? WordStart(Cursor) : WordEnd(Cursor),
                                   QTextCursor::KeepAnchor);
            Cursor.removeSelectedText();
            Edit.setTextCursor(Cursor);
            Edit.ensureCursorVisible();
            return true;
        default:
            return false;
    }
}

int TMemoWordMoves::BreakAt(const QString& Line, int Index, int Action) const {
    return BreakProc(QStringView(Line).utf16(), Index, static_cast<int>(Line.size()), Action);
}

int TMemoWordMoves::WordStart(const QTextCursor& Cursor) const {
    const QTextBlock Block = Cursor.block();
    const int Column = Cursor.positionInBlock();
    // From a line's start to the end of the line before.
    if (Column == 0) return std::max(Block.position() - 1, 0);
    return Block.position() + std::clamp(BreakAt(Block.text(), Column, WordLeft), 0, Column);
}

int TMemoWordMoves::WordEnd(const QTextCursor& Cursor) const {
    const QTextBlock Block = Cursor.block();
    const QString Line = Block.text();
    const int Column = Cursor.positionInBlock();
    const int Length = static_cast<int>(Line.size());
    // From a line's end to the start of the next.
    if (Column >= Length)
        return Block.next().isValid() ? Block.next().position() : Cursor.position();
    // Asked from one past the caret, so that a caret on a delimiter moves on.
    return Block.position() + std::clamp(BreakAt(Line, Column + 1, WordRight), Column + 1, Length);
}

void TMemoWordMoves::SelectWordAt(const QTextBlock& Block, int Column) {
    const QString Line = Block.text();
    const int Length = static_cast<int>(Line.size());
    if (Length == 0) return;
    // Past the line's end the pointer counts as over its last character.
    const int At = std::clamp(Column, 0, Length - 1);
    int Start = At;
    int End = std::clamp(BreakAt(Line, At, WordRight), At, Length);
    if (End == At) {
        ++End;  // a delimiter: the word is that one character
    } else {
        Start = std::clamp(BreakAt(Line, End, WordLeft), 0, At);
    }
    QTextCursor Cursor = Edit.textCursor();
    Cursor.setPosition(Block.position() + Start);
    Cursor.setPosition(Block.position() + End, QTextCursor::KeepAnchor);
    Edit.setTextCursor(Cursor);
    // The control has already offered its own word as the X selection; a
    // middle click must paste the word that is shown selected.
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (Clipboard->supportsSelection())
        Clipboard->setText(Cursor.selectedText(), QClipboard::Selection);
}
