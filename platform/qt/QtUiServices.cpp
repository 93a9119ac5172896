/*
 * Asks the user through modal Qt dialogs and hands the answers back as plain values, with text
 * turned into QString on the way in and UTF-8 on the way out. The choosers return nullopt when the
 * user cancels, so callers can tell that from a real answer. The open and save dialogs share their
 * filter setup and their run through ChooseFile, yet each remembers its own last file. Clipboard
 * text and web addresses go straight to the desktop without a dialog.
 */
#include "QtUiServices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "QtText.h"

namespace {

const QString BoxTitle = QStringLiteral("Quillet");
// The filter text doubles as a key: SetUpFileDialog compares the filter the user picks with this
// same string.
const QString ScriptFilter = QStringLiteral("Javascript Source File (*.js)");
const QString AllFilesFilter = QStringLiteral("All files (*)");
const QString ScriptSuffix = QStringLiteral("js");

// The comparison is exact, so the scheme must already be in lower case. Anything else, file:
// included, is refused.
bool IsOpenableScheme(const QString& Scheme) {
    return Scheme == u"http" || Scheme == u"https" || Scheme == u"mailto";
}

}  // namespace

TQtUiServices::TQtUiServices(QWidget* Parent) : Parent(Parent) {}

void TQtUiServices::SetUpFileDialog(QFileDialog& Dialog) const {
    // AnyFile for both: the open dialog accepts the name of a file that does
    // not exist yet.
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilters({ScriptFilter, AllFilesFilter});
    Dialog.selectNameFilter(ScriptFilter);
    // A name without an extension gets ".js" only while the scripts are shown:
    // with all files, "tool" names the file tool, as a script without an
    // extension may be called.
    Dialog.setDefaultSuffix(ScriptSuffix);
    // The handler runs only on a later change of filter, which is why the suffix for the first one
    // is set above. The dialog is also the connection's context, so the captured reference cannot
    // outlive it.
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                     [&Dialog](const QString& Filter) {
                         Dialog.setDefaultSuffix(Filter == ScriptFilter ? ScriptSuffix : QString());
                     });
}

// LastChosen is read before the dialog runs and written only after a file was accepted, so
// cancelling keeps the earlier choice for next time.
std::optional<std::string> TQtUiServices::ChooseFile(QFileDialog& Dialog, QString& LastChosen) {
    if (!LastChosen.isEmpty()) Dialog.selectFile(LastChosen);
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return std::nullopt;
    LastChosen = Chosen.first();
    return ToUtf8(LastChosen);
}

std::optional<std::string> TQtUiServices::OpenFileName() {
    QFileDialog Dialog(Parent);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    SetUpFileDialog(Dialog);
    return ChooseFile(Dialog, LastOpened);
}

std::optional<std::string> TQtUiServices::SaveFileName() {
    QFileDialog Dialog(Parent);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    SetUpFileDialog(Dialog);
    // The option is a negative one, hence the inversion: with ConfirmOverwrite true the dialog
    // itself asks before an existing file is taken.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite, !ConfirmOverwrite);
    return ChooseFile(Dialog, LastSaved);
}

// Does not use ChooseFile: the caller's suggestion is preselected each time, and the chosen name
// leaves LastSaved untouched.
std::optional<std::string> TQtUiServices::ExportFileName(const std::string& Suggested) {
    QFileDialog Dialog(Parent);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilter(QStringLiteral("HTML page (*.html)"));
    Dialog.setDefaultSuffix(QStringLiteral("html"));
    Dialog.setOption(QFileDialog::DontConfirmOverwrite, !ConfirmOverwrite);
    Dialog.selectFile(ToQString(Suggested));
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return std::nullopt;
    return Chosen.first().toStdString();
}

// The answer is read from clickedButton, since exec's return value is not a standard button code
// when the buttons are custom. The box owns the buttons, so the pointers hold until it goes out of
// scope.
TMsgAnswer TQtUiServices::AskYesNoCancel(const std::string& Title, const std::string& Text) {
    QMessageBox Box(QMessageBox::Warning, ToQString(Title), ToQString(Text), QMessageBox::NoButton,
                    Parent);
    QPushButton* Yes = Box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* No = Box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* Cancel = Box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    Box.setDefaultButton(Yes);
    // Escape and closing the box both press the escape button.
    Box.setEscapeButton(Cancel);
    Box.exec();
    if (Box.clickedButton() == Yes) return TMsgAnswer::Yes;
    if (Box.clickedButton() == No) return TMsgAnswer::No;
    return TMsgAnswer::Cancel;
}

// EscapeRejects decides what closing the box means: Reject when it is set, Dismissed when it is
// not. In the second case the hidden button is the one clicked, and it matches neither answer.
TChoice TQtUiServices::AskChoice(const TChoiceQuestion& Question) {
    QMessageBox Box(QMessageBox::Question, BoxTitle, ToQString(Question.Text),
                    QMessageBox::NoButton, Parent);
    QPushButton* Accept = Box.addButton(ToQString(Question.Accept), QMessageBox::AcceptRole);
    QPushButton* Reject = Box.addButton(
        ToQString(Question.Reject),
        Question.EscapeRejects ? QMessageBox::RejectRole : QMessageBox::DestructiveRole);
    Box.setDefaultButton(Question.AcceptIsDefault ? Accept : Reject);
    // A box closes by Escape or the window manager only through an escape
    // button; one never shown lets it close with neither answer.
    if (Question.EscapeRejects) {
        Box.setEscapeButton(Reject);
    } else {
        QPushButton* Neither = Box.addButton(QMessageBox::Cancel);
        Neither->hide();
        Box.setEscapeButton(Neither);
    }
    Box.exec();
    if (Box.clickedButton() == Accept) return TChoice::Accept;
    if (Box.clickedButton() == Reject) return TChoice::Reject;
    return TChoice::Dismissed;
}

void TQtUiServices::ShowError(const std::string& Message) {
    QMessageBox::critical(Parent, BoxTitle, ToQString(Message));
}

void TQtUiServices::ShowInfo(const std::string& Message) {
    QMessageBox::information(Parent, BoxTitle, ToQString(Message));
}

// Fills the ordinary clipboard only; the X selection keeps what it had.
void TQtUiServices::SetClipboardText(std::u16string_view Text) {
    QGuiApplication::clipboard()->setText(ToQString(Text));
}

bool TQtUiServices::OpenAddress(const std::string& Address) {
    // Strict parsing makes a malformed address invalid, where the tolerant mode would try to
    // repair it.
    const QUrl Url(ToQString(Address), QUrl::StrictMode);
    // QUrl keeps the scheme in lower case.
    if (!Url.isValid() || !IsOpenableScheme(Url.scheme())) return false;
    return QDesktopServices::openUrl(Url);
}

// An accepted empty line comes back as an empty string, distinct from the nullopt of a cancelled
// dialog.
std::optional<std::string> TQtUiServices::AskLine(const std::string& Prompt) {
    bool Accepted = false;
    const QString Typed =
        QInputDialog::getText(Parent, QStringLiteral("Go to line"), ToQString(Prompt),
                              QLineEdit::Normal, QString(), &Accepted);
    if (!Accepted) return std::nullopt;
    return ToUtf8(Typed);
}

// Works around the rounding between pixels and points. At 96 dpi, 14 pixels are 10.5 points, but
// 11 points come to about 15 pixels, so converting an untouched choice back could change the size.
// Comparing the result with what the dialog showed at the start catches that case and returns
// Current as it was.
std::optional<TFontChoice> TQtUiServices::ChooseFont(const TFontChoice& Current) {
    QFont Offered(ToQString(Current.Family));
    // setPixelSize needs a size above zero, so zero or a negative size is offered as 1.
    Offered.setPixelSize(std::max(Current.PixelSize, 1));
    QFontDialog Dialog(Parent);
    Dialog.setWindowTitle(QStringLiteral("Font"));
    Dialog.setOption(QFontDialog::MonospacedFonts);
    Dialog.setCurrentFont(Offered);
    // The dialog speaks whole points; the text area is sized in pixels.
    const QFont Shown = Dialog.currentFont();
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont Chosen = Dialog.selectedFont();
    // Accepted as offered: the size stays the one the points only came near.
    if (Chosen.family() == Shown.family() && Chosen.pointSizeF() == Shown.pointSizeF())
        return Current;
    // A font set in points reports -1 as its own pixel size; QFontInfo gives the size of the font
    // actually matched.
    return TFontChoice{ToUtf8(Chosen.family()), QFontInfo(Chosen).pixelSize()};
}
