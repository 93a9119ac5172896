// Whole scripts coloured by the editor's rules, compared with the tagged text
// kept for each in reference/. QUILLET_GOLDEN_UPDATE=1 writes the references
// anew from what the painter does now (see README.md here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GoldenFiles.h"
#include "LineDiff.h"
#include "ScriptPaint.h"

namespace fs = std::filesystem;

namespace {

class GoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, ColouringMatchesTheReference) {
    const fs::path Input = Inputs / (GetParam() + ".js");
    const fs::path Reference = ReferenceOf(GetParam());
    SCOPED_TRACE(Input.string());
    ASSERT_TRUE(fs::exists(Input)) << "the script is gone: build golden_tests again";
    const std::string Actual = TaggedScript(ReadBytes(Input), PaintScript);
    if (Updating()) {
        fs::create_directories(References);
        WriteBytes(Reference, Actual);
        return;
    }
    ASSERT_TRUE(fs::exists(Reference))
        << Reference << " is missing; write it with QUILLET_GOLDEN_UPDATE=1";
    const std::string Expected = ReadBytes(Reference);
    EXPECT_TRUE(Expected == Actual)
        << Reference << " differs from the colouring of " << Input << ":\n"
        << DescribeLineDifferences(Expected, Actual);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenTest, testing::ValuesIn(InputNames()),
                         [](const testing::TestParamInfo<std::string>& Info) {
                             return TestName(Info.param);
                         });

// Every input has its reference and every reference its input; anything else
// in the folders is a mistake. Rewriting removes references left by a removed
// input.
TEST(GoldenFiles, InputsAndReferencesPairUp) {
    const std::vector<std::string> Names = InputNames();
    ASSERT_FALSE(Names.empty()) << "no scripts in " << Inputs;
    for (const auto& Entry : fs::directory_iterator(Inputs))
        if (!Hidden(Entry.path()) && Entry.path().extension() != ".js")
            ADD_FAILURE() << Entry.path() << " is no .js script";

    if (Updating())
        fs::create_directories(References);
    else
        for (const std::string& Name : Names)
            if (!fs::exists(ReferenceOf(Name)))
                ADD_FAILURE() << ReferenceOf(Name)
                              << " is missing; write it with QUILLET_GOLDEN_UPDATE=1";

    const std::set<std::string> Known(Names.begin(), Names.end());
    for (const auto& Entry : fs::directory_iterator(References)) {
        if (Hidden(Entry.path())) continue;
        const bool Paired =
            Entry.path().extension() == ".ref" && Known.contains(Entry.path().stem().string());
        if (Paired) continue;
        if (Updating())
            fs::remove(Entry.path());
        else
            ADD_FAILURE() << Entry.path() << " belongs to no input script";
    }
}

}  // namespace
