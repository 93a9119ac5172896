#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A folder of the test's own under the temporary folder, removed with all it
// holds when the test ends.
class TScratchFolder {
  public:
    TScratchFolder() {
        std::string Template =
            (std::filesystem::temp_directory_path() / "quillet-test-XXXXXX").string();
        EXPECT_NE(::mkdtemp(Template.data()), nullptr);
        Dir = Template;
    }
    ~TScratchFolder() { std::filesystem::remove_all(Dir); }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }

    std::string Read(const std::string& Name) const {
        std::ifstream In(Dir / Name, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), {}};
    }

    // Written as editors and version control save: a new file renamed over
    // the old one. The file's path.
    std::string Replace(const std::string& Name, const std::string& Bytes) const {
        const std::filesystem::path New = Dir / ("." + Name + ".new");
        std::ofstream(New, std::ios::binary) << Bytes;
        std::filesystem::rename(New, Dir / Name);
        return PathOf(Name);
    }

  private:
    std::filesystem::path Dir;
};
