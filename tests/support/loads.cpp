/*
 * Finds the loads a window still has to run by looking at its active single-shot timers, and waits
 * until none is left. The overloads without a window join the answers for the visible top-level
 * windows.
 */
#include "tests/support/loads.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vorn::test {
namespace {

QString nameOf(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

} // namespace

QStringList pendingLoads(const QWidget* window)
{
    // Repeating timers (a blink, a clock, a watchdog) never stop on their own: only a single-shot
    // one stands for work to come.
    QStringList pending;
    for (const QTimer* t : window->findChildren<QTimer*>())
        if (t->isSingleShot() && t->isActive())
            pending << nameOf(t->parent()) + QLatin1Char('.') + nameOf(t) + QStringLiteral(" (%1 ms)").arg(t->interval());
    return pending;
}

bool loadPending(const QWidget* window)
{
    return !pendingLoads(window).isEmpty();
}

bool waitForLoad(const QWidget* window, int timeoutMs)
{
    // The pointer turns null if the window is destroyed during the wait, which then ends as a
    // success instead of searching a dead widget.
    const QPointer<const QWidget> w(window);
    // qWaitFor tests its condition before it runs events, so a load whose timer is started by a
    // queued event would be missed without this pass.
    QCoreApplication::processEvents();
    return QTest::qWaitFor([&] { return !w || !loadPending(w); }, timeoutMs);
}

QStringList pendingLoads()
{
    QStringList pending;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            pending << pendingLoads(w);
    return pending;
}

bool waitForLoads(int timeoutMs)
{
    QCoreApplication::processEvents();
    return QTest::qWaitFor([] { return pendingLoads().isEmpty(); }, timeoutMs);
}

} // namespace vorn::test
