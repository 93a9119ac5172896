#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <string>
#include <vector>

#include "ColorMemo.h"
#include "ColorSet.h"
#include "JsLexer.h"
#include "JsPalette.h"
#include "LanguageColouring.h"
#include "OwnColorMemo.h"

namespace {

// A script of Lines lines with a block comment and a template literal each
// open across hundreds of lines, as the memo holds it (CR LF breaks).
std::u16string LongScript(int Lines) {
    std::u16string Text;
    for (int Line = 0; Line < Lines; ++Line) {
        std::u16string Code = u"var a" + std::u16string(1, u'a' + Line % 26) + u" = f(1);";
        if (Line == 100) Code = u"/* a comment over many lines";
        if (Line == 900) Code = u"the comment ends */ var t = `a template";
        if (Line == 1700) Code = u"${ document.title } and its end`; if (x) /re/.test(s);";
        // Lines whose first and last units decide how the lines after them lex.
        if (Line == 2500) Code = u"`a template opened by the line's first unit";
        if (Line == 2600) Code = u"closed by its last`";
        Text += Code;
        if (Line + 1 < Lines) Text += u"\r\n";
    }
    return Text;
}

// The classes of line Line of Text, lexed from the top as a whole.
std::vector<TJsClass> Expected(const std::u16string& Text, int Line) {
    const std::vector<TJsClass> All = ClassifyJsText(Text);
    std::size_t Start = 0;
    for (int i = 0; i < Line; ++i) Start = Text.find(u"\r\n", Start) + 2;
    std::size_t End = Text.find(u"\r\n", Start);
    if (End == std::u16string::npos) End = Text.size();
    return {All.begin() + static_cast<std::ptrdiff_t>(Start),
            All.begin() + static_cast<std::ptrdiff_t>(End)};
}

TEST(LanguageColouringTest, LinesAreClassedAsTheWholeTextWhetherReadOneByOneOrInALongRun) {
    TColorMemo Memo;
    TLanguageColouring Colouring(Memo);
    const std::u16string Text = LongScript(3000);
    Memo.LoadText(Text);
    // Far lines straight after the load read thousands of lines in one run;
    // near ones read a few.
    for (const int Line : {2999, 2550, 1700, 1000, 901, 900, 500, 101, 0})
        EXPECT_EQ(Colouring.LineClasses(Line), Expected(Text, Line)) << "line " << Line;

    // An edit that opens a comment above changes the lines after it.
    Memo.SetSelStart(0);
    Memo.SetSelText(u"/*");
    const std::u16string Edited = Memo.GetTextStr();
    for (const int Line : {50, 899, 901, 2999})
        EXPECT_EQ(Colouring.LineClasses(Line), Expected(Edited, Line)) << "line " << Line;
    while (!Colouring.Idle()) QApplication::processEvents();
    EXPECT_EQ(Colouring.LineClasses(1700), Expected(Edited, 1700));
}

// The marks the colouring would draw over the whole text.
std::vector<TKeyDescr> Marks(TLanguageColouring& Colouring, const TColorMemo& Memo) {
    std::vector<TKeyDescr> Keys(8);
    int Count = 0;
    Colouring.Brackets().AddKeys(0, Memo.GetTextLen(), Keys, Count);
    Keys.resize(static_cast<std::size_t>(Count));
    return Keys;
}

std::vector<std::pair<std::int32_t, TColor>> Where(const std::vector<TKeyDescr>& Keys) {
    std::vector<std::pair<std::int32_t, TColor>> Out;
    for (const TKeyDescr& Key : Keys) {
        EXPECT_EQ(Key.StartPos, Key.EndPos);
        EXPECT_EQ(Key.ZOrder, MarkedKeyZ);
        Out.emplace_back(Key.StartPos, Key.Color);
    }
    return Out;
}

TEST(LanguageColouringTest, MarksTheBracketBesideTheCaretAndItsPartnerAsTheCaretMoves) {
    TColorMemo Memo;
    TLanguageColouring Colouring(Memo);
    Memo.LoadText(u"if (a) {\r\n  f('(');\r\n}\r\n(");
    using P = std::vector<std::pair<std::int32_t, TColor>>;
    const TColor Matched = ColorSetOf(TColorScheme::Light).MatchedMark;
    const TColor Unmatched = ColorSetOf(TColorScheme::Light).UnmatchedMark;
    Memo.SetSelStart(7);
    EXPECT_EQ(Where(Marks(Colouring, Memo)), (P{{7, Matched}, {21, Matched}}));
    Memo.SetSelStart(13);  // after "f(": the "(" in the string is skipped
    EXPECT_EQ(Where(Marks(Colouring, Memo)), (P{{13, Matched}, {17, Matched}}));
    Memo.SetSelStart(15);  // inside the string
    EXPECT_TRUE(Marks(Colouring, Memo).empty());
    Memo.SetSelStart(24);
    EXPECT_EQ(Where(Marks(Colouring, Memo)), (P{{24, Unmatched}}));
    // An edit moves the marks with it.
    Memo.SetSelStart(0);
    Memo.SetSelText(u"{");
    EXPECT_EQ(Where(Marks(Colouring, Memo)), (P{{0, Unmatched}}));
    Memo.SetSelStart(8);
    EXPECT_EQ(Where(Marks(Colouring, Memo)), (P{{8, Matched}, {22, Matched}}));
    // The classic rules draw no marks.
    Colouring.SetMode(TLanguageColouring::TMode::Classic);
    EXPECT_TRUE(Marks(Colouring, Memo).empty());
    Colouring.SetMode(TLanguageColouring::TMode::Language);
    EXPECT_EQ(Marks(Colouring, Memo).size(), 2u);
}

// A memo in a window of its own, with the pixels of a colour on one of its
// lines as the screen shows them (a grab of the widget would paint it all
// afresh).
template <class TMemoOn>
struct TShownMemo {
    TShownMemo() {
        QApplication::setCursorFlashTime(0);
        QFont Font("Courier New");
        Font.setPixelSize(12);
        Memo.setFont(Font);
        Host.resize(400, 200);
        Memo.resize(400, 200);
    }
    bool Show() {
        Host.show();
        return QTest::qWaitForWindowExposed(&Host);
    }
    int Ink(std::int32_t Line, TColor C) {
        const QColor Colour(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
        const QPoint At = Memo.viewport()->mapTo(&Host, QPoint(0, 0));
        const QImage Screen = Host.screen()
                                  ->grabWindow(Host.winId(), At.x(), At.y(),
                                               Memo.viewport()->width(), Memo.viewport()->height())
                                  .toImage();
        const int Top = static_cast<int>(Memo.LineTop(Line));
        int Count = 0;
        for (int Y = Top + 2; Y < Top + 12; ++Y)
            for (int X = 0; X < 100; ++X) Count += Screen.pixelColor(X, Y) == Colour;
        return Count;
    }

    QWidget Host;  // a memo colours only inside a window
    TMemoOn Memo{&Host};
};

// On screen, once typing pauses: a typed name leaves the next line as it
// was, a typed comment mark recolours the lines after it.
TEST(LanguageColouringTest, APauseRecoloursTheLinesAfterAnEditWhenTheirLexingChanged) {
    TShownMemo<TColorMemo> Shown;
    TColorMemo& Memo = Shown.Memo;
    TLanguageColouring Colouring(Memo);
    Memo.LoadText(u"var a = 1;\r\nvar b = 2;\r\nvar c = 3;");
    ASSERT_TRUE(Shown.Show());
    const auto CommentInk = [&](std::int32_t Line) {
        return Shown.Ink(Line, JsClassColor(TJsClass::Comment, TColorScheme::Light));
    };
    QTest::qWait(100);
    ASSERT_EQ(CommentInk(1), 0);
    Memo.setFocus();
    Memo.SetSelStart(Memo.LineIndex(0) + 10);  // after "var a = 1;"
    QTest::keyClick(&Memo, Qt::Key_X);
    QTest::qWait(150);
    EXPECT_EQ(CommentInk(1), 0);
    QTest::keyClick(&Memo, Qt::Key_Slash);  // a division: the lines after lex as before
    QTest::qWait(150);
    EXPECT_EQ(CommentInk(1), 0);
    QTest::keyClick(&Memo, Qt::Key_Asterisk);  // now a comment
    QTest::qWait(150);
    EXPECT_GT(CommentInk(1), 3);
    EXPECT_GT(CommentInk(2), 3);
}

// The classic rules skip the pause's look at the other lines only while no
// character typed could open or close a comment: one beside a comment mark
// counts too.
TEST(LanguageColouringTest, InTheClassicColouringAPauseRecoloursTheLinesACommentMarkReaches) {
    TShownMemo<TOwnColorMemo> Shown;
    TOwnColorMemo& Memo = Shown.Memo;
    TLanguageColouring Colouring(Memo);
    Colouring.SetMode(TLanguageColouring::TMode::Classic);
    Memo.LoadText(u"var a = 1; /\r\nvar b = 2;\r\nvar c = 3; */");
    ASSERT_TRUE(Shown.Show());
    const auto CommentInk = [&] { return Shown.Ink(1, ColorSetOf(TColorScheme::Light).Comment); };
    const auto Type = [&](std::int32_t Pos, Qt::Key Key) {
        Memo.SetSelStart(Pos);
        QTest::keyClick(&Memo, Key);
        QTest::qWait(150);
    };
    QTest::qWait(100);
    Memo.setFocus();
    ASSERT_EQ(CommentInk(), 0);
    Type(5, Qt::Key_X);  // "var ax": no mark
    EXPECT_EQ(CommentInk(), 0);
    Type(13, Qt::Key_Asterisk);  // "/*" opens a comment to line 3's "*/"
    EXPECT_GT(CommentInk(), 3);
    Type(13, Qt::Key_Y);  // "/y*" opens none
    EXPECT_EQ(CommentInk(), 0);
}

}  // namespace
