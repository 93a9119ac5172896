/*
 * Runs the rule set that LoadJSEditorRules builds over lines of script and compares the keys
 * found. The fixture loads the rules before each test, then compiles them and scans with one rule
 * after another into a single list, the slot returned by one scan being the start of the next.
 * Keys therefore come out rule by rule, not by position in the text, and keys of different rules
 * may overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "JSEditorRules.h"
#include "ScanFixture.h"

using testing::ElementsAre;

namespace {

class EditorRules : public ScanFixture {
  protected:
    void SetUp() override { LoadJSEditorRules(Rules); }

    // Every enabled rule in order with the running slot, as a paint pass does.
    std::vector<Key> ScanAll(const std::string& Text) {
        Rules.CompileRules();
        Buffer = Text;
        int Next = 0;
        for (int i = 0; i < Rules.Count(); ++i) {
            if (!Rules[i].Enabled()) continue;
            Next = ScanKeys(Rules[i], Next, Buffer.c_str(), 0, Buffer.c_str(),
                            static_cast<std::int32_t>(Buffer.size()), List);
        }
        std::vector<Key> Keys;
        for (int i = 0; i < Next; ++i) {
            const TKeyDescr& D = List[i];
            // MaxInt as the start marks a record that holds no key.
            if (D.StartPos != MaxInt)
                Keys.push_back({D.StartPos, D.EndPos, D.Color, D.ZOrder, D.IsKeyword});
        }
        return Keys;
    }
};

TEST_F(EditorRules, AreTheSixRulesInOrderAndWaitForTheFirstCompile) {
    ASSERT_EQ(Rules.Count(), 6);
    const TKeyDrawingType Kinds[] = {dtKeyShow, dtBeginEnd, dtBeginLineEnd,
                                     dtKeyShow, dtBeginEnd, dtKeyShow};
    const int ZOrders[] = {0, 1, 2, 0, 3, 0};
    const TColor Colors[] = {clBlue, clFuchsia, clGreen, clNavy, clGreen, clPurple};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Rules[i].KeyDrawingType(), Kinds[i]) << i;
        EXPECT_EQ(Rules[i].ZOrder(), ZOrders[i]) << i;
        EXPECT_EQ(Rules[i].DefKeyColor(), Colors[i]) << i;
        EXPECT_EQ(Rules[i].KeyTableSize(), 0) << i;
        EXPECT_EQ(Rules[i].KeywordString(), "") << i;
        EXPECT_EQ(Rules[i].OwnerMemo(), &Owner) << i;
    }
    EXPECT_EQ(Rules[3].Keywords().size(), 23u);
    EXPECT_TRUE(Rules[5].PartWord());
}

TEST_F(EditorRules, SlashesInsideAStringStartALineComment) {
    // The string rule does not hide its "//" from the comment rule, which scans the text on its
    // own. That comment starts at 6 inside the string and runs to the last character at 15,
    // swallowing the real "//" at 12.
    EXPECT_THAT(ScanAll("x = \"a//b\"; // c"),
                ElementsAre(Key{4, 9, clFuchsia, 1, false}, Key{6, 15, clGreen, 2, false}));
}

TEST_F(EditorRules, ColourAWholeLineOfScript) {
    // The "(" at 10 directly follows a letter, so it is found thanks to the part-word setting of
    // the last rule.
    EXPECT_THAT(ScanAll("function f() { var t = document.title; /* c */ }"),
                ElementsAre(Key{0, 7, clBlue, 0, true}, Key{15, 17, clBlue, 0, true},
                            Key{23, 30, clNavy, 0, true}, Key{39, 45, clGreen, 3, false},
                            Key{13, 13, clPurple, 0, true}, Key{47, 47, clPurple, 0, true},
                            Key{10, 10, clPurple, 0, true}, Key{11, 11, clPurple, 0, true}));
}

}  // namespace
