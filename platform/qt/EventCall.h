#pragma once

#include <exception>
#include <string>
#include <utility>

// Runs a user's event handler; an error it raises goes to Report as its
// message, and none leaves into Qt's event loop. False when it raised one.
template <typename TBody, typename TReport>
bool CallEventHandler(TBody&& Body, TReport&& Report) {
    try {
        std::forward<TBody>(Body)();
        return true;
    } catch (const std::exception& Error) {
        Report(std::string(Error.what()));
    } catch (...) {
        Report(std::string("Unknown error in an event handler"));
    }
    return false;
}
