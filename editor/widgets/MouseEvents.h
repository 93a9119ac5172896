#pragma once

#include <Qt>
#include <functional>

// A mouse button pressed over a control: the button, the modifier keys held and
// the point in the control's coordinates.
using TMouseDownEvent =
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
