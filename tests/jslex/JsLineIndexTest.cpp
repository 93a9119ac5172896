/*
 * Tests the index that keeps the lexer's state at the start of each line and lexes no further than
 * it has to. A test changes Lines first and then reports the change with its first line, its last
 * line and the new line count, because the index reads the lines again through its callback. The
 * resulting states are compared with a plain lexing from the top, and the number of reads shows
 * how much work was saved. The ten seconds given to Extend are there to let it finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "JsLexer.h"
#include "JsLineIndex.h"

namespace {

// A text as lines, read through the index's reader, which counts its reads.
class IndexTest : public testing::Test {
  protected:
    std::vector<std::u16string> Lines;
    int Reads = 0;
    TJsLineIndex Index{[this](std::int32_t Line, std::u16string& Out) {
        ++Reads;
        // The checked access turns a read outside the text into an exception instead of undefined
        // behaviour.
        Out = Lines.at(static_cast<std::size_t>(Line));
    }};

    // Reads is not set back here; tests that count from a later point clear it themselves.
    void Load(std::vector<std::u16string> Text) {
        Lines = std::move(Text);
        Index.Reset(static_cast<std::int32_t>(Lines.size()));
    }

    // The state at the start of every line, lexed from the top.
    std::vector<TJsLineState> Fresh() const {
        std::vector<TJsLineState> States{TJsLineState::FileStart()};
        std::vector<TJsClass> Classes;
        // The last line is not lexed, as no line starts after it: three lines give three states.
        for (std::size_t i = 0; i + 1 < Lines.size(); ++i)
            States.push_back(LexJsLine(Lines[i], States.back(), Classes));
        return States;
    }

    // This asks for the state of each line and so makes the index lex whatever is left. Checks on
    // Reads have to come before it.
    void ExpectStatesAsFresh() {
        const std::vector<TJsLineState> Expected = Fresh();
        for (std::size_t i = 0; i < Expected.size(); ++i)
            EXPECT_TRUE(Index.StateAt(static_cast<std::int32_t>(i)) == Expected[i]) << "line " << i;
    }
};

// Each line is a complete statement that leaves nothing open, so replacing one with another such
// line does not alter the states after it. The names repeat every 26 lines.
std::vector<std::u16string> Code(int Count) {
    std::vector<std::u16string> Lines;
    for (int i = 0; i < Count; ++i)
        Lines.push_back(u"var x" + std::u16string(1, u'a' + i % 26) + u" = 1;");
    return Lines;
}

TEST_F(IndexTest, LexesOnlyAsFarAsTheLineAskedFor) {
    Load(Code(1000));
    Index.StateAt(10);
    EXPECT_EQ(Index.KnownLines(), 11);
    EXPECT_EQ(Reads, 10);
    EXPECT_FALSE(Index.Complete());
    EXPECT_TRUE(Index.Extend(std::chrono::seconds(10)));
    EXPECT_EQ(Reads, 999);
}

TEST_F(IndexTest, AnEditMarksTheLinesAfterItWithoutReadingThem) {
    Load(Code(1000));
    ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
    Reads = 0;
    Lines[500] = u"var changed;";
    Index.Changed(500, 500, 1000);
    EXPECT_EQ(Reads, 0);
    EXPECT_EQ(Index.KnownLines(), 501);
    // A change that leaves the next line's start state as it was stops the
    // re-lexing there.
    EXPECT_TRUE(Index.Extend(std::chrono::seconds(10)));
    EXPECT_LE(Reads, 2);
    ExpectStatesAsFresh();
}

TEST_F(IndexTest, AChangeLexedPastNoLongerHoldsTheNextOneBack) {
    Load(Code(1000));
    ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
    // A change over the whole text, as a new text is reported, then a small one.
    Index.Changed(0, 999, 1000);
    ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
    Reads = 0;
    Lines[10] = u"var changed;";
    Index.Changed(10, 10, 1000);
    EXPECT_TRUE(Index.Extend(std::chrono::seconds(10)));
    EXPECT_LE(Reads, 2);
    ExpectStatesAsFresh();
}

// One replacement of whole lines; an empty Inserted makes it a pure removal, and Removed of 0 a
// pure insertion.
struct TEdit {
    const char* Name;
    // Replaces lines [At, At + Removed) with Inserted.
    int At;
    int Removed;
    std::vector<std::u16string> Inserted;
};

class IndexEditTest : public IndexTest, public testing::WithParamInterface<TEdit> {};

TEST_P(IndexEditTest, StatesAfterAnEditAreThoseOfTheNewText) {
    std::vector<std::u16string> Text = Code(40);
    Text[5] = u"/* a comment";
    Text[7] = u"still the comment */ var y = `a";
    Text[8] = u"template ${ f({a: `b", Text[9] = u"c`}) } end`;";
    Load(Text);
    ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
    const TEdit& Edit = GetParam();
    Lines.erase(Lines.begin() + Edit.At, Lines.begin() + Edit.At + Edit.Removed);
    Lines.insert(Lines.begin() + Edit.At, Edit.Inserted.begin(), Edit.Inserted.end());
    // Last is inclusive and counted in the new text: three lines inserted at 6 give 8. A removal
    // inserts nothing, so the maximum with 1 makes it report the line now standing at At.
    const auto Last =
        static_cast<std::int32_t>(Edit.At + std::max<std::size_t>(Edit.Inserted.size(), 1) - 1);
    Index.Changed(Edit.At, Last, static_cast<std::int32_t>(Lines.size()));
    ExpectStatesAsFresh();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, IndexEditTest,
    testing::Values(TEdit{"OpensACommentAtTheTop", 0, 1, {u"/* opened"}},
                    TEdit{"ClosesTheCommentEarly", 6, 1, {u"*/"}},
                    TEdit{"InsertsLinesInTheComment", 6, 0, {u"more", u"and more", u"*/ x"}},
                    TEdit{"RemovesTheCommentsEnd", 7, 1, {}},
                    TEdit{"JoinsTwoLines", 3, 2, {u"var a = 1; var b = 2;"}},
                    TEdit{"OpensATemplateAtTheEnd", 39, 1, {u"var z = `open"}},
                    TEdit{"ChangesNothingThatCarries", 20, 1, {u"var other = 2;"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(IndexTest, EditsBeforeTheIndexIsLexedAgainAddUp) {
    Load(Code(60));
    ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
    Lines[40] = u"/* from here";
    Index.Changed(40, 40, 60);
    Lines.insert(Lines.begin() + 10, u"`open");
    Index.Changed(10, 10, 61);
    Lines.erase(Lines.begin() + 50);
    Index.Changed(50, 50, 60);
    ExpectStatesAsFresh();
}

}  // namespace

namespace {

// Whether an edit kept to its line is answered once for the changes since the
// last answer, whether idle lexing got past the edit first or not.
TEST_F(IndexTest, AnEditKeptToItsLineIsToldFromOneThatSpreads) {
    // An edit is kept to its line when the next line's start state stays as it was. An edit of the
    // last line has no next line and counts as kept, while edits of two lines do not, even if
    // neither spreads.
    const struct {
        const char* Name;
        std::vector<std::pair<std::int32_t, std::u16string>> Edits;
        bool ExtendFirst;
        bool Kept;
    } Cases[] = {
        {"a name typed", {{5, u"var xfx = 1;"}}, false, true},
        {"a name typed, lexed past", {{5, u"var xfx = 1;"}}, true, true},
        {"a comment opened", {{5, u"var xf = 1; /*"}}, false, false},
        {"a comment opened, lexed past", {{5, u"var xf = 1; /*"}}, true, false},
        {"the last line", {{9, u"var xj = 2;"}}, false, true},
        {"two edits", {{5, u"var xfx = 1;"}, {6, u"var xgx = 1;"}}, false, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load(Code(10));
        ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
        (void)Index.ChangeKeptToItsLine();  // the load itself
        for (const auto& [Line, Text] : Case.Edits) {
            Lines[static_cast<std::size_t>(Line)] = Text;
            Index.Changed(Line, Line, 10);
        }
        // Here idle lexing deals with the edit before the question is asked, so the index has to
        // remember the outcome until then.
        if (Case.ExtendFirst) {
            ASSERT_TRUE(Index.Extend(std::chrono::seconds(10)));
        }
        EXPECT_EQ(Index.ChangeKeptToItsLine(), Case.Kept);
        // The first call uses up the answer; asked again without a new change, the index says no.
        EXPECT_FALSE(Index.ChangeKeptToItsLine()) << "no change since";
        ExpectStatesAsFresh();
    }
    Load(Code(10));
    Lines.insert(Lines.begin() + 3, u"var y;");
    // The inserted line and the one it pushed down are reported together, with the count grown to
    // 11.
    Index.Changed(3, 4, 11);
    EXPECT_FALSE(Index.ChangeKeptToItsLine()) << "a line added";
}

}  // namespace
