/*
 * Keeps a list of declarations, sorted by line, in step with a text under edit. Changed drops and
 * shifts rows and start states and records dirty line ranges; Refresh hands those ranges to
 * ReadFrom, which lexes and outlines line by line until the old states come back. Rows are swapped
 * through ReplaceRows, which also notes how much of the head and tail stayed, so that Refresh can
 * report one replaced span.
 */
#include "JsOutline.h"

#include <algorithm>

#include "JsLexer.h"

TJsOutline::TJsOutline(TLineReader ReadLine) : ReadLine(std::move(ReadLine)) { Reset(0); }

void TJsOutline::Reset(std::int32_t LineCount) {
    Lines = std::max(LineCount, 0);
    Starts.assign(static_cast<std::size_t>(Lines), TLineStart());
    if (Lines > 0) Starts[0].Lexer = TJsLineState::FileStart();
    Dirty.clear();
    if (Lines > 0) Dirty.emplace_back(0, Lines - 1);
    std::vector<TJsDecl> None;
    // Going through ReplaceRows lets the next Refresh report the old rows as removed.
    ReplaceRows(0, FDecls.size(), None);
}

// The binary search needs FDecls sorted by line; a line without declarations gives the row where
// its own would go.
std::size_t TJsOutline::FirstRowOf(std::int32_t Line) const {
    return static_cast<std::size_t>(
        std::lower_bound(FDecls.begin(), FDecls.end(), Line,
                         [](const TJsDecl& Decl, std::int32_t L) { return Decl.Line < L; }) -
        FDecls.begin());
}

void TJsOutline::ReplaceRows(std::size_t Row, std::size_t Removed, std::vector<TJsDecl>& Added) {
    if (Removed == 0 && Added.empty()) return;
    if (!RowsChanged) {
        RowsChanged = true;
        RowsBefore = HeadKept = TailKept = FDecls.size();
    }
    // Both counts only shrink until the next refresh, so several edits add up to one span that
    // covers them.
    HeadKept = std::min(HeadKept, Row);
    TailKept = std::min(TailKept, FDecls.size() - Row - Removed);
    const auto At = FDecls.begin() + static_cast<std::ptrdiff_t>(Row);
    // Rows are overwritten in place as far as both sides reach; only the surplus is erased or
    // inserted.
    const std::size_t Common = std::min(Removed, Added.size());
    std::move(Added.begin(), Added.begin() + static_cast<std::ptrdiff_t>(Common), At);
    if (Removed > Common)
        FDecls.erase(At + static_cast<std::ptrdiff_t>(Common),
                     At + static_cast<std::ptrdiff_t>(Removed));
    else
        FDecls.insert(At + static_cast<std::ptrdiff_t>(Common),
                      std::make_move_iterator(Added.begin() + static_cast<std::ptrdiff_t>(Common)),
                      std::make_move_iterator(Added.end()));
    Added.clear();
}

void TJsOutline::Changed(std::int32_t First, std::int32_t Last, std::int32_t LineCount) {
    LineCount = std::max(LineCount, 1);
    First = std::clamp(First, 0, LineCount - 1);
    Last = std::clamp(Last, First, LineCount - 1);
    const std::int32_t Delta = LineCount - Lines;
    const std::int32_t OldLast = std::max(Last - Delta, First);

    // The declarations of the changed lines go; those after them move.
    const std::size_t From = FirstRowOf(First);
    const std::size_t To = FirstRowOf(OldLast + 1);
    if (Delta != 0)
        for (std::size_t Row = To; Row < FDecls.size(); ++Row) FDecls[Row].Line += Delta;
    std::vector<TJsDecl> None;
    ReplaceRows(From, To - From, None);

    // The start states of the lines after the change move with them.
    const auto At = Starts.begin() + std::min<std::ptrdiff_t>(First + 1, std::ssize(Starts));
    // Entries come or go after First, whose own start state depends only on the lines before it
    // and stays right.
    if (Delta > 0)
        Starts.insert(At, static_cast<std::size_t>(Delta), TLineStart());
    else if (Delta < 0)
        Starts.erase(At, At + std::min<std::ptrdiff_t>(-Delta, Starts.end() - At));
    Starts.resize(static_cast<std::size_t>(LineCount));
    if (Lines == 0) Starts[0].Lexer = TJsLineState::FileStart();
    Lines = LineCount;
    MarkDirty(First, OldLast, Last, Delta);
}

void TJsOutline::MarkDirty(std::int32_t First, std::int32_t OldLast, std::int32_t Last,
                           std::int32_t Delta) {
    std::vector<TRange> Ranges;
    Ranges.reserve(Dirty.size() + 1);
    TRange Change{First, Last};
    for (const TRange& Range : Dirty) {
        // A range that ends right before First is not apart: with First = 5, a range 3..4 is
        // joined to the change.
        if (Range.second < First - 1) {
            Ranges.push_back(Range);
        } else if (Range.first > OldLast + 1) {
            Ranges.emplace_back(Range.first + Delta, Range.second + Delta);
        } else {
            // It touches the change: the two are read as one.
            Change.first = std::min(Change.first, Range.first);
            Change.second = std::max(Change.second, Range.second + Delta);
        }
    }
    Change.second = std::clamp(Change.second, Change.first, Lines - 1);
    Ranges.push_back(Change);
    // The change was added last, but Refresh needs the ranges in ascending order.
    std::sort(Ranges.begin(), Ranges.end());
    Dirty = std::move(Ranges);
}

// Reads lines from First, whose start state is right, to at least Last and
// on until a line starts as it did; returns the last line read.
std::int32_t TJsOutline::ReadFrom(std::int32_t First, std::int32_t Last) {
    TJsLineState Lexer = Starts[static_cast<std::size_t>(First)].Lexer;
    TJsOutlineState Outline = Starts[static_cast<std::size_t>(First)].Outline;
    std::int32_t Line = First;
    for (;; ++Line) {
        ReadLine(Line, Text);
        ++Read;
        Lexer = LexJsLine(Text, Lexer, Classes);
        Outline = OutlineJsLine(Text, Classes, Line, Outline, Scratch);
        if (Line + 1 >= Lines) break;
        TLineStart& Next = Starts[static_cast<std::size_t>(Line + 1)];
        // From here on the stored states and rows still hold, as the next line starts just as it
        // did.
        if (Line >= Last && Next.Lexer == Lexer && Next.Outline == Outline) break;
        Next.Lexer = Lexer;
        Next.Outline = Outline;
    }
    const std::size_t From = FirstRowOf(First);
    ReplaceRows(From, FirstRowOf(Line + 1) - From, Scratch);
    return Line;
}

TJsOutline::TRows TJsOutline::Refresh() {
    // ReadFrom may run on into later ranges; what it has read there is skipped, and the rest
    // starts after Done.
    std::int32_t Done = -1;
    for (const TRange& Range : Dirty)
        if (Range.second > Done) Done = ReadFrom(std::max(Range.first, Done + 1), Range.second);
    Dirty.clear();
    if (!RowsChanged) return {FDecls.size(), 0, 0};
    RowsChanged = false;
    // With 10 rows before, 12 now, 4 kept at the head and 5 at the tail, this gives {4, 1, 3}.
    return {HeadKept, RowsBefore - HeadKept - TailKept, FDecls.size() - HeadKept - TailKept};
}
