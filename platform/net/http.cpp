/*
 * Checks a web address and downloads it into a local file through a libcurl session made for this
 * one call, with no user name or password.
 */
#include "platform/net/net.h"
#include "platform/net/session.h"

#include <QUrl>

namespace vorn::net {

Result httpDownload(const QString& url, const QString& localPath, const Options& options)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // Another scheme, such as file or ftp, or a missing host is refused before any connection is
    // made.
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return detail::failure(Failure::BadInput, QStringLiteral("Błędny adres: dozwolone są tylko adresy http:// i https://."));

    detail::Session session;
    session.prepare(options, QString(), QString(), true, QString());
    CURL* h = session.handle();
    curl_easy_setopt(h, CURLOPT_URL, u.toEncoded().constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // The server picks the target of a redirect, so the schemes are limited for that step too.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Without this the page sent with a 404 would count as a successful download and be stored as
    // the file.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    return detail::performInto(session, localPath, options);
}

} // namespace vorn::net
