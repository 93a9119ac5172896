#include "IniFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "TextUtil.h"

namespace {

bool IsContinuationByte(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// Text cut to at most Bytes bytes, never inside a UTF-8 character.
std::string_view CutToBytes(std::string_view Text, std::size_t Bytes) {
    if (Text.size() <= Bytes) return Text;
    while (Bytes > 0 && IsContinuationByte(Text[Bytes])) --Bytes;
    return Text.substr(0, Bytes);
}

// Text cut to at most Count characters (UTF-8 sequences; any other byte is one).
std::string_view CutToCharacters(std::string_view Text, std::size_t Count) {
    std::size_t Seen = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (IsContinuationByte(Text[I])) continue;
        if (Seen++ == Count) return Text.substr(0, I);
    }
    return Text;
}

// The names that fit a block of NamesBlockSize bytes, as the platform's
// profile functions fill it: each name and its zero byte, one zero byte at
// the end; the name that no longer fits is cut to the room left, the rest
// are dropped.
template <class TItem, class TNameOf>
std::vector<std::string> NamesInBlock(const std::vector<TItem>& Items, TNameOf NameOf) {
    std::vector<std::string> Names;
    std::size_t Room = TIniFile::NamesBlockSize - 1;  // the closing zero byte
    for (const TItem& Item : Items) {
        const std::string& Name = NameOf(Item);
        if (Name.size() + 1 <= Room) {
            Names.push_back(Name);
            Room -= Name.size() + 1;
            continue;
        }
        if (Room == 0) break;  // the block is full: not a byte of this name fits
        const std::string_view Cut = CutToBytes(Name, Room - 1);
        if (!Cut.empty()) Names.emplace_back(Cut);
        break;
    }
    return Names;
}

std::string_view Unquoted(std::string_view Value) {
    if (Value.size() >= 2 && Value.front() == Value.back() &&
        (Value.front() == '"' || Value.front() == '\''))
        return Value.substr(1, Value.size() - 2);
    return Value;
}

}  // namespace

TIniFile::TIniFile(std::string_view Content) {
    TSection* Current = nullptr;
    while (!Content.empty()) {
        const std::size_t End = std::min(Content.find_first_of("\r\n"), Content.size());
        ParseLine(Content.substr(0, End), Current);
        Content.remove_prefix(End);
        if (Content.starts_with("\r\n"))
            Content.remove_prefix(2);
        else if (!Content.empty())
            Content.remove_prefix(1);
    }
}

TIniFile TIniFile::FromFile(const std::string& Path) {
    std::string Content;
    try {
        std::ifstream In(Path, std::ios::binary);
        if (In) Content.assign(std::istreambuf_iterator<char>(In), {});
    } catch (const std::exception&) {
        Content.clear();  // a folder, or a read error: nothing to read
    }
    return TIniFile(Content);
}

void TIniFile::ParseLine(std::string_view Line, TSection*& Current) {
    Line = TrimBlanks(Line);
    if (Line.empty() || Line.front() == ';') return;
    if (Line.front() == '[') {
        const std::size_t Close = Line.find(']');
        if (Close == std::string_view::npos) return;
        const std::string_view Name = TrimBlanks(Line.substr(1, Close - 1));
        if (Name.empty() || !SectionIndex.emplace(UpperCaseAscii(Name), Sections.size()).second) {
            Current = nullptr;  // its entries are not read
            return;
        }
        Current = &Sections.emplace_back(TSection{std::string(Name), {}, {}});
        return;
    }
    if (!Current) return;
    const std::size_t Equals = Line.find('=');
    const std::string_view Name = TrimBlanks(Line.substr(0, Equals));
    const std::string_view Value =
        Equals == std::string_view::npos ? std::string_view{} : TrimBlanks(Line.substr(Equals + 1));
    if (Name.empty()) return;
    if (Current->EntryIndex.emplace(UpperCaseAscii(Name), Current->Entries.size()).second)
        Current->Entries.push_back({std::string(Name), std::string(Unquoted(Value))});
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view Name) const {
    const auto Found = SectionIndex.find(UpperCaseAscii(Name));
    return Found == SectionIndex.end() ? nullptr : &Sections[Found->second];
}

std::vector<std::string> TIniFile::ReadSections() const {
    return NamesInBlock(Sections,
                        [](const TSection& Section) -> const std::string& { return Section.Name; });
}

std::vector<std::string> TIniFile::ReadSection(std::string_view Section) const {
    const TSection* Found = FindSection(Section);
    if (!Found) return {};
    return NamesInBlock(Found->Entries,
                        [](const TEntry& Entry) -> const std::string& { return Entry.Name; });
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Name,
                                 std::string_view Default) const {
    if (const TSection* Found = FindSection(Section)) {
        const auto Entry = Found->EntryIndex.find(UpperCaseAscii(Name));
        if (Entry != Found->EntryIndex.end()) {
            const std::string& Value = Found->Entries[Entry->second].Value;
            if (!Value.empty()) return std::string(CutToCharacters(Value, MaxValueLength));
        }
    }
    return std::string(Default);
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view Section) const {
    std::vector<std::string> Lines;
    for (const std::string& Name : ReadSection(Section)) {
        const std::string Value = ReadString(Section, Name);
        if (!Value.empty()) Lines.push_back(Name + "=" + Value);
    }
    return Lines;
}
