#pragma once
// The one way a window uses the network: the job runs on a worker thread and its Result comes back
// through finished() on the window's thread, so the event loop never waits.

#include "platform/net/net.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace vorn::net {

class AsyncCall : public QObject
{
    Q_OBJECT
public:
    // A job makes one or more blocking calls of net.h with Options::stop set to the flag it gets,
    // and may hand data back in Result::value.
    using Job = std::function<Result(std::atomic<bool>* stop)>;

    explicit AsyncCall(QObject* parent = nullptr);
    // Sets the stop flag and waits for the job, which ends within about 100 ms of it; finished()
    // does not come then.
    ~AsyncCall() override;

    // False, and nothing started, while a job runs.
    bool start(Job job);
    // Sets the stop flag; finished() still comes, normally with Failure::Stopped.
    void cancel();
    bool isRunning() const { return running_; }

Q_SIGNALS:
    void finished(const vorn::net::Result& result);

private:
    std::atomic<bool> stop_{false};
    std::thread worker_;
    bool running_ = false;
};

} // namespace vorn::net
