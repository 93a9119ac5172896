#include "DeclScan.h"

#include <cstdint>
#include <string>

#include "DeclName.h"
#include "PosFrom.h"

namespace {

constexpr std::u16string_view VarWord = u"var";
constexpr std::u16string_view FunctionWord = u"function";

// Names of entries in text order. Entries that share their first delimiter
// share their name, and a later entry never looks before an earlier one's
// delimiter, so each stretch of text is searched once.
class TNameReader {
  public:
    explicit TNameReader(std::u16string_view Text) : Text(Text) {}

    std::u16string NameAfter(std::int32_t Start) {
        const std::size_t From = static_cast<std::size_t>(Start) - 1;
        if (!HasDelimiter || (Delimiter != std::u16string_view::npos && Delimiter < From)) {
            Delimiter = FirstNameDelimiter(Text, From);
            Name = Delimiter == std::u16string_view::npos ? std::u16string()
                                                          : CollectDeclName(Text, Delimiter);
            HasDelimiter = true;
        }
        return Name;
    }

  private:
    std::u16string_view Text;
    bool HasDelimiter = false;
    std::size_t Delimiter = std::u16string_view::npos;
    std::u16string Name;
};

}  // namespace

std::vector<TDeclEntry> ScanDeclarations(std::u16string_view Text) {
    std::vector<TDeclEntry> Entries;
    TNameReader Names(Text);
    std::int32_t V = PosFrom(1, Text, VarWord);
    std::int32_t F = PosFrom(1, Text, FunctionWord);
    // The word not listed in a pass is still the first of its kind after the
    // one listed, so only the listed word is searched again.
    while (V != 0 || F != 0) {
        if (V != 0 && (F == 0 || V < F)) {
            const std::int32_t Jump = V + static_cast<std::int32_t>(VarWord.size());
            Entries.push_back({Names.NameAfter(Jump), VarImageIndex, Jump});
            V = PosFrom(V + 1, Text, VarWord);
        } else {
            const std::int32_t Jump = F + static_cast<std::int32_t>(FunctionWord.size());
            Entries.push_back({Names.NameAfter(Jump), FunctionImageIndex, Jump});
            F = PosFrom(F + 1, Text, FunctionWord);
        }
    }
    return Entries;
}
