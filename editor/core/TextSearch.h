#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A match in the text: its first character (0-based) and its length.
struct TTextMatch {
    std::int32_t Start = 0;
    std::int32_t Length = 0;

    std::int32_t End() const { return Start + Length; }
    bool operator==(const TTextMatch&) const = default;
};

// What finds the matches of one search: plain text here, a regular
// expression on the toolkit's side.
class TTextMatcher {
  public:
    virtual ~TTextMatcher() = default;
    // The first match starting at From or after it.
    virtual std::optional<TTextMatch> First(std::u16string_view Text, std::int32_t From) const = 0;
    // The last match starting before Before.
    virtual std::optional<TTextMatch> Last(std::u16string_view Text, std::int32_t Before) const = 0;
    // What Match is replaced with, Template being the text the user gave.
    virtual std::u16string ReplacementFor(std::u16string_view Text, const TTextMatch& Match,
                                          std::u16string_view Template) const = 0;
};

using TCharFold = char16_t (*)(char16_t);
using TCharTest = bool (*)(char16_t);

// Folds the ASCII letters only; a toolkit passes its own folding.
char16_t FoldAsciiCase(char16_t C);
// Letters and digits of ASCII, "_", "$" and everything from 0x80 up: the
// characters of a JavaScript name as far as ASCII can judge.
bool IsAsciiNameChar(char16_t C);

struct TFindOptions {
    bool MatchCase = false;
    // A match with a name character on either side of it is no match.
    bool WholeWord = false;
};

// A plain text searched for. Without MatchCase both sides are compared
// through Fold, one code unit at a time; WholeWord judges the neighbours
// with IsNameChar.
class TPlainMatcher : public TTextMatcher {
  public:
    TPlainMatcher(std::u16string Pattern, TFindOptions Options, TCharFold Fold = FoldAsciiCase,
                  TCharTest IsNameChar = IsAsciiNameChar);

    std::optional<TTextMatch> First(std::u16string_view Text, std::int32_t From) const override;
    std::optional<TTextMatch> Last(std::u16string_view Text, std::int32_t Before) const override;
    std::u16string ReplacementFor(std::u16string_view, const TTextMatch&,
                                  std::u16string_view Template) const override {
        return std::u16string(Template);
    }

  private:
    bool MatchesAt(std::u16string_view Text, std::size_t At) const;
    bool StandsAlone(std::u16string_view Text, std::size_t At) const;

    std::u16string Pattern;
    TFindOptions Options;
    TCharFold Fold;
    TCharTest IsNameChar;
    // Every code unit that folds to the pattern's first one: the scan looks
    // each character up here rather than folding it.
    std::bitset<0x10000> Leads;
};

// A match found by one step of Find next or Find previous; Wrapped when
// the search went past the end (or the top) and came round.
struct TFoundMatch {
    TTextMatch Match;
    bool Wrapped = false;
};

// One step of Find: forward, the first match starting at From or after it,
// else the first in the text; backward, the last match starting before
// From, else the last in the text. Nullopt when the text holds no match.
std::optional<TFoundMatch> FindStep(const TTextMatcher& Matcher, std::u16string_view Text,
                                    std::int32_t From, bool Forward);

// The text with every match replaced, matches taken one after another from
// the top without overlapping; an empty match moves the search on by one.
struct TReplacedText {
    std::u16string Text;
    std::int32_t Count = 0;
    // The span of Text that changed: from the first match to the end of the
    // last replacement; Span.Start is also where it starts in the old text.
    TTextMatch Span;
    std::int32_t OldSpanLength = 0;
};
TReplacedText ReplaceAllMatches(const TTextMatcher& Matcher, std::u16string_view Text,
                                std::u16string_view Template);
