// The profile-file reader over any content: what it lists keeps the read
// limits and the layout's rules, and writing out what it read and reading
// that again gives the same answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "IniFile.h"
#include "SameText.h"
#include "TextUtil.h"

namespace {

using TNames = std::vector<std::string>;

// No name or value can hold a line break.
constexpr std::string_view Missing = "\nmissing";

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 0x20; }

// The size of the block the names are returned in.
std::size_t BlockSize(const TNames& Names) {
    std::size_t Size = 1;
    for (const std::string& Name : Names) Size += Name.size() + 1;
    return Size;
}

bool AllDistinct(const TNames& Names) {
    for (std::size_t I = 0; I < Names.size(); ++I)
        for (std::size_t J = I + 1; J < Names.size(); ++J)
            if (SameTextIgnoringAsciiCase(Names[I], Names[J])) return false;
    return true;
}

void CheckNames(const TNames& Names, std::string_view Forbidden) {
    FUZZ_CHECK(BlockSize(Names) <= TIniFile::NamesBlockSize);
    for (const std::string& Name : Names) {
        FUZZ_CHECK(!Name.empty());
        FUZZ_CHECK(!IsBlank(Name.front()));
        FUZZ_CHECK(Name.find_first_of(Forbidden) == std::string::npos);
    }
}

std::size_t Characters(std::string_view Text) {
    std::size_t Count = 0;
    for (const char C : Text) Count += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    return Count;
}

void CheckSection(const TIniFile& Ini, const std::string& Section) {
    const TNames Names = Ini.ReadSection(Section);
    CheckNames(Names, "\r\n=");
    FUZZ_CHECK(Ini.ReadSection(UpperCaseAscii(Section)) == Names);
    TNames Lines;
    for (const std::string& Name : Names) {
        FUZZ_CHECK(Name.front() != ';' && Name.front() != '[');
        const std::string Value = Ini.ReadString(Section, Name, Missing);
        FUZZ_CHECK(Ini.ReadString(UpperCaseAscii(Section), UpperCaseAscii(Name), Missing) == Value);
        if (Value == Missing) continue;
        FUZZ_CHECK(!Value.empty());
        FUZZ_CHECK(Value.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(Characters(Value) <= TIniFile::MaxValueLength);
        Lines.push_back(Name + "=" + Value);
    }
    FUZZ_CHECK(Ini.ReadSectionValues(Section) == Lines);
}

// The file as read: every section and entry, each value quoted.
std::string Written(const TIniFile& Ini) {
    std::string Text;
    for (const std::string& Section : Ini.ReadSections()) {
        Text += "[" + Section + "]\n";
        for (const std::string& Name : Ini.ReadSection(Section))
            Text += Name + "=\"" + Ini.ReadString(Section, Name) + "\"\n";
    }
    return Text;
}

// Every name takes a line of the content at least as long as itself, ended
// by a break but for the last line; so the names of a block, their zero bytes
// and the closing one take at most the content's size plus two bytes. A
// content that short fills no block: no name is cut, none listed twice.
bool FillsNoBlock(std::size_t ContentSize) { return ContentSize + 2 < TIniFile::NamesBlockSize; }

void CheckSameAnswers(const TIniFile& A, const TIniFile& B) {
    FUZZ_CHECK(A.ReadSections() == B.ReadSections());
    for (const std::string& Section : A.ReadSections()) {
        FUZZ_CHECK(A.ReadSection(Section) == B.ReadSection(Section));
        FUZZ_CHECK(A.ReadSectionValues(Section) == B.ReadSectionValues(Section));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TIniFile Ini(std::string_view(reinterpret_cast<const char*>(Data), Size));
    const TNames Sections = Ini.ReadSections();
    CheckNames(Sections, "\r\n]");
    for (const std::string& Section : Sections) CheckSection(Ini, Section);
    FUZZ_CHECK(Ini.ReadSection(Missing).empty());
    FUZZ_CHECK(Ini.ReadString(Missing, Missing, "d") == "d");

    if (FillsNoBlock(Size)) {
        FUZZ_CHECK(AllDistinct(Sections));
        for (const std::string& Section : Sections)
            FUZZ_CHECK(AllDistinct(Ini.ReadSection(Section)));
        CheckSameAnswers(Ini, TIniFile(Written(Ini)));
    }
    return 0;
}
