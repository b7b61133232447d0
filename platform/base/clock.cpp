/*
 * Answers with the system time until a moment is pinned; the atomic flag lets unpinned calls skip
 * the mutex.
 */
#include "platform/base/clock.h"

#include <atomic>
#include <mutex>

namespace vorn::clock {
namespace {
// Guards pinnedMoment, which is too large to be read and assigned atomically.
std::mutex guard;
QDateTime pinnedMoment;
std::atomic<bool> pinned{false};
} // namespace

QDateTime now()
{
    if (!pinned.load())
        return QDateTime::currentDateTime();
    std::lock_guard lock(guard);
    return pinnedMoment;
}

QDate today() { return now().date(); }

void setNow(const QDateTime& moment)
{
    std::lock_guard lock(guard);
    pinnedMoment = moment;
    pinned.store(moment.isValid());
}

void reset() { setNow(QDateTime()); }

} // namespace vorn::clock
