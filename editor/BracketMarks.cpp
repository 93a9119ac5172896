#include "BracketMarks.h"

#include "EditControl.h"

namespace {

// Lines a search reads at most: the colouring reads a longer run of lines
// from a copy of the whole text, which a keystroke should not cost.
constexpr std::int32_t SearchLines = 400;

}  // namespace

TBracketMarks::TBracketMarks(const TEditControl& Text, TClassedLineReader ReadLine)
    : Text(Text), ReadLine(std::move(ReadLine)) {}

bool TBracketMarks::Update() {
    const std::int32_t Pos = Text.SelStart();
    const std::int32_t Line = Text.LineFromChar(Pos);
    const TBracketMatch Found =
        MatchBracket(ReadLine, Text.LineCount(), {Line, Pos - Text.LineIndex(Line)},
                     BracketSearchLimit, SearchLines);
    Caret = Pos;
    if (Found == Match) return false;
    Match = Found;
    return true;
}

bool TBracketMarks::Clear() {
    const bool Had = Match.Kind != TBracketMatch::TKind::None;
    Match = {};
    Caret = -1;
    return Had;
}

std::int32_t TBracketMarks::PosOf(TTextPoint Point) const {
    return Text.LineIndex(Point.Line) + Point.Column;
}

void TBracketMarks::AddKeys(std::int32_t From, std::int32_t Size, std::span<TKeyDescr> Keys,
                            int& Count) const {
    using TKind = TBracketMatch::TKind;
    if (Match.Kind != TKind::Matched && Match.Kind != TKind::Unmatched) return;
    const TColor Color = Match.Kind == TKind::Matched ? MatchedColor : UnmatchedColor;
    const auto Add = [&](TTextPoint Point) {
        const std::int32_t At = PosOf(Point) - From;
        if (At < 0 || At >= Size || Count >= static_cast<int>(Keys.size())) return;
        Keys[static_cast<std::size_t>(Count++)] = TKeyDescr{At, At, Color, MarkedKeyZ, false};
    };
    Add(Match.Bracket);
    if (Match.Kind == TKind::Matched) Add(Match.Partner);
}

std::optional<std::int32_t> TBracketMarks::PartnerCaret() const {
    if (Match.Kind != TBracketMatch::TKind::Matched || Caret < 0) return std::nullopt;
    // Before the bracket, before the partner; after it, after the partner.
    const bool After = Caret > PosOf(Match.Bracket);
    return PosOf(Match.Partner) + (After ? 1 : 0);
}
