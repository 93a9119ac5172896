// Declaration names and the procedure scan, against their plain forms: one
// position at a time, both words searched again after every entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DeclName.h"
#include "DeclScan.h"
#include "FuzzInput.h"
#include "PlainDeclScan.h"

namespace {

// Longer texts are only scanned; the plain forms are quadratic.
constexpr std::size_t CrossCheckLength = 512;
// Of a longer text's entries, this many are named again one by one.
constexpr std::size_t NamesLookedUp = 64;

bool InNameDelimiters(char16_t C) {
    return std::u16string_view(u" ().;{}").find(C) != std::u16string_view::npos;
}

// 1-based position of Sub in Text at or after From, 0 when there is none.
std::int32_t Pos(std::int32_t From, std::u16string_view Text, std::u16string_view Sub) {
    const auto Length = static_cast<std::int32_t>(Text.size());
    const auto SubLength = static_cast<std::int32_t>(Sub.size());
    for (std::int32_t P = std::max(From, 1); SubLength > 0 && P + SubLength - 1 <= Length; ++P)
        if (Text.substr(static_cast<std::size_t>(P - 1), Sub.size()) == Sub) return P;
    return 0;
}

std::u16string ExpectedName(std::u16string_view Text, std::int32_t Start) {
    const auto Length = static_cast<std::int64_t>(Text.size());
    std::int64_t P = std::max<std::int64_t>(Start, 1);
    if (P > Length) return {};
    while (P <= Length && !InNameDelimiters(Text[static_cast<std::size_t>(P - 1)])) ++P;
    if (P > Length) return {};
    std::u16string Result;
    bool Visible = false;
    for (++P; P <= Length; ++P) {
        const char16_t C = Text[static_cast<std::size_t>(P - 1)];
        if (C == u'\r' || (InNameDelimiters(C) && Visible)) break;
        Result += C;
        Visible = Visible || C > 0x20;
    }
    return Result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const auto Length = static_cast<std::int32_t>(Size);
    const std::int32_t Start = Input.ConsumeBool() ? Input.ConsumeIntegral<std::int32_t>()
                                                   : Input.ConsumeIntegralInRange(-1, Length + 2);
    const std::u16string Text = UnitsOfBytes(Input.ConsumeRemainingBytesAsString());

    FUZZ_CHECK(ExtractDeclName(Text, Start) == ExpectedName(Text, Start));

    const std::vector<TDeclEntry> Entries = ScanDeclarations(Text);
    if (Text.size() <= CrossCheckLength) {
        FUZZ_CHECK(Entries == PlainDeclScan(Text, Pos, ExpectedName));
        return 0;
    }
    // In text order; the first entries named like a lone lookup names them.
    std::int32_t Previous = 0;
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        const TDeclEntry& Entry = Entries[I];
        const std::int32_t Keyword = Entry.JumpPos - (Entry.ImageIndex == VarImageIndex ? 3 : 8);
        FUZZ_CHECK(Keyword > Previous);
        if (I < NamesLookedUp) FUZZ_CHECK(Entry.Caption == ExtractDeclName(Text, Entry.JumpPos));
        Previous = Keyword;
    }
    return 0;
}
