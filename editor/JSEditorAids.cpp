// Editing aids: the indentation Enter keeps, Find next with its history, the
// script copied as an HTML block, the completion box and the web page.
#include <QComboBox>
#include <QListWidgetItem>
#include <QStringView>

#include "ColorMemo.h"
#include "FindNext.h"
#include "HtmlWrap.h"
#include "JSEditor.h"

#include "LineIndent.h"
#include "ListView.h"
#include "MakerAddresses.h"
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
        Texts.push_back(Combo.itemText(Index).toStdU16String());
    return Texts;
}

}  // namespace

std::u16string TJSEditor::GetLineIndent() const {
    return LeadingIndent(ColorMemo->GetLine(ColorMemo->LineFromChar(ColorMemo->SelStart())));
}

void TJSEditor::ColorMemoKeyPress(char16_t& Key) {
    if (Key != EnterKey) return;
    ColorMemo->SetSelText(u"\r\n" + GetLineIndent());
    Key = 0;  // the control adds no break of its own
}

void TJSEditor::ColorMemoKeyDown(int&, Qt::KeyboardModifiers) {}

void TJSEditor::FindBtnClick() {
    const std::u16string S = cboFindings->currentText().toStdU16String();
    const std::optional<std::int32_t> Found = FindNextStep(FindPos, ColorMemo->GetTextStr(), S);
    if (!Found) return;
    if (*Found > 0) {
        ColorMemo->SetFocus();
        ColorMemo->SetSelStart(*Found - 1);
        ColorMemo->SetSelLength(static_cast<std::int32_t>(S.size()));
        std::vector<std::u16string> History = Items(*cboFindings);
        if (AddToFindHistory(History, S, SameTextIgnoringCase))
            cboFindings->addItem(QString::fromStdU16String(S));
    }
    FindPos = *Found;
}

void TJSEditor::HTMLBtnClick() { Ui.SetClipboardText(HtmlScriptBlock(ColorMemo->GetTextStr())); }

void TJSEditor::PopupboxClick() {
    if (const QListWidgetItem* Entry = Popupbox->Selected())
        ColorMemo->SetSelText(Entry->text().toStdU16String());
    Popupbox->hide();
}

void TJSEditor::WebsiteBtnClick() {
    // Only web and mail addresses are opened; a refusal, like a failure, goes unnoticed.
    Ui.OpenAddress(AboutInfo1.Addresses().WebPage().toStdString());
}
