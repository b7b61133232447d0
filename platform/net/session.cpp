/*
 * Drives one curl transfer at a time and turns its outcome into a Result with Polish text for the
 * user. The order is prepare(), then the protocol's own options on handle(), then perform(), since
 * prepare() wipes the options set before it. perform() pumps the multi handle while onProgress()
 * notes the last movement in a Progress they share, and the outcome goes through describe().
 * performInto() wraps the same run in a QSaveFile, so a failed download leaves the target file as
 * it was.
 */
#include "platform/net/session.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace vorn::net {

// Session's constructor calls this before it creates a handle. Threads may arrive together:
// call_once lets one of them run the global set-up while the others wait for it.
void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

namespace detail {
namespace {

using Clock = std::chrono::steady_clock;

// Lives on the stack of perform() and reaches onProgress() through CURLOPT_XFERINFODATA. The
// callback runs inside curl_multi_perform() on the same thread, so no lock is needed.
struct Progress
{
    const Options* options = nullptr;
    Clock::time_point lastMove;
    // No byte count equals -1, so the first callback counts as movement even at 0 bytes and
    // restarts the silence limit.
    curl_off_t moved = -1;
};

bool stopRequested(const Options& o)
{
    return o.stop && o.stop->load();
}

// curl also calls this while nothing moves, so only a changed byte sum renews lastMove and is
// reported. A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which describe()
// turns into Failure::Stopped.
int onProgress(void* data, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* p = static_cast<Progress*>(data);
    const curl_off_t moved = dlNow + ulNow;
    if (moved != p->moved) {
        p->moved = moved;
        p->lastMove = Clock::now();
        if (p->options->progress)
            p->options->progress(moved, dlTotal + ulTotal);
    }
    return stopRequested(*p->options) ? 1 : 0;
}

// Returning fewer bytes than curl offered ends the transfer with CURLE_WRITE_ERROR, so a full disk
// comes out of describe() as Failure::LocalFile.
size_t toSaveFile(char* data, size_t size, size_t count, void* target)
{
    auto* file = static_cast<QSaveFile*>(target);
    const qint64 n = qint64(size * count);
    return file->write(data, n) == n ? size * count : 0;
}

// No secret may be empty: replacing an empty string would put stars between all the characters.
// prepare() leaves empty ones out.
QString scrub(QString text, const QStringList& secrets)
{
    for (const QString& s : secrets)
        text.replace(s, QStringLiteral("***"));
    return text;
}

} // namespace

Session::Session()
{
    initialise();
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
}

Session::~Session()
{
    // The multi handle owns the connection cache: the easy handle goes first.
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
}

// curl copies string options, so the temporary byte arrays below may die after each call. The
// error buffer is not copied; error_ is a member so that it lasts as long as the handle uses it.
void Session::prepare(const Options& options, const QString& user, const QString& password, bool verifyTls,
                      const QString& caFile)
{
    curl_easy_reset(easy_);
    error_[0] = '\0';
    secrets_.clear();
    // The password comes first because scrub() replaces in this order. With user "anna" and
    // password "anna77", the other order would turn the password into "***77" and leave its end
    // readable.
    for (const QString& s : {password, user})
        if (!s.isEmpty())
            secrets_ << s;

    // Keeps curl from using signals for its time-outs, which do not mix with threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    // curl reads 0 as its own default limit, so the smallest value passed is 1 ms.
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, options.connectTimeoutMs)));
    // This option takes whole seconds, so the limit is rounded up: 1500 ms gives 2499 / 1000 = 2
    // s, and 0 ms is lifted to 1 s.
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     long(std::max(1, (options.transferTimeoutMs + 999) / 1000)));
    // Progress callbacks are off by default; without this line onProgress() would not be called.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, verifyTls ? 1L : 0L);
    // 2 demands that the certificate matches the host name; VERIFYPEER alone checks only who
    // issued it.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, verifyTls ? 2L : 0L);
    if (!caFile.isEmpty())
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.toLocal8Bit().constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(easy_, CURLOPT_USERNAME, user.toUtf8().constData());
        curl_easy_setopt(easy_, CURLOPT_PASSWORD, password.toUtf8().constData());
    }
}

Result Session::perform(const Options& options)
{
    Progress progress;
    progress.options = &options;
    const Clock::time_point start = Clock::now();
    progress.lastMove = start;
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, &progress);

    // The multi loop, not curl_easy_perform, so that the stop flag and the silence limit are
    // looked at every 100 ms even while the peer says nothing.
    Failure forced = Failure::None;
    curl_multi_add_handle(multi_, easy_);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            forced = Failure::Network;
            break;
        }
        // Tested before the stop flag and the deadline, so a transfer that has just ended keeps
        // its own outcome.
        if (running == 0)
            break;
        if (stopRequested(options)) {
            forced = Failure::Stopped;
            break;
        }
        // The later of two limits counts. With 10 s to connect and 5 s of silence, a peer that
        // never moves a byte has until 10 s; if bytes last moved at 8 s, the deadline becomes 13
        // s. A steady transfer can therefore run for any length of time.
        const Clock::time_point deadline =
            std::max(start + std::chrono::milliseconds(options.connectTimeoutMs),
                     progress.lastMove + std::chrono::milliseconds(options.transferTimeoutMs));
        if (Clock::now() >= deadline) {
            forced = Failure::TimedOut;
            break;
        }
        // Returns early on socket activity, otherwise after 100 ms.
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }

    CURLcode code = CURLE_OK;
    int left = 0;
    // Read before the handle is removed, because removal discards its pending message. After a
    // forced exit there may be no message, and code stays CURLE_OK until the switch below replaces
    // it.
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_)
            code = msg->data.result;
    curl_multi_remove_handle(multi_, easy_);
    // progress dies with this call, so curl must not keep its address.
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, nullptr);

    // Gives a forced exit a curl code, so that describe() handles it like curl's own errors.
    // CURLE_FAILED_INIT has no case there and falls to the default, Failure::Network.
    switch (forced) {
    case Failure::Stopped: code = CURLE_ABORTED_BY_CALLBACK; break;
    case Failure::TimedOut: code = CURLE_OPERATION_TIMEDOUT; break;
    case Failure::Network: code = CURLE_FAILED_INIT; break;
    default: break;
    }
    long reply = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
    const QString detail = error_[0] ? QString::fromUtf8(error_).trimmed() : QString::fromUtf8(curl_easy_strerror(code));
    return describe(code, reply, detail, secrets_);
}

// The caller must have called prepare() and set the URL; only the write target is set here.
Result performInto(Session& session, const QString& localPath, const Options& options)
{
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return failure(Failure::LocalFile, QStringLiteral("Nie można zapisać pliku %1.").arg(localPath));
    curl_easy_setopt(session.handle(), CURLOPT_WRITEFUNCTION, &toSaveFile);
    curl_easy_setopt(session.handle(), CURLOPT_WRITEDATA, &file);
    Result r = session.perform(options);
    // The handle outlives file, so the pointer is dropped before returning.
    curl_easy_setopt(session.handle(), CURLOPT_WRITEDATA, nullptr);
    if (!r.ok()) {
        file.cancelWriting();
        return r;
    }
    // commit() does the rename and also fails if an earlier write failed, so success is reported
    // only once the file is in place.
    if (!file.commit())
        return failure(Failure::LocalFile, QStringLiteral("Nie można zapisać pliku %1.").arg(localPath));
    return r;
}

Result failure(Failure f, const QString& text)
{
    Result r;
    r.failure = f;
    r.text = text;
    return r;
}

// On CURLE_OK only the two codes are filled in, and failure and text keep their defaults.
// Otherwise text is for the user, while detail keeps curl's own wording.
Result describe(CURLcode code, long serverCode, const QString& detail, const QStringList& secrets)
{
    Result r;
    r.curlCode = int(code);
    r.serverCode = serverCode;
    if (code == CURLE_OK)
        return r;
    r.detail = scrub(detail, secrets);

    auto set = [&r](Failure f, const QString& text) {
        r.failure = f;
        r.text = text;
    };
    switch (code) {
    case CURLE_LOGIN_DENIED:
        set(Failure::LoginDenied, QStringLiteral("Serwer odrzucił logowanie: błędna nazwa użytkownika lub hasło."));
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        set(Failure::NotFound, QStringLiteral("Nie ma takiego pliku na serwerze."));
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        set(Failure::AccessDenied, QStringLiteral("Serwer odmówił dostępu do folderu lub pliku."));
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        set(Failure::Untrusted,
            QStringLiteral("Certyfikat serwera nie jest zaufany. Połączenie zostało przerwane."));
        break;
    case CURLE_SSL_CACERT_BADFILE:
        set(Failure::TlsFailed, QStringLiteral("Nie można odczytać pliku zaufanych certyfikatów."));
        break;
    case CURLE_USE_SSL_FAILED:
        set(Failure::TlsUnavailable,
            QStringLiteral("Serwer nie oferuje połączenia szyfrowanego (TLS), a jest ono wymagane."));
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        set(Failure::TlsFailed, QStringLiteral("Nie udało się nawiązać połączenia szyfrowanego (TLS) z serwerem."));
        break;
    case CURLE_OPERATION_TIMEDOUT:
        set(Failure::TimedOut, QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie."));
        break;
    case CURLE_COULDNT_CONNECT:
        set(Failure::Refused, QStringLiteral("Serwer odmówił połączenia lub jest nieosiągalny."));
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        set(Failure::HostNotFound, QStringLiteral("Nie można odnaleźć serwera o podanej nazwie."));
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        set(Failure::Stopped, QStringLiteral("Przerwano na żądanie użytkownika."));
        break;
    case CURLE_PARTIAL_FILE:
        set(Failure::Partial, QStringLiteral("Plik nie został pobrany w całości."));
        break;
    case CURLE_WRITE_ERROR:
        set(Failure::LocalFile, QStringLiteral("Nie można zapisać pobranego pliku na dysku."));
        break;
    case CURLE_READ_ERROR:
        set(Failure::LocalFile, QStringLiteral("Nie można odczytać wysyłanych danych."));
        break;
    case CURLE_HTTP_RETURNED_ERROR:
        // 404 and 410 become NotFound, 401 and 403 AccessDenied, the same failures as the matching
        // curl codes above, so callers need not know the protocol. Another status, such as 500, is
        // shown by number.
        if (serverCode == 404 || serverCode == 410)
            set(Failure::NotFound, QStringLiteral("Nie ma takiego pliku na serwerze."));
        else if (serverCode == 401 || serverCode == 403)
            set(Failure::AccessDenied, QStringLiteral("Serwer odmówił dostępu do folderu lub pliku."));
        else
            set(Failure::HttpStatus, QStringLiteral("Serwer odpowiedział błędem HTTP %1.").arg(serverCode));
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        set(Failure::BadInput, QStringLiteral("Błędny adres serwera."));
        break;
    default:
        // curl words a refused envelope as a failed send: "MAIL failed: 550", "RCPT failed: 550".
        if (code == CURLE_SEND_ERROR && detail.startsWith(QLatin1String("RCPT failed")))
            set(Failure::Rejected, QStringLiteral("Serwer poczty odrzucił adres odbiorcy."));
        else if (code == CURLE_SEND_ERROR && detail.startsWith(QLatin1String("MAIL failed")))
            set(Failure::Rejected, QStringLiteral("Serwer poczty odrzucił adres nadawcy."));
        else
            set(Failure::Network, QStringLiteral("Błąd połączenia z serwerem (kod %1).").arg(int(code)));
        break;
    }
    return r;
}

// The result is pasted into a URL, so characters such as '/', '@' or blanks inside the host are
// refused: they could change which server the URL names.
QByteArray hostPort(const QString& host, int port)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9._-]+$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    const QString h = host.trimmed();
    if (port <= 0 || port > 65535)
        return {};
    if (name.match(h).hasMatch())
        return h.toLatin1() + ':' + QByteArray::number(port);
    // The brackets keep the address's colons apart from the port's: "::1" and 587 give
    // "[::1]:587".
    if (h.contains(QLatin1Char(':')) && ipv6.match(h).hasMatch())
        return '[' + h.toLatin1() + "]:" + QByteArray::number(port);
    return {};
}

} // namespace detail
} // namespace vorn::net
