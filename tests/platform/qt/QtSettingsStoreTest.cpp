/*
 * Checks the settings store against the file behind it, using QSettings or plain file access as
 * the second party that prepares or inspects the contents. The fixture clears the settings and
 * removes their file before a test, so tests may count on a missing file and share nothing but its
 * path. Reads give nothing for a missing value, while a value of the wrong type or a failed write
 * throws.
 */
#include "QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// Each test starts without the product's settings (kept in the test main's
// temporary configuration folder).
class QtSettingsStoreTest : public testing::Test {
  protected:
    QtSettingsStoreTest() {
        QSettings Settings("Tarnwick", "Quillet");
        // The clearing is synced before the file is removed; left pending, it could be written
        // when Settings goes and bring the file back.
        Settings.clear();
        Settings.sync();
        QFile::remove(Settings.fileName());
    }
    // Removes the folder that one test puts in the file's place, which QFile::remove could not.
    // For an ordinary file this does nothing, and the next constructor removes it.
    ~QtSettingsStoreTest() override { QDir(FileName()).removeRecursively(); }

    static QString FileName() { return QSettings("Tarnwick", "Quillet").fileName(); }
};

TEST_F(QtSettingsStoreTest, WritesStringsIntoTheProductsNativeSettings) {
    TQtSettingsStore Store;
    EXPECT_EQ(Store.FileName(), FileName().toStdString());
    Store.WriteString("Options", "MinMaxPos(1024x768)", "-1,-1,-1,-1");
    Store.Flush();
    QSettings Written("Tarnwick", "Quillet");
    EXPECT_EQ(Written.value("Options/MinMaxPos(1024x768)").toString(), "-1,-1,-1,-1");
    EXPECT_EQ(TQtSettingsStore().ReadString("Options", "MinMaxPos(1024x768)"), "-1,-1,-1,-1");
}

TEST_F(QtSettingsStoreTest, OpenReadsWhatAnotherProgramStoredSince) {
    TQtSettingsStore Store;
    Store.Open();
    ASSERT_EQ(Store.ReadString("TJSEditor.RecentMenuStore", "Item_0"), std::nullopt);
    // Opening for writing replaces the whole file behind the store's back. The store has already
    // looked for this value and found nothing, so the second Open must read afresh.
    QFile Other(FileName());
    ASSERT_TRUE(Other.open(QIODevice::WriteOnly));
    Other.write("[TJSEditor.RecentMenuStore]\nItem_0=/other.js\n");
    Other.close();
    Store.Open();
    EXPECT_EQ(Store.ReadString("TJSEditor.RecentMenuStore", "Item_0"), "/other.js");
}

TEST_F(QtSettingsStoreTest, MissingValuesReadAsNothing) {
    TQtSettingsStore Store;
    EXPECT_EQ(Store.ReadString("Options", "Objects_Width"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, OpenCreatesTheEmptyEntry) {
    ASSERT_FALSE(QFileInfo::exists(FileName()));
    TQtSettingsStore Store;
    Store.Open();
    EXPECT_TRUE(QFileInfo::exists(FileName()));
    EXPECT_EQ(QFileInfo(FileName()).size(), 0);
}

TEST_F(QtSettingsStoreTest, RemovingASectionKeepsTheOthers) {
    TQtSettingsStore Store;
    Store.WriteString("TJSEditor.RecentMenuStore", "Item_0", "/a.js");
    Store.WriteString("Options", "Flags", "0");
    Store.RemoveSection("TJSEditor.RecentMenuStore");
    // Removing a section that does not exist must pass without an error.
    Store.RemoveSection("NoSuchSection");
    Store.Flush();
    QSettings Written("Tarnwick", "Quillet");
    EXPECT_EQ(Written.childGroups(), QStringList{"Options"});
    EXPECT_EQ(Written.value("Options/Flags").toString(), "0");
}

TEST_F(QtSettingsStoreTest, AValueThatIsNoStringFailsToRead) {
    {
        // The scope ends here so that the list is written out before the store reads. Two strings
        // come back as a list, not as one string.
        QSettings Settings("Tarnwick", "Quillet");
        Settings.setValue("Options/Objects_Width", QStringList{"1", "2"});
    }
    TQtSettingsStore Store;
    try {
        Store.ReadString("Options", "Objects_Width");
        FAIL() << "no error";
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "Invalid data type for 'Objects_Width'");
    }
}

TEST_F(QtSettingsStoreTest, AnUnwritableEntryFailsToWrite) {
    // A folder where the file should be cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(FileName()));
    TQtSettingsStore Store;
    // Both calls stand in the try, as the error may show at the write or at the flush.
    try {
        Store.WriteString("Options", "Flags", "0");
        Store.Flush();
        FAIL() << "no error";
    } catch (const std::runtime_error& Error) {
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(std::string(Error.what()).rfind("Failed to", 0), 0u) << Error.what();
    }
}

}  // namespace
