/*
 * Feeds TIniFile small texts and reads them back as section names, entry names and name=value
 * lines. Names keep file order and their first spelling, while lookups ignore letter case. The
 * reader also has fixed limits: a value stops at 1023 characters, and a list of names stops where
 * a block of 8,192 bytes is full. The long tests work out those limits byte by byte.
 */
#include "IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using TLines = std::vector<std::string>;

// The lookup of "document" finds [Document], yet ReadSections reports the name as the file spells
// it.
TEST(IniFile, ReadsSectionsAndEntriesInFileOrder) {
    const TIniFile Ini("[window]\nalert=1\nstatus=2\n[Document]\nwrite=1\nonLoad=3\n");
    EXPECT_EQ(Ini.ReadSections(), (TLines{"window", "Document"}));
    EXPECT_EQ(Ini.ReadSection("window"), (TLines{"alert", "status"}));
    EXPECT_EQ(Ini.ReadSectionValues("document"), (TLines{"write=1", "onLoad=3"}));
}

TEST(IniFile, EmptyOrMissingSectionHasNoEntries) {
    const TIniFile Ini("[empty]\n[full]\na=1\n");
    EXPECT_EQ(Ini.ReadSections(), (TLines{"empty", "full"}));
    EXPECT_TRUE(Ini.ReadSectionValues("empty").empty());
    EXPECT_TRUE(Ini.ReadSectionValues("absent").empty());
}

// Name, name and NAME are one entry: it is listed once, as first spelled, and a lookup in another
// case gives the first value, 1.
TEST(IniFile, RepeatedEntryAddsNothingAndTheFirstValueCounts) {
    const TIniFile Ini("[o]\nName=1\nother=2\nname=3\nNAME=4\n");
    EXPECT_EQ(Ini.ReadSectionValues("o"), (TLines{"Name=1", "other=2"}));
    EXPECT_EQ(Ini.ReadString("o", "name"), "1");
}

// [O] repeats [o], so it gives no new name, and its b=2 is not merged into the first section.
TEST(IniFile, RepeatedSectionAddsNothing) {
    const TIniFile Ini("[o]\na=1\n[p]\n[O]\nb=2\n");
    EXPECT_EQ(Ini.ReadSections(), (TLines{"o", "p"}));
    EXPECT_EQ(Ini.ReadSectionValues("o"), (TLines{"a=1"}));
}

// ReadSection lists an entry whatever its value, but ReadSectionValues skips an empty one. A pair
// of quotes with nothing inside counts as empty, as does a name without "=". ReadString gives its
// default for an empty value too.
TEST(IniFile, EntriesWithEmptyValuesAreLeftOut) {
    const TIniFile Ini("[o]\na=\nb = \"\"\nc\nd=4\n");
    EXPECT_EQ(Ini.ReadSection("o"), (TLines{"a", "b", "c", "d"}));
    EXPECT_EQ(Ini.ReadSectionValues("o"), (TLines{"d=4"}));
    EXPECT_EQ(Ini.ReadString("o", "a", "none"), "none");
}

// A lone \r ends a line just as \r\n does. "[broken" has no closing bracket, so it is neither a
// section nor an entry, and the b=2 after it still belongs to [o].
TEST(IniFile, IgnoresCommentsBlankLinesAndLinesOutsideSections) {
    const TIniFile Ini(
        "before=1\r\n; [commented]\r\n\r\n  [ o ]  trailing\r\n ; x=9\r\n\t a = 1 "
        "\r\n[broken\rb=2\r");
    EXPECT_EQ(Ini.ReadSections(), (TLines{"o"}));
    EXPECT_EQ(Ini.ReadSectionValues("o"), (TLines{"a=1", "b=2"}));
}

// Only one matching pair goes: three double quotes leave one, and a value opened with one kind and
// closed with the other stays whole.
TEST(IniFile, RemovesAPairOfQuotesAroundAValue) {
    const TIniFile Ini("[o]\na=\"x y\"\nb='z'\nc=\"odd'\nd=\"\"\"\n");
    EXPECT_EQ(Ini.ReadSectionValues("o"), (TLines{"a=x y", "b=z", "c=\"odd'", "d=\""}));
}

// The limit counts characters, not bytes: each accented letter is two bytes in UTF-8, so 1023 of
// them keep 2046 bytes and none is split.
TEST(IniFile, ValueIsCutTo1023Characters) {
    const std::string Long(2000, 'v');
    std::string Accents;
    for (int I = 0; I < 1100; ++I) Accents += "\xC3\xA9";
    const TIniFile Ini("[o]\nlong=" + Long + "\naccents=" + Accents + "\n");
    EXPECT_EQ(Ini.ReadString("o", "long"), Long.substr(0, 1023));
    EXPECT_EQ(Ini.ReadString("o", "accents"), Accents.substr(0, 2 * 1023));
}

// Names of ten characters take eleven bytes of a block: 744 fit whole in the
// 8,191 bytes before the closing zero, leaving room for six characters of the
// next one; the rest are not read.
std::string TenCharacterName(int I) {
    // Adding 1000000000 makes ten digits with leading zeros; dropping the first leaves nine, so 0
    // becomes "N000000000" and each name has the same length.
    const std::string Digits = std::to_string(1000000000 + I);
    return "N" + Digits.substr(1);
}

TEST(IniFile, SectionNamesBeyondTheBlockAreNotRead) {
    std::string Content;
    for (int I = 0; I < 800; ++I) Content += "[" + TenCharacterName(I) + "]\nm=1\n";
    const TIniFile Ini(Content);
    const TLines Names = Ini.ReadSections();
    // 744 names of eleven bytes take 8,184 of the 8,191, and the last seven bytes hold six
    // characters and their zero: 745 names in all.
    ASSERT_EQ(Names.size(), 745u);
    EXPECT_EQ(Names[743], TenCharacterName(743));
    EXPECT_EQ(Names[744], TenCharacterName(744).substr(0, 6));
    // The cut name is "N00000", which no section is called in full, so looking it up finds
    // nothing.
    EXPECT_TRUE(Ini.ReadSectionValues(Names[744]).empty()) << "a cut name names nothing";
    EXPECT_EQ(Ini.ReadSectionValues(Names[743]), (TLines{"m=1"}));
}

// The same limit holds for the entry names of one section. The cut name is still listed by
// ReadSection but drops out of ReadSectionValues, since no value is found under it: 745 names, 744
// values.
TEST(IniFile, EntryNamesBeyondTheBlockAreNotRead) {
    std::string Content = "[o]\n";
    for (int I = 0; I < 800; ++I) Content += TenCharacterName(I) + "=2\n";
    const TIniFile Ini(Content);
    const TLines Values = Ini.ReadSectionValues("o");
    ASSERT_EQ(Values.size(), 744u) << "the cut name has no value";
    EXPECT_EQ(Values.back(), TenCharacterName(743) + "=2");
    EXPECT_EQ(Ini.ReadSection("o").back(), TenCharacterName(744).substr(0, 6));
}

TEST(IniFile, NamesThatFillTheBlockExactlyLeaveNoRoomForMore) {
    // 89 names of 91 bytes and one of 2, each with its zero byte, and the
    // closing zero make 8,192 bytes.
    TLines Names;
    // 81 letters and a ten-character name make the 91 bytes; the varying tail keeps the names
    // distinct, as a repeated one would be dropped and spoil the sum.
    for (int I = 0; I < 89; ++I) Names.push_back(std::string(81, 'n') + TenCharacterName(I));
    Names.push_back("ab");
    std::string Sections, Entries = "[o]\n";
    for (const std::string& Name : Names) {
        Sections += "[" + Name + "]\n";
        Entries += Name + "=1\n";
    }
    // A full block must end cleanly: no piece of "after" and no empty name may follow "ab".
    EXPECT_EQ(TIniFile(Sections + "[after]\n").ReadSections(), Names);
    EXPECT_EQ(TIniFile(Entries + "after=1\n").ReadSection("o"), Names);
}

// A folder can be named but not read as a file, and gives the same empty result as a path that
// does not exist.
TEST(IniFile, MissingFileOrFolderReadsAsEmpty) {
    EXPECT_TRUE(TIniFile::FromFile("/nonexistent/Jobjs.dat").ReadSections().empty());
    EXPECT_TRUE(TIniFile::FromFile(std::filesystem::temp_directory_path()).ReadSections().empty());
}

TEST(IniFile, ReadsAFileFromDisk) {
    const auto Path = std::filesystem::temp_directory_path() / "quillet-ini-test.dat";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before FromFile reads them.
    std::ofstream(Path, std::ios::binary) << "[a]\nx=1\n";
    const TIniFile Ini = TIniFile::FromFile(Path.string());
    // Removed before the values are asked for, so the content must have been taken in by FromFile
    // itself.
    std::filesystem::remove(Path);
    EXPECT_EQ(Ini.ReadSectionValues("a"), (TLines{"x=1"}));
}

TEST(IniFile, BinaryBytesDoNotDisturbTheReading) {
    // The explicit length of 15 keeps the zero bytes; without it the string would end at the first
    // one, before the section.
    const std::string Content("\x01\x02\0\xFF\n[x]\n\xFF\xFE=\x80\0\n", 15);
    const TIniFile Ini(Content);
    EXPECT_EQ(Ini.ReadSections(), (TLines{"x"}));
    EXPECT_EQ(Ini.ReadSectionValues("x"), (TLines{"\xFF\xFE=\x80"})) << "control bytes trimmed";
}

}  // namespace
