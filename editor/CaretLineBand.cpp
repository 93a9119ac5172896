#include "CaretLineBand.h"

#include <QEvent>
#include <QPalette>
#include <QTextEdit>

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
    // A new text may keep the caret's block number and still lose the band.
    connect(&Memo, &QPlainTextEdit::textChanged, this, &TCaretLineBand::FollowCaret);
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
    if (On && At.block() != Memo.textCursor().block()) Apply();
}

void TCaretLineBand::Apply() {
    if (!On) {
        At = QTextCursor();
        Memo.setExtraSelections({});
        Memo.SetCaretLineColor(QColor());
        return;
    }
    const QColor Color = ColorIn(Memo.palette());
    At = Memo.textCursor();
    At.clearSelection();
    QTextEdit::ExtraSelection Band;
    Band.cursor = At;
    Band.format.setBackground(Color);
    Band.format.setProperty(QTextFormat::FullWidthSelection, true);
    Memo.setExtraSelections({Band});
    Memo.SetCaretLineColor(Color);
}
