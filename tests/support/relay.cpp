#include "tests/support/relay.h"

#include "tests/support/database.h"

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

    void stop()
    {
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

void TcpRelay::dropAfter(int msec)
{
    RelayWorker* w = worker_;
    QMetaObject::invokeMethod(
        w, [w, msec] { QTimer::singleShot(msec, w, [w] { w->drop(); }); }, Qt::QueuedConnection);
}

} // namespace vorn::test
