#include "updater/serverfetcher.h"

#include "platform/base/installation.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <netdb.h>

#include <chrono>
#include <future>
#include <thread>

namespace vorn::updater {
namespace {

struct Transfer
{
    const std::atomic_bool* stop = nullptr;
    const Fetcher::Progress* progress = nullptr;
    QFile* file = nullptr;
};

size_t writeToFile(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    return t->file && t->file->write(data, n) == n ? size * count : 0;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->stop && t->stop->load())
        return 1;
    if (t->progress && *t->progress)
        (*t->progress)(now, total);
    return 0;
}

QString describe(CURLcode code, const QString& what)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Nie znaleziono serwera aktualizacji");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Nie można połączyć się z serwerem aktualizacji");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Serwer aktualizacji odrzucił logowanie");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Brak dostępu na serwerze aktualizacji: ") + what;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Brak pliku na serwerze: ") + what;
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Serwer aktualizacji nie odpowiada");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Aktualizację przerwano");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Nie można zapisać pliku: ") + what;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Nie można nawiązać bezpiecznego połączenia z serwerem aktualizacji (%1)")
            .arg(QString::fromUtf8(curl_easy_strerror(code)));
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Połączenie z serwerem aktualizacji zostało przerwane");
    default:
        return QStringLiteral("Błąd połączenia z serwerem aktualizacji (%1)")
            .arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

class FtpFetcher : public Fetcher
{
public:
    explicit FtpFetcher(ServerSettings settings)
        : s_(std::move(settings))
        , easy_(curl_easy_init())
    {
    }
    ~FtpFetcher() override { curl_easy_cleanup(easy_); }

    QString open(const QString& folder, QString* currentFolder, const std::atomic_bool& stop) override
    {
        QString path = folder;
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        Transfer t{&stop, nullptr, nullptr};
        const QString error = perform(path, t, true);
        if (error.isEmpty())
            *currentFolder = path;
        return error;
    }

    QString fetch(const QString& remotePath, const QString& localPath, const std::atomic_bool& stop,
                  const Progress& progress) override
    {
        QFile file(localPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("Nie można zapisać pliku: ") + localPath;
        Transfer t{&stop, &progress, &file};
        QString error = perform(remotePath, t, false);
        file.close();
        if (!error.isEmpty() && error.startsWith(QLatin1String("Nie można zapisać")))
            error = QStringLiteral("Nie można zapisać pliku: ") + localPath;
        return error;
    }

private:
    // The address of a path taken from the server's root, whatever the log-on folder.
    QByteArray url(const QString& path) const
    {
        QByteArray out = "ftp://";
        out += QUrl::toAce(s_.host).isEmpty() ? s_.host.toUtf8() : QUrl::toAce(s_.host);
        out += ':' + QByteArray::number(s_.port) + "/%2F";
        QString rest = path;
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        const QStringList parts = rest.split(QLatin1Char('/'));
        QByteArrayList encoded;
        for (const QString& p : parts)
            encoded << QUrl::toPercentEncoding(p);
        return out + encoded.join('/');
    }

    QString perform(const QString& path, Transfer& t, bool folderOnly)
    {
        if (!easy_)
            return describe(CURLE_FAILED_INIT, path);
        curl_easy_reset(easy_);
        const QByteArray address = url(path);
        const QByteArray user = s_.user.toUtf8();
        const QByteArray password = s_.password.toUtf8();
        const QByteArray ca = QFile::encodeName(s_.caFile);
        curl_easy_setopt(easy_, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy_, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(easy_, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, long(s_.connectTimeoutMs));
        curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((s_.silenceTimeoutMs + 999) / 1000));
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, long((s_.silenceTimeoutMs + 999) / 1000));
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
        if (s_.tls) {
            curl_easy_setopt(easy_, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            if (!s_.caFile.isEmpty())
                curl_easy_setopt(easy_, CURLOPT_CAINFO, ca.constData());
        }
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, &t);
        if (folderOnly) {
            curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, writeToFile);
            curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &t);
        }
        const CURLcode code = curl_easy_perform(easy_);
        return code == CURLE_OK ? QString() : describe(code, path);
    }

    ServerSettings s_;
    CURL* easy_;
};

} // namespace

ServerSettings ServerSettings::fromInstallation(const Installation& inst)
{
    ServerSettings s;
    s.host = inst.value(QStringLiteral("ftp_host"));
    s.port = inst.intValue(QStringLiteral("ftp_port"), 21);
    s.user = inst.value(QStringLiteral("ftp_user"));
    s.password = inst.value(QStringLiteral("ftp_password"));
    s.tls = inst.flag(QStringLiteral("ftp_tls"), true);
    s.caFile = inst.value(QStringLiteral("ftp_ca_file"));
    return s;
}

std::unique_ptr<Fetcher> serverFetcher(const ServerSettings& settings)
{
    return std::make_unique<FtpFetcher>(settings);
}

std::unique_ptr<Fetcher> serverFetcher(const Installation& installation)
{
    return serverFetcher(ServerSettings::fromInstallation(installation));
}

bool internetReachable(const Installation& installation)
{
    const QByteArray host = installation.value(QStringLiteral("probe_host"), QStringLiteral("www.google.com")).toUtf8();
    // A resolver still busy at the limit counts as no answer; it finishes on its own.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    std::thread([host, answer] {
        addrinfo* found = nullptr;
        const bool ok = ::getaddrinfo(host.constData(), nullptr, nullptr, &found) == 0;
        if (found)
            ::freeaddrinfo(found);
        answer->set_value(ok);
    }).detach();
    return result.wait_for(std::chrono::seconds(3)) == std::future_status::ready && result.get();
}

} // namespace vorn::updater
