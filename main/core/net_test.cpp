/*
 * Finds out whether the databases can be reached. ServerProbe opens a local or TCP socket and lets
 * the first of three events decide: data arriving, a socket error or the limit timer. Each of them
 * ends in finish(), which drops the socket and then emits the result. The free functions work
 * synchronously on the context's own connections and turn an exception into false plus an optional
 * reason.
 */
#include "main/core/net_test.h"

#include "main/core/context.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/sql/error.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTcpSocket>

namespace vorn::core {

ServerProbe::ServerProbe(QObject* parent) : QObject(parent)
{
    limit_.setSingleShot(true);
    limit_.setTimerType(Qt::PreciseTimer);
    connect(&limit_, &QTimer::timeout, this,
            [this] { finish(false, QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie")); });
}

ServerProbe::~ServerProbe() { cancel(); }

void ServerProbe::start(const Installation& settings, int timeLimitMs)
{
    cancel();
    const QString socket = settings.value(QStringLiteral("db_socket"));
    QString host = settings.value(QStringLiteral("db_host"));
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    const int port = settings.intValue(QStringLiteral("db_port"), 3306);

    // "localhost" sends the client library to its own socket path, which only the connection knows.
    if (socket.isEmpty() && host == QLatin1String("localhost")) {
        // Posted to the event loop, so finished comes after start() has returned. No socket is
        // made, and running() stays false.
        QTimer::singleShot(0, this, [this] { Q_EMIT finished(true, {}); });
        return;
    }
    // The server speaks first: its greeting is the sign that it answers.
    if (!socket.isEmpty()) {
        auto* s = new QLocalSocket(this);
        device_ = s;
        connect(s, &QLocalSocket::readyRead, this, [this] { finish(true, {}); });
        connect(s, &QLocalSocket::errorOccurred, this, [this, s] { finish(false, s->errorString()); });
        // device_ and the limit are set before connecting, because a local socket can report an
        // error from within connectToServer() and finish() ignores reports while device_ is null.
        limit_.start(timeLimitMs);
        s->connectToServer(socket);
    } else {
        auto* s = new QTcpSocket(this);
        device_ = s;
        connect(s, &QTcpSocket::readyRead, this, [this] { finish(true, {}); });
        connect(s, &QTcpSocket::errorOccurred, this, [this, s] { finish(false, s->errorString()); });
        limit_.start(timeLimitMs);
        s->connectToHost(host, quint16(port));
    }
}

void ServerProbe::cancel()
{
    limit_.stop();
    if (QIODevice* d = device_.data()) {
        // Forgetting and disconnecting the socket first keeps anything close() emits from reaching
        // finish(). deleteLater() is needed because this may run inside one of the socket's own
        // signals.
        device_.clear();
        d->disconnect(this);
        d->close();
        d->deleteLater();
    }
}

void ServerProbe::finish(bool answered, const QString& reason)
{
    if (!device_)
        return;
    // Cleaned up before the signal, so a slot may call start() again at once.
    cancel();
    Q_EMIT finished(answered, reason);
}

bool testLocalConnection(MainContext& context, QString* reason)
{
    if (!QFileInfo(programPath(QStringLiteral("VORN.db"))).isFile()) {
        if (reason)
            *reason = QStringLiteral("Brak pliku VORN.db");
        return false;
    }
    try {
        context.openLocal();
        return true;
    } catch (const std::exception& e) {
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

bool reopenSharedConnection(MainContext& context, QString* reason)
{
    try {
        context.openShared();
        return true;
    } catch (const std::exception& e) {
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

void closeSharedConnection(MainContext& context)
{
    // QSqlDatabase is a shared handle: closing this one closes the connection for its other
    // holders too.
    QSqlDatabase db = context.Polacz_mysql();
    if (db.isValid())
        db.close();
}

} // namespace vorn::core
