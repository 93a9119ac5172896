/*
 * Holds the text, selection, undo and settings side of an edit control that counts line breaks
 * differently outside and inside. Positions coming in are clamped and turned into store positions,
 * and text and positions going out are turned back. A user's or program's edit runs through Edit,
 * which changes the store first and then the caret, history, layouts and scroll bars. Undo and
 * redo let the history change the store, and Restore brings the rest in line; loading goes through
 * Reload, which starts afresh. The change notification comes after these steps, so a handler finds
 * text and caret that agree.
 */
#include "OwnMemo.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

#include "OwnMemoAccessible.h"

namespace {

// The edit control's tab stops when none are set: 32 quarters of a character.
constexpr int DefaultTabQuarters = 32;

// The store's form of contract text: every CR LF, lone CR and lone LF one '\n'.
std::u16string StoreText(std::u16string_view Text) {
    std::u16string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r') {
            Out += u'\n';
            // Skips the LF of a pair so that it does not count as a second break: "a\r\n\rb"
            // becomes "a\n\nb", two breaks and not three.
            if (I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        } else {
            Out += Text[I];
        }
    }
    return Out;
}

// The contract's form of store text: every '\n' as CR LF.
std::u16string ContractText(std::u16string_view Text) {
    std::u16string Out;
    Out.reserve(Text.size() +
                static_cast<std::size_t>(std::count(Text.begin(), Text.end(), u'\n')));
    for (const char16_t C : Text) {
        if (C == u'\n') {
            Out += u"\r\n";
        } else {
            Out += C;
        }
    }
    return Out;
}

}  // namespace

TOwnMemo::TOwnMemo(QWidget* Parent) : QAbstractScrollArea(Parent) {
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    // Drag events over the text arrive at the viewport, so it has to accept drops as well as the
    // memo.
    viewport()->setAcceptDrops(true);
    TOwnMemoAccessible::Install();
    BlinkTimer.callOnTimeout(this, &TOwnMemo::Blink);
    ScrollTimer.setInterval(50);
    ScrollTimer.callOnTimeout(this, &TOwnMemo::AutoScroll);
    // The layouts need the font before the scroll bars are first worked out from them.
    Layouts.SetFont(font());
    UpdateScrollBars();
}

// --- text ------------------------------------------------------------------

std::u16string TOwnMemo::GetTextStr() const { return ContractText(Text.Text()); }

// The conversion to CR LF waits until the snapshot is called. The lambda captures what the store
// returns now and not the memo itself.
TTextSnapshot TOwnMemo::SnapshotText() const {
    return [Held = Text.Text()] { return ContractText(Held); };
}

std::u16string TOwnMemo::GetLine(std::int32_t Line) const {
    return Line >= 0 && Line < Text.LineCount() ? Text.LineText(Line) : std::u16string();
}

// An empty text reports 0 lines, although the store counts one empty line; GetTextLen relies on
// that one when it takes 1 off.
std::int32_t TOwnMemo::LineCount() const { return Text.Length() == 0 ? 0 : Text.LineCount(); }

// One extra character for each break, and there is one break fewer than lines: "ab\ncd" has 5
// characters in 2 lines, so 6.
std::int32_t TOwnMemo::GetTextLen() const { return Text.Length() + Text.LineCount() - 1; }

std::u16string TOwnMemo::GetTextRange(std::int32_t Start, std::int32_t Count) const {
    const std::int32_t From = ClampPos(Start);
    // The sum is made in 64 bits, so a huge Count cannot overflow before the clamp; a negative one
    // counts as 0.
    const std::int32_t To = ClampPos(std::int64_t{From} + std::max(Count, 0));
    if (From == To) return {};
    // The lines the range touches, each with its break, cut to the range.
    const std::int32_t First = LineOfContract(From);
    const std::int32_t Last = LineOfContract(To - 1);
    const std::int32_t StoreFrom = Text.LineStart(First);
    const std::int32_t StoreTo = Text.LineStart(Last) + Text.LineLength(Last) + 1;
    const std::u16string Lines = ContractText(Text.Range(StoreFrom, StoreTo - StoreFrom));
    return Lines.substr(static_cast<std::size_t>(From - (StoreFrom + First)),
                        static_cast<std::size_t>(To - From));
}

// The store takes every kind of break itself: a large file's text is held
// once, with no second copy on the way.
void TOwnMemo::LoadText(std::u16string_view NewText) {
    // Loading the text already held keeps caret, view and undo history and raises no change; it
    // just clears Modified.
    const bool Replace = !Text.Holds(NewText);
    if (Replace) Reload(NewText);
    SetModified(false);
    if (Replace) Change();
}

void TOwnMemo::Clear() {
    Reload(u"");
    SetModified(false);
    // Tells the features without going through Change, so OnChange is not raised here, unlike in
    // LoadText.
    NoteTextChanged();
}

// The whole text replaced: no selection, no history, no layouts, the view at
// the top.
void TOwnMemo::Reload(std::u16string_view NewText) {
    const std::int32_t OldLength = Text.Length();
    Text.Load(NewText);
    NoteContents(0, OldLength, Text.Length());
    Anchor = Caret = 0;
    Goal.reset();
    History.Clear();
    Layouts.DropAll();
    // Edits only ever raise LongestLine, so a reload has to measure it again from 0.
    LongestLine = 0;
    WidestMeasured = 0;
    for (std::int32_t Line = 0; Line < Text.LineCount(); ++Line)
        LongestLine = std::max(LongestLine, Text.LineLength(Line));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

// --- selection -----------------------------------------------------------------

std::int32_t TOwnMemo::SelStart() const { return ContractPos(SelectionStart()); }

void TOwnMemo::SetSelStart(std::int32_t Pos) {
    const std::int32_t At = StorePos(Pos);
    SelectStorePositions(At, At);
}

std::int32_t TOwnMemo::SelLength() const {
    return ContractPos(SelectionEnd()) - ContractPos(SelectionStart());
}

void TOwnMemo::SetSelLength(std::int32_t Count) {
    const std::int32_t Start = SelStart();
    // A negative Count puts the caret before the anchor, and SelStart then reports the caret's
    // end.
    const std::int32_t End = ClampPos(std::int64_t{Start} + Count);
    SelectStorePositions(StorePos(Start), StorePos(End));
    ensureCursorVisible();
}

std::u16string TOwnMemo::SelText() const {
    return ContractText(Text.Range(SelectionStart(), SelectionEnd() - SelectionStart()));
}

void TOwnMemo::SetSelText(std::u16string_view NewText) {
    Edit(SelectionStart(), SelectionEnd() - SelectionStart(), StoreText(NewText),
         TEditHistory::TKind::Other);
    // Forces the flag on, so undoing this edit does not make the memo unmodified again.
    // ReplaceSelection leaves the flag to the history and, unlike this method, respects read-only.
    SetModified(true);
    Change();
}

void TOwnMemo::ReplaceSelection(std::u16string_view NewText) {
    if (ReadOnlyText) return;
    Edit(SelectionStart(), SelectionEnd() - SelectionStart(), StoreText(NewText),
         TEditHistory::TKind::Other);
    Change();
}

void TOwnMemo::SelectStorePositions(std::int32_t NewAnchor, std::int32_t NewCaret) {
    NewAnchor = std::clamp(NewAnchor, 0, Text.Length());
    NewCaret = std::clamp(NewCaret, 0, Text.Length());
    const bool HadSelection = Anchor != Caret;
    if (HadSelection || NewAnchor != NewCaret) {
        // Covers the old and the new selection together, so it must run before Anchor and Caret
        // are overwritten; otherwise the old highlight would stay on screen.
        const std::int32_t From = std::min({Anchor, Caret, NewAnchor, NewCaret});
        const std::int32_t To = std::max({Anchor, Caret, NewAnchor, NewCaret});
        UpdateLines(Text.LineOf(From), Text.LineOf(To));
    } else {
        viewport()->update(CaretRect());
    }
    Anchor = NewAnchor;
    Caret = NewCaret;
    // The next keystroke starts an undo step of its own.
    History.Seal();
    RestartBlink();
    TOwnMemoAccessible::NoteSelection(*this);
    InputMethod.CaretMoved();
}

bool TOwnMemo::Modified() const { return ForcedModified || !History.AtClean(); }

void TOwnMemo::SetModified(bool Value) {
    ForcedModified = Value;
    // The history's present point becomes the clean one, so undoing past it makes the memo
    // modified and redoing back to it clears that.
    if (!Value) History.MarkClean();
    NoteModified();
}

void TOwnMemo::SetFocus() { setFocus(); }

void TOwnMemo::selectAll() { SelectStorePositions(0, Text.Length()); }

// --- editing -------------------------------------------------------------------

void TOwnMemo::Edit(std::int32_t Start, std::int32_t Count, std::u16string_view Inserted,
                    TEditHistory::TKind Kind) {
    // Taken before the caret moves, because undo has to bring this selection back.
    const TSelectionMark Before{Anchor, Caret};
    std::u16string Removed = Text.Range(Start, Count);
    const std::int32_t Line = Text.LineOf(Start);
    const std::int32_t Column = Start - Text.LineStart(Line);
    const bool OneLine = Removed.find(u'\n') == std::u16string::npos &&
                         Inserted.find(u'\n') == std::u16string_view::npos;
    if (!Removed.empty() || !Inserted.empty()) {
        Text.Replace(Start, std::int32_t(Removed.size()), Inserted);
        NoteContents(Start, int(Removed.size()), int(Inserted.size()));
        TOwnMemoAccessible::NoteEdit(*this, Start, Removed, Inserted);
        Anchor = Caret = Start + std::int32_t(Inserted.size());
        // Removed is moved away here, so the calls that need its text or size come before this
        // one.
        History.Note({Start, std::move(Removed), std::u16string(Inserted)}, Kind, Before,
                     {Anchor, Caret});
        TextChangedAt(Line, OneLine, Column);
        NoteLongest(Inserted);
    }
    Goal.reset();
    RestartBlink();
    ensureCursorVisible();
    TOwnMemoAccessible::NoteSelection(*this);
    InputMethod.CaretMoved();
}

// Drops the layouts the change touched and repaints what moved: the line
// alone for an edit inside it, the view from there down for one that added or
// removed lines.
void TOwnMemo::TextChangedAt(std::int32_t Line, bool OneLine, std::int32_t Column) {
    if (OneLine) {
        Layouts.LineChanged(Line, Column);
        LongestLine = std::max(LongestLine, Text.LineLength(Line));
        UpdateLines(Line, Line);
    } else {
        Layouts.LinesChanged(Line);
        UpdateLines(Line, LastVisibleLine() + 1);
    }
    UpdateScrollBars();
}

void TOwnMemo::NoteLongest(std::u16string_view Normalised) {
    std::size_t Start = 0;
    // The <= lets an empty piece after a final break, or an empty text, take one turn; Start then
    // passes the size and the loop ends. "ab\ncde" gives pieces of 2 and 3. Each piece is measured
    // without the text it joins in the store.
    while (Start <= Normalised.size()) {
        std::size_t End = Normalised.find(u'\n', Start);
        if (End == std::u16string_view::npos) End = Normalised.size();
        LongestLine = std::max(LongestLine, std::int32_t(End - Start));
        Start = End + 1;
    }
}

void TOwnMemo::undo() {
    // Without this return, an undo with nothing to undo would still raise Change.
    if (!History.CanUndo()) return;
    Restore(History.Undo(Text));
}

void TOwnMemo::redo() {
    if (!History.CanRedo()) return;
    Restore(History.Redo(Text));
}

// After undo or redo: the history does not say which lines it touched, so
// every layout goes.
void TOwnMemo::Restore(TSelectionMark Mark) {
    // Which part changed is not known here: the whole text stands for it.
    NoteContents(0, Text.Length(), Text.Length());
    Layouts.DropAll();
    // The mark comes from the history, so it is clamped to the text as it is now.
    Anchor = std::clamp(Mark.Anchor, 0, Text.Length());
    Caret = std::clamp(Mark.Caret, 0, Text.Length());
    Goal.reset();
    UpdateScrollBars();
    viewport()->update();
    RestartBlink();
    ensureCursorVisible();
    TOwnMemoAccessible::NoteSelection(*this);
    InputMethod.CaretMoved();
    Change();
}

// --- lines and positions ---------------------------------------------------------

std::int32_t TOwnMemo::LineFromChar(std::int32_t Pos) const {
    return LineOfContract(ClampPos(Pos));
}

std::int32_t TOwnMemo::LineIndex(std::int32_t Line) const {
    return Line >= 0 && Line < Text.LineCount() ? Text.LineStart(Line) + Line : -1;
}

std::int32_t TOwnMemo::LineLength(std::int32_t Pos) const {
    // Takes a position, not a line number: it gives the length of the line holding Pos, without
    // its break.
    return Text.LineLength(LineFromChar(Pos));
}

std::int32_t TOwnMemo::ClampPos(std::int64_t Pos) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Pos, 0, GetTextLen()));
}

// The last line starting at or before contract position Pos; line L starts at
// the store's LineStart(L) + L, which grows with L.
std::int32_t TOwnMemo::LineOfContract(std::int32_t Pos) const {
    std::int32_t Low = 0;
    // A line's store start is never beyond its contract start, so the store's line at Pos is an
    // upper bound for the search. Pos can exceed the store's length, hence the min.
    std::int32_t High = Text.LineOf(std::min(Pos, Text.Length()));
    while (Low < High) {
        const std::int32_t Middle = Low + (High - Low + 1) / 2;
        if (Text.LineStart(Middle) + Middle <= Pos) {
            Low = Middle;
        } else {
            High = Middle - 1;
        }
    }
    return Low;
}

// A break character gives the end of its line.
std::int32_t TOwnMemo::StorePos(std::int32_t Pos) const {
    const std::int32_t Clamped = ClampPos(Pos);
    const std::int32_t Line = LineOfContract(Clamped);
    const std::int32_t Start = Text.LineStart(Line);
    return Start + std::min(Clamped - (Start + Line), Text.LineLength(Line));
}

std::int32_t TOwnMemo::ContractPos(std::int32_t Pos) const { return Pos + Text.LineOf(Pos); }

// --- settings and events -----------------------------------------------------------

void TOwnMemo::SetTabStops(int Quarters) {
    TabQuarters = Quarters > 0 ? Quarters : DefaultTabQuarters;
    ApplyTabStops();
}

void TOwnMemo::ApplyTabStops() {
    // Quarters of the average character width: 32 with an 8 px average make 64 px. The result
    // depends on the font, so ApplyFont calls this again.
    setTabStopDistance(TabQuarters * QFontMetricsF(font()).averageCharWidth() / 4.0);
}

void TOwnMemo::setTabStopDistance(double Distance) {
    Layouts.SetTabDistance(Distance);
    LayoutChanged();
    // Widths measured with the old tabs no longer hold, so they are dropped before the scroll bars
    // are worked out again.
    WidestMeasured = 0;
    UpdateScrollBars();
    viewport()->update();
}

void TOwnMemo::SetWordBreakProc(TWordBreakProc Proc) { BreakProc = Proc; }

TWordBreakProc TOwnMemo::WordBreakProc() const { return BreakProc; }

void TOwnMemo::SetOnChange(TNotifyEvent Handler) { Handlers.SetOnChange(std::move(Handler)); }

void TOwnMemo::Change() {
    Handlers.RaiseChange();
    NoteTextChanged();
}

void TOwnMemo::KeyDown(int& Key, Qt::KeyboardModifiers Shift) { Handlers.RaiseKeyDown(Key, Shift); }

void TOwnMemo::KeyPress(char16_t& Key) { Handlers.RaiseKeyPress(Key); }

void TOwnMemo::changeEvent(QEvent* Event) {
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) ApplyFont();
}

void TOwnMemo::ApplyFont() {
    Layouts.SetFont(font());
    LayoutChanged();
    // Until SetTabStops is called TabQuarters is 0, and a font change leaves the tab distance
    // alone.
    if (TabQuarters > 0) ApplyTabStops();
    WidestMeasured = 0;
    UpdateScrollBars();
    viewport()->update();
}
