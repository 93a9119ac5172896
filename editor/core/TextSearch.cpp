/*
 * Finds and replaces text through the TTextMatcher interface, with a plain-text matcher as one
 * implementation. That matcher folds its pattern once and tabulates the possible first characters,
 * so a scan tests each place with one lookup before comparing the rest. FindStep adds wrapping
 * round to a single search, and ReplaceAllMatches repeats First from the top while building the
 * new text.
 */
#include "TextSearch.h"

#include <algorithm>
#include <utility>

char16_t FoldAsciiCase(char16_t C) { return C >= u'A' && C <= u'Z' ? C + (u'a' - u'A') : C; }

bool IsAsciiNameChar(char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ||
           C == u'_' || C == u'$' || C >= 0x80;
}

TPlainMatcher::TPlainMatcher(std::u16string Pattern, TFindOptions Options, TCharFold Fold,
                             TCharTest IsNameChar)
    : Pattern(std::move(Pattern)), Options(Options), Fold(Fold), IsNameChar(IsNameChar) {
    // The parameters hide the fields of the same name, and Pattern has already been moved from, so
    // the fields are reached through this. Leads stays empty for MatchCase, which never reads it.
    if (this->Options.MatchCase || this->Pattern.empty()) return;
    for (char16_t& C : this->Pattern) C = Fold(C);
    for (char32_t C = 0; C < Leads.size(); ++C)
        if (Fold(static_cast<char16_t>(C)) == this->Pattern.front()) Leads.set(C);
}

// The caller makes sure that the pattern fits at At. Without MatchCase it has also checked the
// first character through Leads, so the comparison starts at the second.
bool TPlainMatcher::MatchesAt(std::u16string_view Text, std::size_t At) const {
    if (Options.MatchCase) return Text.substr(At, Pattern.size()) == Pattern;
    for (std::size_t I = 1; I < Pattern.size(); ++I)
        if (Fold(Text[At + I]) != Pattern[I]) return false;
    return true;
}

bool TPlainMatcher::StandsAlone(std::u16string_view Text, std::size_t At) const {
    if (!Options.WholeWord) return true;
    const std::size_t End = At + Pattern.size();
    // The text's edges count as boundaries: "cat" stands alone in "cat." but not in "cat1".
    return (At == 0 || !IsNameChar(Text[At - 1])) && (End >= Text.size() || !IsNameChar(Text[End]));
}

std::optional<TTextMatch> TPlainMatcher::First(std::u16string_view Text, std::int32_t From) const {
    if (Pattern.empty() || Pattern.size() > Text.size()) return std::nullopt;
    const std::size_t Final = Text.size() - Pattern.size();
    for (auto At = static_cast<std::size_t>(std::max(From, 0)); At <= Final; ++At) {
        if (Options.MatchCase) {
            At = Text.find(Pattern, At);
            // Must leave before the loop's increment, which would wrap npos to 0 and start over.
            if (At == std::u16string_view::npos) break;
        } else {
            // The first character decides most places: the rest is looked at rarely.
            while (At <= Final && !Leads[Text[At]]) ++At;
            // When the scan ran past Final, continue ends the loop through its own condition.
            if (At > Final || !MatchesAt(Text, At)) continue;
        }
        if (StandsAlone(Text, At))
            return TTextMatch{static_cast<std::int32_t>(At),
                              static_cast<std::int32_t>(Pattern.size())};
    }
    return std::nullopt;
}

std::optional<TTextMatch> TPlainMatcher::Last(std::u16string_view Text, std::int32_t Before) const {
    if (Pattern.empty() || Pattern.size() > Text.size() || Before <= 0) return std::nullopt;
    // Starts at the last place where the pattern fits: 10 characters, a pattern of 3 and Before 20
    // give min(19, 7) + 1 = 8, and the first pass looks at 7. Testing before decrementing lets the
    // unsigned index reach 0 and stop.
    for (std::size_t At =
             std::min(static_cast<std::size_t>(Before) - 1, Text.size() - Pattern.size()) + 1;
         At-- > 0;) {
        const bool Lead = Options.MatchCase ? Text[At] == Pattern.front() : Leads[Text[At]];
        if (Lead && MatchesAt(Text, At) && StandsAlone(Text, At))
            return TTextMatch{static_cast<std::int32_t>(At),
                              static_cast<std::int32_t>(Pattern.size())};
    }
    return std::nullopt;
}

std::optional<TFoundMatch> FindStep(const TTextMatcher& Matcher, std::u16string_view Text,
                                    std::int32_t From, bool Forward) {
    const auto Length = static_cast<std::int32_t>(Text.size());
    if (Forward) {
        if (const std::optional<TTextMatch> Match = Matcher.First(Text, From))
            return TFoundMatch{*Match, false};
        if (const std::optional<TTextMatch> Match = Matcher.First(Text, 0))
            return TFoundMatch{*Match, From > 0};
        return std::nullopt;
    }
    if (const std::optional<TTextMatch> Match = Matcher.Last(Text, From))
        return TFoundMatch{*Match, false};
    // Length + 1 lets in an empty match at the very end, which starts at Length.
    if (const std::optional<TTextMatch> Match = Matcher.Last(Text, Length + 1))
        return TFoundMatch{*Match, From <= Length};
    return std::nullopt;
}

TReplacedText ReplaceAllMatches(const TTextMatcher& Matcher, std::u16string_view Text,
                                std::u16string_view Template) {
    TReplacedText Result;
    std::int32_t Copied = 0;
    std::int32_t From = 0;
    std::optional<std::int32_t> First;
    // The end itself is searched too, for an empty match there.
    while (From <= static_cast<std::int32_t>(Text.size())) {
        const std::optional<TTextMatch> Match = Matcher.First(Text, From);
        if (!Match) break;
        if (!First) First = Match->Start;
        Result.Text.append(Text.substr(Copied, Match->Start - Copied));
        Result.Text += Matcher.ReplacementFor(Text, *Match, Template);
        Copied = Match->End();
        // Stepping past an empty match keeps the loop moving; the skipped character is copied with
        // the next stretch. Empty matches everywhere in "ab" replaced by "-" give "-a-b-".
        From = Match->Length > 0 ? Match->End() : Match->End() + 1;
        ++Result.Count;
    }
    if (!First) {
        Result.Text = Text;
        return Result;
    }
    // Measured before the tail is appended. For "xaby" with "ab" replaced by "123", the text so
    // far is "x123": new length 4 - 1 = 3, old length 3 - 1 = 2.
    const auto NewLength = static_cast<std::int32_t>(Result.Text.size()) - *First;
    Result.Span = {*First, NewLength};
    Result.OldSpanLength = Copied - *First;
    Result.Text.append(Text.substr(Copied));
    return Result;
}
