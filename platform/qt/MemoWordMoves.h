#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>

#include "EditControl.h"

// Word moves and deletions of a text area by a word-break procedure, in Qt
// positions. A word never spans lines (CR and LF break words), so the
// procedure sees the caret's line alone, positions counted from the line's
// start. Without a procedure, nothing here acts and the control keeps its own
// word handling.
class TMemoWordMoves {
  public:
    explicit TMemoWordMoves(QPlainTextEdit& Edit) : Edit(Edit) {}

    void SetProc(TWordBreakProc Value) { BreakProc = Value; }
    TWordBreakProc Proc() const { return BreakProc; }

    // Ctrl+Left and Ctrl+Right (Shift extending the selection), Ctrl+Backspace
    // and Ctrl+Delete. True when the key was handled here.
    bool Key(int Key, Qt::KeyboardModifiers Shift);
    // Selects the word the procedure finds at Column of Block, as a
    // double-click does, and offers it as the X selection.
    void SelectWordAt(const QTextBlock& Block, int Column);

  private:
    int BreakAt(const QString& Line, int Index, int Action) const;
    int WordStart(const QTextCursor& Cursor) const;
    int WordEnd(const QTextCursor& Cursor) const;

    QPlainTextEdit& Edit;
    TWordBreakProc BreakProc = nullptr;
};
