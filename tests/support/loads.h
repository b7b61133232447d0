#pragma once
// A window loads through a single-shot timer of its own once it is shown, and again when a modal
// window of ours returns to it: a loaded machine fires that timer later than any pause a test could
// choose, so a test waits for the load itself.

#include <QStringList>

class QWidget;

namespace vorn::test {

// Whether a load of the window (or a step of one) still waits on its timer.
bool loadPending(const QWidget* window);
// Runs the waiting events, then waits until the window has no load to come; false at the time-out.
bool waitForLoad(const QWidget* window, int timeoutMs = 30000);
// The same for every shown window. (A wait cursor is no sign: a command keeps its own while a
// modal window it opened is looked at.)
bool waitForLoads(int timeoutMs = 30000);
// What a load still waits on (its window and timer), to tell why a wait ran out.
QStringList pendingLoads(const QWidget* window);
QStringList pendingLoads();

} // namespace vorn::test
