// The key scanner with arbitrary rules of every kind over arbitrary text:
// every key it writes lies in the scanned text, in consecutive slots, inside
// the key extent, and is what its rule asks for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DrawRules.h"
#include "FakeRuleHost.h"
#include "FuzzEvents.h"
#include "FuzzRules.h"
#include "KeyDescrList.h"
#include "KeyScanner.h"
#include "TextUtil.h"

namespace {

// The first range starts at '@', so '@' counts as part of a word, while digits, '_' and bytes from
// 0x80 up do not: in "if1" the key "if" stands as a whole word.
bool IsWordChar(char C) {
    const auto U = static_cast<unsigned char>(C);
    return (U >= '@' && U <= 'Z') || (U >= 'a' && U <= 'z');
}

// One ScanKeys call: the scanned text and where it stands in the whole text.
struct TScan {
    std::string_view Text;
    std::int32_t Pos;  // whole-text position of Text[0]
};

// The rule's usable table entries, as the scanner reads them.
std::vector<const TKeyTableEntry*> UsableEntries(const TColorRule& Rule) {
    std::vector<const TKeyTableEntry*> Entries;
    for (const TKeyTableEntry& Entry : Rule.KeyTable()) {
        // The first empty begin key ends the table, so an entry after a gap is never a candidate
        // even when its own begin key is filled in.
        if (Entry.BeginKey.empty() || Entries.size() == TColorRule::KeyTableCapacity) break;
        Entries.push_back(&Entry);
    }
    return Entries;
}

// The first usable entry whose begin key stands at Offset: the one the scanner chose there.
const TKeyTableEntry* EntryAt(const TColorRule& Rule, std::string_view Text, std::size_t Offset) {
    for (const TKeyTableEntry* Entry : UsableEntries(Rule))
        if (Text.substr(Offset).starts_with(Entry->BeginKey)) return Entry;
    return nullptr;
}

bool KeywordsHoldStars(const TColorRule& Rule) {
    // Just the part of a line before its first ';' is searched. Without a ';' find returns npos
    // and substr takes the whole line.
    return std::ranges::any_of(Rule.Keywords(), [](const std::string& Line) {
        return Line.substr(0, Line.find(';')).find('*') != std::string::npos;
    });
}

// Whether Word stands in the rule's keywords with Color: the four bytes of
// the colour group after it, or the default colour without one.
bool KeywordHasColor(const TColorRule& Rule, const std::string& Word, TColor Color) {
    const std::string_view Compiled = Rule.KeywordString();
    const std::string Needle = "*" + Word + "*";
    // A word may occur more than once with different colours, so each occurrence is tried until
    // one matches. The search resumes one character on, not after the needle, because neighbours
    // can share a star: in "*A*A*" the needle "*A*" stands at 0 and at 2.
    for (auto At = Compiled.find(Needle); At != std::string_view::npos;
         At = Compiled.find(Needle, At + 1)) {
        const std::string_view Group = Compiled.substr(At + Needle.size());
        // A colour group is '+' and four bytes, five characters in all. With fewer characters left
        // or another one first, the word has no colour of its own and the default is the one to
        // compare.
        if (Group.size() < 5 || Group[0] != '+') {
            if (Color == Rule.DefKeyColor()) return true;
            continue;
        }
        TColor Written = 0;
        // The lowest byte comes first in the group, so the loop reads from the last byte back: the
        // bytes 01 02 03 00 after '+' give 0x00030201.
        for (int Byte = 3; Byte >= 0; --Byte)
            Written = Written << 8 | static_cast<unsigned char>(Group[1 + Byte]);
        if (Written == Color) return true;
    }
    return false;
}

void CheckKeyword(const TColorRule& Rule, const TScan& Scan, const TKeyDescr& Key) {
    FUZZ_CHECK(Key.IsKeyword && Key.ZOrder == Rule.ZOrder());
    const auto Start = static_cast<std::size_t>(Key.StartPos - Scan.Pos);
    // EndPos is the position of the key's last character, not the one after it, hence the added 1.
    const auto Length = static_cast<std::size_t>(Key.EndPos - Key.StartPos) + 1;
    // Both edges of the scanned text count as word boundaries, and testing for them first keeps
    // the neighbour lookups inside Text. A word character standing before Text[0] in the whole
    // text is not considered.
    if (!Rule.PartWord()) {
        FUZZ_CHECK(Start == 0 || !IsWordChar(Scan.Text[Start - 1]));
        FUZZ_CHECK(Start + Length == Scan.Text.size() || !IsWordChar(Scan.Text[Start + Length]));
    }
    // A keyword holding "*" reads as two; what they find is left alone.
    if (KeywordsHoldStars(Rule)) return;
    const std::string_view Found = Scan.Text.substr(Start, Length);
    // When the rule ignores case, the found text is looked up in upper case, so the compiled
    // keywords are expected to hold upper case as well.
    const std::string Word = Rule.KeyCase() ? std::string(Found) : UpperCaseAscii(Found);
    FUZZ_CHECK(Rule.KeywordString().find("*" + Word + "*") != std::string::npos);
    FUZZ_CHECK(KeywordHasColor(Rule, Word, Key.Color));
}

void CheckPair(const TColorRule& Rule, const TScan& Scan, const TKeyDescr& Key) {
    FUZZ_CHECK(!Key.IsKeyword && Key.ZOrder == Rule.ZOrder());
    const auto Start = static_cast<std::size_t>(Key.StartPos - Scan.Pos);
    const TKeyTableEntry* Entry = EntryAt(Rule, Scan.Text, Start);
    FUZZ_CHECK(Entry && Key.Color == Entry->Color);
    const std::string_view Found = Scan.Text.substr(Start, Key.EndPos - Key.StartPos + 1);
    FUZZ_CHECK(!Entry->EndKey.empty() && Found.size() > Entry->EndKey.size());
    FUZZ_CHECK(Found.ends_with(Entry->EndKey));
}

void CheckLineEnd(const TColorRule& Rule, const TScan& Scan, const TKeyDescr& Key) {
    FUZZ_CHECK(!Key.IsKeyword && Key.ZOrder == Rule.ZOrder());
    const auto Start = static_cast<std::size_t>(Key.StartPos - Scan.Pos);
    const TKeyTableEntry* Entry = EntryAt(Rule, Scan.Text, Start);
    FUZZ_CHECK(Entry && Key.Color == Entry->Color);
    // Without a line break find returns npos, the largest value, so min picks the end of the text.
    const std::size_t Break = std::min(Scan.Text.find("\r\n", Start), Scan.Text.size());
    // The key runs through the end key's length past the break, cut at the end of the text. For
    // "//ab\r\nx" from 0, Break is 4: an empty end key gives Last 3, one of two characters gives
    // 5. With Break 0 and an empty end key the subtraction wraps, and the cast below turns it into
    // -1, a key that ends just before the text.
    const std::size_t Last = std::min(Break + Entry->EndKey.size(), Scan.Text.size()) - 1;
    FUZZ_CHECK(Key.EndPos == Scan.Pos + static_cast<std::int32_t>(Last));
}

// The handler's records that lie in the text, as keys, in order.
std::vector<TKeyDescr> EventKeys(const TColorRule& Rule, const TFakeRuleHost& Owner,
                                 const TFuzzEvents& Events, const TScan& Scan) {
    std::vector<TKeyDescr> Keys;
    if (!Owner.DrawHandler) return Keys;
    const std::vector<TKeyDescr>& Left = Events.LeftRecords();
    // A negative count reads as zero, and one above the number of records left is cut to that
    // number.
    const auto Count = std::min<std::size_t>(std::max(Events.Count(), 0), Left.size());
    const auto Length = static_cast<std::int32_t>(Scan.Text.size());
    for (std::size_t I = 0; I < Count; ++I) {
        const TKeyDescr& R = Left[I];
        // Records are relative to the scanned text and inclusive at both ends. One that reaches
        // outside is dropped whole rather than clipped, so the later ones move up a slot.
        if (R.StartPos < 0 || R.EndPos < R.StartPos || R.EndPos >= Length) continue;
        // Positions move to the whole text, and a ZOrder of zero takes the rule's own.
        Keys.push_back({R.StartPos + Scan.Pos, R.EndPos + Scan.Pos, R.Color,
                        R.ZOrder != 0 ? R.ZOrder : Rule.ZOrder(), false});
    }
    return Keys;
}

bool SameKey(const TKeyDescr& A, const TKeyDescr& B) {
    return A.StartPos == B.StartPos && A.EndPos == B.EndPos && A.Color == B.Color &&
           A.ZOrder == B.ZOrder && A.IsKeyword == B.IsKeyword;
}

void CheckKeys(const TColorRule& Rule, const TScan& Scan, const TKeyDescrList& List, int First,
               int Next, const TFakeRuleHost& Owner, const TFuzzEvents& Events) {
    const auto End = Scan.Pos + static_cast<std::int32_t>(Scan.Text.size());
    for (int K = First; K < Next; ++K) {
        const TKeyDescr& Key = List[K];
        // A line-end key whose begin key starts with the line break ends before it begins.
        const std::int32_t Shortest = Rule.KeyDrawingType() == dtBeginLineEnd ? 0 : 1;
        // The bounds are checked before the checks for each kind, which turn these positions into
        // offsets and index the text with them.
        FUZZ_CHECK(Key.StartPos >= Scan.Pos && Key.EndPos - Key.StartPos + 1 >= Shortest &&
                   Key.EndPos < End);
        // Begin keys are found from left to right, so the starts must rise strictly. The
        // comparison stays within this call's slots, since the slot before First belongs to an
        // earlier rule or pass.
        if (K > First && Rule.KeyDrawingType() != dtKeyShow && Rule.KeyDrawingType() != dtEventDraw)
            FUZZ_CHECK(Key.StartPos > List[K - 1].StartPos);
        switch (Rule.KeyDrawingType()) {
            case dtKeyShow:
                CheckKeyword(Rule, Scan, Key);
                break;
            case dtBeginEnd:
                CheckPair(Rule, Scan, Key);
                break;
            case dtBeginLineEnd:
                CheckLineEnd(Rule, Scan, Key);
                break;
            case dtEventDraw:
                break;
        }
    }
    if (Rule.KeyDrawingType() != dtEventDraw) return;
    const std::vector<TKeyDescr> Expected = EventKeys(Rule, Owner, Events, Scan);
    // Equal counts are needed before the loop below, which indexes Expected by slot.
    FUZZ_CHECK(static_cast<int>(Expected.size()) == Next - First);
    for (int K = First; K < Next; ++K)
        FUZZ_CHECK(SameKey(List[K], Expected[static_cast<std::size_t>(K - First)]));
    // The records the handler reported are cleared for the next call.
    const auto Reported =
        std::min<std::size_t>(std::max(Events.Count(), 0), Owner.EventRecords.size());
    // A cleared record equals a default-constructed one. Records past the reported count are not
    // looked at, and without a handler none are.
    for (std::size_t I = 0; Owner.DrawHandler && I < Reported; ++I)
        FUZZ_CHECK(SameKey(Owner.EventRecords[I], TKeyDescr{}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const std::string Whole = Input.ConsumeRandomLengthString(2048);

    TFakeRuleHost Owner;
    Owner.EventRecords.resize(Input.ConsumeIntegralInRange<std::size_t>(0, 64));
    const TFuzzEvents Events(Input, static_cast<int>(Owner.EventRecords.size()));
    // One value in eight leaves the handler unset, so event rules also run without one.
    if (Input.ConsumeIntegralInRange(0, 7) != 0) Owner.DrawHandler = Events.Handler();

    TDrawRules Rules(&Owner);
    const int RuleCount = Input.ConsumeIntegralInRange(1, 4);
    for (int I = 0; I < RuleCount; ++I) ConsumeRule(Input, Rules.Add());

    // Records left over from earlier passes.
    TKeyDescrList List(100);
    for (int I = Input.ConsumeIntegralInRange(0, 12); I > 0; --I)
        List[List.Add()] = {Input.ConsumeIntegral<std::int32_t>(),
                            Input.ConsumeIntegral<std::int32_t>(), 0, 0, Input.ConsumeBool()};

    // The scanned text ends with a zero at EndOffset, as the painter leaves it.
    const auto EndOffset = Input.ConsumeIntegralInRange<std::size_t>(0, Whole.size());
    const auto FromOffset = Input.ConsumeIntegralInRange<std::size_t>(0, EndOffset);
    const std::string Buffer = Whole.substr(0, EndOffset);
    // The upper limit of 1 << 24 keeps BufferPos plus any offset into the text far inside 32 bits.
    const auto BufferPos = Input.ConsumeIntegralInRange<std::int32_t>(0, 1 << 24);
    // Text is a view into Buffer, which must stay alive and unchanged through the scans. With
    // BufferPos 100 and FromOffset 5, Text[0] has the whole-text position 105.
    const TScan Scan{std::string_view(Buffer).substr(FromOffset),
                     BufferPos + static_cast<std::int32_t>(FromOffset)};

    // Starting anywhere up to the count makes the scans overwrite leftover records as well as
    // append after them.
    int Next = Input.ConsumeIntegralInRange(0, List.Count());
    TKeyExtent Expected;
    Owner.Extent.Reset();
    for (int I = 0; I < Rules.Count(); ++I) {
        TColorRule& Rule = Rules[I];
        const int Before = List.Count();
        const int After =
            ScanKeys(Rule, Next, Buffer.c_str(), BufferPos, Buffer.c_str() + FromOffset,
                     static_cast<std::int32_t>(EndOffset), List);
        FUZZ_CHECK(After >= Next && After <= List.Count());
        // The list may grow to one slot beyond the last key written, but no further. It can stay
        // longer than that when leftover records already made it so.
        FUZZ_CHECK(List.Count() <= std::max(Before, After + 1));
        CheckKeys(Rule, Scan, List, Next, After, Owner, Events);
        for (int K = Next; K < After; ++K) Expected.Widen(List[K].StartPos, List[K].EndPos);
        // The next rule writes on from where this one stopped, so the keys of all rules stand in
        // one unbroken run.
        Next = After;
    }
    // The extent gathers the keys of all rules, so it is reset once before the loop and compared
    // once after it.
    FUZZ_CHECK(Owner.Extent.Low == Expected.Low && Owner.Extent.High == Expected.High);
    return 0;
}
