/*
 * Turns key presses and clicks into edits of the text control, mostly by selecting a range and
 * replacing it. The key handlers set Key to 0 once they have dealt with a key themselves;
 * otherwise it passes on unchanged. Lexer may be null: Enter then repeats the line's indentation,
 * while outdenting and the jump to a partner do nothing. Comment toggling and the HTML exports
 * work on the text alone.
 */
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
#include "LanguageColouring.h"
#include "LineComments.h"
#include "LineIndent.h"
#include "ListView.h"
#include "QtText.h"
#include "SmartIndent.h"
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
    // Written this->Ui because the constructor's parameter hides the member and is not captured by
    // the lambda.
    Popupbox->SetOnClick([this] { RunHandler(this->Ui, [this] { PopupboxClick(); }); });
}

std::u16string TEditingAids::GetLineIndent() const {
    return LeadingIndent(Text.GetLine(Text.LineFromChar(Text.SelStart())));
}

void TEditingAids::ColorMemoKeyPress(char16_t& Key) {
    if (Key == EnterKey) {
        BreakLine();
        Key = 0;  // the control adds no break of its own
    } else if ((Key == u'}' || Key == u')' || Key == u']') && TypeOutdented(Key)) {
        // Reached only when TypeOutdented has inserted the bracket; in the other cases the control
        // still has to type it.
        Key = 0;
    }
}

void TEditingAids::ColorMemoKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (!(Shift & Qt::ControlModifier)) return;
    if (Key == Qt::Key_Slash) {
        ToggleComments();
        Key = 0;
    } else if (Key == Qt::Key_M && !(Shift & Qt::ShiftModifier)) {
        JumpToPartner();
        Key = 0;
    }
}

void TEditingAids::JumpToPartner() {
    if (!Lexer) return;
    TBracketMarks& Marks = Lexer->Brackets();
    // Matched afresh, so that PartnerCaret starts from where the caret is now.
    Marks.Update();
    if (const std::optional<std::int32_t> To = Marks.PartnerCaret()) {
        Text.SetSelStart(*To);
        Text.SetSelLength(0);  // and into view
    }
}

std::u16string TEditingAids::IndentUnit() const {
    // Worked out from the text at each call, so the unit follows edits.
    return DetectIndentUnit([this](std::int32_t Line) { return Text.GetLine(Line); },
                            Text.LineCount());
}

void TEditingAids::BreakLine() {
    if (!Lexer) {
        Text.SetSelText(u"\r\n" + GetLineIndent());
        return;
    }
    const std::int32_t Line = Text.LineFromChar(Text.SelStart());
    const auto Caret = static_cast<std::size_t>(Text.SelStart() - Text.LineIndex(Line));
    const TLineBreak Break =
        SmartLineBreak(Text.GetLine(Line), Lexer->LineClasses(Line), Caret, IndentUnit());
    // Read before the replacement moves the caret; CaretAt counts from here, as the caret may
    // belong inside the inserted text.
    const std::int32_t Start = Text.SelStart();
    Text.SetSelText(Break.Text);
    Text.SetSelStart(Start + static_cast<std::int32_t>(Break.CaretAt));
}

bool TEditingAids::TypeOutdented(char16_t Key) {
    if (!Lexer || Text.SelLength() > 0) return false;
    const std::int32_t Line = Text.LineFromChar(Text.SelStart());
    const std::int32_t LineStart = Text.LineIndex(Line);
    const std::u16string Before =
        Text.GetLine(Line).substr(0, static_cast<std::size_t>(Text.SelStart() - LineStart));
    // Only a bracket typed after pure, non-empty indentation moves out; at column 0 there is no
    // level to remove.
    if (Before.empty() || Before.find_first_not_of(u"\t ") != std::u16string::npos) return false;
    // The state carried in from the lines above matters here, since this line's own text before
    // the caret is only blanks.
    if (!TypedAsCodeBracket(Before, Key, Lexer->LineStartState(Line))) return false;
    Text.SetSelStart(LineStart);
    Text.SetSelLength(static_cast<std::int32_t>(Before.size()));
    Text.SetSelText(OneLevelLess(Before, IndentUnit()) + Key);
    return true;
}

void TEditingAids::ToggleComments() {
    const std::int32_t SelStart = Text.SelStart();
    const std::int32_t SelEnd = SelStart + Text.SelLength();
    const std::int32_t First = Text.LineFromChar(SelStart);
    std::int32_t Last = Text.LineFromChar(SelEnd);
    // A selection that ends at a line's start takes none of that line.
    if (Last > First && Text.LineIndex(Last) == SelEnd) --Last;
    const std::int32_t From = Text.LineIndex(First);
    // LineLength takes a character position, not a line number, hence the inner LineIndex.
    const std::int32_t To = Text.LineIndex(Last) + Text.LineLength(Text.LineIndex(Last));
    const std::u16string Before = Text.GetTextRange(From, To - From);
    const std::u16string After = ToggleLineComments(Before);
    // Leaves the selection and the undo history untouched when nothing would change.
    if (After == Before) return;
    Text.SetSelStart(From);
    Text.SetSelLength(To - From);
    Text.SetSelText(After);  // one undo step
    const auto Moved = [&](std::int32_t Pos) {
        // OffsetAfterToggle counts within the toggled range: with From 100, position 104 goes in
        // as 4, and a result of 7 comes back as 107.
        return From + static_cast<std::int32_t>(
                          OffsetAfterToggle(Before, After, static_cast<std::size_t>(Pos - From)));
    };
    const std::int32_t NewStart = Moved(SelStart);
    // A bare caret stays a bare caret instead of being mapped twice.
    const std::int32_t NewEnd = SelEnd == SelStart ? NewStart : Moved(SelEnd);
    Text.SetSelStart(NewStart);
    if (NewEnd > NewStart) Text.SetSelLength(NewEnd - NewStart);
}

void TEditingAids::HTMLBtnClick() { Ui.SetClipboardText(HtmlScriptBlock(Text.GetTextStr())); }

void TEditingAids::ExportHtmlBtnClick(const std::string& FileName) {
    const std::string Title = DocumentName(FileName);
    // For example, "a/page.txt" suggests "a/page.html", keeping the folder.
    const std::string Suggested =
        FileName.empty() ? Title + ".html"
                         : std::filesystem::path(FileName).replace_extension(".html").string();
    const std::optional<std::string> Path = Ui.ExportFileName(Suggested);
    // No chosen name ends the export before anything is written.
    if (!Path) return;
    WriteFileAtomically(*Path, ScriptPage(Title, Text.GetTextStr()), ::fsync);
}

void TEditingAids::PopupboxClick() {
    // Replaces the current selection; without a chosen entry the box just closes.
    if (const QListWidgetItem* Entry = Popupbox->Selected()) Text.SetSelText(ToU16(Entry->text()));
    Popupbox->hide();
}
