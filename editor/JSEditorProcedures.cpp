// The procedure browser: every "var" and "function" of the text, rescanned
// about a second after the last change, and the jump to one of them.
#include <QListWidgetItem>
#include <QTimer>
#include <memory>

#include "ColorMemo.h"
#include "DeclScan.h"
#include "JSEditor.h"
#include "ListView.h"

namespace {

constexpr int JumpPosRole = Qt::UserRole;
// Ticks of the refresh timer that must pass quietly before the scan.
constexpr std::uint8_t QuietTicks = 10;

}  // namespace

void TJSEditor::RefreshProcedureList() {
    const std::vector<TDeclEntry> Entries = ScanDeclarations(ColorMemo->GetTextStr());
    // A large script has thousands of entries: one repaint for all of them.
    Jprocs->setUpdatesEnabled(false);
    Jprocs->clear();
    for (const TDeclEntry& Entry : Entries) {
        auto Item = std::make_unique<QListWidgetItem>(ImageList1[Entry.ImageIndex],
                                                      QString::fromStdU16String(Entry.Caption));
        Item->setData(JumpPosRole, Entry.JumpPos);
        Jprocs->addItem(Item.release());
    }
    Jprocs->setUpdatesEnabled(true);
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
    if (!Entry) return;
    ColorMemo->SetSelStart(Entry->data(JumpPosRole).toInt());
    ColorMemo->SetSelLength(0);  // scrolls the caret into view
    ColorMemo->SetFocus();
}
