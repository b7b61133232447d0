/*
 * Runs one job at a time on a std::thread and hands its Result back through an event queued to the
 * object's own thread, where the worker is joined, running_ cleared and finished() emitted.
 */
#include "platform/net/async.h"

#include <QMetaObject>

namespace vorn::net {

AsyncCall::AsyncCall(QObject* parent) : QObject(parent)
{
    initialise();
}

AsyncCall::~AsyncCall()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

bool AsyncCall::start(Job job)
{
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join();
    stop_ = false;
    running_ = true;
    worker_ = std::thread([this, job = std::move(job)] {
        Result r;
        // An exception that leaves a thread's function ends the program, so whatever the job
        // throws becomes a Result.
        try {
            r = job(&stop_);
        } catch (...) {
            r.failure = Failure::Network;
            r.text = QStringLiteral("Nieoczekiwany błąd połączenia sieciowego.");
        }
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, r] {
                if (worker_.joinable())
                    worker_.join();
                // Cleared before the signal, so a slot of finished() can call start() again at
                // once.
                running_ = false;
                Q_EMIT finished(r);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void AsyncCall::cancel()
{
    stop_ = true;
}

} // namespace vorn::net
