#include "ProcedureBrowser.h"

#include <QListWidgetItem>
#include <QTimer>
#include <algorithm>

#include "DeclScan.h"
#include "EditControl.h"
#include "FormParts.h"
#include "HandlerEdge.h"
#include "JsOutline.h"
#include "JumpInView.h"
#include "ListView.h"

namespace {

int ImageOf(TJsDeclKind Kind) {
    switch (Kind) {
        case TJsDeclKind::Function:
            return FunctionImageIndex;
        case TJsDeclKind::Class:
            return ClassImageIndex;
        case TJsDeclKind::Variable:
            break;
    }
    return VarImageIndex;
}

// The rows of declarations From..From + Count - 1; where they jump is kept
// apart, as a line and column, since text typed above moves it.
std::vector<TDeclEntry> EntriesOf(const std::vector<TJsDecl>& Decls, std::size_t From,
                                  std::size_t Count) {
    std::vector<TDeclEntry> Entries;
    Entries.reserve(Count);
    for (std::size_t I = From; I < From + Count; ++I)
        Entries.push_back({Decls[I].Name, ImageOf(Decls[I].Kind), 0});
    return Entries;
}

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

std::optional<std::int32_t> TProcedureBrowser::JumpAt(int Row) const {
    if (!Outline || !OutlineShown) return ProcedureRows.JumpAt(Row);
    if (Row < 0 || static_cast<std::size_t>(Row) >= ShownAt.size()) return std::nullopt;
    const auto [Line, Column] = ShownAt[static_cast<std::size_t>(Row)];
    // An edit since may have taken the line away, or shortened it.
    const std::int32_t Start = Text.LineIndex(std::min(Line, Text.LineCount() - 1));
    return std::min(Start + Column, Text.GetTextLen());
}

void TProcedureBrowser::UseOutline(TJsOutline* From) {
    if (From == Outline) return;
    Outline = From;
    OutlineShown = false;
}

void TProcedureBrowser::ShowOutline() {
    const TJsOutline::TRows Rows = Outline->Refresh();
    const std::vector<TJsDecl>& Decls = Outline->Decls();
    if (OutlineShown)
        ProcedureRows.Replace(*Jprocs, static_cast<int>(Rows.First), static_cast<int>(Rows.Removed),
                              EntriesOf(Decls, Rows.First, Rows.Added), Images);
    else
        ProcedureRows.Show(*Jprocs, EntriesOf(Decls, 0, Decls.size()), Images);
    OutlineShown = true;
    ShownAt.resize(Decls.size());
    std::transform(Decls.begin(), Decls.end(), ShownAt.begin(), [](const TJsDecl& Decl) {
        return std::pair{Decl.Line, Decl.Column};
    });
}

void TProcedureBrowser::RefreshProcedureList() {
    if (Outline)
        ShowOutline();
    else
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
    const std::optional<std::int32_t> Jump = Entry ? JumpAt(Jprocs->row(Entry)) : std::nullopt;
    if (!Jump) return;
    JumpTo(Text, *Jump, 0);
    Text.SetFocus();
}
