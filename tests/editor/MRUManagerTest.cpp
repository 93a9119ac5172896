/*
 * Tests a list of recent entries that is mirrored into a Qt menu and kept between sessions in a
 * settings store. Entries go in through Add or LoadFrom, and the tests read them back as menu
 * captions or stored values. Clicks come back through a callback that the fixture records. Saving
 * is a merge: SaveTo reads the stored section again, removes it and writes numbered items, so
 * entries saved meanwhile by another program survive. The store is an in-memory one that can be
 * told to fail on a given name.
 */
#include "MRUManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "RecordingSettingsStore.h"

namespace {

struct TClick {
    std::string RecentName;
    std::string Caption;
    int UserData = 0;

    // Lets EXPECT_EQ compare whole vectors of clicks, so a surplus click fails a test as a wrong
    // one does.
    friend bool operator==(const TClick&, const TClick&) = default;
};

class MRUManager : public testing::Test {
  protected:
    MRUManager() {
        Recent.SetOnClick([this](const std::string& Name, const std::string& Caption, int Data) {
            Clicks.push_back({Name, Caption, Data});
        });
    }

    // Texts as Qt holds them, in menu order, so a literal ampersand shows up doubled.
    QStringList Captions() const {
        QStringList Texts;
        for (const QAction* Item : Menu.actions()) Texts << Item->text();
        return Texts;
    }

    // Fills Values directly, bypassing WriteString, so that WrittenNames lists just what SaveTo
    // wrote.
    void Store(const std::string& Name, const std::string& Value) {
        Settings.Values[{TMRUManager::StoreSection, Name}] = Value;
    }

    // Must stay declared before Recent, which is constructed from it; members are initialised in
    // declaration order.
    QMenu Menu;
    TMRUManager Recent{Menu};
    std::vector<TClick> Clicks;
    TRecordingSettingsStore Settings;
};

TEST_F(MRUManager, MenuMirrorsTheListOldestFirst) {
    EXPECT_FALSE(Menu.menuAction()->isEnabled()) << "no entries yet";
    Recent.Add("/home/a.js");
    Recent.Add("/tmp/R&D|the R&D script");
    Recent.Add("/home/b.js");
    Recent.Add("/home/a.js");
    EXPECT_TRUE(Menu.menuAction()->isEnabled());
    // Adding a.js again moved it from first to last. The text after the bar became the status tip,
    // and the ampersand is doubled because Qt takes a single one as a mnemonic mark.
    ASSERT_EQ(Captions(), (QStringList{"/tmp/R&&D", "/home/b.js", "/home/a.js"}));
    const QList<QAction*> Items = Menu.actions();
    for (int I = 0; I < Items.size(); ++I) EXPECT_EQ(Items[I]->data().toInt(), I);
    EXPECT_EQ(Items[0]->statusTip(), "the R&D script");
    EXPECT_EQ(Items[2]->statusTip(), "/home/a.js");
}

TEST_F(MRUManager, ClickingAnItemRaisesOnClickAndKeepsTheEntry) {
    Recent.Add("/a&b.js", 0);
    Recent.Add("/c.js", 0);
    Menu.actions().at(0)->trigger();
    // The callback gets the name with its single ampersand, not the escaped menu text.
    EXPECT_EQ(Clicks, (std::vector<TClick>{{"/a&b.js", "/a&b.js", 0}}));
    EXPECT_EQ(Recent.Strings().Count(), 2u);
}

TEST_F(MRUManager, CopyOfAnItemClicksTheSameEntry) {
    Recent.Add("/a.js");
    Recent.Add("/b.js");
    QAction Copy(Menu.actions().at(1)->text());
    Copy.setData(Menu.actions().at(1)->data());
    Recent.Click(Copy);
    QAction Stale(QStringLiteral("/gone.js"));
    // Index 7 is past the two entries and the text names neither, so this click must be dropped
    // without reaching the callback.
    Stale.setData(7);
    Recent.Click(Stale);
    EXPECT_EQ(Clicks, (std::vector<TClick>{{"/b.js", "/b.js", 0}}));
}

TEST_F(MRUManager, ReopeningFromTheMenuMovesTheEntryToTheEnd) {
    Recent.SetOnClick(
        [this](const std::string& Name, const std::string&, int) { Recent.Add(Name); });
    Recent.Add("/a.js");
    Recent.Add("/b.js");
    Menu.actions().at(0)->trigger();  // the item is replaced while it is being clicked
    EXPECT_EQ(Captions(), (QStringList{"/b.js", "/a.js"}));
}

TEST_F(MRUManager, ComparesWithoutRegardToLetterCaseBeyondAscii) {
    Recent.Add("/\xC3\x89t\xC3\xA9.js");  // Été
    Recent.Add("/\xC3\xA9T\xC3\x89.JS");  // éTÉ
    // The two names differ only in case, so the second Add makes no new entry and the first
    // spelling stays.
    EXPECT_EQ(Captions(), (QStringList{QString::fromUtf8("/\xC3\x89t\xC3\xA9.js")}));
}

// Another program quit since this one read the list: its entries stay,
// older than this program's own.
TEST_F(MRUManager, SaveMergesWithTheListStoredNow) {
    Store("Item_0", "/other.js");
    Store("Item_5", "/b.js");
    Settings.Values[{"Options", "Visible"}] = "1";
    Recent.Add("/a.js");
    Recent.Add("/b.js");
    Recent.SaveTo(Settings);
    EXPECT_EQ(Settings.Removed, std::vector<std::string>{TMRUManager::StoreSection});
    // The stored /b.js gives way to this list's own, leaving /other.js, /a.js, /b.js, renumbered
    // from 0 without the gap.
    EXPECT_EQ(Settings.WrittenNames(), (std::vector<std::string>{"Item_0", "Item_1", "Item_2"}));
    EXPECT_EQ(Settings.Values.size(), 4u) << "Item_5 is gone";
    EXPECT_EQ(Settings.Values.at({TMRUManager::StoreSection, "Item_0"}), "/other.js");
    EXPECT_EQ(Settings.Values.at({TMRUManager::StoreSection, "Item_1"}), "/a.js");
    EXPECT_EQ(Settings.Values.at({TMRUManager::StoreSection, "Item_2"}), "/b.js");
    EXPECT_EQ(Settings.Values.at({"Options", "Visible"}), "1") << "other sections stay";
}

TEST_F(MRUManager, AStoredValueThatIsNoStringIsLeftOutOfTheSave) {
    Store("Item_0", "/other.js");
    // Reading Item_1 now throws; SaveTo has to go on regardless, and reuses that number for /a.js.
    Settings.FailRead = "Item_1";
    Recent.Add("/a.js");
    Recent.SaveTo(Settings);
    Settings.FailRead.clear();
    EXPECT_EQ(Settings.WrittenNames(), (std::vector<std::string>{"Item_0", "Item_1"}));
    EXPECT_EQ(Settings.Values.at({TMRUManager::StoreSection, "Item_1"}), "/a.js");
}

TEST_F(MRUManager, NothingToStoreLeavesNoSection) {
    Recent.SaveTo(Settings);
    EXPECT_TRUE(Settings.Values.empty());
    EXPECT_TRUE(Settings.Writes.empty());
}

// Two programs, each with its own list, quit one after the other.
TEST_F(MRUManager, TwoProgramsQuittingKeepBothLists) {
    QMenu OtherMenu;
    TMRUManager Other(OtherMenu);
    // Both load before either saves, so Other can learn of /first.js only by reading the store
    // again in its own SaveTo.
    Recent.LoadFrom(Settings);
    Other.LoadFrom(Settings);
    Recent.Add("/first.js");
    Other.Add("/second.js");
    Recent.SaveTo(Settings);
    Other.SaveTo(Settings);
    QMenu NextMenu;
    TMRUManager Next(NextMenu);
    Next.LoadFrom(Settings);
    EXPECT_EQ(Next.Strings().StoredValues(), (std::vector<std::string>{"/first.js", "/second.js"}));
}

TEST_F(MRUManager, LoadRestoresStoredOrderAndTheMirror) {
    Store("Item_1", "/a.js");
    Store("Item_3", "/b.js");
    Store("Item_4", "");
    Store("Item_6", "/a.js");
    Store("Item_10", "/ignored.js");
    Recent.Add("/left/over.js");
    Recent.LoadFrom(Settings);
    // Gaps and the empty Item_4 are skipped, Item_10 is not read, and /left/over.js is replaced.
    // The repeated /a.js keeps its first place, whereas Add would move it to the end.
    EXPECT_EQ(Recent.Strings().StoredValues(), (std::vector<std::string>{"/a.js", "/b.js"}));
    EXPECT_EQ(Captions(), (QStringList{"/a.js", "/b.js"}));
}

TEST_F(MRUManager, AValueThatIsNoStringFailsTheLoadAndKeepsTheList) {
    Store("Item_0", "/a.js");
    Settings.FailRead = "Item_2";
    Recent.Add("/kept.js");
    EXPECT_THROW(Recent.LoadFrom(Settings), std::runtime_error);
    // Neither the readable Item_0 nor an emptied list may show: a failed load leaves the old
    // entries whole.
    EXPECT_EQ(Captions(), (QStringList{"/kept.js"}));
}

TEST_F(MRUManager, StoredListComesBackInANewSession) {
    Recent.Add("/one.js");
    Recent.Add("/two, with comma.js");
    Recent.SaveTo(Settings);
    QMenu OtherMenu;
    TMRUManager Next(OtherMenu);
    Next.LoadFrom(Settings);
    EXPECT_EQ(Next.Strings().StoredValues(),
              (std::vector<std::string>{"/one.js", "/two, with comma.js"}));
    EXPECT_TRUE(OtherMenu.menuAction()->isEnabled());
}

}  // namespace
