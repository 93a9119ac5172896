// The procedure list brought to a rescan's entries and painted, in a list
// the size of the editor's: ours changes the items in place, the baseline
// (bare) clears the list and adds every entry again. The rescans are those
// typing gives: a character typed inside a function (the same names, the
// jumps after it moved by one) and a declaration typed at the top (every row
// a name further down).
//
// Beside them, the processor time one refill of 5,000 entries costs until the
// list rests, in a list as tall as the window's on a large screen: laid out
// in batches, where the list's own scroll bar coming and going once started
// the layout again for ever.
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchApp.h"
#include "Corpus.h"
#include "DeclScan.h"
#include "DeclarationList.h"
#include "DocumentSize.h"
#include "ListView.h"

namespace {

using TEntries = std::vector<TDeclEntry>;

std::vector<QIcon> Images() {
    std::vector<QIcon> Out;
    for (int i = 0; i < 6; ++i) {
        QPixmap Picture(16, 16);
        Picture.fill(QColor::fromHsv(i * 60, 200, 200));
        Out.emplace_back(Picture);
    }
    return Out;
}

TEntries Moved(TEntries Entries) {
    for (std::size_t i = Entries.size() / 2; i < Entries.size(); ++i) ++Entries[i].JumpPos;
    return Entries;
}

TEntries Inserted(TEntries Entries) {
    for (TDeclEntry& Entry : Entries) Entry.JumpPos += 7;
    Entries.insert(Entries.begin(), TDeclEntry{u"added", VarImageIndex, 4});
    return Entries;
}

void Rebuild(QListWidget& List, const TEntries& Entries, const std::vector<QIcon>& Icons) {
    List.setUpdatesEnabled(false);
    List.clear();
    for (const TDeclEntry& Entry : Entries) {
        auto Item = std::make_unique<QListWidgetItem>(Icons[Entry.ImageIndex],
                                                      QString::fromStdU16String(Entry.Caption));
        Item->setData(Qt::UserRole, Entry.JumpPos);
        List.addItem(Item.release());
    }
    List.setUpdatesEnabled(true);
}

// A list of the editor's kind and size, shown, holding the entries.
struct TShownList {
    QWidget Window;
    TListView List{&Window};
    std::vector<QIcon> Icons = Images();
    TDeclarationList Rows;

    explicit TShownList(const TEntries& Entries) {
        Window.resize(120, 300);
        List.setGeometry(0, 0, 120, 300);
        List.setLayoutMode(QListView::Batched);  // as the editor's
        Rows.Show(List, Entries, Icons);
        Window.show();
        (void)QTest::qWaitForWindowExposed(&Window);
        QApplication::processEvents();
    }
};

void Refresh(benchmark::State& State, TEditorKind Kind, const TEntries& Before,
             const TEntries& After) {
    TShownList Shown(Before);
    bool Forth = true;
    for (auto _ : State) {
        const TEntries& Entries = Forth ? After : Before;
        if (Kind == TEditorKind::Ours)
            Shown.Rows.Show(Shown.List, Entries, Shown.Icons);
        else
            Rebuild(Shown.List, Entries, Shown.Icons);
        Shown.List.viewport()->repaint();
        Forth = !Forth;
    }
    State.counters["entries"] = static_cast<double>(After.size());
}

// The main thread's processor time so far.
double ThreadSeconds() {
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

constexpr int RefillEntries = 5000;
constexpr QSize TallListSize(69, 954);
// Long enough for the batched layout of every entry, and the paint after it.
constexpr auto RestSpan = std::chrono::milliseconds(300);

// The editor's list (ours, in batches and wrapping in columns) or a plain list
// laid out at once (bare), as tall as the window's, brought back and forth
// between two sets of entries with no name in common; each iteration's time
// is the processor time from the refill to the end of the span after it.
void RefillToRest(benchmark::State& State, TEditorKind Kind, const TEntries& First,
                  const TEntries& Second) {
    QWidget Window;
    Window.resize(TallListSize);
    std::unique_ptr<QListWidget> List;
    if (Kind == TEditorKind::Ours) {
        auto Ours = std::make_unique<TListView>(&Window);
        Ours->setLayoutMode(QListView::Batched);  // as the editor's
        List = std::move(Ours);
    } else {
        List = std::make_unique<QListWidget>(&Window);
    }
    List->setGeometry(QRect(QPoint(), TallListSize));
    const std::vector<QIcon> Icons = Images();
    TDeclarationList Rows;
    const auto Refill = [&](const TEntries& Entries) {
        if (Kind == TEditorKind::Ours)
            Rows.Show(*List, Entries, Icons);
        else
            Rebuild(*List, Entries, Icons);
    };
    Refill(Second);
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
    QTest::qWait(static_cast<int>(RestSpan.count()));
    bool Forth = true;
    for (auto _ : State) {
        const double Start = ThreadSeconds();
        Refill(Forth ? First : Second);
        QTest::qWait(static_cast<int>(RestSpan.count()));
        State.SetIterationTime(ThreadSeconds() - Start);
        Forth = !Forth;
    }
    State.counters["entries"] = static_cast<double>(First.size());
}

void AddRefillFigures() {
    // Two runs of 5,000 consecutive declarations of a generated script.
    const TEntries All = ScanDeclarations(MakeCorpus({.Bytes = 2 * MB}));
    if (All.size() < 2 * RefillEntries) return;
    auto Sets = std::make_shared<std::array<TEntries, 2>>();
    (*Sets)[0].assign(All.begin(), All.begin() + RefillEntries);
    (*Sets)[1].assign(All.begin() + RefillEntries, All.begin() + 2 * RefillEntries);
    for (const TEditorKind Kind : {TEditorKind::Ours, TEditorKind::Bare}) {
        const std::string Name =
            std::string("ProcedureListRefill/") + KindName(Kind) + "/refill/5000";
        benchmark::RegisterBenchmark(
            Name.c_str(),
            [=](benchmark::State& State) { RefillToRest(State, Kind, (*Sets)[0], (*Sets)[1]); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
}

void Register(TDocumentCache&, TCorpusFiles&) {
    AddRefillFigures();
    for (const TDocumentSize& Size : DocumentSizes) {
        if (Size.Bytes < MB || Size.Bytes > 9 * MB) continue;
        // Shared by the figures, which run after registration.
        auto Sets = std::make_shared<std::array<TEntries, 3>>();
        TEntries& Before = (*Sets)[0];
        Before = ScanDeclarations(MakeCorpus({.Bytes = Size.Bytes}));
        (*Sets)[1] = Moved(Before);
        (*Sets)[2] = Inserted(Before);
        for (const TEditorKind Kind : {TEditorKind::Ours, TEditorKind::Bare}) {
            AddFigure("ProcedureList", Kind, "moved", Size.Label, [=](benchmark::State& State) {
                Refresh(State, Kind, (*Sets)[0], (*Sets)[1]);
            });
            AddFigure("ProcedureList", Kind, "inserted", Size.Label, [=](benchmark::State& State) {
                Refresh(State, Kind, (*Sets)[0], (*Sets)[2]);
            });
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, Register); }
