#pragma once

#include <functional>
#include <string>
#include <utility>

#include "EditControl.h"
#include "EventCall.h"
#include "KeyEvents.h"

// The events a text control raises for its user: a change of the text, a key
// before the control acts on it, a typed character, and where an error that
// any of them raises goes (logged without a handler). No error leaves them.
class TControlEvents {
  public:
    void SetOnChange(TNotifyEvent Handler) { OnChange = std::move(Handler); }
    void SetOnKeyDown(TKeyEvent Handler) { OnKeyDown = std::move(Handler); }
    void SetOnKeyPress(TKeyPressEvent Handler) { OnKeyPress = std::move(Handler); }
    void SetOnEventError(std::function<void(const std::string&)> Handler) {
        OnEventError = std::move(Handler);
    }

    // Runs a handler; an error it raises is reported. False when it raised one.
    template <typename TBody>
    bool Call(TBody&& Body) const {
        return CallEventHandler(std::forward<TBody>(Body),
                                [this](const std::string& Message) { Report(Message); });
    }
    void Report(const std::string& Message) const;

    void RaiseChange() const;
    // A key whose handler failed is dropped: Key becomes 0.
    void RaiseKeyDown(int& Key, Qt::KeyboardModifiers Shift) const;
    void RaiseKeyPress(char16_t& Key) const;

  private:
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    std::function<void(const std::string&)> OnEventError;
};
