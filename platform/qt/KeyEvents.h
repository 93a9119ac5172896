#pragma once

#include <Qt>
#include <functional>

// A key pressed in the text area: its Qt key code and the modifiers held. A
// handler that sets Key to 0 swallows the key.
using TKeyEvent = std::function<void(int& Key, Qt::KeyboardModifiers Shift)>;
// A character typed in the text area. A handler that sets Key to 0 swallows it;
// one that changes it makes the control insert the new character instead.
using TKeyPressEvent = std::function<void(char16_t& Key)>;
