#pragma once

#include <cstdint>
#include <string>

// Pictures of the shared image list for the kinds of declaration; a class
// has the object's picture.
inline constexpr int ClassImageIndex = 0;
inline constexpr int VarImageIndex = 4;
inline constexpr int FunctionImageIndex = 5;

// One row of the procedure browser: the name after a "var" or "function"
// keyword, the picture of its kind, and where a double-click puts the caret
// (the keyword's 1-based position plus its length, used as a 0-based caret
// position: just after the keyword and the character that follows it).
struct TDeclEntry {
    std::u16string Caption;
    int ImageIndex = VarImageIndex;
    std::int32_t JumpPos = 0;

    friend bool operator==(const TDeclEntry&, const TDeclEntry&) = default;
};
