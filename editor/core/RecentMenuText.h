#pragma once

#include <string>
#include <string_view>

// What a recent-file menu item shows: the caption, and the hint.
struct TRecentMenuText {
    std::string Caption;
    std::string Hint;
};

// Caption: the entry up to its first "|"; hint: what follows it. An entry
// without "|" (any path) is both.
TRecentMenuText RecentMenuText(std::string_view Entry);
