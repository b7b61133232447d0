/*
 * Runs a scripted FTP server as a child process for the lifetime of one object and gives a test
 * what it needs to connect to it. The constructor prepares a temporary folder, adds a key and
 * certificate when TLS is wanted, starts the script and blocks until it prints its port. Files are
 * then placed with put() below the served root, and the destructor stops the process before the
 * folder is removed. A start that fails at any step leaves port() at 0, so callers check that
 * first.
 */
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The update server of a test: tests/updater/ftp_peer.py on 127.0.0.1 with one account, serving
// the files under root(); with TLS it makes its own certificate, trusted through caFile().
class FtpPeer
{
public:
    enum class Mode { Plain, Tls, Silent };

    explicit FtpPeer(Mode mode, const QStringList& extra = {})
    {
        QDir(dir_.path()).mkpath(QStringLiteral("root"));
        QStringList args{QString::fromLocal8Bit(qgetenv("VORN_SOURCE_DIR")) + QStringLiteral("/tests/updater/ftp_peer.py")};
        if (mode == Mode::Silent) {
            // In this mode the script gets neither a folder nor an account.
            args << QStringLiteral("--silent");
        } else {
            args << QStringLiteral("--root") << root() << QStringLiteral("--user") << user();
        }
        if (mode == Mode::Tls) {
            const int made = QProcess::execute(
                QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                 "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir_.filePath("key.pem"), "-out", caFile()});
            // Without a certificate the script is not started, and port() stays 0.
            if (made != 0)
                return;
            args << QStringLiteral("--cert") << caFile() << QStringLiteral("--key") << dir_.filePath("key.pem");
        }
        args << extra;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password goes through the environment because other processes can read an argument
        // list.
        env.insert(QStringLiteral("PEER_PASSWORD"), password());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"), args);
        if (!process_.waitForStarted(5000))
            return;
        // Ends when a whole line has arrived or the script has exited; each pass waits up to 200
        // ms.
        while (process_.state() == QProcess::Running && !process_.canReadLine())
            process_.waitForReadyRead(200);
        const QByteArray line = process_.readLine().trimmed();
        // "PORT 2121" gives 2121, as the prefix is five characters long; text that is no number
        // gives 0.
        if (line.startsWith("PORT "))
            port_ = line.mid(5).toInt();
    }
    ~FtpPeer()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    int port() const { return port_; }
    QString root() const { return dir_.filePath(QStringLiteral("root")); }
    QString caFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    static QString user() { return QStringLiteral("aktualizacje"); }
    static QString password() { return QStringLiteral("haslo-serwera"); }

    void put(const QString& path, const QByteArray& bytes) const
    {
        const QString target = root() + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(target).path());
        QFile f(target);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

private:
    // Declared before process_, so it is destroyed after it.
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};
