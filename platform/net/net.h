#pragma once
// The network layer every program shares: FTP (update server), SMTP (all mail), HTTP download
// (news feed) and the host-name probe, on libcurl.
//
// Every call here BLOCKS: run it on a worker thread. A window uses net::AsyncCall (async.h),
// which runs a job on its own thread and reports through a signal.
//
//   int main(...) { vorn::net::initialise(); ... }          // once; calls are safe without it too
//
//   // update check, on a worker thread
//   net::FtpClient ftp(net::FtpEndpoint::fromInstallation(Installation::current()));
//   net::Result r = ftp.download(QStringLiteral("/vorn_werdan/vorn_update.dat"),
//                                programPath(QStringLiteral("tmp.dat")), options);
//   if (!r.ok()) ... r.text (Polish, safe to show), r.failure, r.curlCode
//
//   // a mail from a window, cancellable
//   auto* call = new net::AsyncCall(this);
//   connect(call, &net::AsyncCall::finished, this, [](const net::Result& r) { ... });
//   call->start([endpoint, mail](std::atomic<bool>* stop) {
//       net::Options o; o.stop = stop;
//       return net::sendMail(endpoint, mail, o);
//   });
//   ... call->cancel();   // the transfer ends at once with Failure::Stopped
//
// No password or user name ever appears in a Result's texts; nothing here logs.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>

namespace vorn {
class Installation;
}

namespace vorn::net {

// curl_global_init, once per process. main() calls it before any thread starts; every call below
// makes sure of it as well.
void initialise();

struct Options
{
    int connectTimeoutMs = 15000;  // reaching the server, TLS and the server's greeting included
    int transferTimeoutMs = 30000; // longest silence once connected; a slow but moving transfer goes on
    // Checked while the transfer runs (at least every 100 ms); once set the call ends with
    // Failure::Stopped and no downloaded file is left behind.
    std::atomic<bool>* stop = nullptr;
    // Bytes moved so far and the total when the server told it (0 when not); on the calling thread.
    std::function<void(qint64 done, qint64 total)> progress;
};

enum class Failure {
    None,
    LoginDenied,    // wrong user name or password
    NotFound,       // no such file on the server (FTP 550, HTTP 404)
    AccessDenied,   // folder missing or not allowed
    Untrusted,      // the server's certificate could not be verified
    TlsUnavailable, // TLS required but the server does not offer it
    TlsFailed,      // the TLS handshake failed, or the CA file cannot be read
    TimedOut,
    Refused,        // nothing accepts connections there
    HostNotFound,
    Stopped,        // the stop flag was set
    HttpStatus,     // any other HTTP error status
    Rejected,       // the mail server refused the sender or a recipient
    BadInput,       // an address or a name we refuse to send
    LocalFile,      // the local file cannot be read or written
    Partial,        // the transfer ended before the whole file (the size the server gave) arrived
    Network,        // anything else on the way
};

struct Result
{
    Failure failure = Failure::None;
    int curlCode = 0;      // the CURLcode (0 when the failure did not come from curl)
    long serverCode = 0;   // the server's last reply code (FTP, SMTP or HTTP), when known
    QString text;          // one Polish sentence for the user; empty on success
    QString detail;        // curl's own words, credentials removed (for a report or a bug)
    QVariant value;        // what an asynchronous job hands back beside the outcome

    bool ok() const { return failure == Failure::None; }
};

// ---- FTP ---------------------------------------------------------------------------------------

struct FtpEndpoint
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tls = true;   // explicit TLS (AUTH TLS) on control and data, certificate checked
    QString caFile;    // CA bundle to trust; empty means the system's

    // ftp_host, ftp_port, ftp_user, ftp_password, ftp_tls (default 1), ftp_ca_file.
    static FtpEndpoint fromInstallation(const Installation& inst);
};

// One FTP session, passive mode, binary transfers. The connection stays open between calls and
// closes with the object. Use it from one thread at a time.
class FtpClient
{
public:
    explicit FtpClient(FtpEndpoint endpoint);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Logs in, changes to the file's folder and downloads it. The file is written under a
    // temporary name and renamed over localPath only when the whole file arrived. remotePath
    // starting with "/" is taken from the server's root, else from the login folder.
    Result download(const QString& remotePath, const QString& localPath, const Options& options = {});
    // The size the server gives for a file (SIZE), without downloading it; 0 when it gives none.
    Result size(const QString& remotePath, qint64* bytes, const Options& options = {});
    // The names in a folder (NLST), in the server's order.
    Result list(const QString& remoteFolder, QStringList* names, const Options& options = {});

private:
    struct Private;
    Private* d;
};

// ---- SMTP --------------------------------------------------------------------------------------

struct SmtpEndpoint
{
    QString host;
    int port = 587;    // 465 means TLS from the first byte; any other port needs STARTTLS
    QString user;      // AUTH LOGIN when not empty
    QString password;
    bool tls = true;   // STARTTLS required and the certificate checked
    QString caFile;

    // A user's own account (the settings window keeps host, port, user and password);
    // smtp_tls (default 1) and smtp_ca_file come from the installation.
    static SmtpEndpoint fromInstallation(const Installation& inst, const QString& host, int port,
                                         const QString& user, const QString& password);
    // The maker's account: maker_smtp_host, maker_smtp_port (587), maker_smtp_user, maker_smtp_password.
    static SmtpEndpoint makerFromInstallation(const Installation& inst);
};

struct Mail
{
    enum class Priority { High, Normal, Low };

    QString from;
    QStringList to;
    QString subject;
    QString body;              // plain text, sent as UTF-8
    QString attachmentPath;    // at most one file; empty for none
    QString attachmentName;    // name shown to the recipient; empty: the file's own name
    Priority priority = Priority::Normal;
};

// One message to every address of mail.to. An address that cannot be sent safely, or an
// attachment that cannot be read, fails before anything goes out.
Result sendMail(const SmtpEndpoint& endpoint, const Mail& mail, const Options& options = {});

// ---- HTTP and the probe ------------------------------------------------------------------------

// Downloads an http:// or https:// address (redirects followed, to those schemes only) into
// localPath, written under a temporary name and renamed on success. An HTTP error status fails.
Result httpDownload(const QString& url, const QString& localPath, const Options& options = {});

// Whether the host name resolves within the time limit; a resolver still busy at the limit counts
// as "no" and is left to finish on its own.
bool resolves(const QString& host, int timeoutMs = 3000);

} // namespace vorn::net
