#pragma once

#include <exception>
#include <utility>

#include "UiServices.h"

// Runs a handler entered from Qt: an error it raises is shown, not passed on
// into the event loop.
template <typename TBody>
void RunHandler(TUiServices& Ui, TBody&& Body) {
    try {
        std::forward<TBody>(Body)();
    } catch (const std::exception& Error) {
        Ui.ShowError(Error.what());
    }
}
