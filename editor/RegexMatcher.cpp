/*
 * Searches UTF-16 text for a user's regular expression and builds the replacement for a match. The
 * constructor compiles the expression once and leaves any fault in Problem, and both searches find
 * nothing while Problem is set. Last repeats First from the start of the text. ReplacementFor
 * matches again at the found place to get the groups, so it needs the same text the match was
 * found in.
 */
#include "RegexMatcher.h"

#include <QRegularExpressionMatch>
#include <QStringView>

namespace {

// Lines end at CR LF, CR or LF alike, as the text the matcher reads breaks them.
const QString LineEnds = QStringLiteral("(*ANYCRLF)");

QStringView ViewOf(std::u16string_view Text) {
    return QStringView(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString Compiled(const QString& Pattern, bool WholeWord) {
    if (!WholeWord) return LineEnds + Pattern;
    // The group keeps an alternation whole: in "a|b" without it, the first check would guard only
    // a and the second only b. "$" counts as a name character, so "foo" is not found in "$foo".
    return LineEnds + QStringLiteral("(?<![\\w$])(?:") + Pattern + QStringLiteral(")(?![\\w$])");
}

TTextMatch MatchOf(const QRegularExpressionMatch& Match) {
    return {static_cast<std::int32_t>(Match.capturedStart()),
            static_cast<std::int32_t>(Match.capturedLength())};
}

}  // namespace

TRegexMatcher::TRegexMatcher(const QString& Pattern, TFindOptions Options) {
    QRegularExpression::PatternOptions Flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!Options.MatchCase) Flags |= QRegularExpression::CaseInsensitiveOption;
    Expression.setPatternOptions(Flags);
    Expression.setPattern(Compiled(Pattern, Options.WholeWord));
    if (Pattern.isEmpty()) {
        // An empty pattern is valid to the engine and would match at every position with no
        // length.
        Problem = QStringLiteral("Nothing to search for");
        return;
    }
    // Checked on the pattern alone, so that the place of a fault is the user's.
    const QRegularExpression Own(Pattern);
    if (!Own.isValid())
        Problem = QStringLiteral("Bad regular expression at %1: %2")
                      .arg(Own.patternErrorOffset() + 1)
                      .arg(Own.errorString());
    else if (!Expression.isValid())
        Problem = QStringLiteral("Bad regular expression: %1").arg(Expression.errorString());
}

std::optional<TTextMatch> TRegexMatcher::First(std::u16string_view Text, std::int32_t From) const {
    // From may equal the length, so that "$" can still match at the very end.
    if (!Problem.isEmpty() || From > static_cast<std::int32_t>(Text.size())) return std::nullopt;
    const QRegularExpressionMatch Match = Expression.match(ViewOf(Text), std::max(From, 0));
    if (!Match.hasMatch()) return std::nullopt;
    return MatchOf(Match);
}

std::optional<TTextMatch> TRegexMatcher::Last(std::u16string_view Text, std::int32_t Before) const {
    if (!Problem.isEmpty()) return std::nullopt;
    // Every start is tried, so that overlapping matches count as they do forwards.
    std::optional<TTextMatch> Found;
    // Stepping by one from Start finds overlaps and gets past empty matches: "aa" in "aaa" with
    // Before 3 matches at 0, then at 1, and 1 is returned. Before limits only where a match
    // starts; it may end beyond.
    for (std::optional<TTextMatch> Match = First(Text, 0); Match && Match->Start < Before;
         Match = First(Text, Match->Start + 1))
        Found = Match;
    return Found;
}

std::u16string TRegexMatcher::ReplacementFor(std::u16string_view Text, const TTextMatch& Match,
                                             std::u16string_view Template) const {
    const QRegularExpressionMatch Groups =
        Expression.match(ViewOf(Text), Match.Start, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
    std::u16string Result;
    for (std::size_t At = 0; At < Template.size(); ++At) {
        const char16_t C = Template[At];
        const char16_t Next = At + 1 < Template.size() ? Template[At + 1] : u'\0';
        // Other uses of "$" stay as written, a last "$" included. One digit is read, so "$12" is
        // group 1 followed by "2".
        if (C != u'$' || !(Next == u'$' || Next == u'&' || (Next >= u'1' && Next <= u'9'))) {
            Result += C;
            continue;
        }
        ++At;
        if (Next == u'$')
            Result += u'$';
        else
            Result += Groups.captured(Next == u'&' ? 0 : Next - u'0').toStdU16String();
    }
    return Result;
}
