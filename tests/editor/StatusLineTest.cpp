/*
 * Checks the texts of the window's status line, the caret's position and the format for saving,
 * and then where the bar lies and how a passing note goes away. SetUp opens a window for each
 * test. PutCaret counts lines and columns from zero, the shown text from one, and WriteFile gives
 * the format cases their exact bytes.
 */
#include "StatusLine.h"

#include <gtest/gtest.h>

#include <QStatusBar>
#include <cstdint>
#include <fstream>
#include <string>

#include "DocumentSession.h"
#include "EditorWindow.h"

namespace {

class StatusLineTest : public EditorWindowTest {
  protected:
    void SetUp() override { Open(); }

    std::string WriteFile(const std::string& Name, const std::string& Bytes) const {
        const std::string Path = Folder.filePath(QString::fromStdString(Name)).toStdString();
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    void PutCaret(std::int32_t Line, std::int32_t Column) {
        // The column counts characters, a tab being one, and is added to the position where the
        // line starts.
        Memo().SetSelStart(Memo().LineIndex(Line) + Column);
    }
    TStatusLine& Status() const { return Editor->Status(); }
};

TEST_F(StatusLineTest, ShowsTheCaretsLineAndColumnWithTabsToTheirStops) {
    // Tab stops lie three columns apart: the tab after "a" leads from column 2 to 4, and two tabs
    // lead to column 7.
    Memo().LoadText(u"a\tb\n\t\tx\n\u20AC");
    const struct {
        std::int32_t Line;
        std::int32_t Column;
        const char* Shown;
    } Cases[] = {
        {0, 0, "Ln 1, Col 1"}, {0, 1, "Ln 1, Col 2"}, {0, 2, "Ln 1, Col 4"}, {0, 3, "Ln 1, Col 5"},
        {1, 0, "Ln 2, Col 1"}, {1, 2, "Ln 2, Col 7"}, {1, 3, "Ln 2, Col 8"}, {2, 1, "Ln 3, Col 2"},
    };
    for (const auto& Case : Cases) {
        PutCaret(Case.Line, Case.Column);
        EXPECT_EQ(Status().CaretText(), Case.Shown) << Case.Line << ":" << Case.Column;
    }
    // Typing moves it too.
    PutCaret(0, 0);
    Memo().SetSelText(u"\t");
    EXPECT_EQ(Status().CaretText(), "Ln 1, Col 4");
}

TEST_F(StatusLineTest, ShowsTheFormatTheDocumentWillBeSavedIn) {
    EXPECT_EQ(Status().FormatText(), "UTF-8, LF") << "a new document";
    const struct {
        // A std::string with a given length, because UTF-16 bytes contain zeros at which a plain
        // literal would end: the mark, "x" and LF make 6 bytes.
        std::string Bytes;
        const char* Shown;
    } Cases[] = {
        {"x\ny\n", "UTF-8, LF"},
        {"\xEF\xBB\xBFx\r\ny", "UTF-8 BOM, CR LF"},
        {"caf\xE9\ry", "Latin-1, CR"},
        {std::string("\xFF\xFEx\0\n\0", 6), "UTF-16 LE, LF"},
        {std::string("\xFE\xFF\0x\0\r\0\n", 8), "UTF-16 BE, CR LF"},
    };
    for (const auto& Case : Cases) {
        Editor->Document().Open(WriteFile("f.js", Case.Bytes));
        EXPECT_EQ(Status().FormatText(), Case.Shown) << Case.Shown;
    }

    // A Latin-1 file given a character Latin-1 cannot hold is saved as UTF-8.
    const std::string Latin = WriteFile("latin.js", "caf\xE9\r\n");
    Editor->Document().Open(Latin);
    ASSERT_EQ(Status().FormatText(), "Latin-1, CR LF");
    Memo().SetSelStart(Memo().GetTextLen());
    Memo().SetSelText(u"\u20AC");
    ASSERT_TRUE(Editor->Document().Save());
    EXPECT_EQ(Ui.Infos().size(), 1u);
    // Only the encoding changes; the CR LF line ends of the file stay.
    EXPECT_EQ(Status().FormatText(), "UTF-8, CR LF");

    // New, once the changes are settled, starts over as UTF-8 with LF.
    Memo().SetSelText(u"x");
    Ui.AnswerBox(TMsgAnswer::No);
    ASSERT_TRUE(Editor->Document().New());
    EXPECT_EQ(Status().FormatText(), "UTF-8, LF");
}

TEST_F(StatusLineTest, LiesBelowTheTextAreaAndShowsPassingNotes) {
    Show();
    auto* Bar = Child<QStatusBar>("StatusBar");
    ASSERT_TRUE(Bar->isVisible());
    // Each widget's own coordinates start at its corner, so both rectangles are mapped into the
    // window before they are compared.
    const QRect Text(MemoWidget().mapTo(Editor.get(), QPoint()), MemoWidget().size());
    const QRect Line(Bar->mapTo(Editor.get(), QPoint()), Bar->size());
    EXPECT_LE(Text.bottom(), Line.top());
    EXPECT_LE(Line.bottom(), Editor->rect().bottom());
    EXPECT_LT(Line.height(), Text.height() / 4);

    // Nothing here clears the note, so it has to vanish by itself.
    Status().ShowNote("Saved", 50);
    EXPECT_EQ(Bar->currentMessage(), "Saved");
    // QTRY_* reports no failure in a GoogleTest body.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bar->currentMessage().isEmpty(); }));
}

}  // namespace
