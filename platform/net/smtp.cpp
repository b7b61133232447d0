/*
 * Sends one mail over SMTP with curl. sendMail() checks the addresses and reads the attachment
 * before it opens a session, so bad input fails without touching the network. The composed message
 * then sits in an Upload, from which curl pulls it piece by piece through fromUpload() while
 * Session::perform() runs. The endpoint comes from the caller or is filled from the installation's
 * settings.
 */
#include "platform/base/clock.h"
#include "platform/base/installation.h"
#include "platform/net/message.h"
#include "platform/net/session.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace vorn::net {

using detail::failure;

SmtpEndpoint SmtpEndpoint::fromInstallation(const Installation& inst, const QString& host, int port,
                                            const QString& user, const QString& password)
{
    SmtpEndpoint e;
    e.host = host;
    e.port = port;
    e.user = user;
    e.password = password;
    e.tls = inst.flag(QStringLiteral("smtp_tls"), true);
    e.caFile = inst.value(QStringLiteral("smtp_ca_file"));
    return e;
}

// Only the server, port and login have maker_ keys; TLS and the CA file come from the same
// smtp_tls and smtp_ca_file settings as other endpoints.
SmtpEndpoint SmtpEndpoint::makerFromInstallation(const Installation& inst)
{
    return fromInstallation(inst, inst.value(QStringLiteral("maker_smtp_host")),
                            inst.intValue(QStringLiteral("maker_smtp_port"), 587),
                            inst.value(QStringLiteral("maker_smtp_user")),
                            inst.value(QStringLiteral("maker_smtp_password")));
}

namespace {

// sent is the read position and stays between 0 and data.size().
struct Upload
{
    QByteArray data;
    qsizetype sent = 0;
};

// Hands out at most what is left. With 100000 bytes and a 65536-byte buffer the calls return
// 65536, 34464 and then 0, which tells curl that the message is complete.
size_t fromUpload(char* buffer, size_t size, size_t count, void* source)
{
    auto* u = static_cast<Upload*>(source);
    const size_t n = std::min(size * count, size_t(u->data.size() - u->sent));
    std::memcpy(buffer, u->data.constData() + u->sent, n);
    u->sent += qsizetype(n);
    return n;
}

// simplified() folds line breaks and runs of blanks, so a mangled address still fits on one line
// of the message.
Result badAddress(const QString& address)
{
    return failure(Failure::BadInput, QStringLiteral("Błędny adres e-mail: %1").arg(address.simplified()));
}

} // namespace

Result sendMail(const SmtpEndpoint& endpoint, const Mail& mail, const Options& options)
{
    const QByteArray hp = detail::hostPort(endpoint.host, endpoint.port);
    if (hp.isEmpty())
        return failure(Failure::BadInput, QStringLiteral("Błędny adres serwera poczty wychodzącej (SMTP)."));
    if (!detail::plainAddress(mail.from.trimmed()))
        return badAddress(mail.from);
    if (mail.to.isEmpty())
        return failure(Failure::BadInput, QStringLiteral("Nie podano adresu odbiorcy."));
    // One bad recipient refuses the whole mail, so nothing goes out to the others.
    for (const QString& a : mail.to)
        if (!detail::plainAddress(a.trimmed()))
            return badAddress(a);

    QByteArray attachment;
    QString attachmentName;
    if (!mail.attachmentPath.isEmpty()) {
        QFile f(mail.attachmentPath);
        if (!f.open(QIODevice::ReadOnly))
            return failure(Failure::LocalFile,
                           QStringLiteral("Nie można odczytać załącznika %1.").arg(QFileInfo(mail.attachmentPath).fileName()));
        attachment = f.readAll();
        attachmentName = mail.attachmentName.isEmpty() ? QFileInfo(mail.attachmentPath).fileName() : mail.attachmentName;
    }

    // curl keeps only a pointer to upload, so it must live until perform() returns.
    Upload upload;
    upload.data = detail::composeMessage(mail, attachment, attachmentName, clock::now());

    // Port 465 speaks TLS from the first byte; elsewhere STARTTLS is demanded before AUTH, so with
    // TLS required a server without it never sees the password or the message.
    const bool implicitTls = endpoint.port == 465;
    detail::Session session;
    // Must come before the options below, because it resets the handle.
    session.prepare(options, endpoint.user, endpoint.password, endpoint.tls, endpoint.caFile);
    CURL* h = session.handle();
    const QByteArray url = (implicitTls ? "smtps://" : "smtp://") + hp;
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Limits curl to the one scheme chosen above.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, implicitTls ? "smtps" : "smtp");
    // On port 465 the smtps scheme already brings TLS, so endpoint.tls then decides only whether
    // the certificate is checked.
    if (!implicitTls)
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(endpoint.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (!endpoint.user.isEmpty())
        curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    const QByteArray from = '<' + mail.from.trimmed().toLatin1() + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    // curl does not copy this list: it has to outlive perform(), and the option is cleared before
    // the list is freed.
    curl_slist* rcpt = nullptr;
    for (const QString& a : mail.to)
        rcpt = curl_slist_append(rcpt, ('<' + a.trimmed().toLatin1() + '>').constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &fromUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));

    Result r = session.perform(options);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    return r;
}

} // namespace vorn::net
