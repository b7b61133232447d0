#pragma once
// Real network peers for tests, on 127.0.0.1 and free ports: each is a small Python program
// (tests/support/peers/) started by the constructor, ready once it returns, stopped with SIGTERM
// by the destructor. Check ok() (and show error()) before using one.

#include "platform/base/installation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vorn::test {

// A port on 127.0.0.1 where nothing listens, for a refused connection.
quint16 unusedPort();

// A self-signed certificate for 127.0.0.1 and localhost, made with openssl into a temporary folder.
// Its certFile() is also the CA file a client trusts it with.
class Certificate
{
public:
    Certificate();
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString certFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return dir_.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir dir_;
    QString error_;
};

class Peer
{
public:
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool ok() const { return port_ != 0; }
    QString error() const { return error_; }
    quint16 port() const { return port_; }
    static QString host() { return QStringLiteral("127.0.0.1"); }

protected:
    Peer() = default;
    // Runs /usr/bin/python3 with the script and waits, up to a minute, until it listens and accepts a
    // connection; a peer that ends first fails at once. A failure names why, with the peer's stderr.
    // The password travels in the environment, never on the command line.
    void start(const QString& script, const QStringList& arguments, const QString& password = QString());
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

// pyftpdlib serving root (read only) to one account; with a certificate, explicit TLS is required on
// control and data connections; throttle slows every download to that many bytes a second; a file
// named in cutShort is sent only its first half before the data connection closes.
class FtpPeer : public Peer
{
public:
    struct Setup
    {
        QString user = QStringLiteral("vorn");
        QString password = QStringLiteral("Tajne-Hasło-1");
        const Certificate* tls = nullptr;
        int throttle = 0;
        QStringList cutShort;
    };
    FtpPeer(const QString& root, const Setup& setup);
    // ftp_host, ftp_port, ftp_user, ftp_password and ftp_tls reaching this peer.
    Installation installation() const;

private:
    Setup setup_;
};

// aiosmtpd requiring AUTH LOGIN; with a certificate it offers STARTTLS and demands it before AUTH,
// or with implicitTls speaks TLS from the first byte. It keeps every message it accepts.
class SmtpPeer : public Peer
{
public:
    struct Setup
    {
        QString user = QStringLiteral("vorn");
        QString password = QStringLiteral("Tajne-Hasło-1");
        const Certificate* tls = nullptr;
        bool implicitTls = false;
        quint16 port = 0; // 0: any free one
        QStringList refuse; // recipients answered 550 at RCPT
    };
    explicit SmtpPeer(const Setup& setup);

    // The bytes of each message received, oldest first.
    QList<QByteArray> messages() const;
    // The envelope of message i: {"from": ..., "to": [...]}.
    QJsonObject envelope(int index) const;
    // Message i as Python's email package reads it: headers (decoded), body, attachments (base64
    // "data", "filename", "type"), defects.
    QJsonObject parsed(int index) const;
    // One line per AUTH attempt: "mechanism login ok|bad".
    QStringList authLog() const;

private:
    QStringList messageFiles() const;
    QString spool() const;
};

// python's http.server serving root.
class HttpPeer : public Peer
{
public:
    explicit HttpPeer(const QString& root);
};

// Accepts every connection and never sends a byte.
class SilentPeer : public Peer
{
public:
    SilentPeer();
    // Connections it has taken so far, the start's own check among them: a client is waiting on
    // it once this grows past what it was before the client began.
    int connections() const;

private:
    QString acceptedLog() const { return folder() + QStringLiteral("/accepted.log"); }
};

} // namespace vorn::test
