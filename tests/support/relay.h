#pragma once
// A TCP relay on 127.0.0.1 in front of a server, for the loss of that server: cut() drops every
// connection through the relay and refuses new ones, as a stopped server does, and restore() lets
// them through again. It runs on a thread of its own, so it keeps relaying while the test's thread
// waits on a statement, and it only ever cuts its own connections: tests beside it run on.

#include "platform/base/installation.h"

#include <QString>

class QThread;

namespace vorn::test {

class RelayWorker;

class TcpRelay
{
public:
    // In front of the suite's server (VORN_TEST_DB_HOST and VORN_TEST_DB_PORT).
    TcpRelay();
    TcpRelay(const QString& host, quint16 port);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    quint16 port() const { return port_; }
    // The scratch database's installation settings, reaching it through this relay.
    Installation installation() const;

    // Both return once the relay is in the new state.
    void cut();
    void restore();
    // Drops the connections through it and keeps accepting new ones: a session lost while the server
    // stays. dropWhenRunning() does it from the relay's own thread once the server shows that session
    // running that statement (its text as the server lists it), so the test's thread may block in it.
    void drop();
    void dropWhenRunning(int session, const QString& statement);

private:
    QThread* thread_ = nullptr;
    RelayWorker* worker_ = nullptr;
    quint16 port_ = 0;
    QString error_;
};

} // namespace vorn::test
