#include "tests/support/relay.h"

#include "tests/support/database.h"

#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"

#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorn::test {

// Lives on the relay's thread; the TcpRelay calls into it there and waits.
class RelayWorker : public QObject
{
public:
    RelayWorker(QString host, quint16 target) : host_(std::move(host)), target_(target) {}

    // Binds a port and listens; gives the port, or 0 with error set.
    quint16 start()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return 0;
        }
        // Below the range the system hands out for port 0, so no peer of another test is given this
        // port while the relay is cut. Bound without address reuse first: a port anyone holds, even
        // a relay of another test in its cut, fails here.
        quint16 port = 0;
        for (int attempt = 0; attempt < 500 && port == 0; ++attempt) {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const quint16 candidate = quint16(QRandomGenerator::global()->bounded(20000, 32000));
            a.sin_port = htons(candidate);
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                port = candidate;
        }
        // Then with reuse, so listening again after a cut is not refused for the cut connections
        // still winding down on this port.
        const int on = 1;
        if (port == 0 || ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 || !listen()) {
            error = port == 0 ? QStringLiteral("no free port for the relay")
                              : QString::fromLocal8Bit(std::strerror(errno));
            return 0;
        }
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &RelayWorker::acceptAll);
        return port;
    }

    void cut()
    {
        if (!listening_)
            return;
        listening_ = false;
        notifier_->setEnabled(false);
        // A listening socket shut down stops listening and stays bound: connections are refused, and
        // the port is neither handed out for port 0 nor taken by another relay before restore().
        ::shutdown(fd_, SHUT_RD);
        drop();
    }

    void restore()
    {
        if (listening_)
            return;
        if (!listen())
            qWarning("the relay cannot listen again: %s", std::strerror(errno));
        notifier_->setEnabled(listening_);
    }

    // Every connection through the relay ends at once, on both sides.
    void drop()
    {
        for (const Pair& p : std::as_const(pairs_))
            for (QTcpSocket* s : {p.client.data(), p.server.data()})
                if (s) {
                    s->disconnect();
                    s->abort();
                    delete s;
                }
        pairs_.clear();
    }

    // Watches the server over a connection of this thread's own, straight to it (not through the
    // relay), and drops every connection as soon as it lists the session executing the statement.
    void dropWhenRunning(int session, const QString& statement)
    {
        endWatch();
        watchName_ = QStringLiteral("relay watch %1").arg(quintptr(this), 0, 16);
        try {
            ScratchDatabase::instance().connect(watchName_);
        } catch (const sql::DbError& e) {
            qWarning("the relay cannot watch the server: %s", qPrintable(e.text()));
            return;
        }
        watch_ = new QTimer(this);
        watch_->setInterval(2);
        connect(watch_, &QTimer::timeout, this, [this, session, statement] {
            try {
                if (!running(session, statement))
                    return;
            } catch (const sql::DbError& e) {
                qWarning("the relay cannot watch the server: %s", qPrintable(e.text()));
                endWatch();
                return;
            }
            endWatch();
            drop();
        });
        watch_->start();
    }

    void stop()
    {
        endWatch();
        drop();
        delete notifier_;
        notifier_ = nullptr;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    QString error;

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
    };

    bool running(int session, const QString& statement) const
    {
        return sql::scalar(QSqlDatabase::database(watchName_, false),
                           QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = :id "
                                          "AND COMMAND IN ('Query', 'Execute') AND INFO = :statement"),
                           {{QStringLiteral(":id"), session}, {QStringLiteral(":statement"), statement}})
                   .toInt() > 0;
    }

    void endWatch()
    {
        // Called from the timer's own signal too.
        if (watch_) {
            watch_->stop();
            watch_->deleteLater();
        }
        watch_ = nullptr;
        if (!watchName_.isEmpty())
            sql::closeConnection(watchName_);
        watchName_.clear();
    }

    bool listen()
    {
        listening_ = ::listen(fd_, 64) == 0;
        return listening_;
    }

    void acceptAll()
    {
        for (;;) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (c < 0)
                return;
            auto* client = new QTcpSocket(this);
            if (!client->setSocketDescriptor(c)) {
                ::close(c);
                delete client;
                continue;
            }
            auto* server = new QTcpSocket(this);
            pairs_.append(Pair{client, server});
            pipe(client, server);
            pipe(server, client);
            // The server refusing is passed on as the end of the client's connection.
            connect(server, &QTcpSocket::errorOccurred, client,
                    [client](QAbstractSocket::SocketError) { client->disconnectFromHost(); });
            server->connectToHost(host_, target_);
        }
    }

    // What arrives on from goes out on to; when from ends, to ends after what it still holds.
    void pipe(QTcpSocket* from, QTcpSocket* to)
    {
        connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
        connect(from, &QTcpSocket::disconnected, to, [from, to] {
            to->write(from->readAll());
            to->disconnectFromHost();
            from->deleteLater();
        });
    }

    QString host_;
    quint16 target_;
    int fd_ = -1;
    bool listening_ = false;
    QSocketNotifier* notifier_ = nullptr;
    QList<Pair> pairs_;
    QTimer* watch_ = nullptr;
    QString watchName_;
};

TcpRelay::TcpRelay()
    : TcpRelay(qEnvironmentVariable("VORN_TEST_DB_HOST", QStringLiteral("127.0.0.1")),
               quint16(qEnvironmentVariableIntValue("VORN_TEST_DB_PORT")))
{
}

TcpRelay::TcpRelay(const QString& host, quint16 port)
{
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("tcp relay"));
    worker_ = new RelayWorker(host, port);
    worker_->moveToThread(thread_);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [this] { port_ = worker_->start(); }, Qt::BlockingQueuedConnection);
    if (port_ == 0)
        error_ = QStringLiteral("the relay does not listen: ") + worker_->error;
    if (port == 0)
        error_ = QStringLiteral("no server port to relay to (VORN_TEST_DB_PORT)");
}

TcpRelay::~TcpRelay()
{
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete worker_;
    delete thread_;
}

Installation TcpRelay::installation() const
{
    Installation i = ScratchDatabase::instance().installation();
    i.set(QStringLiteral("db_host"), QStringLiteral("127.0.0.1"));
    i.set(QStringLiteral("db_port"), QString::number(port_));
    return i;
}

void TcpRelay::cut()
{
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->cut(); }, Qt::BlockingQueuedConnection);
}

void TcpRelay::restore()
{
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->restore(); }, Qt::BlockingQueuedConnection);
}

void TcpRelay::drop()
{
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->drop(); }, Qt::BlockingQueuedConnection);
}

void TcpRelay::dropWhenRunning(int session, const QString& statement)
{
    QMetaObject::invokeMethod(
        worker_, [this, session, statement] { worker_->dropWhenRunning(session, statement); },
        Qt::BlockingQueuedConnection);
}

} // namespace vorn::test
