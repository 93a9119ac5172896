/*
 * Checks a label that acts as a link: its look, the address a click opens, its colour while
 * pressed and the copy command in its menu. The label is handed a services object, here a strict
 * mock, so a call that a test has not announced fails that test. Tests in which nothing may open
 * therefore just set no expectation. Where a call is due, its expectation has to be set before the
 * click or the menu action that causes it.
 */
#include "UrlLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using testing::Return;
using testing::StrictMock;

namespace {

class TMockUiServices : public TUiServices {
  public:
    MOCK_METHOD(std::optional<std::string>, OpenFileName, (), (override));
    MOCK_METHOD(std::optional<std::string>, SaveFileName, (), (override));
    MOCK_METHOD(std::optional<std::string>, ExportFileName, (const std::string&), (override));
    MOCK_METHOD(TMsgAnswer, AskYesNoCancel, (const std::string&, const std::string&), (override));
    MOCK_METHOD(TChoice, AskChoice, (const TChoiceQuestion&), (override));
    MOCK_METHOD(void, ShowError, (const std::string&), (override));
    MOCK_METHOD(void, ShowInfo, (const std::string&), (override));
    MOCK_METHOD(void, SetClipboardText, (std::u16string_view), (override));
    MOCK_METHOD(bool, OpenAddress, (const std::string&), (override));
    MOCK_METHOD(std::optional<std::string>, AskLine, (const std::string&), (override));
    MOCK_METHOD(std::optional<TFontChoice>, ChooseFont, (const TFontChoice&), (override));
};

// Red is the low byte, then green, then blue: 0xFF0000 becomes QColor(0, 0, 255).
QColor Rgb(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

class UrlLabel : public testing::Test {
  protected:
    void Set(const char* Url, const char* Caption) {
        Label.SetURL(QString::fromUtf8(Url));
        Label.setText(QString::fromUtf8(Caption));
        // QTest clicks the middle of a widget when given no point, so the label takes the size of
        // its caption before any click.
        Label.adjustSize();
    }

    // Must stay above Label, which is built with a reference to it and has to be destroyed first.
    StrictMock<TMockUiServices> Ui;
    TUrlLabel Label{Ui};
};

TEST_F(UrlLabel, LooksLikeALink) {
    EXPECT_EQ(Label.FontColor(), clBlue);
    EXPECT_EQ(Label.palette().color(QPalette::WindowText), Rgb(clBlue));
    EXPECT_TRUE(Label.font().underline());
    EXPECT_EQ(Label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Label.ActiveColor(), clPurple);
}

struct TTargetCase {
    const char* Url;
    const char* Caption;
    const char* Opened;  // nullptr: nothing is opened
};

// GoogleTest finds this function by the argument's type and prints a case with it; without it a
// failure would show the struct as raw bytes.
void PrintTo(const TTargetCase& Case, std::ostream* Out) {
    *Out << "URL \"" << Case.Url << "\", caption \"" << Case.Caption << '"';
}

class UrlLabelTarget : public UrlLabel, public testing::WithParamInterface<TTargetCase> {};

TEST_P(UrlLabelTarget, ClickOpensTheTarget) {
    Set(GetParam().Url, GetParam().Caption);
    // With no expectation set, a click that opens anything at all fails on the strict mock.
    if (GetParam().Opened)
        EXPECT_CALL(Ui, OpenAddress(std::string(GetParam().Opened))).WillOnce(Return(true));
    QTest::mouseClick(&Label, Qt::LeftButton);
}

// The URL wins over the caption, a URL that is empty or only white space gives way to the caption,
// and two blank texts open nothing.
INSTANTIATE_TEST_SUITE_P(
    Targets, UrlLabelTarget,
    testing::Values(
        TTargetCase{"https://a.example/", "URL: https://a.example/", "https://a.example/"},
        TTargetCase{"mailto:me@a.example", "Email: me@a.example", "mailto:me@a.example"},
        TTargetCase{"", "https://caption.example/", "https://caption.example/"},
        TTargetCase{" \t ", "https://caption.example/", "https://caption.example/"},
        TTargetCase{"", "   ", nullptr}, TTargetCase{"  ", "", nullptr}));

TEST_F(UrlLabel, RefusedOpenGoesUnnoticed) {
    Set("ftp://a.example/", "ftp");
    // The refusal must end the matter: a ShowError or a second attempt would be an unexpected
    // call.
    EXPECT_CALL(Ui, OpenAddress(std::string("ftp://a.example/"))).WillOnce(Return(false));
    QTest::mouseClick(&Label, Qt::LeftButton);
}

TEST_F(UrlLabel, ReleaseOutsideOpensNothing) {
    Set("https://a.example/", "URL: https://a.example/");
    QTest::mousePress(&Label, Qt::LeftButton);
    // The release still goes to the label that took the press, but at a point five pixels beyond
    // its right edge.
    QTest::mouseRelease(&Label, Qt::LeftButton, {}, QPoint(Label.width() + 5, 1));
    EXPECT_EQ(Label.FontColor(), clBlue);
}

TEST_F(UrlLabel, OtherButtonsOpenNothing) {
    Set("https://a.example/", "URL: https://a.example/");
    QTest::mouseClick(&Label, Qt::MiddleButton);
}

TEST_F(UrlLabel, ActiveColorWhileTheLeftButtonIsDown) {
    // With both texts empty the click has no target, so the test sees the colours alone.
    Set("", "");
    Label.SetFontColor(clGreen);
    Label.SetActiveColor(clRed);
    QTest::mousePress(&Label, Qt::LeftButton);
    EXPECT_EQ(Label.FontColor(), clRed);
    EXPECT_EQ(Label.palette().color(QPalette::WindowText), Rgb(clRed));
    QTest::mouseRelease(&Label, Qt::LeftButton);
    EXPECT_EQ(Label.FontColor(), clGreen);
    EXPECT_EQ(Label.palette().color(QPalette::WindowText), Rgb(clGreen));
}

TEST_F(UrlLabel, CopyPutsTheUrlOnTheClipboard) {
    Set("https://copy.example/", "URL: elsewhere");
    Label.show();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            Label.mapToGlobal(QPoint(2, 2)));
    // The call has to return with the menu still open; a menu that waited for its answer here
    // would halt the test.
    QApplication::sendEvent(&Label, &Event);
    auto* Menu = Label.findChild<QMenu*>();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->isVisible());
    ASSERT_EQ(Menu->actions().size(), 1);
    EXPECT_EQ(Menu->actions().front()->text(), QStringLiteral("Copy"));
    // Set only now, so touching the clipboard while the menu opens would fail. The caption names
    // another place, so only the URL fits.
    EXPECT_CALL(Ui, SetClipboardText(std::u16string_view(u"https://copy.example/")));
    Menu->actions().front()->trigger();
    Menu->close();
}

TEST_F(UrlLabel, CaptionShowsMarkupAsItStands) {
    Set("", "<b>bold</b>");
    // The advance counts the tags as plain characters. Read as rich text, the caption would shrink
    // to the word bold and be narrower.
    EXPECT_GE(Label.sizeHint().width(), Label.fontMetrics().horizontalAdvance(Label.text()));
}

}  // namespace
