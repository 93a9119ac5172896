/*
 * Raises each event through Call when its handler is set, so a handler's exception ends in Report.
 */
#include "ControlEvents.h"

#include <QDebug>

void TControlEvents::Report(const std::string& Message) const {
    if (OnEventError) {
        OnEventError(Message);
    } else {
        // The fixed format keeps a % in the message literal.
        qWarning("%s", Message.c_str());
    }
}

void TControlEvents::RaiseChange() const {
    if (OnChange) Call([&] { OnChange(); });
}

void TControlEvents::RaiseKeyDown(int& Key, Qt::KeyboardModifiers Shift) const {
    if (OnKeyDown && !Call([&] { OnKeyDown(Key, Shift); })) Key = 0;
}

void TControlEvents::RaiseKeyPress(char16_t& Key) const {
    if (OnKeyPress && !Call([&] { OnKeyPress(Key); })) Key = 0;
}
