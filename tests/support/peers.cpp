/*
 * Runs Python servers on the loopback address as child processes and reads back what they
 * recorded. Each peer's constructor turns its settings into arguments for Peer::start, which
 * launches the script, takes the port from its first line of output and connects until a
 * connection is accepted. A port other than zero is what ok() reports. The mail spool and the log
 * of accepted connections lie in the peer's temporary folder and are read from disk again at each
 * call.
 */
#include "tests/support/peers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// Debian's interpreter: the one that sees pyftpdlib, aiosmtpd and pyOpenSSL.
const QString python = QStringLiteral("/usr/bin/python3");

// Empty when VORN_SOURCE_DIR is not set, which start() reports as a script not found.
QString script(const QString& name)
{
    const QString root = qEnvironmentVariable("VORN_SOURCE_DIR");
    return root.isEmpty() ? QString() : root + QStringLiteral("/tests/support/peers/") + name;
}

// The probe is a real connection, closed at once, so the peer sees it too; SilentPeer counts it.
bool accepts(quint16 port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

quint16 unusedPort()
{
    // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
    // then tells which. The socket is bound but does not listen, and is closed before the number
    // is returned. A failed bind gives 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    quint16 port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

Certificate::Certificate()
{
    QProcess p;
    // openssl writes its complaints to stderr; merging the channels puts them into error_ below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), certFile(), QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0
        || !QFile::exists(certFile()))
        error_ = QStringLiteral("openssl req failed: ") + QString::fromLocal8Bit(p.readAll());
}

Peer::~Peer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // The peer gets five seconds to end by itself before it is killed. The wait also keeps the
    // temporary folder in place until the process has gone, as members are destroyed after this
    // body.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void Peer::start(const QString& name, const QStringList& arguments, const QString& password)
{
    const QString path = script(name);
    if (path.isEmpty() || !QFile::exists(path)) {
        error_ = QStringLiteral("peer script %1 not found (VORN_SOURCE_DIR unset?)").arg(name);
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PEER_PASSWORD"), password);
    // Without this Python would hold the port line in its buffer, since its output is a pipe, and
    // the loop below would wait in vain.
    env.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    process_.setProcessEnvironment(env);
    // With stderr in a file, stdout carries the port line undisturbed and a failure can still
    // quote the errors.
    const QString errors = dir_.filePath(QStringLiteral("stderr.log"));
    process_.setStandardErrorFile(errors);
    process_.start(python, QStringList{path} + arguments);

    auto fail = [&](const QString& why) {
        error_ = why + QStringLiteral(": ") + QString::fromUtf8(readFile(errors));
        // Resetting the port makes ok() false even when the failure comes after a port was read.
        port_ = 0;
    };
    // Why a peer that is no longer running never came up.
    auto ended = [&] {
        return process_.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("%1 crashed").arg(name)
                   : QStringLiteral("%1 ended with exit code %2").arg(name).arg(process_.exitCode());
    };
    // Python and its libraries start slowly on a loaded machine: the bound is generous, and a peer that
    // ended is told at once rather than when the bound runs out.
    constexpr int boundSeconds = 60;
    // One deadline covers the launch, the port line and the first connection together, not a
    // minute for each.
    const QDeadlineTimer deadline(boundSeconds * 1000);
    if (!process_.waitForStarted(int(deadline.remainingTime())))
        return fail(QStringLiteral("%1 could not be run (%2)").arg(name, process_.errorString()));
    QByteArray out;
    while (!out.contains('\n')) {
        if (process_.state() == QProcess::NotRunning) {
            // A process that has ended may have left output unread; it is collected before the
            // peer is given up.
            out += process_.readAllStandardOutput();
            if (out.contains('\n'))
                break;
            return fail(ended());
        }
        if (deadline.hasExpired())
            return fail(QStringLiteral("%1 gave no port within %2 s").arg(name).arg(boundSeconds));
        // Waits in slices of 1 to 500 ms, so the state and the deadline are looked at again often:
        // with 60000 ms left it waits 500, with 120 left it waits 120.
        process_.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(500))));
        out += process_.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("PORT "))
        return fail(QStringLiteral("%1 said %2").arg(name, QString::fromUtf8(line)));
    // Skips the five characters of "PORT ": the line "PORT 40321" gives 40321.
    port_ = quint16(line.mid(5).toUInt());
    // A printed port does not prove that the server takes connections yet, so a test gets the peer
    // only after one succeeded.
    while (!accepts(port_)) {
        if (process_.state() == QProcess::NotRunning)
            return fail(ended());
        if (deadline.hasExpired())
            return fail(QStringLiteral("%1 accepted no connection within %2 s").arg(name).arg(boundSeconds));
        QThread::msleep(20);
    }
}

// The setup is kept because installation() needs the account later. The certificate is only
// pointed to, and its files lie in its own temporary folder, so it must outlive the peer's use of
// them.
FtpPeer::FtpPeer(const QString& root, const Setup& setup) : setup_(setup)
{
    QStringList args{QStringLiteral("--root"), root, QStringLiteral("--user"), setup.user};
    if (setup.tls)
        args << QStringLiteral("--cert") << setup.tls->certFile() << QStringLiteral("--key") << setup.tls->keyFile();
    if (setup.throttle > 0)
        args << QStringLiteral("--throttle") << QString::number(setup.throttle);
    // The option is repeated for each name: two files give "--cut a --cut b".
    for (const QString& name : setup.cutShort)
        args << QStringLiteral("--cut") << name;
    start(QStringLiteral("ftp_peer.py"), args, setup.password);
}

Installation FtpPeer::installation() const
{
    Installation inst;
    inst.set(QStringLiteral("ftp_host"), host());
    inst.set(QStringLiteral("ftp_port"), QString::number(port()));
    inst.set(QStringLiteral("ftp_user"), setup_.user);
    inst.set(QStringLiteral("ftp_password"), setup_.password);
    inst.set(QStringLiteral("ftp_tls"), setup_.tls ? QStringLiteral("1") : QStringLiteral("0"));
    return inst;
}

SmtpPeer::SmtpPeer(const Setup& setup)
{
    // The folder is made before the script starts, as the script is given its path. The base class
    // is built by then, so folder() is usable.
    QDir().mkpath(spool());
    QStringList args{QStringLiteral("--spool"), spool(), QStringLiteral("--user"), setup.user,
                     QStringLiteral("--port"), QString::number(setup.port)};
    if (setup.tls)
        args << QStringLiteral("--cert") << setup.tls->certFile() << QStringLiteral("--key") << setup.tls->keyFile();
    if (setup.implicitTls)
        args << QStringLiteral("--implicit");
    for (const QString& address : setup.refuse)
        args << QStringLiteral("--refuse") << address;
    start(QStringLiteral("smtp_peer.py"), args, setup.password);
}

QString SmtpPeer::spool() const
{
    return folder() + QStringLiteral("/spool");
}

QStringList SmtpPeer::messageFiles() const
{
    QStringList files;
    const QDir dir(spool());
    // Sorting by name fixes the order, so an index means the same message in messages(),
    // envelope() and parsed(). It is the order of arrival as long as the script's file names sort
    // that way.
    for (const QString& name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

QList<QByteArray> SmtpPeer::messages() const
{
    QList<QByteArray> out;
    for (const QString& f : messageFiles())
        out << readFile(f);
    return out;
}

QJsonObject SmtpPeer::envelope(int index) const
{
    const QStringList files = messageFiles();
    if (index < 0 || index >= files.size())
        return {};
    // The envelope lies beside its message under the same base name: x.eml goes with x.json. A
    // missing or malformed file gives an empty object.
    QString json = files.at(index);
    json.replace(QLatin1String(".eml"), QLatin1String(".json"));
    return QJsonDocument::fromJson(readFile(json)).object();
}

QJsonObject SmtpPeer::parsed(int index) const
{
    const QStringList files = messageFiles();
    if (index < 0 || index >= files.size())
        return {};
    QProcess p;
    // The mail is decoded by a separate script that prints JSON; a run over 30 seconds gives an
    // empty object, like an index out of range.
    p.start(python, {script(QStringLiteral("parse_mail.py")), files.at(index)});
    if (!p.waitForFinished(30000))
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QStringList SmtpPeer::authLog() const
{
    // Before the log exists the file reads as empty, so the list is empty too.
    return QString::fromUtf8(readFile(spool() + QStringLiteral("/auth.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

HttpPeer::HttpPeer(const QString& root)
{
    start(QStringLiteral("http_peer.py"), {root});
}

SilentPeer::SilentPeer()
{
    start(QStringLiteral("silent_peer.py"), {QStringLiteral("--accepted"), acceptedLog()});
}

int SilentPeer::connections() const
{
    // Counts line ends, one for each connection logged, so a line still being written is not
    // counted yet.
    return int(readFile(acceptedLog()).count('\n'));
}

} // namespace vorn::test
