/*
 * Checks the x positions, column lookups and cursor steps that TLineLayouts gives for lines it
 * measures in pieces, with a single QTextLayout of the same text as the yardstick. The fixture
 * binds one TLineLayouts to one TTextStore: a test loads text into the store, then asks the
 * layouts by line and column. CharactersLaidOut and LinesKept show what the answers cost, so the
 * tests bound work and memory as well as positions. An edit goes into the store first and is then
 * reported through LineChanged.
 */
#include "LineLayouts.h"

#include <gtest/gtest.h>

#include <QTextLayout>
#include <string>

namespace {

// The x of every cursor position of Text laid out whole, as one QTextLayout.
std::vector<double> WholeLineX(const std::u16string& Text, const QFont& Font, double Tab) {
    QTextLayout Layout(QString(reinterpret_cast<const QChar*>(Text.data()), qsizetype(Text.size())),
                       Font);
    QTextOption Option;
    Option.setWrapMode(QTextOption::NoWrap);
    Option.setTabStopDistance(Tab);
    Layout.setTextOption(Option);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    Layout.endLayout();
    std::vector<double> X;
    // Runs up to Text.size() inclusive, so "ab" gives three values and back() is the x of the
    // line's end.
    for (int Column = 0; Column <= int(Text.size()); ++Column) X.push_back(Line.cursorToX(Column));
    return X;
}

class LineLayoutsTest : public testing::Test {
  protected:
    LineLayoutsTest() {
        Font = QFont("Courier New");
        Font.setPixelSize(12);
        Layouts.SetFont(Font);
        Layouts.SetTabDistance(29.5);  // no multiple of the advance: tabs land mid-cell
    }

    // A long line with tabs at odd places and a surrogate pair on a piece boundary.
    static std::u16string LongLine() {
        std::u16string Line;
        for (int I = 0; Line.size() < 3 * TLineLayouts::LongLine; ++I)
            Line += I % 7 == 0 ? u"\tab" : u"word ";
        // The pair takes columns PieceLength - 1 and PieceLength, so a cut made strictly every
        // PieceLength characters would fall between its halves.
        Line.insert(TLineLayouts::PieceLength - 1, u"\U0001D400");
        return Line;
    }

    QFont Font;
    TTextStore Store;
    // Must stay below Store: members are built in order of declaration, and this one is built from
    // it.
    TLineLayouts Layouts{Store};
};

TEST_F(LineLayoutsTest, PiecesOfALongLineMeasureAsTheWholeLine) {
    const std::u16string Line = LongLine();
    Store.Load(u"first\n" + Line);
    const std::vector<double> Whole = WholeLineX(Line, Font, 29.5);
    // The text repeats every 33 characters, which shares no factor with 97, so the samples fall on
    // different places in the words and tabs.
    for (int Column = 0; Column <= int(Line.size()); Column += 97)
        EXPECT_NEAR(Layouts.XOf(1, Column), Whole[Column], 0.05) << Column;
    const int Boundary = TLineLayouts::PieceLength + 1;  // after the pair
    EXPECT_NEAR(Layouts.XOf(1, Boundary), Whole[Boundary], 0.05);
    EXPECT_FALSE(Layouts.KnownWidth(1));  // not measured to its end yet
    Layouts.XOf(1, int(Line.size()));
    ASSERT_TRUE(Layouts.KnownWidth(1));
    EXPECT_NEAR(*Layouts.KnownWidth(1), Whole.back(), 0.05);
    EXPECT_EQ(Layouts.ColumnAt(1, Whole[5000] + 0.2), 5000);
}

TEST_F(LineLayoutsTest, AnXFarAlongMeasuresOnceAndLaysOutOnlyThePiecesAround) {
    Store.Load(LongLine());
    Layouts.XOf(0, 10000);
    const std::int64_t Characters = Layouts.CharactersLaidOut();
    EXPECT_GE(Characters, 10000);
    EXPECT_LT(Characters, 10000 + 2 * TLineLayouts::PieceLength);
    for (int I = 0; I < 5; ++I) Layouts.XOf(0, 10000 + I);
    int Pieces = 0;
    Layouts.ForEachPiece(0, Layouts.XOf(0, 10000), Layouts.XOf(0, 10000) + 300,
                         [&](const TLineLayouts::TPiece&) { ++Pieces; });
    EXPECT_EQ(Layouts.CharactersLaidOut(), Characters);  // all of it kept
    EXPECT_LE(Pieces, 2);
}

TEST_F(LineLayoutsTest, AnEditKeepsTheXBeforeItAndMeasuresTheRestAgain) {
    std::u16string Line = LongLine();
    Store.Load(Line);
    Layouts.XOf(0, int(Line.size()));
    const std::int64_t Before = Layouts.CharactersLaidOut();
    Store.Replace(9000, 0, u"\t\t");
    Line.insert(9000, u"\t\t");
    // The store already holds the edit when it is reported. The line is the only one, so the
    // offset 9000 in the store is also its column.
    Layouts.LineChanged(0, 9000);
    const std::vector<double> Whole = WholeLineX(Line, Font, 29.5);
    // Asking for the end forces the rest to be measured again. The bound below comes to the line's
    // length less six pieces, which a fresh measure from column 0 would exceed.
    EXPECT_NEAR(Layouts.XOf(0, int(Line.size())), Whole.back(), 0.05);
    EXPECT_NEAR(Layouts.XOf(0, 100), Whole[100], 0.05);
    // From the edited piece on, not from the line's start.
    EXPECT_LT(Layouts.CharactersLaidOut() - Before,
              int(Line.size()) - 8 * TLineLayouts::PieceLength + 2 * TLineLayouts::PieceLength);
}

TEST_F(LineLayoutsTest, CursorStepsCrossPieceBoundaries) {
    Store.Load(std::u16string(3 * TLineLayouts::LongLine, u'a'));
    const int Boundary = TLineLayouts::PieceLength;
    EXPECT_EQ(Layouts.PreviousCursor(0, Boundary), Boundary - 1);
    EXPECT_EQ(Layouts.NextCursor(0, Boundary - 1), Boundary);
    EXPECT_EQ(Layouts.NextCursor(0, Boundary), Boundary + 1);
    EXPECT_EQ(Layouts.NextCursor(0, 3 * TLineLayouts::LongLine), 3 * TLineLayouts::LongLine);
    EXPECT_EQ(Layouts.PreviousCursor(0, 0), 0);
}

TEST_F(LineLayoutsTest, LookupsOverManyLinesKeepNoLayoutForEach) {
    std::u16string Text;
    for (int Line = 0; Line < 5000; ++Line) Text += u"line\n";
    Store.Load(Text);
    for (int Line = 0; Line < 5000; ++Line) Layouts.XOf(Line, 2);
    EXPECT_LE(Layouts.LinesKept(), 1024u);
    EXPECT_NEAR(Layouts.XOf(4999, 2), Layouts.XOf(0, 2), 0.01);
}

}  // namespace
