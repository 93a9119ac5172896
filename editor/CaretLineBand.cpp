#include "CaretLineBand.h"

#include <QEvent>
#include <QPalette>
#include <cmath>

#include "ColorMemo.h"

namespace {

// How much of the highlight colour shows through the background.
constexpr double HighlightShare = 0.14;

int Blend(int Ground, int Tint) {
    return static_cast<int>(Ground + (Tint - Ground) * HighlightShare + 0.5);
}

}  // namespace

TCaretLineBand::TCaretLineBand(TColorMemoBase& Memo) : QObject(&Memo.Widget()), Memo(Memo) {
    connect(&Memo.Events(), &TTextAreaEvents::CaretMoved, this, &TCaretLineBand::FollowCaret);
    Memo.Widget().installEventFilter(this);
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
    if (Watched == &Memo.Widget() && Event->type() == QEvent::PaletteChange) Apply();
    return QObject::eventFilter(Watched, Event);
}

void TCaretLineBand::FollowCaret() {
    const std::int32_t Line = Memo.CursorLine();
    if (!On || Line == At) return;
    RepaintRowsOf(At, Line);
    At = Line;
}

// An edit that moved lines repainted the rows it moved: the row a line has
// now is the one to repaint. A line out of view has none.
void TCaretLineBand::RepaintRowsOf(std::int32_t Left, std::int32_t Entered) {
    QWidget& View = *Memo.Widget().viewport();
    int Found = Left < 0 ? 1 : 0;
    for (const TTextArea::TLineRow& Row : Memo.LineRows(0, View.height())) {
        if (Row.Line != Left && Row.Line != Entered) continue;
        // A pixel of slack: the control rounds its rows either way.
        const int Top = static_cast<int>(std::floor(Row.Top)) - 1;
        const int Bottom = static_cast<int>(std::ceil(Row.Top + Row.Height)) + 1;
        View.update(0, Top, View.width(), Bottom - Top);
        if (++Found == 2) return;
    }
}

void TCaretLineBand::Apply() {
    At = On ? Memo.CursorLine() : -1;
    Memo.SetCaretLineColor(On ? ColorIn(Memo.Widget().palette()) : QColor());
}
