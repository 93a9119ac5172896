#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "TextSearch.h"

// A regular expression searched for (QRegularExpression, Perl's syntax).
// A line ends at CR LF as the text breaks its lines, so "$", "^" and "."
// keep to a line. MatchCase as for plain text; WholeWord wants no name
// character next to the match. A pattern that does not compile matches
// nothing and says why in Error.
class TRegexMatcher : public TTextMatcher {
  public:
    TRegexMatcher(const QString& Pattern, TFindOptions Options);

    // Empty for a pattern that compiled, else what is wrong with it.
    const QString& Error() const { return Problem; }

    std::optional<TTextMatch> First(std::u16string_view Text, std::int32_t From) const override;
    std::optional<TTextMatch> Last(std::u16string_view Text, std::int32_t Before) const override;
    // Template with "$1" to "$9" the groups of the match, "$&" the whole match
    // and "$$" a dollar, as a JavaScript replacement has them.
    std::u16string ReplacementFor(std::u16string_view Text, const TTextMatch& Match,
                                  std::u16string_view Template) const override;

  private:
    QRegularExpression Expression;
    QString Problem;
};
