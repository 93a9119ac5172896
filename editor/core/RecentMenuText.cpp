/*
 * Splits an entry at its first bar; further bars stay in the hint.
 */
#include "RecentMenuText.h"

TRecentMenuText RecentMenuText(std::string_view Entry) {
    const std::size_t Bar = Entry.find('|');
    if (Bar == std::string_view::npos) return {std::string(Entry), std::string(Entry)};
    return {std::string(Entry.substr(0, Bar)), std::string(Entry.substr(Bar + 1))};
}
