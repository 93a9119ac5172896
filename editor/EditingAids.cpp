#include "EditingAids.h"

#include <QComboBox>
#include <QListWidgetItem>
#include <QStringView>
#include <QWidget>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "AtomicSave.h"
#include "DocumentName.h"
#include "EditControl.h"
#include "FindNext.h"
#include "FindPrevious.h"
#include "FormParts.h"
#include "HandlerEdge.h"
#include "HtmlPage.h"
#include "HtmlWrap.h"
#include "LineIndent.h"
#include "ListView.h"
#include "QtText.h"
#include "UiServices.h"

namespace {

constexpr char16_t EnterKey = u'\r';

bool SameTextIgnoringCase(std::u16string_view A, std::u16string_view B) {
    return QStringView(A.data(), static_cast<qsizetype>(A.size()))
               .compare(QStringView(B.data(), static_cast<qsizetype>(B.size())),
                        Qt::CaseInsensitive) == 0;
}

std::vector<std::u16string> Items(const QComboBox& Combo) {
    std::vector<std::u16string> Texts;
    for (int Index = 0; Index < Combo.count(); ++Index)
        Texts.push_back(ToU16(Combo.itemText(Index)));
    return Texts;
}

}  // namespace

TEditingAids::TEditingAids(QWidget& Toolbar, QWidget& TextPanel, TEditControl& Text,
                           TUiServices& Ui)
    : Text(Text), Ui(Ui) {
    cboFindings = Named(new QComboBox(&Toolbar), "cboFindings");
    cboFindings->setEditable(true);
    // The history grows only with texts that were found.
    cboFindings->setInsertPolicy(QComboBox::NoInsert);

    Popupbox = Named(new TListView(&TextPanel), "Popupbox");
    Popupbox->setSortingEnabled(true);
    Popupbox->hide();
    Popupbox->SetOnClick([this] { RunHandler(this->Ui, [this] { PopupboxClick(); }); });
}

std::u16string TEditingAids::GetLineIndent() const {
    return LeadingIndent(Text.GetLine(Text.LineFromChar(Text.SelStart())));
}

void TEditingAids::ColorMemoKeyPress(char16_t& Key) {
    if (Key != EnterKey) return;
    Text.SetSelText(u"\r\n" + GetLineIndent());
    Key = 0;  // the control adds no break of its own
}

void TEditingAids::ColorMemoKeyDown(int&, Qt::KeyboardModifiers) {}

void TEditingAids::FindBtnClick() {
    const std::u16string S = ToU16(cboFindings->currentText());
    ShowFound(FindNextStep(Pos, Text.GetTextStr(), S), S, true);
}

void TEditingAids::FindPreviousClick() {
    const std::u16string S = ToU16(cboFindings->currentText());
    ShowFound(FindPreviousStep(Pos, Text.GetTextStr(), S), S, false);
}

void TEditingAids::ShowFound(std::optional<std::int32_t> Found, const std::u16string& S,
                             bool Forward) {
    if (!Found) return;
    if (*Found == 0 && OnNote)
        OnNote(Pos == 0  ? "\"" + ToUtf8(ToQString(S)) + "\" is not in the text"
               : Forward ? "No more matches below: the next search starts at the top"
                         : "No more matches above: the next search starts at the end");
    if (*Found > 0) {
        Text.SetFocus();
        Text.SetSelStart(*Found - 1);
        Text.SetSelLength(static_cast<std::int32_t>(S.size()));
        std::vector<std::u16string> History = Items(*cboFindings);
        if (AddToFindHistory(History, S, SameTextIgnoringCase)) cboFindings->addItem(ToQString(S));
    }
    Pos = *Found;
}

void TEditingAids::HTMLBtnClick() { Ui.SetClipboardText(HtmlScriptBlock(Text.GetTextStr())); }

void TEditingAids::ExportHtmlBtnClick(const std::string& FileName) {
    const std::string Title = DocumentName(FileName);
    const std::string Suggested =
        FileName.empty() ? Title + ".html"
                         : std::filesystem::path(FileName).replace_extension(".html").string();
    const std::optional<std::string> Path = Ui.ExportFileName(Suggested);
    if (!Path) return;
    WriteFileAtomically(*Path, ScriptPage(Title, Text.GetTextStr()), ::fsync);
}

void TEditingAids::PopupboxClick() {
    if (const QListWidgetItem* Entry = Popupbox->Selected()) Text.SetSelText(ToU16(Entry->text()));
    Popupbox->hide();
}
