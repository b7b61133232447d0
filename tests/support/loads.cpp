#include "tests/support/loads.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace vorn::test {

bool loadPending(const QWidget* window)
{
    // Repeating timers (a blink, a clock, a watchdog) never stop on their own: only a single-shot
    // one stands for work to come.
    const QList<QTimer*> timers = window->findChildren<QTimer*>();
    return std::any_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isSingleShot() && t->isActive(); });
}

bool waitForLoad(const QWidget* window, int timeoutMs)
{
    const QPointer<const QWidget> w(window);
    QCoreApplication::processEvents();
    return QTest::qWaitFor([&] { return !w || !loadPending(w); }, timeoutMs);
}

bool waitForLoads(int timeoutMs)
{
    QCoreApplication::processEvents();
    return QTest::qWaitFor(
        [] {
            if (QApplication::overrideCursor())
                return false;
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::none_of(windows.begin(), windows.end(),
                                [](const QWidget* w) { return w->isVisible() && loadPending(w); });
        },
        timeoutMs);
}

} // namespace vorn::test
