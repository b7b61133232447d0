/*
 * Carries out FTP downloads, size queries and folder listings through one libcurl session that
 * lives as long as the client. Each call builds its address first and gives up with
 * Failure::BadInput when host and port yield none. Private::prepare then sets the options common
 * to the three calls, and a call adds its own after it, before the transfer runs.
 */
#include "platform/base/installation.h"
#include "platform/net/net.h"
#include "platform/net/session.h"

#include <QUrl>

namespace vorn::net {

using detail::failure;

FtpEndpoint FtpEndpoint::fromInstallation(const Installation& inst)
{
    FtpEndpoint e;
    e.host = inst.value(QStringLiteral("ftp_host"));
    e.port = inst.intValue(QStringLiteral("ftp_port"), 21);
    e.user = inst.value(QStringLiteral("ftp_user"));
    e.password = inst.value(QStringLiteral("ftp_password"));
    e.tls = inst.flag(QStringLiteral("ftp_tls"), true);
    e.caFile = inst.value(QStringLiteral("ftp_ca_file"));
    return e;
}

struct FtpClient::Private
{
    FtpEndpoint endpoint;
    detail::Session session;

    // ftp://host:port/ and the path; a leading "/" becomes %2F, which makes curl start with "CWD /".
    QByteArray url(const QString& path, bool folder) const
    {
        // An empty address stands for a host or port that cannot be used; the callers answer it
        // with badServer().
        const QByteArray hp = detail::hostPort(endpoint.host, endpoint.port);
        if (hp.isEmpty())
            return {};
        QByteArray out = "ftp://" + hp + '/';
        if (path.startsWith(QLatin1Char('/')))
            out += "%2F";
        // Empty parts are dropped and each part is percent-encoded by itself, so the slashes
        // between them stay separators: "/a b//c.dat" ends up as %2Fa%20b/c.dat after the host.
        QByteArrayList parts;
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            parts << QUrl::toPercentEncoding(part);
        out += parts.join('/');
        if (folder && !parts.isEmpty())
            out += '/';
        return out;
    }

    void prepare(const QByteArray& url, const Options& options)
    {
        session.prepare(options, endpoint.user, endpoint.password, endpoint.tls, endpoint.caFile);
        CURL* h = session.handle();
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
        // CURLUSESSL_ALL makes the call fail when the server offers no TLS, rather than go on
        // unencrypted.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(endpoint.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
        curl_easy_setopt(h, CURLOPT_FTP_SSL_CCC, long(CURLFTPSSL_CCC_NONE));
        curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
        // One CWD for each folder of the path, matching the way url() writes it part by part.
        curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    }
};

namespace {

size_t toBytes(char* data, size_t size, size_t count, void* target)
{
    // curl takes any return value other than the number of bytes it gave as a write error and
    // stops, so the full count goes back.
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

Result badServer()
{
    return failure(Failure::BadInput, QStringLiteral("Błędny adres serwera FTP w ustawieniach instalacji."));
}

} // namespace

FtpClient::FtpClient(FtpEndpoint endpoint) : d(new Private{std::move(endpoint), {}}) {}

FtpClient::~FtpClient()
{
    delete d;
}

Result FtpClient::download(const QString& remotePath, const QString& localPath, const Options& options)
{
    const QByteArray url = d->url(remotePath, false);
    if (url.isEmpty())
        return badServer();
    // A path ending in a slash names a folder, for which curl would fetch a listing instead of a
    // file.
    if (remotePath.endsWith(QLatin1Char('/')) || remotePath.trimmed().isEmpty())
        return failure(Failure::BadInput, QStringLiteral("Nie podano nazwy pliku do pobrania."));

    d->prepare(url, options);
    return detail::performInto(d->session, localPath, options);
}

Result FtpClient::size(const QString& remotePath, qint64* bytes, const Options& options)
{
    // Zeroed before anything can fail, so the caller does not read an old value after an error.
    if (bytes)
        *bytes = 0;
    const QByteArray url = d->url(remotePath, false);
    if (url.isEmpty())
        return badServer();
    d->prepare(url, options);
    // Without a body curl hands the size it learnt to the header callback, by default onto stdout.
    curl_easy_setopt(d->session.handle(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->session.handle(), CURLOPT_HEADERFUNCTION, &discard);
    curl_easy_setopt(d->session.handle(), CURLOPT_WRITEFUNCTION, &discard);
    Result r = d->session.perform(options);
    curl_off_t told = -1;
    // curl reports -1 for a size it does not know; that, like a failed call, leaves *bytes at 0.
    if (r.ok() && bytes && curl_easy_getinfo(d->session.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &told) == CURLE_OK
        && told > 0)
        *bytes = qint64(told);
    return r;
}

Result FtpClient::list(const QString& remoteFolder, QStringList* names, const Options& options)
{
    const QByteArray url = d->url(remoteFolder, true);
    if (url.isEmpty())
        return badServer();

    QByteArray bytes;
    // curl lists a folder only when the address ends in a slash. For "/" url() has no parts and
    // ends in %2F, so the slash is added here. The joined address may be a temporary, since curl
    // copies the string.
    d->prepare(url.endsWith('/') ? url : url + '/', options);
    curl_easy_setopt(d->session.handle(), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(d->session.handle(), CURLOPT_WRITEFUNCTION, &toBytes);
    curl_easy_setopt(d->session.handle(), CURLOPT_WRITEDATA, &bytes);
    Result r = d->session.perform(options);
    // The caller's list is replaced only after success; a failed call leaves it as it was.
    if (r.ok() && names) {
        names->clear();
        // Servers end lines with CR LF or a bare LF, and the split leaves an empty piece after the
        // last line end; both are dealt with below.
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                *names << QString::fromUtf8(line);
        }
    }
    return r;
}

} // namespace vorn::net
