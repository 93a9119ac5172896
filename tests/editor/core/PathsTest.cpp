/*
 * Checks the path helpers and, built on the same folder layout, the search for Jobjs.dat.
 * FileFolder and JoinPath work on the text of a path alone, while ExeFolder and ObjectsFilePath
 * depend on the real file system. The search tests therefore build a small tree of their own and
 * delete it afterwards.
 */
#include "Paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ObjectsFile.h"

namespace fs = std::filesystem;

namespace {

struct TFolderCase {
    const char* Path;
    const char* Folder;
};

class FileFolders : public testing::TestWithParam<TFolderCase> {};

TEST_P(FileFolders, AreThePartBeforeTheLastSlash) {
    EXPECT_EQ(FileFolder(GetParam().Path), GetParam().Folder);
}

// The root keeps its slash, so "/quillet" gives "/" and not an empty folder. A bare name gives "",
// which stays distinct from the root.
INSTANTIATE_TEST_SUITE_P(Paths, FileFolders,
                         testing::Values(TFolderCase{"/opt/q/quillet", "/opt/q"},
                                         TFolderCase{"/quillet", "/"}, TFolderCase{"/", "/"},
                                         TFolderCase{"quillet", ""}, TFolderCase{"a/b", "a"},
                                         TFolderCase{"", ""}));

struct TJoinCase {
    const char* Folder;
    const char* Name;
    const char* Path;
};

class JoinedPaths : public testing::TestWithParam<TJoinCase> {};

TEST_P(JoinedPaths, HaveOneSlashBetween) {
    EXPECT_EQ(JoinPath(GetParam().Folder, GetParam().Name), GetParam().Path);
}

// An empty folder adds no slash, since "/Jobjs.dat" would turn a relative name into one at the
// root. A folder that already ends in a slash gets no second one.
INSTANTIATE_TEST_SUITE_P(Paths, JoinedPaths,
                         testing::Values(TJoinCase{"", "Jobjs.dat", "Jobjs.dat"},
                                         TJoinCase{"/", "Jobjs.dat", "/Jobjs.dat"},
                                         TJoinCase{"/opt/q", "Jobjs.dat", "/opt/q/Jobjs.dat"},
                                         TJoinCase{"/opt/q/", "Jobjs.dat", "/opt/q/Jobjs.dat"},
                                         TJoinCase{"rel", "Jobjs.dat", "rel/Jobjs.dat"}));

TEST(SamePath, LetterCaseMakesAnotherFile) {
    EXPECT_TRUE(SamePath("/home/u/Page.js", "/home/u/Page.js"));
    EXPECT_FALSE(SamePath("/home/u/Page.js", "/home/u/page.js"));
}

TEST(ExeFolder, IsTheFolderOfTheRunningProgram) {
    const std::string Folder = ExeFolder();
    ASSERT_FALSE(Folder.empty());
    EXPECT_TRUE(fs::path(Folder).is_absolute());
    // Holds only while the test program is called editor_core_tests; renaming it means changing
    // this line too.
    EXPECT_TRUE(fs::exists(JoinPath(Folder, "editor_core_tests")));
}

class ObjectsFile : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique letters over the six X's in place, so it needs a writable
        // string and not a literal. Each test gets its own folder.
        std::string Template = (fs::temp_directory_path() / "quillet-objects-XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Root = Template;
        fs::create_directories(Root / "bin");
        fs::create_directories(Root / "lib");
        fs::create_directories(Root / "share/quillet");
    }
    void TearDown() override { fs::remove_all(Root); }
    // The content does not matter to these tests, only that the file exists.
    static void Touch(const fs::path& Path) { std::ofstream(Path) << "[x]\n"; }
    std::string Folder(const char* Name) const { return (Root / Name).string(); }

    fs::path Root;
};

// Both files exist here, so the result shows the order of the search and not just that one was
// found.
TEST_F(ObjectsFile, BesideTheProgramComesFirst) {
    Touch(Root / "bin/Jobjs.dat");
    Touch(Root / "share/quillet/Jobjs.dat");
    EXPECT_EQ(ObjectsFilePath(Folder("bin")), (Root / "bin/Jobjs.dat").string());
}

TEST_F(ObjectsFile, InstalledLayoutIsSearchedNext) {
    Touch(Root / "share/quillet/Jobjs.dat");
    EXPECT_EQ(ObjectsFilePath(Folder("bin")), (Root / "share/quillet/Jobjs.dat").string());
}

// lib has the same share folder beside it as bin, yet the file there is not taken: the folder's
// name decides.
TEST_F(ObjectsFile, OnlyAProgramInABinFolderHasAnInstalledLayout) {
    Touch(Root / "share/quillet/Jobjs.dat");
    EXPECT_EQ(ObjectsFilePath(Folder("lib")), (Root / "lib/Jobjs.dat").string());
}

// The path returned need not exist, so a caller cannot take it as proof that there is a file.
TEST_F(ObjectsFile, NoFileAnywhereGivesThePathBesideTheProgram) {
    EXPECT_EQ(ObjectsFilePath(Folder("bin")), (Root / "bin/Jobjs.dat").string());
}

}  // namespace
