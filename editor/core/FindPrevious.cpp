/*
 * Searches backwards for the nearest match that starts before the last one.
 */
#include "FindPrevious.h"

std::optional<std::int32_t> FindPreviousStep(std::int32_t FindPos, std::u16string_view Text,
                                             std::u16string_view S) {
    if (S.empty()) return std::nullopt;
    // A match at the top has nothing before it.
    if (FindPos == 1) return 0;
    // The last index a match may start at: FindPos 5 is index 4, so 3. FindPos 1 would wrap to
    // npos, hence the return above.
    const std::size_t Before =
        FindPos <= 0 ? std::u16string_view::npos : static_cast<std::size_t>(FindPos) - 2;
    const std::size_t Found = Text.rfind(S, Before);
    return Found == std::u16string_view::npos ? 0 : static_cast<std::int32_t>(Found + 1);
}
