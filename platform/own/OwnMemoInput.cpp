#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "OwnMemo.h"

// Keys and the mouse: moves, typing, erasing and undo.

namespace {

// The word-break procedure's requests used here.
constexpr int WordLeft = 0;
constexpr int WordRight = 1;

QString LineString(const std::u16string& Line) {
    return QString(reinterpret_cast<const QChar*>(Line.data()), qsizetype(Line.size()));
}

// The next of Qt's word boundaries after Column; the line's end past the last.
std::int32_t NextBoundary(const std::u16string& Line, std::int32_t Column) {
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Word, LineString(Line));
    Finder.setPosition(Column);
    const qsizetype Next = Finder.toNextBoundary();
    return Next < 0 ? std::int32_t(Line.size()) : std::int32_t(Next);
}

bool Typable(QChar C) { return C == u'\t' || (C.isPrint() || C.isSurrogate()); }

// Every binding of the commands the control takes holds Ctrl, Alt or Meta,
// or a key that types nothing (Shift+Insert, the keyboard's own Copy key):
// a key that types a character without those is no command, and is told
// apart here without matching it against every binding, at each key typed.
bool TypesPlainCharacter(const QKeyEvent& Event) {
    if (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString Typed = Event.text();
    return !Typed.isEmpty() && Typed.front().isPrint();
}

}  // namespace

bool TOwnMemo::event(QEvent* Event) {
    // Tab is a character here, not a move of the focus.
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) {
            keyPressEvent(Key);
            return true;
        }
    }
    // The keys the control acts on come to it before the window's shortcuts.
    if (Event->type() == QEvent::ShortcutOverride && OwnsKey(*static_cast<QKeyEvent*>(Event))) {
        Event->accept();
        return true;
    }
    return QAbstractScrollArea::event(Event);
}

bool TOwnMemo::OwnsKey(const QKeyEvent& Event) const {
    if (IsCommand(Event)) return true;
    const Qt::KeyboardModifiers Held = Event.modifiers() & ~Qt::KeypadModifier;
    if (Held & (Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (Event.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            break;
    }
    const QString Typed = Event.text();
    return !(Held & Qt::ControlModifier) && !Typed.isEmpty() &&
           std::all_of(Typed.begin(), Typed.end(), Typable);
}

bool TOwnMemo::IsCommand(const QKeyEvent& Event) {
    if (TypesPlainCharacter(Event)) return false;
    return IsRedo(Event) || Event.matches(QKeySequence::Undo) ||
           Event.matches(QKeySequence::SelectAll) || TOwnMemoClipboard::Binds(Event);
}

bool TOwnMemo::IsRedo(const QKeyEvent& Event) {
    return Event.matches(QKeySequence::Redo) ||
           Event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           Event.keyCombination() ==
               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

void TOwnMemo::keyPressEvent(QKeyEvent* Event) {
    int Key = Event->key();
    KeyDown(Key, Event->modifiers());
    const Qt::KeyboardModifiers Held = Event->modifiers() & ~Qt::KeypadModifier;
    if (Key == 0 || Command(Event) || Move(Key, Held) || Erase(Key, Held)) {
        Event->accept();
        return;
    }
    QString Typed = Event->text();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) Typed = QStringLiteral("\r");
    if (Typed.size() == 1) {
        char16_t Char = Typed.front().unicode();
        KeyPress(Char);
        if (Char == 0) {
            Event->accept();
            return;
        }
        Typed = QString(QChar(Char));
    }
    if (Typed.isEmpty() || !std::all_of(Typed.begin(), Typed.end(),
                                        [](QChar C) { return C == u'\r' || Typable(C); })) {
        Event->ignore();
        return;
    }
    Type(Typed);
    Event->accept();
}

bool TOwnMemo::Command(QKeyEvent* Event) {
    if (Clipboard.Command(*Event)) return true;
    if (!IsCommand(*Event)) return false;
    if (Event->matches(QKeySequence::SelectAll)) {
        selectAll();
        Clipboard.OfferSelection();
    } else if (!ReadOnlyText) {
        IsRedo(*Event) ? redo() : undo();
    }
    return true;
}

void TOwnMemo::Type(const QString& Typed) {
    if (ReadOnlyText) return;
    const bool Break = Typed == QStringLiteral("\r") || Typed == QStringLiteral("\n");
    const std::u16string Inserted = Break ? std::u16string(u"\n") : Typed.toStdU16String();
    // A break is a step of its own; characters typed one after the other join.
    Edit(SelectionStart(), SelectionEnd() - SelectionStart(), Inserted,
         Break ? TEditHistory::TKind::Other : TEditHistory::TKind::Typing);
    Change();
}

// --- moves -----------------------------------------------------------------------

bool TOwnMemo::Move(int Key, Qt::KeyboardModifiers Held) {
    if (Held & (Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool Ctrl = Held & Qt::ControlModifier;
    const bool Extend = Held & Qt::ShiftModifier;
    const std::int32_t Line = Text.LineOf(Caret);
    const bool Collapse = Anchor != Caret && !Extend && !Ctrl;
    switch (Key) {
        case Qt::Key_Left:
            if (Collapse) {
                MoveCaret(SelectionStart(), false);
            } else if (Ctrl) {
                MoveCaret(WordLeftOf(Caret), Extend);
            } else {
                MoveCaret(StepLeft(Caret), Extend);
            }
            return true;
        case Qt::Key_Right:
            if (Collapse) {
                MoveCaret(SelectionEnd(), false);
            } else if (Ctrl) {
                MoveCaret(WordRightOf(Caret), Extend);
            } else {
                MoveCaret(StepRight(Caret), Extend);
            }
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (Ctrl) {
                verticalScrollBar()->setValue(FirstVisibleLine() + (Key == Qt::Key_Up ? -1 : 1));
            } else {
                MoveCaret(LineMove(Key == Qt::Key_Up ? -1 : 1), Extend, true);
            }
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const int Lines = Key == Qt::Key_PageUp ? -PageLines() : PageLines();
            const std::int32_t To = LineMove(Lines);
            verticalScrollBar()->setValue(FirstVisibleLine() + Lines);
            MoveCaret(To, Extend, true);
            return true;
        }
        case Qt::Key_Home:
            MoveCaret(Ctrl ? 0 : Text.LineStart(Line), Extend);
            return true;
        case Qt::Key_End:
            MoveCaret(Ctrl ? Text.Length() : Text.LineStart(Line) + Text.LineLength(Line), Extend);
            return true;
        default:
            return false;
    }
}

void TOwnMemo::MoveCaret(std::int32_t To, bool Extend, bool KeepGoal) {
    const std::optional<double> Aim = Goal;
    SelectStorePositions(Extend ? Anchor : To, To);
    if (Extend) Clipboard.OfferSelection();
    if (KeepGoal) Goal = Aim;
    if (!KeepGoal) Goal.reset();
    ensureCursorVisible();
}

// Where the caret lands Lines lines up or down, aiming at the x it had when
// the vertical moves began; the first and last lines stop it.
std::int32_t TOwnMemo::LineMove(std::int32_t Lines) {
    const std::int32_t Line = Text.LineOf(Caret);
    const std::int32_t Target = std::clamp(Line + Lines, 0, Text.LineCount() - 1);
    if (Target == Line) return Caret;
    if (!Goal) Goal = Layouts.XOf(Line, Caret - Text.LineStart(Line));
    return Text.LineStart(Target) + Layouts.ColumnAt(Target, *Goal);
}

// A step of the caret: across a break to the next or the line before, else
// to the layout's next or previous cursor position.
std::int32_t TOwnMemo::StepRight(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    const std::int32_t Start = Text.LineStart(Line);
    if (Pos - Start >= Text.LineLength(Line)) return std::min(Pos + 1, Text.Length());
    return Start + Layouts.NextCursor(Line, Pos - Start);
}

std::int32_t TOwnMemo::StepLeft(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    const std::int32_t Start = Text.LineStart(Line);
    if (Pos == Start) return std::max(Pos - 1, 0);
    return Start + Layouts.PreviousCursor(Line, Pos - Start);
}

// --- words ---------------------------------------------------------------------------

// From a line's start a word move goes to the end of the line before; with a
// procedure it finds the word, without one Qt's word boundaries do.
std::int32_t TOwnMemo::WordLeftOf(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    const std::int32_t Start = Text.LineStart(Line);
    const std::int32_t Column = Pos - Start;
    if (Column == 0) return std::max(Pos - 1, 0);
    const std::u16string Chars = Text.LineText(Line);
    if (BreakProc)
        return Start +
               std::clamp(BreakProc(Chars.data(), Column, int(Chars.size()), WordLeft), 0, Column);
    // Back over white space, then to the word boundary before.
    std::int32_t From = Column;
    while (From > 0 && QChar::isSpace(Chars[std::size_t(From - 1)])) --From;
    if (From == 0) return Start;
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Word, LineString(Chars));
    Finder.setPosition(From);
    return Start + std::int32_t(std::max<qsizetype>(Finder.toPreviousBoundary(), 0));
}

std::int32_t TOwnMemo::WordRightOf(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    const std::int32_t Start = Text.LineStart(Line);
    const std::int32_t Column = Pos - Start;
    const std::int32_t Length = Text.LineLength(Line);
    if (Column >= Length) return Line + 1 < Text.LineCount() ? Pos + 1 : Pos;
    const std::u16string Chars = Text.LineText(Line);
    // Asked from one past the caret, so that a caret on a delimiter moves on.
    if (BreakProc)
        return Start + std::clamp(BreakProc(Chars.data(), Column + 1, Length, WordRight),
                                  Column + 1, Length);
    // To the next word boundary, then over white space.
    std::int32_t To = NextBoundary(Chars, Column);
    while (To < Length && QChar::isSpace(Chars[std::size_t(To)])) ++To;
    return Start + To;
}

// Where Ctrl+Delete erases to: the procedure's word move, else the next of
// Qt's word boundaries.
std::int32_t TOwnMemo::WordEndOf(std::int32_t Pos) const {
    const std::int32_t Line = Text.LineOf(Pos);
    const std::int32_t Start = Text.LineStart(Line);
    if (BreakProc || Pos - Start >= Text.LineLength(Line)) return WordRightOf(Pos);
    return Start + NextBoundary(Text.LineText(Line), Pos - Start);
}

void TOwnMemo::SelectWordAt(QPointF Point) {
    const std::int32_t Line = VisibleLineAt(Point.y());
    const auto [From, To] = WordAround(Line, Layouts.ColumnAt(Line, Point.x() - TextLeft(), true));
    if (From < To) SelectStorePositions(From, To);
}

void TOwnMemo::SelectWordsTo(std::int32_t Line, int Column) {
    const auto [First, Last] = *WordDrag;
    const auto [From, To] = WordAround(Line, Column);
    if (From >= To) return;
    if (From < First)
        SelectStorePositions(Last, From);
    else if (To > Last)
        SelectStorePositions(First, To);
    else
        SelectStorePositions(First, Last);
}

std::pair<std::int32_t, std::int32_t> TOwnMemo::WordAround(std::int32_t Line, int Column) const {
    const std::int32_t Start = Text.LineStart(Line);
    const std::u16string Chars = Text.LineText(Line);
    const int Length = int(Chars.size());
    if (Length == 0) return {Start, Start};
    // Past the line's end the pointer counts as over its last character.
    const int At = std::clamp(Column, 0, Length - 1);
    int From = At;
    int To = At + 1;
    if (BreakProc) {
        To = std::clamp(BreakProc(Chars.data(), At, Length, WordRight), At, Length);
        if (To == At) {
            ++To;  // a delimiter: the word is that one character
        } else {
            From = std::clamp(BreakProc(Chars.data(), To, Length, WordLeft), 0, At);
        }
    } else {
        // The run of word or other characters holding the one under the pointer.
        QTextBoundaryFinder Finder(QTextBoundaryFinder::Word, LineString(Chars));
        Finder.setPosition(At);
        From = Finder.isAtBoundary() ? At : int(Finder.toPreviousBoundary());
        Finder.setPosition(At);
        To = int(std::max<qsizetype>(Finder.toNextBoundary(), At + 1));
    }
    return {Start + From, Start + To};
}

// --- erasing ---------------------------------------------------------------------------

bool TOwnMemo::Erase(int Key, Qt::KeyboardModifiers Held) {
    if (Key != Qt::Key_Backspace && Key != Qt::Key_Delete) return false;
    if (Held & (Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool Ctrl = Held & Qt::ControlModifier;
    if ((Held & Qt::ShiftModifier) && (Ctrl || Key == Qt::Key_Delete)) return false;
    if (ReadOnlyText) return true;
    const bool Back = Key == Qt::Key_Backspace;
    std::int32_t From = SelectionStart();
    std::int32_t To = SelectionEnd();
    TEditHistory::TKind Kind = TEditHistory::TKind::Other;
    if (From == To) {
        if (Ctrl) {
            (Back ? From : To) = Back ? WordLeftOf(Caret) : WordEndOf(Caret);
        } else if (Back) {
            const bool Pair = From > 1 && QChar::isLowSurrogate(Text.At(From - 1)) &&
                              QChar::isHighSurrogate(Text.At(From - 2));
            From = std::max(0, From - (Pair ? 2 : 1));
            Kind = TEditHistory::TKind::Erasing;
        } else {
            // Delete takes a character with its marks, Backspace a mark alone.
            To = StepRight(To);
            Kind = TEditHistory::TKind::Erasing;
        }
    }
    if (From == To) return true;
    Edit(From, To - From, u"", Kind);
    Change();
    return true;
}

// --- the mouse ---------------------------------------------------------------------------

void TOwnMemo::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(Event);
    if (IsTripleClick(Event->position())) {
        const std::int32_t Line = VisibleLineAt(Event->position().y());
        SelectStorePositions(Text.LineStart(Line), Text.LineStart(Line) + Text.LineLength(Line));
        return;
    }
    const std::int32_t At = StorePosAt(Event->position());
    SelectStorePositions(Event->modifiers() & Qt::ShiftModifier ? Anchor : At, At);
    Goal.reset();
    Selecting = true;
    WordDrag.reset();
}

void TOwnMemo::mouseMoveEvent(QMouseEvent* Event) {
    if (!Selecting || !(Event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(Event);
    DragTo(Event->position());
}

// Outside the view the selection goes on a line (or a step across) each tick
// of the scroll timer, as long as the pointer stays out.
void TOwnMemo::DragTo(QPointF Point) {
    DragPoint = Point;
    const QRectF View = viewport()->rect();
    if (View.contains(Point)) {
        ScrollTimer.stop();
        if (WordDrag) {
            const std::int32_t Line = VisibleLineAt(Point.y());
            SelectWordsTo(Line, Layouts.ColumnAt(Line, Point.x() - TextLeft(), true));
            return;
        }
        SelectStorePositions(Anchor, StorePosAt(Point));
        return;
    }
    if (!ScrollTimer.isActive()) ScrollTimer.start();
    AutoScroll();
}

void TOwnMemo::AutoScroll() {
    const double Height = viewport()->height();
    std::int32_t Line = VisibleLineAt(DragPoint.y());
    if (DragPoint.y() < 0) Line = std::max(FirstVisibleLine() - 1, 0);
    if (DragPoint.y() >= Height) Line = std::min(LastVisibleLine() + 1, Text.LineCount() - 1);
    const std::int32_t Column = Layouts.ColumnAt(Line, DragPoint.x() - TextLeft());
    if (WordDrag)
        SelectWordsTo(Line, Column);
    else
        SelectStorePositions(Anchor, Text.LineStart(Line) + Column);
    ensureCursorVisible();
}

void TOwnMemo::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(Event);
    Selecting = false;
    WordDrag.reset();
    ScrollTimer.stop();
}

void TOwnMemo::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(Event);
    SelectWordAt(Event->position());
    // The button is still down: a drag from here goes by whole words.
    Selecting = SelLength() > 0;
    if (Selecting) WordDrag = std::pair(SelectionStart(), SelectionEnd());
    DoubleClicked.start();
    DoubleClickPoint = Event->position();
}

// A press soon after a double click, where it was, takes the whole line.
bool TOwnMemo::TripleClickDue(QPointF Point) const {
    return DoubleClicked.isValid() &&
           DoubleClicked.elapsed() < QApplication::doubleClickInterval() &&
           (Point - DoubleClickPoint).manhattanLength() < QApplication::startDragDistance();
}

bool TOwnMemo::IsTripleClick(QPointF Point) {
    const bool Triple = TripleClickDue(Point);
    DoubleClicked.invalidate();
    return Triple;
}
