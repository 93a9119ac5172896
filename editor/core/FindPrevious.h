#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// One "Find previous" step, the mirror of FindNextStep with the same FindPos
// (the last match's 1-based position, 0 for none). Nothing happens for an
// empty S (nullopt). Otherwise the search for S, case-sensitive, looks for the
// last match that begins before FindPos, or in the whole text when FindPos is
// 0, so overlapping matches are found; the result is the new FindPos: the
// match's 1-based position, or 0 when there is none, so that the next step
// starts again from the end.
std::optional<std::int32_t> FindPreviousStep(std::int32_t FindPos, std::u16string_view Text,
                                             std::u16string_view S);
