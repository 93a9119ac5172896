#include "JsLineIndex.h"

#include <algorithm>

#include "JsLexer.h"

TJsLineIndex::TJsLineIndex(TLineReader ReadLine) : ReadLine(std::move(ReadLine)) { Reset(0); }

void TJsLineIndex::Reset(std::int32_t LineCount) {
    Lines = std::max(LineCount, 0);
    States.assign(static_cast<std::size_t>(std::max(Lines, 1)), TJsLineState());
    States[0] = TJsLineState::FileStart();
    Confirmed = 1;
    Computed = 1;
    Resume = 0;
    ++Changes;
    OneLine = false;
}

void TJsLineIndex::Changed(std::int32_t First, std::int32_t Last, std::int32_t LineCount) {
    LineCount = std::max(LineCount, 0);
    First = std::clamp(First, 0, std::max(LineCount - 1, 0));
    Last = std::clamp(Last, First, std::max(LineCount - 1, 0));
    const std::int32_t Delta = LineCount - Lines;
    // The states of the lines after the change move with them.
    const auto At = States.begin() + std::min<std::int32_t>(First + 1, States.size());
    if (Delta > 0) {
        States.insert(At, static_cast<std::size_t>(Delta), TJsLineState());
    } else if (Delta < 0) {
        const auto Removed = std::min<std::int64_t>(-Delta, States.end() - At);
        States.erase(At, At + Removed);
    }
    States.resize(static_cast<std::size_t>(std::max(LineCount, 1)));
    if (Computed > First + 1) Computed = std::clamp(Computed + Delta, First + 1, LineCount);
    Lines = LineCount;
    // A change already lexed past is settled: only a pending one still holds
    // the comparison back.
    const bool Pending = Confirmed < Resume;
    // The state at the start of the first changed line stays as it was.
    Confirmed = std::min(Confirmed, First + 1);
    Resume = Pending ? std::max(Resume + (Resume > First ? Delta : 0), Last + 1) : Last + 1;
    Computed = std::max(Computed, Confirmed);
    ++Changes;
    OneLine = First == Last && Delta == 0;
    ChangedLine = First;
    Spread = TSpread::Unknown;
}

bool TJsLineIndex::ChangeKeptToItsLine() {
    const bool One = Changes == 1 && OneLine;
    Changes = 0;
    if (!One) return false;
    if (ChangedLine + 1 >= Lines) return true;
    StateAt(ChangedLine + 1);
    return Spread == TSpread::Kept;
}

const TJsLineState& TJsLineIndex::StateAt(std::int32_t Line) {
    Line = std::clamp(Line, 0, std::max(Lines - 1, 0));
    while (Confirmed <= Line) Step();
    return States[static_cast<std::size_t>(Line)];
}

const std::u16string& TJsLineIndex::LexLine(std::int32_t Line, std::vector<TJsClass>& Classes) {
    const TJsLineState Start = StateAt(Line);
    ReadLine(Line, Text);
    LexJsLine(Text, Start, Classes);
    return Text;
}

void TJsLineIndex::Step() {
    const std::int32_t Line = Confirmed - 1;
    ReadLine(Line, Text);
    TJsLineState Next = LexJsLine(Text, States[static_cast<std::size_t>(Line)], Scratch);
    if (OnLexed) OnLexed(Line, Text, Scratch, States[static_cast<std::size_t>(Line)], Next);
    TJsLineState& Stored = States[static_cast<std::size_t>(Confirmed)];
    const bool Compared = Confirmed < Computed && Confirmed >= Resume;
    if (Spread == TSpread::Unknown && Confirmed == ChangedLine + 1)
        Spread = Compared && Next == Stored ? TSpread::Kept : TSpread::Spread;
    if (Compared && Next == Stored) {
        // From here on the text lexes as it did before the change.
        Confirmed = Computed;
        return;
    }
    Stored = std::move(Next);
    ++Confirmed;
    Computed = std::max(Computed, Confirmed);
}

bool TJsLineIndex::Extend(std::chrono::steady_clock::duration Budget) {
    const auto Until = std::chrono::steady_clock::now() + Budget;
    while (!Complete()) {
        // The clock is read every few lines: reading it costs more than a short line.
        for (int Batch = 0; Batch < 64 && !Complete(); ++Batch) Step();
        if (std::chrono::steady_clock::now() >= Until) break;
    }
    return Complete();
}
