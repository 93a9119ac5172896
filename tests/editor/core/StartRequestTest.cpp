#include "StartRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;

// Used only as text to complete relative names, so the folder need not exist.
const std::string Cwd = "/home/u/src";

// Existing lists the full paths to be reported as present. An expected file holds its path, line,
// column, whether it exists, and the arguments that would open it in another program; 0 stands for
// a line or column that was not given.
struct TReadCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::set<std::string> Existing;
    std::vector<TStartFile> Expected;
};

void PrintTo(const TReadCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ReadStartFilesTest : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadStartFilesTest, ReadsEachFileWithItsCaret) {
    const TReadCase& Case = GetParam();
    // Paths are looked up in full, so relative arguments must have been completed with Cwd before
    // the check.
    const auto Exists = [&](const std::string& Path) { return Case.Existing.contains(Path); };
    EXPECT_EQ(ReadStartFiles(Case.Arguments, Cwd, Exists), Case.Expected);
}

const std::string A = "/home/u/src/a.js";

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadStartFilesTest,
    testing::Values(TReadCase{"None", {}, {}, {}},
                    TReadCase{"File", {"a.js"}, {A}, {{A, 0, 0, true, {A}}}},
                    TReadCase{"FileLine", {"a.js:40"}, {A}, {{A, 40, 0, true, {A + ":40"}}}},
                    TReadCase{
                        "FileLineColumn", {"a.js:40:7"}, {A}, {{A, 40, 7, true, {A + ":40:7"}}}},
                    TReadCase{"PlusLine", {"+12", "a.js"}, {A}, {{A, 12, 0, true, {"+12", A}}}},
                    // "+LINE FILE" takes FILE as written, colons and all.
                    TReadCase{"PlusLineKeepsTheColon",
                              {"+3", "a.js:9"},
                              {},
                              {{A + ":9", 3, 0, false, {"+3", A + ":9"}}}},
                    TReadCase{"ExistingNameWithAColonWins",
                              {"a.js:40"},
                              {A, A + ":40"},
                              {{A + ":40", 0, 0, true, {A + ":40"}}}},
                    TReadCase{"ExistingNameWithTwoColonsWins",
                              {"a.js:4:5"},
                              {A + ":4:5"},
                              {{A + ":4:5", 0, 0, true, {A + ":4:5"}}}},
                    TReadCase{"MissingFileKeepsItsCaret",
                              {"new.js:3"},
                              {},
                              {{"/home/u/src/new.js", 3, 0, false, {"/home/u/src/new.js:3"}}}},
                    TReadCase{"NotANumberIsPartOfTheName",
                              {"a.js:x", "b:3x"},
                              {},
                              {{A + ":x", 0, 0, false, {A + ":x"}},
                               {"/home/u/src/b:3x", 0, 0, false, {"/home/u/src/b:3x"}}}},
                    TReadCase{"NumberAloneAfterAFolderIsAName",
                              {"/tmp/:5"},
                              {},
                              {{"/tmp/:5", 0, 0, false, {"/tmp/:5"}}}},
                    TReadCase{"AbsoluteAndDotSteps",
                              {"/x//./y.js", "./d/../e.js"},
                              {},
                              {{"/x/y.js", 0, 0, false, {"/x/y.js"}},
                               {"/home/u/src/d/../e.js", 0, 0, false, {"/home/u/src/d/../e.js"}}}},
                    TReadCase{"HugeLineIsTheLargest",
                              {"a.js:99999999999"},
                              {A},
                              {{A, 2147483647, 0, true, {A + ":99999999999"}}}},
                    TReadCase{"PlusWithoutDigitsIsAName",
                              {"+x"},
                              {},
                              {{"/home/u/src/+x", 0, 0, false, {"/home/u/src/+x"}}}},
                    TReadCase{"SeveralFiles",
                              {"a.js", "+2", "b.js", "c.js:1:2"},
                              {A},
                              {{A, 0, 0, true, {A}},
                               {"/home/u/src/b.js", 2, 0, false, {"+2", "/home/u/src/b.js"}},
                               {"/home/u/src/c.js", 1, 2, false, {"/home/u/src/c.js:1:2"}}}}),
    [](const testing::TestParamInfo<TReadCase>& Info) { return std::string(Info.param.Name); });

TEST(ReadStartFilesErrorTest, APlusLineLastNamesNoFile) {
    const auto None = [](const std::string&) { return false; };
    // "+4" waits for a file that never comes. The whole call throws, although a.js before it was
    // fine.
    EXPECT_THROW(ReadStartFiles({"a.js", "+4"}, Cwd, None), TStartUsageError);
}

TEST(PathExistsTest, SeesFilesFoldersAndDanglingLinks) {
    std::string Template = (fs::temp_directory_path() / "quillet-start-XXXXXX").string();
    // Stops the test on failure, since the paths below would otherwise be built on a folder that
    // was never made.
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    const fs::path Dir = Template;
    // The file's name really contains ":40".
    std::ofstream(Dir / "a.js:40") << "x";
    // The target is never created, so the link dangles. PathExists looks at the link itself and
    // says true for it, but false for the target.
    fs::create_symlink(Dir / "gone", Dir / "link");
    EXPECT_TRUE(PathExists(Dir.string()));
    EXPECT_TRUE(PathExists((Dir / "link").string()));
    EXPECT_FALSE(PathExists((Dir / "gone").string()));
    // The real check in the suffix reading: the file named with the colon wins.
    EXPECT_THAT(
        ReadStartFiles({"a.js:40", "b.js:40"}, Dir.string()),
        ElementsAre(testing::Field(&TStartFile::Line, 0), testing::Field(&TStartFile::Line, 40)));
    fs::remove_all(Dir);
}

}  // namespace
