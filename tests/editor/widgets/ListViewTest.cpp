#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTest>

#include "ListView.h"

namespace {

// Counts the resizes of the list's viewport: each one a scroll bar brought
// or taken away, and, with the list's own layout, a layout started again.
class TResizeCounter : public QObject {
  public:
    int Count = 0;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Resize) ++Count;
        return QObject::eventFilter(Watched, Event);
    }
};

// The procedure list as the window has it: tall and narrow, in batches,
// with more names than one column holds.
struct TTallList {
    QWidget Window;
    TListView List{&Window};
    TResizeCounter Resizes;

    TTallList(int Entries, QSize Size) {
        List.setLayoutMode(QListView::Batched);
        for (int Row = 0; Row < Entries; ++Row) List.addItem(QStringLiteral("name%1").arg(Row));
        Window.resize(Size);
        List.setGeometry(QRect(QPoint(), Size));
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        List.viewport()->installEventFilter(&Resizes);
    }
};

struct TRestCase {
    const char* Name;
    int Entries;
    QSize Size;
    friend void PrintTo(const TRestCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ListViewRestTest : public testing::TestWithParam<TRestCase> {};

TEST_P(ListViewRestTest, ComesToRestOnceLaidOut) {
    TTallList Shown(GetParam().Entries, GetParam().Size);
    // Laid out once the viewport keeps its size for a while, however slow the
    // machine; then it must keep it for longer still.
    int Settled = -1;
    for (int Tries = 0; Tries < 25 && Settled != Shown.Resizes.Count; ++Tries) {
        Settled = Shown.Resizes.Count;
        QTest::qWait(400);
    }
    QTest::qWait(1000);
    EXPECT_EQ(Shown.Resizes.Count, Settled) << "the list keeps laying itself out";
    EXPECT_TRUE(Shown.List.horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListViewRestTest,
                         testing::Values(TRestCase{"Design", 5000, {69, 380}},
                                         TRestCase{"Tall", 5000, {69, 954}},
                                         TRestCase{"TallFew", 300, {69, 954}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
