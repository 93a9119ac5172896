#include "MRUManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

namespace {

struct TClick {
    std::string RecentName;
    std::string Caption;
    int UserData = 0;

    friend bool operator==(const TClick&, const TClick&) = default;
};

class MRUManager : public testing::Test {
  protected:
    MRUManager() {
        Recent.SetOnClick([this](const std::string& Name, const std::string& Caption, int Data) {
            Clicks.push_back({Name, Caption, Data});
        });
    }

    QStringList Captions() const {
        QStringList Texts;
        for (const QAction* Item : Menu.actions()) Texts << Item->text();
        return Texts;
    }

    QSettings Settings(const QString& Name = QStringLiteral("settings.ini")) const {
        return QSettings(Folder.filePath(Name), QSettings::IniFormat);
    }

    QMenu Menu;
    TMRUManager Recent{Menu};
    std::vector<TClick> Clicks;
    QTemporaryDir Folder;
};

TEST_F(MRUManager, MenuMirrorsTheListOldestFirst) {
    EXPECT_FALSE(Menu.menuAction()->isEnabled()) << "no entries yet";
    Recent.Add("/home/a.js");
    Recent.Add("/tmp/R&D|the R&D script");
    Recent.Add("/home/b.js");
    Recent.Add("/home/a.js");
    EXPECT_TRUE(Menu.menuAction()->isEnabled());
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
    EXPECT_EQ(Captions(), (QStringList{QString::fromUtf8("/\xC3\x89t\xC3\xA9.js")}));
}

TEST_F(MRUManager, SaveReplacesTheStoredList) {
    {
        QSettings Stored = Settings();
        Stored.setValue("TJSEditor.RecentMenuStore/Item_5", "/stale.js");
        Stored.setValue("Options/Visible", "1");
    }
    Recent.Add("/a.js");
    Recent.Add("/b.js");
    QSettings Stored = Settings();
    Recent.SaveTo(Stored);
    Stored.beginGroup(TMRUManager::StoreGroup);
    EXPECT_EQ(Stored.childKeys(), (QStringList{"Item_0", "Item_1"}));
    EXPECT_EQ(Stored.value("Item_0").toString(), "/a.js");
    EXPECT_EQ(Stored.value("Item_1").toString(), "/b.js");
    Stored.endGroup();
    EXPECT_EQ(Stored.value("Options/Visible").toString(), "1") << "other groups stay";
}

TEST_F(MRUManager, EmptyListLeavesNoGroup) {
    QSettings Stored = Settings();
    Stored.setValue("TJSEditor.RecentMenuStore/Item_0", "/old.js");
    Recent.SaveTo(Stored);
    EXPECT_FALSE(Stored.childGroups().contains(TMRUManager::StoreGroup));
}

TEST_F(MRUManager, LoadRestoresStoredOrderAndTheMirror) {
    QSettings Stored = Settings();
    Stored.beginGroup(TMRUManager::StoreGroup);
    Stored.setValue("Item_1", "/a.js");
    Stored.setValue("Item_3", "/b.js");
    Stored.setValue("Item_4", "");
    Stored.setValue("Item_6", "/A.JS");
    Stored.setValue("Item_10", "/ignored.js");
    Stored.endGroup();
    Recent.Add("/left/over.js");
    Recent.LoadFrom(Stored);
    EXPECT_EQ(Recent.Strings().StoredValues(), (std::vector<std::string>{"/A.JS", "/b.js"}));
    EXPECT_EQ(Captions(), (QStringList{"/A.JS", "/b.js"}));
}

TEST_F(MRUManager, StoredListComesBackInANewSession) {
    Recent.Add("/one.js");
    Recent.Add("/two, with comma.js");
    {
        QSettings Stored = Settings();
        Recent.SaveTo(Stored);
    }
    QMenu OtherMenu;
    TMRUManager Next(OtherMenu);
    QSettings Stored = Settings();
    Next.LoadFrom(Stored);
    EXPECT_EQ(Next.Strings().StoredValues(),
              (std::vector<std::string>{"/one.js", "/two, with comma.js"}));
    EXPECT_TRUE(OtherMenu.menuAction()->isEnabled());
}

}  // namespace
