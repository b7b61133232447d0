#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <QIODevice>

namespace vorn {
class Installation;
}

namespace vorn::core {

class MainContext;

// Whether the shared database's server answers at the installation's address (its socket, or host
// and port): a connection on which the server's greeting arrives within the time limit. It never
// blocks the event loop, so a peer that accepts and stays silent costs only the limit.
class ServerProbe : public QObject
{
    Q_OBJECT

public:
    explicit ServerProbe(QObject* parent = nullptr);
    ~ServerProbe() override;

    void start(const Installation& settings, int timeLimitMs);
    void cancel();
    bool running() const { return device_ != nullptr; }

Q_SIGNALS:
    // answered false carries the reason, for the developer; the window shows only its picture.
    void finished(bool answered, const QString& reason);

private:
    void finish(bool answered, const QString& reason);

    QPointer<QIODevice> device_;
    QTimer limit_;
};

// The local file's test: VORN.db of the program folder is there and the local connection opens again.
bool testLocalConnection(MainContext& context, QString* reason = nullptr);
// The shared connection opens again with the installation's settings.
bool reopenSharedConnection(MainContext& context, QString* reason = nullptr);
// Closes the shared connection, keeping its name.
void closeSharedConnection(MainContext& context);

} // namespace vorn::core
