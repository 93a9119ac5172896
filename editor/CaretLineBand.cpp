#include "CaretLineBand.h"

#include <QEvent>
#include <QPalette>

#include "ColorMemo.h"

namespace {

// How much of the highlight colour shows through the background.
constexpr double HighlightShare = 0.14;

int Blend(int Ground, int Tint) {
    return static_cast<int>(Ground + (Tint - Ground) * HighlightShare + 0.5);
}

}  // namespace

TCaretLineBand::TCaretLineBand(TColorMemo& Memo) : QObject(&Memo), Memo(Memo) {
    connect(&Memo, &QPlainTextEdit::cursorPositionChanged, this, &TCaretLineBand::FollowCaret);
    Memo.installEventFilter(this);
    Apply();
}

QColor TCaretLineBand::ColorIn(const QPalette& Palette) {
    const QColor Ground = Palette.color(QPalette::Base);
    const QColor Tint = Palette.color(QPalette::Highlight);
    return QColor(Blend(Ground.red(), Tint.red()), Blend(Ground.green(), Tint.green()),
                  Blend(Ground.blue(), Tint.blue()));
}

void TCaretLineBand::SetShown(bool Shown) {
    if (Shown == On) return;
    On = Shown;
    Apply();
}

bool TCaretLineBand::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == &Memo && Event->type() == QEvent::PaletteChange) Apply();
    return QObject::eventFilter(Watched, Event);
}

void TCaretLineBand::FollowCaret() {
    const QTextCursor Caret = Memo.textCursor();
    if (!On || At.block() == Caret.block()) return;
    RepaintRowOf(At);
    At = Caret;
    RepaintRowOf(At);
}

void TCaretLineBand::RepaintRowOf(const QTextCursor& Caret) {
    if (Caret.isNull()) return;
    const QRect Row = Memo.cursorRect(Caret);
    // A pixel of slack: the control rounds its rows either way.
    Memo.viewport()->update(0, Row.top() - 1, Memo.viewport()->width(), Row.height() + 2);
}

void TCaretLineBand::Apply() {
    At = On ? Memo.textCursor() : QTextCursor();
    Memo.SetCaretLineColor(On ? ColorIn(Memo.palette()) : QColor());
}
