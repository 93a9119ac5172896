#include "ProcedureBrowser.h"

#include <QListWidgetItem>
#include <QTimer>

#include "DeclScan.h"
#include "EditControl.h"
#include "FormParts.h"
#include "HandlerEdge.h"
#include "JumpInView.h"
#include "ListView.h"

namespace {

// Ticks of the refresh timer that must pass quietly before the scan.
constexpr std::uint8_t QuietTicks = 10;
constexpr int TickInterval = 100;

}  // namespace

TProcedureBrowser::TProcedureBrowser(QWidget& Panel, QObject& Owner, TEditControl& Text,
                                     TUiServices& Ui, const std::vector<QIcon>& Images)
    : Text(Text), Images(Images) {
    Jprocs = FillPanel(Panel, Named(new TListView, "Jprocs"));
    // A large script lists tens of thousands of names: they are laid out a
    // batch at a time between other events, so the window never stalls.
    Jprocs->setLayoutMode(QListView::Batched);
    Jprocs->SetRowSelect(true);
    Jprocs->SetOnDblClick([this, &Ui] { RunHandler(Ui, [this] { JprocsDblClick(); }); });

    Timer1 = Named(new QTimer(&Owner), "Timer1");
    Timer1->setInterval(TickInterval);
    QObject::connect(Timer1, &QTimer::timeout, Jprocs,
                     [this, &Ui] { RunHandler(Ui, [this] { Timer1Timer(); }); });
}

void TProcedureBrowser::RefreshProcedureList() {
    ProcedureRows.Show(*Jprocs, ScanDeclarations(Text.GetTextStr()), Images);
    // Every scan gives new entries: none of them is chosen.
    Jprocs->clearSelection();
    Jprocs->setCurrentItem(nullptr);
}

void TProcedureBrowser::ColorMemoChange() {
    Ticks = 0;
    // Starting a running QTimer would restart its interval.
    if (!Timer1->isActive()) Timer1->start();
}

void TProcedureBrowser::Timer1Timer() {
    if (Ticks < QuietTicks) {
        ++Ticks;
        return;
    }
    RefreshProcedureList();
    Ticks = 0;
    Timer1->stop();
}

void TProcedureBrowser::JprocsDblClick() {
    const QListWidgetItem* Entry = Jprocs->Selected();
    const std::optional<std::int32_t> Jump =
        Entry ? ProcedureRows.JumpAt(Jprocs->row(Entry)) : std::nullopt;
    if (!Jump) return;
    JumpTo(Text, *Jump, 0);
    Text.SetFocus();
}
