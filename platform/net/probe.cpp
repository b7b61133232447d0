#include "platform/net/net.h"

#include <QUrl>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>

namespace vorn::net {

bool resolves(const QString& host, int timeoutMs)
{
    const QByteArray name = QUrl::toAce(host.trimmed());
    if (name.isEmpty())
        return false;

    // getaddrinfo cannot be interrupted: it runs on a thread of its own, which outlives this call
    // when the resolver is slower than the limit.
    struct State
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool resolved = false;
    };
    auto state = std::make_shared<State>();
    std::thread([state, name] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = getaddrinfo(name.constData(), nullptr, &hints, &found);
        if (found)
            freeaddrinfo(found);
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->resolved = rc == 0;
        state->done.notify_all();
    }).detach();

    std::unique_lock lock(state->mutex);
    state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->finished; });
    return state->finished && state->resolved;
}

} // namespace vorn::net
