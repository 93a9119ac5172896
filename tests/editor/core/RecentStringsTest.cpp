/*
 * Checks the list of recent files from adding to storing and showing. TRecentStrings keeps its
 * entries oldest first, without duplicates as judged by the comparison it was built with, and
 * holds ten at most. Restore fills it from stored values, and StoredValuesMergedWith joins it with
 * what is stored by the time of saving, so entries written meanwhile are kept where there is room.
 * RecentMenuText then splits an entry into caption and hint.
 */
#include "RecentStrings.h"

#include <gtest/gtest.h>

#include "RecentMenuText.h"
#include "SameText.h"

namespace {

using TNames = std::vector<std::string>;

TNames NamesOf(const TRecentStrings& List) { return List.StoredValues(); }

class RecentStrings : public testing::Test {
  protected:
    TRecentStrings List{SameTextIgnoringAsciiCase};
};

TEST_F(RecentStrings, AddingAnEntryAgainMovesItToTheEnd) {
    List.Add("/a.js");
    List.Add("/b.js");
    List.Add("/a.js");
    EXPECT_EQ(NamesOf(List), (TNames{"/b.js", "/a.js"}));
}

// Adding "/a.js" matches "/A.JS" and moves it to the end, but the stored text is not replaced.
TEST_F(RecentStrings, AnEntryKeepsItsFirstSpelling) {
    List.Add("/A.JS");
    List.Add("/b.js");
    List.Add("/a.js");
    EXPECT_EQ(NamesOf(List), (TNames{"/b.js", "/A.JS"}));
}

// The comparison is the caller's choice: with an exact one, the two names that were one entry
// above are two.
TEST(RecentStringsComparison, ExactComparisonKeepsPathsDifferingInCaseApart) {
    TRecentStrings List{std::equal_to<std::string_view>()};
    List.Add("/A.JS");
    List.Add("/a.js");
    EXPECT_EQ(NamesOf(List), (TNames{"/A.JS", "/a.js"}));
}

// Only A to Z are folded. The two capitals differ in their second UTF-8 byte, so the names stay
// apart.
TEST_F(RecentStrings, NonAsciiLettersCompareExactly) {
    List.Add("/\xC3\x89t\xC3\xA9.js");  // Été
    List.Add("/\xC3\xA9t\xC3\xA9.js");  // été
    EXPECT_EQ(List.Count(), 2u);
}

TEST_F(RecentStrings, TheEleventhFileDropsTheOldest) {
    // Counts 0 to 10, eleven entries; the number goes in with the name, so the checks below show
    // that the two stay together.
    for (int I = 0; I <= 10; ++I) List.Add("/f" + std::to_string(I) + ".js", I);
    ASSERT_EQ(List.Count(), TRecentStrings::Capacity);
    EXPECT_EQ(List.Entries().front(), (TRecentEntry{"/f1.js", 1}));
    EXPECT_EQ(List.Entries().back(), (TRecentEntry{"/f10.js", 10}));
}

struct TMergeCase {
    const char* Name;
    // Must hold no duplicates and at most ten names, or the check that the list equals it fails.
    TNames Own;     // this run's list, oldest first
    TNames Stored;  // Item_0 onwards as stored now
    TNames Saved;
};

void PrintTo(const TMergeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RecentMerge : public testing::TestWithParam<TMergeCase> {};

// Merging gives the list to save and leaves this one alone, so the result can be worked out again
// against newer stored values.
TEST_P(RecentMerge, OwnEntriesNewestThenTheStoredOnes) {
    TRecentStrings List{SameTextIgnoringAsciiCase};
    for (const std::string& Name : GetParam().Own) List.Add(Name);
    EXPECT_EQ(List.StoredValuesMergedWith(GetParam().Stored), GetParam().Saved);
    EXPECT_EQ(NamesOf(List), GetParam().Own) << "the list itself stays as it was";
}

TNames Numbered(const std::string& Prefix, int Count) {
    TNames Names;
    for (int I = 0; I < Count; ++I) Names.push_back(Prefix + std::to_string(I) + ".js");
    return Names;
}

// Own entries go last, as the newest, and stored ones fill what room is left. With /b, /a over /a,
// /x, /B only /x is new, so it comes first and "/b" keeps its own spelling. Empty stored values
// are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentMerge,
    testing::Values(
        TMergeCase{"NothingStored", {"/a", "/b"}, {}, {"/a", "/b"}},
        TMergeCase{"NothingOwn", {}, {"/x", "", "/y"}, {"/x", "/y"}},
        TMergeCase{
            "SharedEntriesTakeOwnOrder", {"/b", "/a"}, {"/a", "/x", "/B"}, {"/x", "/b", "/a"}},
        TMergeCase{"OldestStoredDropBeyondTheLimit", Numbered("/own", 7), Numbered("/other", 10),
                   [] {
                       // Seven own entries leave room for three, so the newest three of the ten
                       // stored ones stay, ahead of the own ones.
                       TNames Saved{"/other7.js", "/other8.js", "/other9.js"};
                       for (const std::string& Name : Numbered("/own", 7)) Saved.push_back(Name);
                       return Saved;
                   }()},
        TMergeCase{"AFullOwnListLeavesNoRoom", Numbered("/own", 10), {"/x"}, Numbered("/own", 10)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TRestoreCase {
    const char* Name;
    TNames Stored;
    TNames Restored;
};

void PrintTo(const TRestoreCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RecentRestore : public testing::TestWithParam<TRestoreCase> {};

TEST_P(RecentRestore, GivesTheStoredOrder) {
    TRecentStrings List{SameTextIgnoringAsciiCase};
    // Must be gone afterwards: Restore replaces the content and does not add to it.
    List.Add("/left/over.js");
    List.Restore(GetParam().Stored);
    EXPECT_EQ(NamesOf(List), GetParam().Restored);
}

// Empty values close up without leaving a gap. Of twelve values only the first ten count, although
// the later positions are the newer ones.
INSTANTIATE_TEST_SUITE_P(
    Stored, RecentRestore,
    testing::Values(TRestoreCase{"Nothing", {}, {}},
                    TRestoreCase{"InOrder", {"/a", "/b", "/c"}, {"/a", "/b", "/c"}},
                    TRestoreCase{"GapsClosed", {"", "/a", "", "/b"}, {"/a", "/b"}},
                    // Read from the highest number down: the lower number keeps its
                    // place, the spelling read first stays.
                    TRestoreCase{"Duplicates", {"/x", "/y", "/X"}, {"/X", "/y"}},
                    TRestoreCase{
                        "BeyondItem9Ignored",
                        {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11"},
                        {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}}),
    [](const testing::TestParamInfo<TRestoreCase>& Info) { return Info.param.Name; });

struct TMenuTextCase {
    const char* Entry;
    const char* Caption;
    const char* Hint;
};

class RecentMenuTexts : public testing::TestWithParam<TMenuTextCase> {};

// Only the first bar splits, so "a|b|c" keeps "b|c" as its hint. Without a bar the whole entry
// serves as both caption and hint.
TEST_P(RecentMenuTexts, SplitAtTheFirstBar) {
    const TRecentMenuText Text = RecentMenuText(GetParam().Entry);
    EXPECT_EQ(Text.Caption, GetParam().Caption);
    EXPECT_EQ(Text.Hint, GetParam().Hint);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RecentMenuTexts,
    testing::Values(TMenuTextCase{"/home/a/b.js", "/home/a/b.js", "/home/a/b.js"},
                    TMenuTextCase{"Caption|Hint", "Caption", "Hint"},
                    TMenuTextCase{"a|b|c", "a", "b|c"}, TMenuTextCase{"|hint", "", "hint"},
                    TMenuTextCase{"", "", ""}));

}  // namespace
