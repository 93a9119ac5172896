/*
 * Checks ScanKeys, which searches a text with one rule and writes the keys it finds into a list
 * shared by several rules. Keys come from keywords, begin/end pairs, line-end keys or a draw
 * handler; they go into consecutive records from a given slot on, and the call returns the next
 * slot to use. Records hold inclusive start and end positions in the whole text, and a start of
 * MaxInt marks a record without a key. The tests take rules and list from the fixture, whose Scan
 * also leaves the returned slot in Result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScanFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct BoundaryCase {
    std::string Text;
    std::vector<int> Starts;
    friend void PrintTo(const BoundaryCase& C, std::ostream* Out) { *Out << '"' << C.Text << '"'; }
};

class KeywordBoundary : public ScanFixture, public testing::WithParamInterface<BoundaryCase> {};

TEST_P(KeywordBoundary, CountsOnlyWholeWords) {
    TColorRule& Rule = AddKeywordRule({"if"});
    EXPECT_EQ(Starts(Rule, GetParam().Text), GetParam().Starts);
}

// A neighbouring letter or a "@" in front blocks a match, but "_" and "$" before the word or a
// digit after it do not: "_if" matches at 1 and "if2" at 0. In "ifif" both halves touch letters.
// "IF" stays unmatched because letter case counts in this rule.
INSTANTIATE_TEST_SUITE_P(If, KeywordBoundary,
                         testing::Values(BoundaryCase{"if(x)", {0}}, BoundaryCase{"if x", {0}},
                                         BoundaryCase{"if2", {0}}, BoundaryCase{"_if", {1}},
                                         BoundaryCase{"$if", {1}}, BoundaryCase{"x\r\nif", {3}},
                                         BoundaryCase{"gift", {}}, BoundaryCase{"iffy", {}},
                                         BoundaryCase{"@if", {}}, BoundaryCase{"ifif", {}},
                                         BoundaryCase{"if if", {0, 3}}, BoundaryCase{"IF", {}}));

TEST_F(ScanFixture, PartWordFindsKeysInsideWords) {
    EXPECT_THAT(Starts(AddKeywordRule({"("}, false, true), "a(b"), ElementsAre(1));
    EXPECT_THAT(Starts(AddKeywordRule({"("}, false, false), "a(b"), IsEmpty());
    EXPECT_THAT(Starts(AddKeywordRule({"if"}, true, true), "gift"), ElementsAre(1));
}

TEST_F(ScanFixture, KeyCaseDecidesWhetherLetterCaseMatters) {
    EXPECT_THAT(Starts(AddKeywordRule({"function"}, false), "Function f"), ElementsAre(0));
    EXPECT_THAT(Starts(AddKeywordRule({"FUNCTION"}, false), "function f"), ElementsAre(0));
    EXPECT_THAT(Starts(AddKeywordRule({"function"}, true), "Function f"), IsEmpty());
}

TEST_F(ScanFixture, KeywordKeysComeKeywordByKeywordWithTheirColours) {
    TColorRule& Rule = AddKeywordRule({"a;lime", "b", "a;lime"});
    Rule.SetZOrder(5);
    // The scan goes through the whole text for one keyword before it takes the next, so positions
    // are not in order, and the repeated "a" reports position 2 twice.
    EXPECT_THAT(Scan(Rule, "b a b"),
                ElementsAre(Key{2, 2, clLime, 5, true}, Key{0, 0, clBlue, 5, true},
                            Key{4, 4, clBlue, 5, true}, Key{2, 2, clLime, 5, true}));
}

TEST_F(ScanFixture, ColourBytesAreNeverReadAsKeywordText) {
    // 0x2A is "*" and 0x2B is "+": the colour group is skipped by its length.
    TColorRule& Rule = AddKeywordRule({"a;#2A2B2A", "b"});
    EXPECT_THAT(Scan(Rule, "a b"),
                ElementsAre(Key{0, 0, 0x2A2B2A, 0, true}, Key{2, 2, clBlue, 0, true}));
}

TEST_F(ScanFixture, LongKeywordsMatchWhole) {
    const std::string Long(35, 'k');
    TColorRule& Rule = AddKeywordRule({Long});
    // Thirty of the 35 letters must not match, which they would if the keyword were cut short at
    // that length.
    EXPECT_THAT(Scan(Rule, std::string(30, 'k') + " x"), IsEmpty());
    EXPECT_THAT(Scan(Rule, "x " + Long), ElementsAre(Key{2, 36, clBlue, 0, true}));
}

TEST_F(ScanFixture, PairsCoverBothMarkers) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"\";\";fuchsia"});
    EXPECT_THAT(Scan(Rule, "x \"abc\" y \"\""),
                ElementsAre(Key{2, 6, clFuchsia, 1, false}, Key{10, 11, clFuchsia, 1, false}));
}

TEST_F(ScanFixture, PairsSpanLines) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"/*;*/"});
    EXPECT_THAT(Scan(Rule, "a /* b\r\nc */ d"), ElementsAre(Key{2, 11, clGreen, 1, false}));
}

TEST_F(ScanFixture, SlashStarSlashClosesItself) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"/*;*/"});
    EXPECT_THAT(Scan(Rule, "/*/"), ElementsAre(Key{0, 2, clGreen, 1, false}));
}

TEST_F(ScanFixture, AnOpenPairEndsTheRulesScanAndHandsOnItsFreedSlot) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"\";\"", "/*;*/"});
    // The quote at 5 never closes, so the rule stops there and the later comment is not found. Its
    // record stays in the list as slot 1, marked MaxInt, and the result 1 lets the next rule reuse
    // it.
    EXPECT_THAT(Scan(Rule, "\"ab\" \"open /* c */"), ElementsAre(Key{0, 3, clGreen, 1, false}));
    EXPECT_EQ(Result, 1);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[1].StartPos, MaxInt);
}

TEST_F(ScanFixture, ASlotBeyondTheEndIsAppendedWithoutAGap) {
    TColorRule& Rule = AddKeywordRule({"a"});
    Buffer = "a a";
    Result = ScanKeys(Rule, 5, Buffer.c_str(), 0, Buffer.c_str(), 3, List);
    // Slot 5 in an empty list becomes slot 0, so the result counts from where the records really
    // went: 2, not 7.
    EXPECT_EQ(Result, 2);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[1].StartPos, 2);
}

TEST_F(ScanFixture, PairWithoutEndKeyFindsNothing) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"<;"});
    EXPECT_THAT(Scan(Rule, "a < b < c"), IsEmpty());
    EXPECT_EQ(Result, 0);
}

TEST_F(ScanFixture, EarlierBeginKeyWinsAndTheFirstEntryWinsATie) {
    // Both begin keys match at 0, so table order decides; the reversed rule takes "/" first and
    // runs to the next "/", which is also at 6.
    TColorRule& Pairs = AddPairRule(dtBeginEnd, {"/*;*/;red", "/;/;blue"});
    EXPECT_THAT(Scan(Pairs, "/* a */"), ElementsAre(Key{0, 6, clRed, 1, false}));
    TColorRule& Reversed = AddPairRule(dtBeginEnd, {"/;/;blue", "/*;*/;red"});
    EXPECT_THAT(Scan(Reversed, "/* a */"), ElementsAre(Key{0, 6, clBlue, 1, false}));
    TColorRule& Mixed = AddPairRule(dtBeginEnd, {"/*;*/;red", "\";\";blue"});
    EXPECT_THAT(Scan(Mixed, "\"a\" /*b*/ \"/*\""),
                ElementsAre(Key{0, 2, clBlue, 1, false}, Key{4, 8, clRed, 1, false},
                            Key{10, 13, clBlue, 1, false}));
}

TEST_F(ScanFixture, BeginEndListWhoseFirstLineHasNoSeparatorFindsNothing) {
    TColorRule& Rule = AddPairRule(dtBeginEnd, {"oops", "/*;*/"});
    // The first line leaves entry 0 empty, and that stops the rule although entry 1 holds a full
    // pair.
    EXPECT_THAT(Scan(Rule, "/* a */"), IsEmpty());
}

TEST_F(ScanFixture, LineEndKeysRunToTheBreak) {
    TColorRule& Rule = AddPairRule(dtBeginLineEnd, {"//"}, 2);
    EXPECT_THAT(Scan(Rule, "a // b\r\n// c\r\nd"),
                ElementsAre(Key{2, 5, clGreen, 2, false}, Key{8, 11, clGreen, 2, false}));
}

TEST_F(ScanFixture, LineEndKeyOnTheLastLineEndsOnTheLastCharacter) {
    TColorRule& Rule = AddPairRule(dtBeginLineEnd, {"//"}, 2);
    EXPECT_THAT(Scan(Rule, "x\r\n// last"), ElementsAre(Key{3, 9, clGreen, 2, false}));
}

TEST_F(ScanFixture, AssignedLineEndRuleScansWithPairKeysWithinTheText) {
    TColorRule Source;
    Source.SetKeyDrawingType(dtBeginLineEnd);
    Source.SetDefKeyColor(clGreen);
    Source.SetKeyBegEndLst({"/*;*/"});
    Source.SetKeyLineEndLst({"//"});
    TColorRule& Rule = Rules.Add();
    Rule.Assign(&Source);
    // Until the next compile the table holds "/*" with its end key, whose length
    // carries the key over the break, never past the text.
    EXPECT_THAT(Scan(Rule, "/* a\r\nb /*"),
                ElementsAre(Key{0, 5, clGreen, 0, false}, Key{8, 9, clGreen, 0, false}));
}

TEST_F(ScanFixture, KeysGoIntoConsecutiveSlotsReusingRecords) {
    for (int i = 0; i < 3; ++i) List.Add();
    TColorRule& Rule = AddKeywordRule({"a"});
    // Starting at slot 1 reuses the two spare records and appends one more; slot 0 keeps the
    // MaxInt of a new record.
    EXPECT_THAT(Scan(Rule, "a a a", 1),
                ElementsAre(Key{0, 0, clBlue, 0, true}, Key{2, 2, clBlue, 0, true},
                            Key{4, 4, clBlue, 0, true}));
    EXPECT_EQ(Result, 4);
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(List[0].StartPos, MaxInt);
}

TEST_F(ScanFixture, KeysCarryWholeTextPositionsAndWidenTheExtent) {
    TColorRule& Rule = AddKeywordRule({"if", "x"});
    Buffer = "zz\r\nif x";
    // 1000 is the whole-text position of the buffer's start, not of the place where the scan
    // begins, and 8 counts from the buffer's start too. So "if" at 4 gets position 1004.
    Result = ScanKeys(Rule, 0, Buffer.c_str(), 1000, Buffer.c_str() + 4, 8, List);
    ASSERT_EQ(Result, 2);
    EXPECT_EQ(List[0].StartPos, 1004);
    EXPECT_EQ(List[0].EndPos, 1005);
    EXPECT_EQ(List[1].StartPos, 1007);
    EXPECT_EQ(Owner.Extent.Low, 1004);
    EXPECT_EQ(Owner.Extent.High, 1007);
}

TEST_F(ScanFixture, KeywordAtTheStartOfTheScannedTextHasNothingBeforeIt) {
    TColorRule& Rule = AddKeywordRule({"if"});
    Buffer = "xif";
    // The "x" before the start pointer is not looked at; as part of the scanned text it would
    // block the match.
    Result = ScanKeys(Rule, 0, Buffer.c_str(), 0, Buffer.c_str() + 1, 3, List);
    EXPECT_EQ(Result, 1);
    EXPECT_EQ(List[0].StartPos, 1);
}

class EventDrawScan : public ScanFixture {
  protected:
    TColorRule& EventRule() {
        TColorRule& Rule = Rules.Add();
        Rule.SetKeyDrawingType(dtEventDraw);
        Rule.SetZOrder(4);
        return Rule;
    }
};

TEST_F(EventDrawScan, WithoutABufferWritesNothingAndAsksNoHandler) {
    bool Asked = false;
    Owner.DrawHandler = [&](TColorRule&, std::string_view, std::span<TKeyDescr>, int&) {
        Asked = true;
    };
    // No records are set up for handlers, so the rule hands back its start slot unchanged.
    EXPECT_THAT(Scan(EventRule(), "abc", 3), IsEmpty());
    EXPECT_EQ(Result, 3);
    EXPECT_FALSE(Asked);
}

TEST_F(EventDrawScan, HandlerKeysAreShiftedAndTakeTheRulesZOrderForZero) {
    Owner.EventRecords.resize(4);
    TColorRule& Rule = EventRule();
    std::string Seen;
    Owner.DrawHandler = [&](TColorRule& Sender, std::string_view FromPos, std::span<TKeyDescr> A,
                            int& ItemsCount) {
        EXPECT_EQ(&Sender, &Rule);
        Seen = FromPos;
        EXPECT_EQ(A.size(), 4u);
        for (const TKeyDescr& R : A) EXPECT_EQ(R.StartPos + R.EndPos + R.Color + R.ZOrder, 0u);
        // Handler positions count from the start of the text it was handed, so 1 becomes 100 + 4 +
        // 1 = 105.
        A[0] = TKeyDescr{1, 2, clRed, 0, false};
        A[1] = TKeyDescr{3, 3, clLime, 9, false};
        ItemsCount = 2;
    };
    Buffer = "ab\r\ncdef";
    Result = ScanKeys(Rule, 0, Buffer.c_str(), 100, Buffer.c_str() + 4, 8, List);
    EXPECT_EQ(Seen, "cdef");
    ASSERT_EQ(Result, 2);
    EXPECT_EQ(
        (Key{List[0].StartPos, List[0].EndPos, List[0].Color, List[0].ZOrder, List[0].IsKeyword}),
        (Key{105, 106, clRed, 4, false}));
    EXPECT_EQ(
        (Key{List[1].StartPos, List[1].EndPos, List[1].Color, List[1].ZOrder, List[1].IsKeyword}),
        (Key{107, 107, clLime, 9, false}));
}

// Each call finds the records the last one reported cleared again, also
// after a handler that threw, records it had not reported included.
TEST_F(EventDrawScan, EveryCallIsHandedZeroRecords) {
    Owner.EventRecords.resize(4);
    int Calls = 0;
    Owner.DrawHandler = [&](TColorRule&, std::string_view, std::span<TKeyDescr> A,
                            int& ItemsCount) {
        ++Calls;
        for (const TKeyDescr& R : A)
            EXPECT_EQ(R.StartPos + R.EndPos + R.Color + R.ZOrder + R.IsKeyword, 0u)
                << "call " << Calls;
        for (TKeyDescr& R : A) R = TKeyDescr{0, 1, clRed, 7, true};
        // The throw comes after the records are filled but before ItemsCount is set, so clearing
        // cannot rely on the reported count alone.
        if (Calls == 2) throw std::runtime_error("draw failed");
        ItemsCount = 4;
    };
    for (int Pass = 0; Pass < 3; ++Pass) {
        try {
            Scan(EventRule(), "abc");
        } catch (const std::runtime_error&) {
            EXPECT_EQ(Calls, 2);
        }
    }
    EXPECT_EQ(Calls, 3);
}

TEST_F(EventDrawScan, OverlongCountsAndKeysOutsideTheTextAreDropped) {
    Owner.EventRecords.resize(4);
    Owner.DrawHandler = [](TColorRule&, std::string_view, std::span<TKeyDescr> A, int& ItemsCount) {
        A[0] = TKeyDescr{0, 2, clRed, 0, false};   // inside
        A[1] = TKeyDescr{-1, 1, clRed, 0, false};  // starts before the text
        A[2] = TKeyDescr{2, 3, clRed, 0, false};   // ends after it
        A[3] = TKeyDescr{2, 1, clRed, 0, false};   // ends before it starts
        // The count is held to the four records of the buffer. The text ends at position 2, so an
        // end of 3 is already outside.
        ItemsCount = 8000;
    };
    EXPECT_THAT(Scan(EventRule(), "abc"), ElementsAre(Key{0, 2, clRed, 4, false}));
}

}  // namespace
