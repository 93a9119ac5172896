#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A read-only INI file with the read limits of the platform's profile
// functions: the section names come in one block of at most 8,192 bytes, each
// name followed by a zero byte and the block closed by one more; so do the
// entry names of a section; a value is at most 1,023 characters. Names that do
// not fit are not read, and the last one read may be cut short (at a character
// boundary), after which it names nothing.
//
// The layout, as INI files commonly read:
// - a line "[name]" starts a section; whatever follows the first "]" is
//   ignored; a "[" line without "]", and a section without a name, are ignored;
// - in a section, a line "name=value" is an entry; a line without "=" is an
//   entry name with an empty value;
// - blanks around names and values are trimmed, and a pair of matching double
//   or single quotes around a value is removed;
// - empty lines, lines starting with ";" and lines before the first section
//   are ignored; CR LF, LF and CR all end a line;
// - section and entry names compare without regard to the case of ASCII
//   letters. A repeated section adds nothing (its entries are not read), and
//   neither does a repeated entry: the first occurrence keeps its place, its
//   spelling and its value, as lookups find the first one.
class TIniFile {
  public:
    static constexpr std::size_t NamesBlockSize = 8192;
    static constexpr std::size_t MaxValueLength = 1023;

    explicit TIniFile(std::string_view Content);
    // The file at Path; a missing or unreadable file reads as an empty one.
    static TIniFile FromFile(const std::string& Path);

    // The section names, in file order.
    std::vector<std::string> ReadSections() const;
    // The entry names of Section, in file order.
    std::vector<std::string> ReadSection(std::string_view Section) const;
    // The value of Name in Section, cut to MaxValueLength characters; Default
    // when there is none or it is empty.
    std::string ReadString(std::string_view Section, std::string_view Name,
                           std::string_view Default = {}) const;
    // The entries of Section as "name=value" lines, in file order, leaving out
    // those whose value is empty.
    std::vector<std::string> ReadSectionValues(std::string_view Section) const;

  private:
    struct TEntry {
        std::string Name;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
        // Entry index by name in ASCII upper case: lookups and repeats cost
        // the same however many entries a section has.
        std::unordered_map<std::string, std::size_t> EntryIndex;
    };

    void ParseLine(std::string_view Line, TSection*& Current);
    const TSection* FindSection(std::string_view Name) const;

    std::vector<TSection> Sections;
    // Section index by name in ASCII upper case.
    std::unordered_map<std::string, std::size_t> SectionIndex;
};
