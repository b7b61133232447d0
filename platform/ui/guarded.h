#pragma once
#include <exception>
#include <utility>

namespace vorn::ui {

// The application's default error box (title applicationTitle(), the error's text, error icon).
void showDefaultError(const std::exception& error);

// Runs one command's body. An error stops the command where it failed and shows the default error
// box; what was done before it stays done. No exception leaves a handler for the event loop.
template <class F> bool guarded(F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const std::exception& e) {
        showDefaultError(e);
    }
    return false;
}

} // namespace vorn::ui
