// The procedure list brought to a rescan's entries and painted, in a list
// the size of the editor's: ours changes the items in place, the baseline
// (bare) clears the list and adds every entry again. The rescans are those
// typing gives: a character typed inside a function (the same names, the
// jumps after it moved by one) and a declaration typed at the top (every row
// a name further down).
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <array>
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

void Register(TDocumentCache&, TCorpusFiles&) {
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
