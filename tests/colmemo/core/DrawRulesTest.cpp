/*
 * Checks the rule collection around the flag that NeedsCompile reports. It starts set;
 * CompileRules compiles while it is set and clears it once a rule has had lines, and a call that
 * finds it clear merely sets it again. Add gives new rules the collection's memo. Assigning a
 * whole collection, or one rule inside it, sets the flag, because a copied rule may hold keys of a
 * list its drawing type does not use until it compiles.
 */
#include <gtest/gtest.h>

#include "ColorRule.h"
#include "DrawRules.h"
#include "ScanFixture.h"

namespace {

TEST(DrawRules, RulesTakeTheCollectionsMemo) {
    TFakeRuleHost Owner;
    TDrawRules Rules(&Owner);
    EXPECT_TRUE(Rules.NeedsCompile());
    EXPECT_EQ(Rules.Add().OwnerMemo(), &Owner);
    EXPECT_EQ(Rules.Count(), 1);
}

TEST(DrawRules, CompileOnEverySecondPassOnceARuleHasLines) {
    TDrawRules Rules;
    TColorRule& Rule = Rules.Add();
    Rule.SetKeyDrawingType(dtKeyShow);
    Rule.Keywords() = {"if"};

    std::vector<bool> Compiled;
    for (int Pass = 1; Pass <= 6; ++Pass) {
        // The list is written directly, which does not compile, so the new word reaches the
        // keyword string only if CompileRules compiled in this pass: "w3" shows up as "W3", while
        // "w2" never does.
        Rule.Keywords() = {"w" + std::to_string(Pass)};
        Rules.CompileRules();
        Compiled.push_back(Rule.KeywordString().find("W" + std::to_string(Pass)) !=
                           std::string::npos);
    }
    EXPECT_EQ(Compiled, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(DrawRules, CompileOnEveryPassWhenNoRuleHasLines) {
    TDrawRules Rules;
    TColorRule& Rule = Rules.Add();
    Rule.SetKeyDrawingType(dtKeyShow);
    for (int Pass = 0; Pass < 3; ++Pass) {
        Rules.CompileRules();
        EXPECT_TRUE(Rules.NeedsCompile());
        EXPECT_EQ(Rule.KeywordString(), "*");
    }
}

TEST(DrawRules, AssignCopiesEveryRuleInOrder) {
    TFakeRuleHost Owner;
    TDrawRules Source;
    Source.Add().SetZOrder(1);
    Source.Add().SetZOrder(2);
    Source[1].SetKeyBegEndLst({"/*;*/"});

    TDrawRules Target(&Owner);
    Target.Add().SetZOrder(9);
    Target.Assign(&Source);
    ASSERT_EQ(Target.Count(), 2);
    EXPECT_EQ(Target[0].ZOrder(), 1);
    EXPECT_EQ(Target[1].ZOrder(), 2);
    EXPECT_EQ(Target[1].KeyTable()[0].BeginKey, "/*");
    EXPECT_EQ(Target[1].OwnerMemo(), &Owner);
    EXPECT_TRUE(Target.NeedsCompile());

    // The wrong class is refused before the old rules are dropped, so both stay.
    TColorRule NotACollection;
    EXPECT_THROW(Target.Assign(&NotACollection), EConvertError);
    EXPECT_EQ(Target.Count(), 2);
}

// Assigned rules keep the keys of the list each wrote last: a line-end rule
// holds its pair keys until the rules compile, which the next pass must do.
TEST(DrawRules, AssignMarksTheRulesForCompiling) {
    TDrawRules Source;
    TColorRule& LineEnd = Source.Add();
    LineEnd.SetKeyDrawingType(dtBeginLineEnd);
    LineEnd.KeyLineEndLst() = {"//"};

    TDrawRules Target;
    Target.Add().Keywords() = {"if"};
    Target[0].SetKeyDrawingType(dtKeyShow);
    Target.CompileRules();
    ASSERT_FALSE(Target.NeedsCompile());
    Target.Assign(&Source);
    EXPECT_TRUE(Target.NeedsCompile());
    Target.CompileRules();
    EXPECT_EQ(Target[0].KeyTable()[0].BeginKey, "//");

    ASSERT_FALSE(Target.NeedsCompile());
    // Assigning a collection to itself must not empty it first, or its one rule would be lost
    // before it is copied.
    Target.Assign(&Target);
    EXPECT_TRUE(Target.NeedsCompile());
    EXPECT_EQ(Target.Count(), 1);

    // One rule of the collection assigned alone: the same.
    Target.CompileRules();
    ASSERT_FALSE(Target.NeedsCompile());
    Target[0].Assign(&LineEnd);
    EXPECT_TRUE(Target.NeedsCompile());
}

}  // namespace
