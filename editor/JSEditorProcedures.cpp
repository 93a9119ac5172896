// The procedure browser: every "var" and "function" of the text, rescanned
// about a second after the last change, and the jump to one of them.
#include <QListWidgetItem>
#include <QTimer>

#include "ColorMemo.h"
#include "DeclScan.h"
#include "DeclarationList.h"
#include "JSEditor.h"
#include "ListView.h"

namespace {

// Ticks of the refresh timer that must pass quietly before the scan.
constexpr std::uint8_t QuietTicks = 10;

}  // namespace

void TJSEditor::RefreshProcedureList() {
    ProcedureRows.Show(*Jprocs, ScanDeclarations(ColorMemo->GetTextStr()), ImageList1);
    // Every scan gives new entries: none of them is chosen.
    Jprocs->clearSelection();
    Jprocs->setCurrentItem(nullptr);
}

void TJSEditor::ColorMemoChange() {
    RefreshTicks = 0;
    // Starting a running QTimer would restart its interval.
    if (!Timer1->isActive()) Timer1->start();
}

void TJSEditor::Timer1Timer() {
    if (RefreshTicks < QuietTicks) {
        ++RefreshTicks;
        return;
    }
    RefreshProcedureList();
    RefreshTicks = 0;
    Timer1->stop();
}

void TJSEditor::JprocsDblClick() {
    const QListWidgetItem* Entry = Jprocs->Selected();
    const std::optional<std::int32_t> Jump =
        Entry ? ProcedureRows.JumpAt(Jprocs->row(Entry)) : std::nullopt;
    if (!Jump) return;
    ColorMemo->SetSelStart(*Jump);
    ColorMemo->SetSelLength(0);  // scrolls the caret into view
    ColorMemo->SetFocus();
}
