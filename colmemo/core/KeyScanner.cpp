#include "KeyScanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "ColorRule.h"
#include "KeyDescrList.h"
#include "RuleHost.h"
#include "TextUtil.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";

bool IsWordChar(char C) {
    const auto U = static_cast<unsigned char>(C);
    return (U >= 0x40 && U <= 0x5A) || (U >= 0x61 && U <= 0x7A);
}

TColor ColorFromBytes(std::string_view Bytes) {
    TColor Color = 0;
    for (int i = 3; i >= 0; --i) Color = (Color << 8) | static_cast<unsigned char>(Bytes[i]);
    return Color;
}

// One call of ScanKeys: the rule, the scanned text and the slot to write next.
class TKeyScan {
  public:
    TKeyScan(TColorRule& Rule, int Index, std::string_view Text, std::int32_t TextPos,
             TKeyDescrList& List)
        : Rule(Rule),
          List(List),
          Extent(Rule.OwnerMemo() ? &Rule.OwnerMemo()->KeyExtent() : nullptr),
          Text(Text),
          TextPos(TextPos),
          Next(Index) {}

    int Run() {
        switch (Rule.KeyDrawingType()) {
            case dtKeyShow:
                ScanKeywords();
                break;
            case dtEventDraw:
                ScanEventKeys();
                break;
            case dtBeginEnd:
                ScanBeginEnd();
                break;
            case dtBeginLineEnd:
                ScanLineEnd();
                break;
        }
        return Next;
    }

  private:
    // Writes a key into the next slot; offsets are relative to the scanned text.
    void WriteKey(std::int32_t Start, std::int32_t End, TColor Color, std::uint8_t ZOrder,
                  bool IsKeyword) {
        const int Slot = List.Slot(Next);
        TKeyDescr& Key = List[Slot];
        Key.StartPos = TextPos + Start;
        Key.EndPos = TextPos + End;
        Key.Color = Color;
        Key.ZOrder = ZOrder;
        Key.IsKeyword = IsKeyword;
        if (Extent) Extent->Widen(Key.StartPos, Key.EndPos);
        Next = Slot + 1;
    }

    void ScanKeywords() {
        const std::string_view Compiled = Rule.KeywordString();
        if (TrimBlanks(Compiled).size() < 3) return;
        std::string_view Searched = Text;
        if (!Rule.KeyCase()) {
            std::string& Upper = Rule.UpperText();
            Upper.assign(Text);
            for (char& C : Upper) C = UpperAscii(C);
            Searched = Upper;
        }
        // "*" word "*" ["+" four colour bytes "*"] word "*" ...
        std::size_t Start = 1;
        for (std::size_t i = 1; i < Compiled.size(); ++i) {
            if (Compiled[i] != '*') continue;
            const std::string_view Keyword = Compiled.substr(Start, i - Start);
            TColor Color = Rule.DefKeyColor();
            if (i + 1 < Compiled.size() && Compiled[i + 1] == '+') {
                if (i + 5 < Compiled.size()) Color = ColorFromBytes(Compiled.substr(i + 2, 4));
                i += 6;  // onto the star that closes the colour group
            }
            FindKeyword(Searched, Keyword, Color);
            Start = i + 1;
        }
    }

    void FindKeyword(std::string_view Searched, std::string_view Keyword, TColor Color) {
        if (Keyword.empty()) return;
        const std::size_t L = Keyword.size();
        for (std::size_t p = Searched.find(Keyword); p != std::string_view::npos;
             p = Searched.find(Keyword, p + L)) {
            const bool WordBefore = p > 0 && IsWordChar(Searched[p - 1]);
            const bool WordAfter = p + L < Searched.size() && IsWordChar(Searched[p + L]);
            if (Rule.PartWord() || (!WordBefore && !WordAfter)) {
                const auto Pos = static_cast<std::int32_t>(p);
                WriteKey(Pos, Pos + static_cast<std::int32_t>(L) - 1, Color, Rule.ZOrder(), true);
            }
        }
    }

    // The usable entries: up to the first one without a begin key.
    std::size_t UsableEntries() {
        auto& Table = Rule.KeyTable();
        const std::size_t Limit = std::min(Table.size(), std::size_t{TColorRule::KeyTableCapacity});
        std::size_t Count = 0;
        while (Count < Limit && !Table[Count].BeginKey.empty()) {
            Table[Count].FoundAt = TKeyTableEntry::Unsearched;
            ++Count;
        }
        return Count;
    }

    // The entry whose begin key occurs first at or after From (the earlier entry
    // on a tie), or null. A position found earlier is still the first one as
    // long as it lies at or after From, and a key not found stays not found, so
    // each entry's search runs over the text once per scan.
    TKeyTableEntry* NextBegin(std::size_t Entries, std::size_t From) {
        TKeyTableEntry* Best = nullptr;
        for (std::size_t i = 0; i < Entries; ++i) {
            TKeyTableEntry& Entry = Rule.KeyTable()[i];
            const bool Stale =
                Entry.FoundAt == TKeyTableEntry::Unsearched ||
                (Entry.FoundAt >= 0 && static_cast<std::size_t>(Entry.FoundAt) < From);
            if (Stale) {
                const auto Found = Text.find(Entry.BeginKey, From);
                Entry.FoundAt = Found == std::string_view::npos ? TKeyTableEntry::NotFound
                                                                : static_cast<std::int32_t>(Found);
            }
            if (Entry.FoundAt >= 0 && (!Best || Entry.FoundAt < Best->FoundAt)) Best = &Entry;
        }
        return Best;
    }

    void ScanBeginEnd() {
        const std::size_t Entries = UsableEntries();
        std::size_t p = 0;
        while (TKeyTableEntry* Entry = NextBegin(Entries, p)) {
            const auto Begin = static_cast<std::size_t>(Entry->FoundAt);
            // The end key is searched from the character after the begin key's
            // first one, so "/*/" closes itself.
            const auto End = Entry->EndKey.empty() ? std::string_view::npos
                                                   : Text.find(Entry->EndKey, Begin + 1);
            if (End == std::string_view::npos) {
                // An open pair ends the rule's scan; its slot is handed on free.
                const int Slot = List.Slot(Next);
                List[Slot].StartPos = MaxInt;
                Next = Slot;
                return;
            }
            WriteKey(static_cast<std::int32_t>(Begin),
                     static_cast<std::int32_t>(End + Entry->EndKey.size()) - 1, Entry->Color,
                     Rule.ZOrder(), false);
            p = End + 1;
            if (p > Text.size()) return;
        }
    }

    void ScanLineEnd() {
        const std::size_t Entries = UsableEntries();
        const auto LastChar = static_cast<std::int32_t>(Text.size()) - 1;
        std::size_t p = 0;
        while (TKeyTableEntry* Entry = NextBegin(Entries, p)) {
            const auto Begin = static_cast<std::size_t>(Entry->FoundAt);
            std::size_t Break = Text.find(LineBreak, Begin);
            if (Break == std::string_view::npos) Break = Text.size();
            // A rule assigned from a begin/end rule still holds end keys until its
            // next compile; their length must not carry the key past the text.
            const auto End =
                std::min(static_cast<std::int32_t>(Break + Entry->EndKey.size()) - 1, LastChar);
            WriteKey(static_cast<std::int32_t>(Begin), End, Entry->Color, Rule.ZOrder(), false);
            p = Break + 1;
            if (p > Text.size()) return;
        }
    }

    // The handler is handed zero records. The buffer holds a view's worth of
    // them, far more than a pass over a line fills, so rather than clearing it
    // all before each call, the records a call reported are cleared once read
    // (the whole buffer when the handler throws).
    void ScanEventKeys() {
        TRuleHost* Owner = Rule.OwnerMemo();
        if (!Owner) return;
        const std::span<TKeyDescr> Buffer = Owner->EventBuffer();
        if (Buffer.empty() || !Owner->OnDraw()) return;
        int ItemsCount = 0;
        try {
            Owner->OnDraw()(Rule, Text, Buffer, ItemsCount);
        } catch (...) {
            ClearRecords(Buffer);
            throw;
        }
        // The handler's records are trusted only as far as the buffer reaches and
        // only when they lie inside the text it was handed.
        const auto Count = std::min<std::size_t>(std::max(ItemsCount, 0), Buffer.size());
        const auto Length = static_cast<std::int32_t>(Text.size());
        for (std::size_t i = 0; i < Count; ++i) {
            const TKeyDescr& Record = Buffer[i];
            if (Record.StartPos < 0 || Record.EndPos < Record.StartPos || Record.EndPos >= Length)
                continue;
            WriteKey(Record.StartPos, Record.EndPos, Record.Color,
                     Record.ZOrder != 0 ? Record.ZOrder : Rule.ZOrder(), false);
        }
        ClearRecords(Buffer.first(Count));
    }

    static void ClearRecords(std::span<TKeyDescr> Records) {
        static_assert(std::is_trivially_copyable_v<TKeyDescr>);
        std::memset(static_cast<void*>(Records.data()), 0, Records.size_bytes());
    }

    TColorRule& Rule;
    TKeyDescrList& List;
    TKeyExtent* Extent;
    std::string_view Text;
    std::int32_t TextPos;
    int Next;
};

}  // namespace

int ScanKeys(TColorRule& Rule, int Index, const char* Buffer, std::int32_t BufferPos,
             const char* FromPos, std::int32_t EndOffset, TKeyDescrList& List) {
    const std::int32_t FromOffset = static_cast<std::int32_t>(FromPos - Buffer);
    const std::int32_t Length = std::max(EndOffset - FromOffset, 0);
    const std::string_view Text(FromPos, static_cast<std::size_t>(Length));
    return TKeyScan(Rule, Index, Text, BufferPos + FromOffset, List).Run();
}
