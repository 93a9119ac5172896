/*
 * The tests ask, for a character typed between two neighbours, whether its effect on the colours
 * stays on its own line under a given set of rules. A false answer means that other lines may
 * change colour too.
 */
#include "SpanningKeys.h"

#include <gtest/gtest.h>

#include "DrawRules.h"
#include "JSEditorRules.h"

namespace {

// The editor's rules: strings and block comments are the pairs that reach
// over lines; keywords, brackets and line comments stay on theirs.
TEST(SpanningKeys, OnlyACharacterOfAPairThatSpansLinesOrBesideOneReachesOtherLines) {
    TDrawRules Rules;
    LoadJSEditorRules(Rules);
    const TSpanningKeys Keys(Rules);
    // The neighbours count because typing can break a delimiter: an x between "/" and "*" belongs
    // to no key but splits one.
    const struct {
        char16_t Typed, Before, After;
        bool Kept;
    } Cases[] = {
        {u'x', u'a', u'b', true},   {u'x', 0, 0, true},         {u'(', u'f', u')', true},
        {u'{', u' ', 0, true},      {u'\u20AC', u'a', 0, true}, {u'\t', 0, u'v', true},
        {u'"', u'a', u'b', false},  {u'*', u' ', u' ', false},  {u'/', u'a', u'b', false},
        {u'x', u'/', u'*', false},  {u'x', u'*', u'/', false},  {u'x', u'a', u'"', false},
        {u'\r', u'a', u'b', false}, {u'\n', u'a', u'b', false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Keys.KeepsToItsLine(Case.Typed, Case.Before, Case.After), Case.Kept)
            << char(Case.Typed) << " between " << char(Case.Before) << " and " << char(Case.After);
}

TEST(SpanningKeys, ADisabledPairOrALineEndKeyDoesNotCount) {
    TDrawRules Rules;
    TColorRule& Pair = Rules.Add();
    Pair.SetKeyDrawingType(dtBeginEnd);
    Pair.KeyBegEndLst() = {"<;>"};
    TColorRule& LineEnd = Rules.Add();
    LineEnd.SetKeyDrawingType(dtBeginLineEnd);
    LineEnd.KeyLineEndLst() = {"#"};
    // Each check builds a new TSpanningKeys, so it sees the rules as they stand at that moment.
    EXPECT_FALSE(TSpanningKeys(Rules).KeepsToItsLine(u'<', 0, 0));
    EXPECT_TRUE(TSpanningKeys(Rules).KeepsToItsLine(u'#', 0, 0));
    // Pair is used after a second Add, so references to rules must stay valid while the list
    // grows.
    Pair.SetEnabled(false);
    EXPECT_TRUE(TSpanningKeys(Rules).KeepsToItsLine(u'<', 0, 0));
}

}  // namespace
