/*
 * Tests the dialogs, the clipboard and the opening of addresses through their real Qt widgets. A
 * service call that shows a dialog blocks until it closes, so a driver is set up first; its
 * callback gets the open dialog, checks it and then accepts, rejects or presses keys, and the test
 * compares what the call returned. Drivers live in narrow scopes, one for one dialog. Addresses go
 * to a recorder in place of the desktop's handlers.
 */
#include "QtUiServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <functional>
#include <vector>

#include "ModalDriver.h"

namespace {

using TFileDriver = TModalDriver<QFileDialog>;
using TBoxDriver = TModalDriver<QMessageBox>;

// The order matters: the first filter is the one selected at the start, and the suffix depends on
// it.
const QStringList Filters = {"Javascript Source File (*.js)", "All files (*)"};

class QtUiServices : public testing::Test {
  protected:
    std::string PathOf(const char* Name) const {
        return Folder.filePath(QString::fromUtf8(Name)).toStdString();
    }
    // QFileDialog::accept is protected, so it is called through the base class, where it is
    // public; being virtual, it still runs the file dialog's version.
    static void Choose(QFileDialog& Dialog, const std::string& Path) {
        Dialog.selectFile(QString::fromStdString(Path));
        static_cast<QDialog&>(Dialog).accept();  // the dialog's own checks run
    }
    static QString Offered(const QFileDialog& Dialog) {
        const QStringList Selected = Dialog.selectedFiles();
        // An empty list has no first element to ask for.
        return Selected.isEmpty() ? QString() : Selected.first();
    }

    // Deletes itself with its contents at the end of the test.
    QTemporaryDir Folder;
    // New for each test, so a remembered name or a changed setting does not reach the next one.
    TQtUiServices Services;
};

// AnyFile is what lets the name through: with ExistingFile the dialog would refuse to close on a
// missing file.
TEST_F(QtUiServices, OpenDialogAcceptsANameThatDoesNotExist) {
    const std::string Missing = PathOf("missing.js");
    const TFileDriver Driver([&](QFileDialog& Dialog) {
        EXPECT_EQ(Dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(Dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(Dialog.nameFilters(), Filters);
        EXPECT_EQ(Dialog.defaultSuffix(), "js");
        Choose(Dialog, Missing);
    });
    EXPECT_EQ(Services.OpenFileName(), Missing);
}

// Nothing is set beforehand, so this is the default. A rejected dialog gives no name at all, not
// an empty one.
TEST_F(QtUiServices, SaveDialogAsksBeforeReplacingAnExistingFile) {
    const TFileDriver Driver([](QFileDialog& Dialog) {
        EXPECT_EQ(Dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(Dialog.nameFilters(), Filters);
        EXPECT_FALSE(Dialog.testOption(QFileDialog::DontConfirmOverwrite));
        Dialog.reject();
    });
    EXPECT_EQ(Services.SaveFileName(), std::nullopt);
}

TEST_F(QtUiServices, SaveDialogCanReplaceWithoutAsking) {
    Services.SetConfirmOverwrite(false);
    const std::string Existing = PathOf("old.js");
    // The file has to exist, or there would be nothing to ask about.
    std::ofstream(Existing) << "x";
    const TFileDriver Driver([&](QFileDialog& Dialog) {
        EXPECT_TRUE(Dialog.testOption(QFileDialog::DontConfirmOverwrite));
        Choose(Dialog, Existing);
    });
    EXPECT_EQ(Services.SaveFileName(), Existing);
}

TEST_F(QtUiServices, SaveDialogAppendsTheDefaultExtension) {
    const TFileDriver Driver([&](QFileDialog& Dialog) { Choose(Dialog, PathOf("script")); });
    EXPECT_EQ(Services.SaveFileName(), PathOf("script.js"));
}

// The file-type box as a person works it: a key press moves to the next or
// the previous filter.
void ChooseFilter(QFileDialog& Dialog, Qt::Key Key) {
    // The name is the one Qt's own file dialog gives its filter box. A failed ASSERT leaves this
    // helper but not the calling test.
    auto* Types = Dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(Types, nullptr);
    QTest::keyClick(Types, Key);
}

// The suffix follows the filter in force when the dialog is accepted. Down leaves the scripts and
// "script" stays bare; Down and Up return to them and it becomes "script.js". A name with a suffix
// of its own, such as "lib.mjs", is kept even while scripts are shown.
TEST_F(QtUiServices, TheJavascriptSuffixIsAddedOnlyWhileScriptsAreShown) {
    std::ofstream(PathOf("tool")) << "x";
    const struct {
        bool Saving;
        std::vector<Qt::Key> Moves;
        const char* Typed;
        const char* Chosen;
    } Cases[] = {
        {true, {}, "script", "script.js"},
        {true, {Qt::Key_Down}, "script", "script"},
        {true, {Qt::Key_Down, Qt::Key_Up}, "script", "script.js"},
        {true, {}, "lib.mjs", "lib.mjs"},
        {false, {}, "other", "other.js"},
        {false, {Qt::Key_Down}, "tool", "tool"},
        {false, {Qt::Key_Down}, "lib.cjs", "lib.cjs"},
    };
    for (const auto& Case : Cases) {
        // Made anew so that neither the name nor the filter of the last case carries over.
        TQtUiServices Fresh;
        Fresh.SetConfirmOverwrite(false);
        const TFileDriver Driver([&](QFileDialog& Dialog) {
            EXPECT_EQ(Dialog.selectedNameFilter(), Filters.first()) << "scripts come first";
            // The filter is moved before the name is entered and accepted, since the acceptance
            // settles the suffix.
            for (const Qt::Key Move : Case.Moves) ChooseFilter(Dialog, Move);
            Choose(Dialog, PathOf(Case.Typed));
        });
        EXPECT_EQ(Case.Saving ? Fresh.SaveFileName() : Fresh.OpenFileName(), PathOf(Case.Chosen))
            << (Case.Saving ? "save " : "open ") << Case.Typed << " after " << Case.Moves.size()
            << " move(s)";
    }
}

// Both names are chosen before either is looked up again. With one memory for the two dialogs, the
// open dialog would offer "saved.js", the later choice. The files are not created, as the names
// are enough.
TEST_F(QtUiServices, EachDialogOffersTheNameLastChosenInIt) {
    const std::string Opened = PathOf("opened.js"), Saved = PathOf("saved.js");
    {
        const TFileDriver Driver([&](QFileDialog& Dialog) { Choose(Dialog, Opened); });
        Services.OpenFileName();
    }
    {
        const TFileDriver Driver([&](QFileDialog& Dialog) { Choose(Dialog, Saved); });
        Services.SaveFileName();
    }
    QString OfferedOnOpen, OfferedOnSave;
    {
        const TFileDriver Driver([&](QFileDialog& Dialog) {
            // Read before anything is selected here, so it is the service's own offer.
            OfferedOnOpen = Offered(Dialog);
            Dialog.reject();
        });
        EXPECT_EQ(Services.OpenFileName(), std::nullopt);
    }
    {
        const TFileDriver Driver([&](QFileDialog& Dialog) {
            OfferedOnSave = Offered(Dialog);
            Dialog.reject();
        });
        Services.SaveFileName();
    }
    EXPECT_EQ(OfferedOnOpen.toStdString(), Opened);
    EXPECT_EQ(OfferedOnSave.toStdString(), Saved);
}

struct TBoxCase {
    const char* Name;
    std::function<void(QMessageBox&)> Act;
    TMsgAnswer Answer;
};

// Found by GoogleTest through the argument's namespace; without it a failure would show the struct
// as raw bytes.
void PrintTo(const TBoxCase& Case, std::ostream* Out) { *Out << Case.Name; }

class YesNoCancelBox : public testing::TestWithParam<TBoxCase> {};

TEST_P(YesNoCancelBox, AnswersAsPressed) {
    TQtUiServices Services;
    const TBoxDriver Driver([](QMessageBox& Box) {
        EXPECT_EQ(Box.windowTitle(), "Warning");
        EXPECT_EQ(Box.text(), "Save it?");
        EXPECT_EQ(Box.icon(), QMessageBox::Warning);
        QStringList Captions;
        for (QAbstractButton* Button : Box.buttons()) Captions << Button->text();
        // Sorted so that the check does not depend on the order of the buttons; the ampersand
        // sorts before the letters.
        Captions.sort();
        EXPECT_EQ(Captions, (QStringList{"&No", "&Yes", "Cancel"}));
        // The default button is the one Enter presses, so the "Enter" case rests on this.
        EXPECT_EQ(Box.defaultButton()->text(), "&Yes");
        GetParam().Act(Box);
    });
    EXPECT_EQ(Services.AskYesNoCancel("Warning", "Save it?"), GetParam().Answer);
}

// The caption must match exactly, with the ampersand that marks its shortcut key. Without a match
// the result is null, and the cases below use it unchecked.
QAbstractButton* ButtonCaptioned(QMessageBox& Box, const QString& Caption) {
    for (QAbstractButton* Button : Box.buttons())
        if (Button->text() == Caption) return Button;
    return nullptr;
}

// Escape and closing the window press no button, yet both must count as Cancel, so that leaving
// the question is not taken for a No.
INSTANTIATE_TEST_SUITE_P(
    Keys, YesNoCancelBox,
    testing::Values(
        TBoxCase{"Enter", [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Return); },
                 TMsgAnswer::Yes},
        TBoxCase{"No", [](QMessageBox& Box) { ButtonCaptioned(Box, "&No")->click(); },
                 TMsgAnswer::No},
        TBoxCase{"Cancel", [](QMessageBox& Box) { ButtonCaptioned(Box, "Cancel")->click(); },
                 TMsgAnswer::Cancel},
        TBoxCase{"Escape", [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Escape); },
                 TMsgAnswer::Cancel},
        TBoxCase{"Closed", [](QMessageBox& Box) { Box.close(); }, TMsgAnswer::Cancel}),
    [](const testing::TestParamInfo<TBoxCase>& Info) { return Info.param.Name; });

struct TChoiceCase {
    const char* Name;
    // Tells whether leaving the box by Escape counts as the reject button or as no answer.
    bool EscapeRejects;
    std::function<void(QMessageBox&)> Act;
    TChoice Answer;
};

void PrintTo(const TChoiceCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ChoiceBox : public testing::TestWithParam<TChoiceCase> {};

TEST_P(ChoiceBox, AnswersAsPressed) {
    TQtUiServices Services;
    const TBoxDriver Driver([](QMessageBox& Box) {
        EXPECT_EQ(Box.windowTitle(), "Quillet");
        EXPECT_EQ(Box.text(), "Reload it?");
        QStringList Captions;
        for (QAbstractButton* Button : Box.buttons())
            if (Button->isVisible()) Captions << Button->text();
        Captions.sort();
        EXPECT_EQ(Captions, (QStringList{"Keep", "Reload"}));
        EXPECT_EQ(Box.defaultButton()->text(), "Keep");
        GetParam().Act(Box);
    });
    const TChoiceQuestion Question{"Reload it?", "Reload", "Keep", false, GetParam().EscapeRejects};
    EXPECT_EQ(Services.AskChoice(Question), GetParam().Answer);
}

// With EscapeRejects set, Escape gives Reject, the same as "Keep". Without it Escape and closing
// give Dismissed, while pressing "Keep" is still Reject, so the caller can tell a refusal from no
// decision. Enter rejects because "Keep" is the default button.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceBox,
    testing::Values(TChoiceCase{"Enter", true,
                                [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Return); },
                                TChoice::Reject},
                    TChoiceCase{"Accept", true,
                                [](QMessageBox& Box) { ButtonCaptioned(Box, "Reload")->click(); },
                                TChoice::Accept},
                    TChoiceCase{"Escape", true,
                                [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Escape); },
                                TChoice::Reject},
                    TChoiceCase{"EscapeKeepsBoth", false,
                                [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Escape); },
                                TChoice::Dismissed},
                    TChoiceCase{"ClosedKeepsBoth", false, [](QMessageBox& Box) { Box.close(); },
                                TChoice::Dismissed},
                    TChoiceCase{"RejectWithoutEscape", false,
                                [](QMessageBox& Box) { ButtonCaptioned(Box, "Keep")->click(); },
                                TChoice::Reject}),
    [](const testing::TestParamInfo<TChoiceCase>& Info) { return Info.param.Name; });

struct TMessageCase {
    const char* Name;
    // A pointer to the method, so one test body serves both kinds of box.
    void (TQtUiServices::*Show)(const std::string&);
    QMessageBox::Icon Icon;
};

// Takes Services from the fixture and the case from the parameter interface.
class MessageBox : public QtUiServices, public testing::WithParamInterface<TMessageCase> {};

TEST_P(MessageBox, ShowsTheMessageUnderTheProgramsTitle) {
    const TMessageCase& Case = GetParam();
    const TBoxDriver Driver([&Case](QMessageBox& Box) {
        EXPECT_EQ(Box.windowTitle(), "Quillet");
        EXPECT_EQ(Box.icon(), Case.Icon);
        // The accented letter takes two bytes in UTF-8 and would show as two letters if the bytes
        // were read one by one.
        EXPECT_EQ(Box.text(), "Cannot open file /x/\u00e9.js: Permission denied");
        Box.accept();
    });
    (Services.*Case.Show)("Cannot open file /x/\u00e9.js: Permission denied");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBox,
    testing::Values(TMessageCase{"Error", &TQtUiServices::ShowError, QMessageBox::Critical},
                    TMessageCase{"Info", &TQtUiServices::ShowInfo, QMessageBox::Information}),
    [](const testing::TestParamInfo<TMessageCase>& Info) { return Info.param.Name; });

TEST_F(QtUiServices, GoToLineBoxGivesTheTypedTextOrNothing) {
    {
        const TModalDriver<QInputDialog> Driver([](QInputDialog& Box) {
            EXPECT_EQ(Box.windowTitle(), "Go to line");
            EXPECT_EQ(Box.labelText(), "Line (1-9):");
            Box.setTextValue("4:2");
            Box.accept();
        });
        // The text comes back as typed, with line and column not yet taken apart.
        EXPECT_EQ(Services.AskLine("Line (1-9):"), "4:2");
    }
    const TModalDriver<QInputDialog> Driver([](QInputDialog& Box) {
        // Text is typed before Escape to show that it is dropped: the answer is nothing, not "4".
        Box.setTextValue("4");
        QTest::keyClick(&Box, Qt::Key_Escape);
    });
    EXPECT_EQ(Services.AskLine("Line (1-9):"), std::nullopt);
}

// The dialog speaks whole points; what comes back is the pixel size of the
// font chosen, or the size offered when the dialog is accepted as it came.
TEST_F(QtUiServices, FontDialogOffersTheFontAndGivesThePixelSizeChosen) {
    {
        // Accepted untouched, the 14 pixels must survive. At 96 dpi they are 14 * 72 / 96 = 10.5
        // points, which whole points cannot hold, so converting the dialog's size back would miss
        // 14.
        const TModalDriver<QFontDialog> Driver([](QFontDialog& Box) { Box.accept(); });
        EXPECT_EQ(Services.ChooseFont({"DejaVu Sans Mono", 14}),
                  (TFontChoice{"DejaVu Sans Mono", 14}));
    }
    {
        const TModalDriver<QFontDialog> Driver([](QFontDialog& Box) {
            EXPECT_EQ(Box.windowTitle(), "Font");
            EXPECT_TRUE(Box.testOption(QFontDialog::MonospacedFonts));
            EXPECT_EQ(Box.currentFont().family(), "DejaVu Sans Mono");
            QFont Chosen("DejaVu Sans Mono");
            Chosen.setPointSize(15);
            Box.setCurrentFont(Chosen);
            Box.accept();
        });
        const std::optional<TFontChoice> Chosen = Services.ChooseFont({"DejaVu Sans Mono", 14});
        ASSERT_TRUE(Chosen.has_value());
        EXPECT_EQ(Chosen->Family, "DejaVu Sans Mono");
        // The expected size is asked of Qt, as it depends on the screen's resolution: 15 points
        // are 20 pixels at 96 dpi. The last check catches points handed back as pixels.
        QFont Points("DejaVu Sans Mono");
        Points.setPointSize(15);
        EXPECT_EQ(Chosen->PixelSize, QFontInfo(Points).pixelSize());
        EXPECT_NE(Chosen->PixelSize, 15);
    }
    const TModalDriver<QFontDialog> Driver([](QFontDialog& Box) { Box.reject(); });
    EXPECT_EQ(Services.ChooseFont({"DejaVu Sans Mono", 14}), std::nullopt);
}

TEST_F(QtUiServices, ClipboardGetsThePlainText) {
    // The tags must arrive as characters and the CR LF unchanged, with the euro sign as a
    // character beyond Latin-1.
    Services.SetClipboardText(u"<script>\r\n\u20ac</script>");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf16(u"<script>\r\n\u20ac</script>"));
}

// U+FEFF and U+FFFE are characters of the text here, not byte-order marks:
// read as marks, the first would vanish and the second swap every byte.
TEST_F(QtUiServices, ClipboardKeepsALeadingFeffOrFffe) {
    for (const std::u16string Text : {u"\uFEFFab", u"\uFFFEab"}) {
        Services.SetClipboardText(Text);
        // Compared as UTF-16 units on the way out; building the expected string with
        // QString::fromUtf16 would apply the very byte-order rule under test.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdU16String(), Text);
    }
}

// Stands in for the desktop's handlers, so no browser starts.
class TUrlRecorder : public QObject {
    Q_OBJECT
  public:
    QStringList Opened;
  public slots:
    // QDesktopServices finds this slot by its name, given as a string in SetUp, so renaming one
    // means changing both.
    void Open(const QUrl& Url) { Opened << Url.toString(); }
};

struct TAddressCase {
    const char* Name;
    const char* Address;
    bool Opens;
};

class OpenAddress : public testing::TestWithParam<TAddressCase> {
  protected:
    // Schemes that must be refused are listed too: if one were opened by mistake, the recorder
    // would note it and no desktop program would start.
    const QStringList Schemes{"http", "https", "mailto", "file", "ftp", "javascript"};
    void SetUp() override {
        for (const QString& Scheme : Schemes)
            QDesktopServices::setUrlHandler(Scheme, &Recorder, "Open");
    }
    void TearDown() override {
        // Handlers hold for the whole process, so they are taken off again before the recorder
        // goes.
        for (const QString& Scheme : Schemes) QDesktopServices::unsetUrlHandler(Scheme);
    }
    TUrlRecorder Recorder;
};

TEST_P(OpenAddress, OpensOnlyWebAndMailAddresses) {
    TQtUiServices Services;
    EXPECT_EQ(Services.OpenAddress(GetParam().Address), GetParam().Opens);
    // Checked besides the returned value, so that an address reported as refused was not handed on
    // all the same.
    EXPECT_EQ(Recorder.Opened.size(), GetParam().Opens ? 1 : 0);
}

void PrintTo(const TAddressCase& Case, std::ostream* Out) { *Out << Case.Address; }

// A scheme in capitals counts like one in small letters. "BarePath" and "Empty" have no scheme and
// are refused, so a path to a program does not start it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenAddress,
    testing::Values(TAddressCase{"Http", "http://example.com/page", true},
                    TAddressCase{"HttpsInCapitals", "HTTPS://example.com/", true},
                    TAddressCase{"Mailto", "mailto:someone@example.com", true},
                    TAddressCase{"File", "file:///etc/passwd", false},
                    TAddressCase{"Ftp", "ftp://example.com/", false},
                    TAddressCase{"Javascript", "javascript:alert(1)", false},
                    TAddressCase{"BarePath", "/usr/bin/xterm", false},
                    TAddressCase{"Empty", "", false}),
    [](const testing::TestParamInfo<TAddressCase>& Info) { return Info.param.Name; });

}  // namespace

#include "QtUiServicesTest.moc"
