#pragma once

// Control, given its object name: the name the settings, the tests and the
// style sheets know it by.
template <typename TControl>
TControl* Named(TControl* Control, const char* Name) {
    Control->setObjectName(Name);
    return Control;
}
