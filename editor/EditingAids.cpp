#include "EditingAids.h"

#include <QComboBox>
#include <QListWidgetItem>
#include <QWidget>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "AtomicSave.h"
#include "DocumentName.h"
#include "EditControl.h"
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
