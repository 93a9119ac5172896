/*
 * Finds the bracket at the caret, then walks unit by unit towards its partner, reading a further
 * line only when the walk crosses into it. Brackets met on the way that open a nested pair are
 * stacked, and the partner is looked for once the stack is empty. A budget of units and a count of
 * lines bound the walk, so a search cut short is told apart from one that found no partner.
 */
#include "BracketMatch.h"

#include <vector>

namespace {

// The bracket's partner character, 0 for a unit that is no bracket.
char16_t PartnerOf(char16_t Unit) {
    switch (Unit) {
        case u'(':
            return u')';
        case u')':
            return u'(';
        case u'[':
            return u']';
        case u']':
            return u'[';
        case u'{':
            return u'}';
        case u'}':
            return u'{';
        default:
            return 0;
    }
}

bool IsOpener(char16_t Unit) { return Unit == u'(' || Unit == u'[' || Unit == u'{'; }

// Both sizes are checked, as the text and its classes are separate views. A column of -1 is a
// valid question with the answer no, which lets MatchBracket step back from column 0 without a
// test.
bool IsCodeBracket(const TClassedLine& Line, std::int32_t Column) {
    return Column >= 0 && static_cast<std::size_t>(Column) < Line.Text.size() &&
           static_cast<std::size_t>(Column) < Line.Classes.size() &&
           Line.Classes[static_cast<std::size_t>(Column)] == TJsClass::Bracket &&
           PartnerOf(Line.Text[static_cast<std::size_t>(Column)]) != 0;
}

// Walks from the bracket at From towards its partner (forwards from an
// opener, backwards from a closer), keeping the brackets opened on the way.
class TPartnerSearch {
  public:
    TPartnerSearch(const TClassedLineReader& ReadLine, std::int32_t LineCount, std::size_t Limit,
                   std::int32_t MaxLines)
        : ReadLine(ReadLine), LineCount(LineCount), Budget(Limit), LinesLeft(MaxLines) {}

    TBracketMatch Find(TTextPoint From, char16_t Bracket) {
        TBracketMatch Match{TBracketMatch::TKind::Unmatched, From, From};
        const bool Forward = IsOpener(Bracket);
        TTextPoint At = From;
        TClassedLine Line = ReadLine(At.Line);
        while (true) {
            At.Column += Forward ? 1 : -1;
            // A loop rather than a single step, because an empty line has no column to stop at in
            // either direction.
            while (At.Column < 0 || static_cast<std::size_t>(At.Column) >= Line.Text.size()) {
                At.Line += Forward ? 1 : -1;
                // The end of the text is tested before the budget, so running out of text gives
                // Unmatched even when nothing is left to spend.
                if (At.Line < 0 || At.Line >= LineCount) return Match;
                // With MaxLines 0 the first line break already gives up; with 1 the walk may enter
                // one line beyond the caret's.
                if (!Spend(2) || LinesLeft-- <= 0) return GiveUp(Match);  // the line break
                Line = ReadLine(At.Line);
                At.Column = Forward ? 0 : static_cast<std::int32_t>(Line.Text.size()) - 1;
            }
            if (!Spend(1)) return GiveUp(Match);
            if (!IsCodeBracket(Line, At.Column)) continue;
            const char16_t Unit = Line.Text[static_cast<std::size_t>(At.Column)];
            // Walking backwards, a closer is what starts a nested pair, so it is stacked there as
            // an opener is when walking forwards. In "(a[b])" from column 0, the bracket at 2 is
            // stacked, the one at 4 takes it off, and the one at 5 is the partner.
            if (IsOpener(Unit) == Forward) {
                Open.push_back(Unit);
                continue;
            }
            if (!Open.empty()) {
                Open.pop_back();
                continue;
            }
            if (Unit == PartnerOf(Bracket)) Match = {TBracketMatch::TKind::Matched, From, At};
            return Match;
        }
    }

  private:
    bool Spend(std::size_t Units) {
        // Compared before subtracting: the budget is unsigned and would wrap round to a huge
        // value.
        if (Budget < Units) return false;
        Budget -= Units;
        return true;
    }
    static TBracketMatch GiveUp(TBracketMatch Match) {
        Match.Kind = TBracketMatch::TKind::TooFar;
        return Match;
    }

    const TClassedLineReader& ReadLine;
    std::int32_t LineCount;
    std::size_t Budget;
    std::int32_t LinesLeft;
    std::vector<char16_t> Open;
};

}  // namespace

TBracketMatch MatchBracket(const TClassedLineReader& ReadLine, std::int32_t LineCount,
                           TTextPoint Caret, std::size_t Limit, std::int32_t MaxLines) {
    if (Caret.Line < 0 || Caret.Line >= LineCount) return {};
    const TClassedLine Line = ReadLine(Caret.Line);
    std::int32_t Column = Caret.Column;
    // The bracket after the caret wins: in "a()" with the caret at column 2, the closer at 2 is
    // taken and not the opener at 1.
    if (!IsCodeBracket(Line, Column)) --Column;
    if (!IsCodeBracket(Line, Column)) return {};
    const char16_t Bracket = Line.Text[static_cast<std::size_t>(Column)];
    // The search reads the caret's line again, which may end the view held in Line; the bracket
    // was copied out before that.
    return TPartnerSearch(ReadLine, LineCount, Limit, MaxLines).Find({Caret.Line, Column}, Bracket);
}
