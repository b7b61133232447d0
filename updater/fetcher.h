#pragma once
#include <QString>

#include <atomic>
#include <functional>

namespace vorn::updater {

// The updater's view of the update server. Every call returns the error text, empty on success, and
// gives up soon after stop is set; a call never waits without a time limit.
class Fetcher
{
public:
    // The bytes of the running transfer received so far, and its size once the server told it
    // (0 until then).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    virtual ~Fetcher() = default;

    // Connects, logs on and makes the server folder the current folder, which it answers.
    virtual QString open(const QString& folder, QString* currentFolder, const std::atomic_bool& stop) = 0;
    // The file's size as the server gives it before the transfer; 0 when it gives none.
    virtual qint64 size(const QString& remotePath, const std::atomic_bool& stop)
    {
        Q_UNUSED(remotePath);
        Q_UNUSED(stop);
        return 0;
    }
    // Downloads a file into localPath, created afresh. A transfer that ends short of the size the
    // server gave is an error.
    virtual QString fetch(const QString& remotePath, const QString& localPath, const std::atomic_bool& stop,
                          const Progress& progress) = 0;
};

} // namespace vorn::updater
