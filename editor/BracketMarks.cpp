#include "BracketMarks.h"

#include "ColorSet.h"
#include "EditControl.h"

namespace {

// Lines a search reads at most: the colouring reads a longer run of lines
// from a copy of the whole text, which a keystroke should not cost.
constexpr std::int32_t SearchLines = 400;

}  // namespace

TBracketMarks::TBracketMarks(const TEditControl& Text, TClassedLineReader ReadLine)
    : Text(Text), ReadLine(std::move(ReadLine)) {}

TBracketMarks::TRedraw TBracketMarks::Update() {
    const std::int32_t Pos = Text.SelStart();
    const std::int32_t Line = Text.LineFromChar(Pos);
    Caret = Pos;
    return Replace(MatchBracket(ReadLine, Text.LineCount(), {Line, Pos - Text.LineIndex(Line)},
                                BracketSearchLimit, SearchLines));
}

TBracketMarks::TRedraw TBracketMarks::Clear() {
    Caret = -1;
    return Replace({});
}

bool TBracketMarks::OnLine(const TBracketMatch& Match, std::int32_t Line) {
    switch (Match.Kind) {
        case TBracketMatch::TKind::Matched:
            return Match.Bracket.Line == Line && Match.Partner.Line == Line;
        case TBracketMatch::TKind::Unmatched:
            return Match.Bracket.Line == Line;
        default:
            return true;  // no marks
    }
}

TBracketMarks::TRedraw TBracketMarks::Replace(const TBracketMatch& Found) {
    if (Found == Match) return TRedraw::None;
    // A pass over the caret's line is enough when no mark leaves or enters another.
    const std::int32_t Line = Text.LineFromChar(Text.SelStart());
    const bool CaretLineOnly = OnLine(Match, Line) && OnLine(Found, Line);
    Match = Found;
    return CaretLineOnly ? TRedraw::CaretLine : TRedraw::View;
}

std::int32_t TBracketMarks::PosOf(TTextPoint Point) const {
    return Text.LineIndex(Point.Line) + Point.Column;
}

void TBracketMarks::AddKeys(std::int32_t From, std::int32_t Size, std::span<TKeyDescr> Keys,
                            int& Count) const {
    using TKind = TBracketMatch::TKind;
    if (Match.Kind != TKind::Matched && Match.Kind != TKind::Unmatched) return;
    const TColorSet& Set = ColorSetOf(Scheme);
    const TColor Color = Match.Kind == TKind::Matched ? Set.MatchedMark : Set.UnmatchedMark;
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
