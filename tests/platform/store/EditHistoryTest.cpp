/*
 * Checks how an undo history groups edits into steps and tracks the saved text. The fixture turns
 * keystrokes into edits, applies each to the store and then notes it with its kind and the
 * selection before and after. Noting leaves the store alone, while Undo and Redo change it, so
 * store and history have to move together or the noted positions no longer fit the text.
 */
#include "EditHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TKind = TEditHistory::TKind;

// Edits made to a store as the keys would make them, each noted in the history.
class EditHistoryTest : public testing::Test {
  protected:
    void Load(std::u16string_view Text) {
        Store.Load(Text);
        // Drops what was noted for the old text and makes the loaded text the point where UndoAll
        // stops.
        History.Clear();
    }
    void Edit(std::int32_t Pos, std::int32_t Count, std::u16string_view Text, TKind Kind,
              TSelectionMark Before) {
        // The removed text has to be read before Replace overwrites it, or undo would have nothing
        // to put back.
        TStoreEdit Change{Pos, Store.Range(Pos, Count), std::u16string(Text)};
        Store.Replace(Pos, Count, Text);
        const std::int32_t Caret = Pos + std::int32_t(Text.size());
        History.Note(Change, Kind, Before, {Caret, Caret});
    }
    void Type(std::int32_t Caret, std::u16string_view Text) {
        Edit(Caret, 0, Text, TKind::Typing, {Caret, Caret});
    }
    // Erases before the caret, so a run moves down: carets 6 and 5 erase positions 5 and 4.
    void Backspace(std::int32_t Caret) { Edit(Caret - 1, 1, u"", TKind::Erasing, {Caret, Caret}); }
    // Erases after the caret, which stays put, so a run repeats the same position.
    void Delete(std::int32_t Caret) { Edit(Caret, 1, u"", TKind::Erasing, {Caret, Caret}); }
    // Enter, a paste, a cut or a replace.
    void Other(std::int32_t Pos, std::int32_t Count, std::u16string_view Text) {
        Edit(Pos, Count, Text, TKind::Other, {Pos, Pos + Count});
    }

    // The text after each undo, until nothing is left to undo.
    std::vector<std::u16string> UndoAll() {
        std::vector<std::u16string> Texts;
        while (History.CanUndo()) {
            History.Undo(Store);
            Texts.push_back(Store.Text());
        }
        return Texts;
    }

    TTextStore Store;
    TEditHistory History;
};

using TTexts = std::vector<std::u16string>;

TEST_F(EditHistoryTest, ARunOfTypedCharactersIsOneStepAndComesBack) {
    Type(0, u"a");
    Type(1, u"b");
    Type(2, u"c");
    EXPECT_EQ(History.Undo(Store), (TSelectionMark{0, 0}));
    EXPECT_EQ(Store.Text(), u"");
    EXPECT_FALSE(History.CanUndo());
    EXPECT_EQ(History.Redo(Store), (TSelectionMark{3, 3}));
    EXPECT_EQ(Store.Text(), u"abc");
}

TEST_F(EditHistoryTest, ARunOfBackspacesOrOfDeletesIsOneStep) {
    Load(u"abcdef");
    Backspace(6);
    Backspace(5);
    // Still TKind::Erasing, yet a second step starts here, at "abcd".
    Delete(0);
    Delete(0);
    EXPECT_EQ(UndoAll(), (TTexts{u"abcd", u"abcdef"}));
}

TEST_F(EditHistoryTest, ABackspaceThenADeleteAreTwoSteps) {
    Load(u"abcdef");
    Backspace(3);
    // Both edits erase one character at position 2; what differs is the caret beforehand, 3 for
    // the backspace and 2 for the delete.
    Delete(2);
    EXPECT_EQ(UndoAll(), (TTexts{u"abdef", u"abcdef"}));
}

TEST_F(EditHistoryTest, ErasingASelectionIsAStepOfItsOwn) {
    Load(u"abcdef");
    Edit(2, 3, u"", TKind::Erasing, {2, 5});
    Backspace(2);
    Backspace(1);
    EXPECT_EQ(UndoAll(), (TTexts{u"abf", u"abcdef"}));
}

TEST_F(EditHistoryTest, TypingOverASelectionJoinsWhatIsTypedAfter) {
    Load(u"abc");
    // The mark {3, 0} is a selection made backwards, and undo has to give it back that way round.
    Edit(0, 3, u"x", TKind::Typing, {3, 0});
    Type(1, u"y");
    EXPECT_EQ(History.Undo(Store), (TSelectionMark{3, 0}));
    EXPECT_EQ(Store.Text(), u"abc");
}

TEST_F(EditHistoryTest, EnterPasteCutAndReplaceAreEachAStepOfTheirOwn) {
    Type(0, u"a");
    Other(1, 0, u"\n");  // Enter
    Type(2, u"b");
    Other(3, 0, u"xyz");  // paste
    // Lands inside the last paste, after its x: "a\nbxyz" becomes "a\nbxuvyz".
    Other(4, 0, u"uv");   // another paste, just after
    Other(0, 2, u"");     // cut
    Other(0, 1, u"B");    // replace
    EXPECT_EQ(UndoAll(), (TTexts{u"bxuvyz", u"a\nbxuvyz", u"a\nbxyz", u"a\nb", u"a\n", u"a", u""}));
}

TEST_F(EditHistoryTest, ABreakTypedAmongCharactersIsAStepOfItsOwn) {
    Type(0, u"a");
    Type(1, u"\n");
    Type(2, u"b");
    EXPECT_EQ(UndoAll(), (TTexts{u"a\n", u"a", u""}));
}

TEST_F(EditHistoryTest, MovingTheCaretEndsTheStep) {
    Type(0, u"a");
    Type(1, u"b");
    History.Seal();
    Type(2, u"c");
    // No Seal comes before this one: the change from typing to erasing starts a step by itself.
    Backspace(3);
    History.Seal();
    Backspace(2);
    EXPECT_EQ(UndoAll(), (TTexts{u"ab", u"abc", u"ab", u""}));
}

TEST_F(EditHistoryTest, UndoAndRedoComeBackToTheSavedText) {
    Type(0, u"a");
    Type(1, u"b");
    History.MarkClean();
    EXPECT_TRUE(History.AtClean());
    // Carries on the typing with no Seal, yet must not join the step that made "ab", or one undo
    // would jump past the saved text to the empty one.
    Type(2, u"c");
    EXPECT_FALSE(History.AtClean());
    History.Undo(Store);
    EXPECT_EQ(Store.Text(), u"ab");
    EXPECT_TRUE(History.AtClean());
    History.Undo(Store);
    EXPECT_FALSE(History.AtClean());
    History.Redo(Store);
    EXPECT_TRUE(History.AtClean());
    History.Redo(Store);
    EXPECT_FALSE(History.AtClean());
}

TEST_F(EditHistoryTest, AnEditAfterUndoingPastTheSavedTextMakesItUnreachable) {
    Type(0, u"a");
    History.MarkClean();
    History.Undo(Store);
    // Again one step from the start and one character long, but the saved "a" lay among the redo
    // steps that this edit drops.
    Type(0, u"x");
    EXPECT_FALSE(History.CanRedo());
    EXPECT_FALSE(History.AtClean());
    History.Undo(Store);
    EXPECT_EQ(Store.Text(), u"");
    EXPECT_FALSE(History.AtClean());
}

}  // namespace
