/*
 * Applies input method events to the memo and answers the input method's queries about it. An
 * event commits its text first and then sets the preedit, which stays out of the store: Preedit
 * holds the string, Layout its shaped line, and Layout is null while nothing is composed. While
 * composing, the memo's paintEvent hands the caret's line to PaintLine, which draws it in two
 * parts with the preedit between them.
 */
#include "OwnMemoInputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "OwnMemo.h"

TOwnMemoInputMethod::TOwnMemoInputMethod(TOwnMemo& Memo) : Memo(Memo) {}

TOwnMemoInputMethod::~TOwnMemoInputMethod() = default;

void TOwnMemoInputMethod::Event(QInputMethodEvent& Event) {
    if (Memo.isReadOnly()) {
        Event.ignore();
        return;
    }
    // The commit goes first because its replacement range counts from the caret as it stands now,
    // while the preedit belongs at the caret the commit leaves behind.
    Commit(Event);
    for (const QInputMethodEvent::Attribute& Part : Event.attributes())
        if (Part.type == QInputMethodEvent::Selection)
            Memo.SelectStorePositions(Part.start, Part.start + Part.length);
    // Composing over a selection replaces it: the selected text goes first.
    if (!Event.preeditString().isEmpty() && Memo.Anchor != Memo.Caret) Memo.ReplaceSelection(u"");
    SetPreedit(Event);
    Event.accept();
}

// The replacement range counts from the caret; what of it lies on the caret's
// line is replaced (the input method sees no other). With a selection, the
// commit takes its place too.
void TOwnMemoInputMethod::Commit(const QInputMethodEvent& Event) {
    const QString Committed = Event.commitString();
    const bool Replaces = Event.replacementLength() > 0;
    // An event that just changes the preedit ends here. An empty commit with a replacement length
    // goes on, as it erases text.
    if (Committed.isEmpty() && !Replaces) return;
    if (Replaces) {
        const TTextStore& Text = Memo.Text;
        const std::int32_t Line = Text.LineOf(Memo.Caret);
        const std::int32_t LineFrom = Text.LineStart(Line);
        const std::int32_t LineTo = LineFrom + Text.LineLength(Line);
        // Counted in 64 bits so that a far offset cannot overflow before the clamp. With the caret
        // at 10 on a line from 8 to 20, a start of -5 and a length of 7 give 5 to 12, clamped to 8
        // to 12.
        const std::int64_t Start = std::int64_t{Memo.Caret} + Event.replacementStart();
        const auto From = std::int32_t(std::clamp<std::int64_t>(Start, LineFrom, LineTo));
        const auto To = std::int32_t(
            std::clamp<std::int64_t>(Start + Event.replacementLength(), LineFrom, LineTo));
        // A selection widens the range to cover both: replacing 8 to 12 with 10 to 15 selected
        // takes out 8 to 15.
        const bool Selected = Memo.Anchor != Memo.Caret;
        Memo.SelectStorePositions(Selected ? std::min(From, Memo.SelectionStart()) : From,
                                  Selected ? std::max(To, Memo.SelectionEnd()) : To);
    }
    // Typed text joins the typing around it in one undo step; a break in it
    // is an edit of its own, as Return is.
    if (Committed.isEmpty() || Committed.contains(u'\r') || Committed.contains(u'\n')) {
        Memo.ReplaceSelection(Committed.toStdU16String());
    } else {
        Memo.Type(Committed);
    }
}

void TOwnMemoInputMethod::SetPreedit(const QInputMethodEvent& Event) {
    const QString Text = Event.preeditString();
    if (Text.isEmpty() && Preedit.isEmpty()) return;
    // Asked for before the early return below, so that a preedit that ends is wiped from the line
    // too.
    Repaint();
    Preedit = Text;
    PreeditCursor = int(Text.size());
    PreeditCursorShown = true;
    if (Text.isEmpty()) {
        Layout.reset();
        return;
    }
    QList<QTextLayout::FormatRange> Formats;
    for (const QInputMethodEvent::Attribute& Part : Event.attributes()) {
        if (Part.type == QInputMethodEvent::Cursor) {
            PreeditCursor = std::clamp(Part.start, 0, int(Text.size()));
            // A cursor attribute of length 0 asks for a hidden cursor.
            PreeditCursorShown = Part.length != 0;
        } else if (Part.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat Format = Part.value.value<QTextFormat>().toCharFormat();
            if (Format.isValid()) Formats.append({Part.start, Part.length, Format});
        }
    }
    // Composed text is told apart from the text by its underline at least.
    QTextCharFormat Underline;
    Underline.setFontUnderline(true);
    // Put first so that the input method's own formats, merged later, win where they overlap it.
    Formats.prepend({0, int(Text.size()), Underline});
    Layout = std::make_unique<QTextLayout>(Text, Memo.font());
    QTextOption Option;
    Option.setWrapMode(QTextOption::NoWrap);
    Layout->setTextOption(Option);
    Layout->setFormats(Formats);
    Layout->beginLayout();
    Layout->createLine().setPosition(QPointF(0, 0));
    Layout->endLayout();
    Repaint();
    // Comes after the new Layout is in place, since the cursor rectangle the input method now asks
    // for is measured from it.
    CaretMoved();
}

void TOwnMemoInputMethod::Drop() {
    if (!Composing()) return;
    Repaint();
    // Cleared before reset(), so that a call to Drop arising from the reset finds nothing composed
    // and returns.
    Preedit.clear();
    Layout.reset();
    QGuiApplication::inputMethod()->reset();
}

void TOwnMemoInputMethod::CaretMoved() const {
    if (Memo.hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

double TOwnMemoInputMethod::PreeditWidth() const {
    return Layout ? Layout->lineAt(0).cursorToX(int(Preedit.size())) : 0.0;
}

void TOwnMemoInputMethod::Repaint() const {
    const std::int32_t Line = Memo.Text.LineOf(Memo.Caret);
    Memo.UpdateLines(Line, Line);
}

// --- painting -------------------------------------------------------------------------

bool TOwnMemoInputMethod::PaintsLine(std::int32_t Line) const {
    return Composing() && Line == Memo.Text.LineOf(Memo.Caret);
}

// Call it just for a line PaintsLine accepts, as Layout is used unchecked. With the caret at x 100
// and a preedit 30 wide, the first pass shows the line up to 100, the second shows the rest from
// 130, and the preedit fills the gap.
void TOwnMemoInputMethod::PaintLine(QPainter& Painter, std::int32_t Line, const QRect& Clip) {
    const double Top = Memo.TopOf(Line);
    const double Height = Memo.Layouts.LineHeight();
    const double CaretX =
        Memo.TextLeft() + Memo.Layouts.XOf(Line, Memo.Caret - Memo.Text.LineStart(Line));
    const double Width = PreeditWidth();
    const double Right = Memo.viewport()->width() + Width;
    // The memo's caret stands inside the preedit, drawn below.
    const QScopedValueRollback HideCaret(Memo.CaretShown, false);
    Painter.save();
    Painter.setClipRect(QRectF(0, Top, CaretX, Height), Qt::IntersectClip);
    Memo.PaintLine(Painter, Line, Clip);
    Painter.restore();
    Painter.save();
    Painter.translate(Width, 0);
    Painter.setClipRect(QRectF(CaretX, Top, Right, Height), Qt::IntersectClip);
    // The painter is shifted right, so text left of the clip by up to Width moves into it. The
    // left edge goes out by the width rounded up plus one: 32 for a width of 30.4.
    Memo.PaintLine(Painter, Line, Clip.adjusted(-int(std::ceil(Width)) - 1, 0, 0, 0));
    Painter.restore();
    Painter.setPen(Memo.palette().color(QPalette::Text));
    Layout->draw(&Painter, QPointF(CaretX, Top));
    // Drawn whatever the blink's state, so the preedit's cursor stands steady.
    if (PreeditCursorShown) Layout->drawCursor(&Painter, QPointF(CaretX, Top), PreeditCursor, 1);
}

// --- queries ----------------------------------------------------------------------------

// A position's cell in the memo's coordinates, Shift pixels right.
QRectF TOwnMemoInputMethod::CellAt(std::int32_t Pos, double Shift) const {
    const TTextStore& Text = Memo.Text;
    const std::int32_t Line = Text.LineOf(Pos);
    const double X = Memo.TextLeft() + Memo.Layouts.XOf(Line, Pos - Text.LineStart(Line)) + Shift;
    // Input method rectangles are in the memo's coordinates, while TopOf and TextLeft count from
    // the viewport.
    const QPointF Offset = Memo.viewport()->geometry().topLeft();
    return QRectF(X, Memo.TopOf(Line), 1, Memo.Layouts.LineHeight()).translated(Offset);
}

QRectF TOwnMemoInputMethod::CursorRect() const {
    const double Shift = Layout ? Layout->lineAt(0).cursorToX(PreeditCursor) : 0.0;
    return CellAt(Memo.Caret, Shift);
}

// The stretch of the caret's line an input method is shown, in store
// positions: the line, or on a long line SurroundingReach characters on each
// side of the caret (a surrogate pair kept whole), so that a caret move on a
// megabyte line does not copy it.
std::pair<std::int32_t, std::int32_t> TOwnMemoInputMethod::Surrounding() const {
    const TTextStore& Text = Memo.Text;
    const std::int32_t Line = Text.LineOf(Memo.Caret);
    const std::int32_t LineFrom = Text.LineStart(Line);
    const std::int32_t LineTo = LineFrom + Text.LineLength(Line);
    std::int32_t From = std::max(LineFrom, Memo.Caret - SurroundingReach);
    std::int32_t To = std::min(LineTo, Memo.Caret + SurroundingReach);
    // A cut between the halves of a surrogate pair moves outward by one, so a side may hold 1025
    // units.
    if (From > LineFrom && QChar::isLowSurrogate(Text.At(From))) --From;
    if (To < LineTo && QChar::isHighSurrogate(Text.At(To - 1))) ++To;
    return {From, To};
}

QVariant TOwnMemoInputMethod::Query(Qt::InputMethodQuery Query) const {
    const TTextStore& Text = Memo.Text;
    const auto [From, To] = Surrounding();
    const std::int32_t Caret = Memo.Caret;
    const auto Part = [&Text](std::int32_t Start, std::int32_t End) {
        return QString::fromStdU16String(Text.Range(Start, End - Start));
    };
    switch (Query) {
        case Qt::ImEnabled:
            return !Memo.isReadOnly();
        case Qt::ImReadOnly:
            return Memo.isReadOnly();
        case Qt::ImHints:
            return int(Qt::ImhMultiLine);
        case Qt::ImFont:
            return Memo.font();
        case Qt::ImCursorRectangle:
            return CursorRect();
        case Qt::ImAnchorRectangle:
            return CellAt(Memo.Anchor, 0);
        case Qt::ImInputItemClipRectangle:
            return Memo.viewport()->geometry();
        case Qt::ImSurroundingText:
            return Part(From, To);
        case Qt::ImCursorPosition:
            return Caret - From;
        case Qt::ImAnchorPosition:
            // An anchor outside the stretch is reported at its nearer edge: with From at 3976, an
            // anchor at 100 gives 0.
            return std::clamp(Memo.Anchor, From, To) - From;
        case Qt::ImAbsolutePosition:
            return Caret;
        case Qt::ImTextBeforeCursor:
            return Part(From, Caret);
        case Qt::ImTextAfterCursor:
            return Part(Caret, To);
        // Unlike the surrounding text, the selection is given whole, across lines.
        case Qt::ImCurrentSelection:
            return QString::fromStdU16String(
                Text.Range(Memo.SelectionStart(), Memo.SelectionEnd() - Memo.SelectionStart()));
        case Qt::ImMaximumTextLength:
            return {};
        default:
            // The qualified name bypasses virtual dispatch, so an override in the memo is not
            // entered again from here.
            return Memo.QAbstractScrollArea::inputMethodQuery(Query);
    }
}
