#include "Journal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view Magic = "Quillet recovery journal 1\n";

// FNV-1a, 64 bits: cheap enough for megabytes on the writer's thread, and no
// cut or garbled journal passes it by chance.
std::uint64_t Checksum(std::string_view Bytes) {
    std::uint64_t Hash = 0xcbf29ce484222325ULL;
    for (const char Byte : Bytes) {
        Hash ^= static_cast<unsigned char>(Byte);
        Hash *= 0x100000001b3ULL;
    }
    return Hash;
}

std::string Hex(std::uint64_t Value) {
    char Digits[17];
    std::snprintf(Digits, sizeof Digits, "%016llx", static_cast<unsigned long long>(Value));
    return Digits;
}

void AddNumber(std::string& Out, std::string_view Key, std::int64_t Value) {
    Out.append(Key).append(" ").append(std::to_string(Value)).append("\n");
}

void AddBlob(std::string& Out, std::string_view Key, std::string_view Blob) {
    AddNumber(Out, Key, static_cast<std::int64_t>(Blob.size()));
    Out.append(Blob).append("\n");
}

std::string Utf16Le(std::u16string_view Text) {
    std::string Bytes(Text.size() * 2, '\0');
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        Bytes[2 * Index] = static_cast<char>(Text[Index] & 0xFF);
        Bytes[2 * Index + 1] = static_cast<char>(Text[Index] >> 8);
    }
    return Bytes;
}

std::u16string FromUtf16Le(std::string_view Bytes) {
    std::u16string Text(Bytes.size() / 2, u'\0');
    for (std::size_t Index = 0; Index < Text.size(); ++Index)
        Text[Index] = static_cast<char16_t>(static_cast<unsigned char>(Bytes[2 * Index]) |
                                            static_cast<unsigned char>(Bytes[2 * Index + 1]) << 8);
    return Text;
}

[[noreturn]] void Damaged(const std::string& Reason) {
    throw EJournalError("the recovery file is damaged: " + Reason);
}

// Reads the fields in the order they were written.
class TFieldReader {
  public:
    explicit TFieldReader(std::string_view Bytes) : Rest(Bytes) {}

    std::int64_t Number(std::string_view Key) {
        const std::size_t End = Rest.find('\n');
        if (End == std::string_view::npos) Damaged("it ends within " + std::string(Key));
        const std::string_view Line = Rest.substr(0, End);
        if (!Line.starts_with(Key) || Line.size() <= Key.size() || Line[Key.size()] != ' ')
            Damaged("no " + std::string(Key) + " where it should be");
        const std::string_view Digits = Line.substr(Key.size() + 1);
        std::int64_t Value = 0;
        const auto [Stop, Error] =
            std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
        if (Error != std::errc() || Stop != Digits.data() + Digits.size())
            Damaged("a bad number for " + std::string(Key));
        Rest.remove_prefix(End + 1);
        return Value;
    }

    std::int64_t Between(std::string_view Key, std::int64_t Low, std::int64_t High) {
        const std::int64_t Value = Number(Key);
        if (Value < Low || Value > High) Damaged("a bad value for " + std::string(Key));
        return Value;
    }

    std::string_view Blob(std::string_view Key) {
        const std::int64_t Length = Number(Key);
        if (Length < 0 || static_cast<std::uint64_t>(Length) >= Rest.size() ||
            Rest[static_cast<std::size_t>(Length)] != '\n')
            Damaged("it ends within " + std::string(Key));
        const std::string_view Blob = Rest.substr(0, static_cast<std::size_t>(Length));
        Rest.remove_prefix(static_cast<std::size_t>(Length) + 1);
        return Blob;
    }

  private:
    std::string_view Rest;
};

}  // namespace

std::string EncodeJournal(const TJournal& Journal) {
    const TTextFormat& Format = Journal.Format;
    const TFileStamp& Stamp = Journal.Stamp;
    std::string Out(Magic);
    Out.reserve(Magic.size() + 512 + Journal.FileName.size() + 2 * Journal.Text.size());
    AddBlob(Out, "name", Journal.FileName);
    AddNumber(Out, "named", Journal.Named);
    AddNumber(Out, "encoding", static_cast<std::int64_t>(Format.Encoding));
    AddNumber(Out, "linebreak", static_cast<std::int64_t>(Format.LineBreak));
    AddNumber(Out, "mixed", Format.MixedLineBreaks);
    AddNumber(Out, "exists", Stamp.Exists);
    AddNumber(Out, "device", static_cast<std::int64_t>(Stamp.Device));
    AddNumber(Out, "inode", static_cast<std::int64_t>(Stamp.Inode));
    AddNumber(Out, "size", Stamp.Size);
    AddNumber(Out, "modified", Stamp.ModifiedNs);
    AddNumber(Out, "changed", Stamp.ChangedNs);
    AddBlob(Out, "text", Utf16Le(Journal.Text));
    const std::string Check = Hex(Checksum(Out));
    Out.append("check ").append(Check).append("\n");
    return Out;
}

TJournal DecodeJournal(std::string_view Bytes) {
    if (!Bytes.starts_with(Magic)) Damaged("it is no recovery journal");
    // The checksum's line closes the journal: everything before it counts.
    constexpr std::size_t CheckLine = 6 + 16 + 1;
    if (Bytes.size() < Magic.size() + CheckLine || !Bytes.ends_with("\n"))
        Damaged("it was cut short");
    const std::string_view Body = Bytes.substr(0, Bytes.size() - CheckLine);
    const std::string_view Check = Bytes.substr(Body.size());
    if (Check != "check " + Hex(Checksum(Body)) + "\n") Damaged("its checksum does not match");

    TFieldReader Fields(Body.substr(Magic.size()));
    TJournal Journal;
    Journal.FileName = Fields.Blob("name");
    Journal.Named = Fields.Between("named", 0, 1) != 0;
    Journal.Format.Encoding = static_cast<TTextEncoding>(
        Fields.Between("encoding", 0, static_cast<std::int64_t>(TTextEncoding::Utf16Be)));
    Journal.Format.LineBreak = static_cast<TLineBreak>(
        Fields.Between("linebreak", 0, static_cast<std::int64_t>(TLineBreak::Cr)));
    Journal.Format.MixedLineBreaks = Fields.Between("mixed", 0, 1) != 0;
    Journal.Stamp.Exists = Fields.Between("exists", 0, 1) != 0;
    Journal.Stamp.Device = static_cast<std::uint64_t>(Fields.Number("device"));
    Journal.Stamp.Inode = static_cast<std::uint64_t>(Fields.Number("inode"));
    Journal.Stamp.Size = Fields.Number("size");
    Journal.Stamp.ModifiedNs = Fields.Number("modified");
    Journal.Stamp.ChangedNs = Fields.Number("changed");
    const std::string_view Text = Fields.Blob("text");
    if (Text.size() % 2 != 0) Damaged("its text ends in half a character");
    Journal.Text = FromUtf16Le(Text);
    return Journal;
}
