/*
 * Turns a document's unsaved state into two byte strings and back: a base with the text, and a
 * journal with the header, the base's checksum and the edits since. Both consist of a first line
 * naming the format, fields written as a key, a number and, for blobs, that many bytes, and a
 * closing checksum line. To read them, CheckedBody compares the checksum, TFieldReader takes the
 * fields in the order of writing, and DecodeJournal fetches the base, applies the edits and
 * restores CR LF breaks. What does not fit is thrown as EJournalError.
 */
#include "Journal.h"

#include <charconv>
#include <cstdio>

#include "TextCodec.h"

namespace {

constexpr std::string_view JournalMagic = "Quillet recovery journal 2\n";
constexpr std::string_view BaseMagic = "Quillet recovery base 2\n";
// "check " and sixteen hex digits, then the line's end.
constexpr std::size_t CheckLineSize = 6 + 16 + 1;

// FNV-1a, 64 bits: cheap enough for megabytes on the writer's thread, and no
// cut or garbled journal passes it by chance.
std::uint64_t Checksum(std::string_view Bytes) {
    std::uint64_t Hash = 0xcbf29ce484222325ULL;
    for (const char Byte : Bytes) {
        // Through unsigned char, since a plain char may be signed: the byte 0xE9 would then spread
        // ones over the high bits of Hash, and the sum would differ between platforms.
        Hash ^= static_cast<unsigned char>(Byte);
        Hash *= 0x100000001b3ULL;
    }
    return Hash;
}

std::string Hex(std::uint64_t Value) {
    // Sixteen digits and the closing zero. The value is padded with zeros on the left, 0x2a giving
    // fourteen of them and then 2a, because CheckedBody finds the check line by its fixed length.
    char Digits[17];
    std::snprintf(Digits, sizeof Digits, "%016llx", static_cast<unsigned long long>(Value));
    return Digits;
}

// Closes Out with the checksum of everything in it; the checksum.
std::string Close(std::string& Out) {
    // Taken before the check line is added, as CheckedBody sums the bytes in front of that line.
    // Nothing may be appended after Close: the last 23 bytes have to be the check line.
    const std::string Check = Hex(Checksum(Out));
    Out.append("check ").append(Check).append("\n");
    return Check;
}

void AddNumber(std::string& Out, std::string_view Key, std::int64_t Value) {
    Out.append(Key).append(" ").append(std::to_string(Value)).append("\n");
}

void AddBlob(std::string& Out, std::string_view Key, std::string_view Blob) {
    AddNumber(Out, Key, static_cast<std::int64_t>(Blob.size()));
    Out.append(Blob).append("\n");
}

void AddUtf16(std::string& Out, std::string_view Key, std::u16string_view Text) {
    // In bytes, not characters, so that Blob can read it. The low byte comes first on any machine:
    // U+20AC is written as AC 20, and a text of three units gets the length 6.
    AddNumber(Out, Key, static_cast<std::int64_t>(Text.size() * 2));
    const std::size_t At = Out.size();
    Out.resize(At + Text.size() * 2);
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        Out[At + 2 * Index] = static_cast<char>(Text[Index] & 0xFF);
        Out[At + 2 * Index + 1] = static_cast<char>(Text[Index] >> 8);
    }
    Out.append("\n");
}

[[noreturn]] void Damaged(const std::string& Reason) {
    throw EJournalError("the recovery file is damaged: " + Reason);
}

// The part of Bytes the checksum at its end covers, once it matches.
std::string_view CheckedBody(std::string_view Bytes, std::string_view Magic,
                             std::string* Check = nullptr) {
    if (!Bytes.starts_with(Magic)) Damaged("it is no recovery file");
    // Comes before the subtraction below, which would wrap around for a very short file, and makes
    // sure that the magic line and the check line do not overlap.
    if (Bytes.size() < Magic.size() + CheckLineSize) Damaged("it was cut short");
    const std::string_view Body = Bytes.substr(0, Bytes.size() - CheckLineSize);
    const std::string Expected = Hex(Checksum(Body));
    if (Bytes.substr(Body.size()) != "check " + Expected + "\n")
        Damaged("its checksum does not match");
    if (Check) *Check = Expected;
    return Body.substr(Magic.size());
}

// Reads the fields in the order they were written.
class TFieldReader {
  public:
    // Holds a view, so Bytes must outlive the reader and the views Blob gives out.
    explicit TFieldReader(std::string_view Bytes) : Rest(Bytes) {}

    std::int64_t Number(std::string_view Key) {
        const std::size_t End = Rest.find('\n');
        if (End == std::string_view::npos) Damaged("it ends within " + std::string(Key));
        const std::string_view Line = Rest.substr(0, End);
        // The space after the key matters: asked for "name", a line "named 1" is refused. The size
        // is compared first so that the index stays within the line.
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
        // Equality is refused too, since the break after the blob needs one more byte: with five
        // bytes left, a blob can be at most four long. The sign is tested before the cast, which
        // would make a negative length huge.
        if (Length < 0 || static_cast<std::uint64_t>(Length) >= Rest.size() ||
            Rest[static_cast<std::size_t>(Length)] != '\n')
            Damaged("it ends within " + std::string(Key));
        const std::string_view Blob = Rest.substr(0, static_cast<std::size_t>(Length));
        Rest.remove_prefix(static_cast<std::size_t>(Length) + 1);
        return Blob;
    }

    std::u16string Utf16(std::string_view Key) {
        const std::string_view Bytes = Blob(Key);
        if (Bytes.size() % 2 != 0) Damaged("its " + std::string(Key) + " ends in half a character");
        std::u16string Text(Bytes.size() / 2, u'\0');
        for (std::size_t Index = 0; Index < Text.size(); ++Index)
            Text[Index] =
                static_cast<char16_t>(static_cast<unsigned char>(Bytes[2 * Index]) |
                                      static_cast<unsigned char>(Bytes[2 * Index + 1]) << 8);
        return Text;
    }

    void End() const {
        if (!Rest.empty()) Damaged("it holds more than it should");
    }

  private:
    std::string_view Rest;
};

// The order here is the file's layout: ReadHeader asks for the same keys in the same order, so a
// field added, moved or renamed here needs the same change there.
void AddHeader(std::string& Out, const TJournalHeader& Header) {
    const TTextFormat& Format = Header.Format;
    const TFileStamp& Stamp = Header.Stamp;
    AddBlob(Out, "name", Header.FileName);
    AddNumber(Out, "named", Header.Named);
    AddNumber(Out, "encoding", static_cast<std::int64_t>(Format.Encoding));
    AddNumber(Out, "linebreak", static_cast<std::int64_t>(Format.LineBreak));
    AddNumber(Out, "mixed", Format.MixedLineBreaks);
    AddNumber(Out, "exists", Stamp.Exists);
    AddNumber(Out, "device", static_cast<std::int64_t>(Stamp.Device));
    AddNumber(Out, "inode", static_cast<std::int64_t>(Stamp.Inode));
    AddNumber(Out, "size", Stamp.Size);
    AddNumber(Out, "modified", Stamp.ModifiedNs);
    AddNumber(Out, "changed", Stamp.ChangedNs);
}

TJournalHeader ReadHeader(TFieldReader& Fields) {
    TJournalHeader Header;
    Header.FileName = Fields.Blob("name");
    Header.Named = Fields.Between("named", 0, 1) != 0;
    Header.Format.Encoding = static_cast<TTextEncoding>(
        Fields.Between("encoding", 0, static_cast<std::int64_t>(TTextEncoding::Utf16Be)));
    Header.Format.LineBreak = static_cast<TLineBreak>(
        Fields.Between("linebreak", 0, static_cast<std::int64_t>(TLineBreak::Cr)));
    Header.Format.MixedLineBreaks = Fields.Between("mixed", 0, 1) != 0;
    Header.Stamp.Exists = Fields.Between("exists", 0, 1) != 0;
    Header.Stamp.Device = static_cast<std::uint64_t>(Fields.Number("device"));
    Header.Stamp.Inode = static_cast<std::uint64_t>(Fields.Number("inode"));
    Header.Stamp.Size = Fields.Number("size");
    Header.Stamp.ModifiedNs = Fields.Number("modified");
    Header.Stamp.ChangedNs = Fields.Number("changed");
    return Header;
}

}  // namespace

TEncodedBase EncodeBase(std::u16string_view Text) {
    TEncodedBase Base;
    Base.Bytes.reserve(BaseMagic.size() + 64 + 2 * Text.size());
    Base.Bytes.append(BaseMagic);
    AddUtf16(Base.Bytes, "text", Text);
    Base.Check = Close(Base.Bytes);
    return Base;
}

TEncodedBase EncodeFileBase(std::string_view FileBytes) {
    TEncodedBase Base;
    Base.Bytes.reserve(BaseMagic.size() + 64 + FileBytes.size());
    Base.Bytes.append(BaseMagic);
    AddBlob(Base.Bytes, "file", FileBytes);
    Base.Check = Close(Base.Bytes);
    return Base;
}

std::u16string FileBaseText(std::string_view FileBytes) {
    return WithLf(DecodeText(FileBytes).Text);
}

std::u16string DecodeBase(std::string_view Bytes, std::string* Check) {
    const std::string_view Body = CheckedBody(Bytes, BaseMagic, Check);
    TFieldReader Fields(Body);
    std::u16string Text;
    // The first key tells the two kinds of base apart; whatever does not start with "file " has to
    // be a "text" field, or Utf16 throws.
    if (Body.starts_with("file ")) {
        Text = FileBaseText(Fields.Blob("file"));
    } else {
        Text = Fields.Utf16("text");
    }
    Fields.End();
    return Text;
}

std::string EncodeJournal(const TJournalHeader& Header, std::string_view BaseCheck,
                          const std::vector<TTextEdit>& Edits) {
    std::string Out(JournalMagic);
    AddHeader(Out, Header);
    // Empty when the base text is empty: DecodeJournal then starts from an empty text and asks for
    // no base.
    AddBlob(Out, "base", BaseCheck);
    AddNumber(Out, "edits", static_cast<std::int64_t>(Edits.size()));
    for (const TTextEdit& Edit : Edits) {
        AddNumber(Out, "at", Edit.Position);
        AddNumber(Out, "removed", Edit.Removed);
        AddUtf16(Out, "inserted", Edit.Inserted);
    }
    Close(Out);
    return Out;
}

void ApplyEdits(std::u16string& Text, const std::vector<TTextEdit>& Edits) {
    for (const TTextEdit& Edit : Edits) {
        const auto Size = static_cast<std::int64_t>(Text.size());
        // Position is tested first, so Size - Position cannot go below zero, and no sum is formed
        // that could overflow: in five characters, position 3 with 3 removed fails as 3 > 2. Each
        // edit is measured against the text the earlier ones left, and those stay applied when a
        // later one throws.
        if (Edit.Position < 0 || Edit.Removed < 0 || Edit.Position > Size ||
            Edit.Removed > Size - Edit.Position)
            Damaged("an edit lies outside the text");
        Text.replace(static_cast<std::size_t>(Edit.Position),
                     static_cast<std::size_t>(Edit.Removed), Edit.Inserted);
    }
}

std::u16string WithCrLf(std::u16string_view Text) {
    std::u16string Out;
    Out.reserve(Text.size() + Text.size() / 16);
    for (const char16_t C : Text) {
        if (C == u'\n') Out += u'\r';
        Out += C;
    }
    return Out;
}

std::u16string WithLf(std::u16string_view Text) {
    std::u16string Out;
    Out.reserve(Text.size());
    // Drops a CR just where '\n' follows; a lone CR, or one at the very end, stays as a character,
    // so CR CR LF becomes CR LF.
    for (std::size_t Index = 0; Index < Text.size(); ++Index)
        if (!(Text[Index] == u'\r' && Index + 1 < Text.size() && Text[Index + 1] == u'\n'))
            Out += Text[Index];
    return Out;
}

TJournal DecodeJournal(std::string_view Bytes, const TBaseReader& ReadBase) {
    TFieldReader Fields(CheckedBody(Bytes, JournalMagic));
    TJournal Journal;
    Journal.Header = ReadHeader(Fields);
    const std::string BaseCheck(Fields.Blob("base"));
    const std::int64_t Count = Fields.Number("edits");
    if (Count < 0) Damaged("a bad value for edits");
    std::vector<TTextEdit> Edits;
    for (std::int64_t Index = 0; Index < Count; ++Index) {
        TTextEdit Edit;
        Edit.Position = Fields.Number("at");
        Edit.Removed = Fields.Number("removed");
        Edit.Inserted = Fields.Utf16("inserted");
        Edits.push_back(std::move(Edit));
    }
    Fields.End();

    std::u16string Text;
    if (!BaseCheck.empty()) {
        std::string Check;
        Text = DecodeBase(ReadBase(BaseCheck), &Check);
        // A base can be whole by its own checksum and still not be the one the edits were made on.
        if (Check != BaseCheck) Damaged("its base is another journal's");
    }
    ApplyEdits(Text, Edits);
    Journal.Text = WithCrLf(Text);
    return Journal;
}
