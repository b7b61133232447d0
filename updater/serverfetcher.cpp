/*
 * Adapts the FTP client to the Fetcher interface that the window and install() work with. Each
 * call takes a fresh copy of the limits, adds its own stop flag and progress callback, and hands
 * it to the client. open() and fetch() pass the result through describe(), which turns it into the
 * error text the interface promises.
 */
#include "updater/serverfetcher.h"

#include "platform/base/installation.h"
#include "updater/installer.h"

namespace vorn::updater {
namespace {

class FtpFetcher : public Fetcher
{
public:
    FtpFetcher(const net::FtpEndpoint& endpoint, const net::Options& limits)
        : client_(endpoint)
        , limits_(limits)
    {
    }

    QString open(const QString& folder, QString* currentFolder, const std::atomic_bool& stop) override
    {
        // Listing the folder logs on and changes into it.
        QStringList names;
        // The names are thrown away; only success or failure counts. The folder is answered as it
        // was asked for, and left untouched on failure.
        const net::Result r = client_.list(folder, &names, options(stop, {}));
        if (r.ok())
            *currentFolder = folder;
        return describe(r, folder);
    }

    qint64 size(const QString& remotePath, const std::atomic_bool& stop) override
    {
        qint64 bytes = 0;
        // The result is ignored on purpose of the interface: 0 means no size was given, and
        // install() then relies on the total reported during the transfer.
        client_.size(remotePath, &bytes, options(stop, {}));
        return bytes;
    }

    QString fetch(const QString& remotePath, const QString& localPath, const std::atomic_bool& stop,
                  const Progress& progress) override
    {
        return describe(client_.download(remotePath, localPath, options(stop, progress)), remotePath);
    }

private:
    net::Options options(const std::atomic_bool& stop, const Progress& progress) const
    {
        // A copy, so one call's flag and callback never reach limits_ or the next call.
        net::Options o = limits_;
        // The layer only reads the flag.
        o.stop = const_cast<std::atomic_bool*>(&stop);
        o.progress = progress;
        return o;
    }

    static QString describe(const net::Result& r, const QString& path)
    {
        if (r.ok())
            return {};
        // Named as the list gives it: the name is the last part of the path.
        if (r.failure == net::Failure::Partial)
            return incompleteFile(path.section(QLatin1Char('/'), -1));
        if (r.failure == net::Failure::NotFound || r.failure == net::Failure::AccessDenied)
            return r.text + QStringLiteral(" (") + path + QLatin1Char(')');
        return r.text;
    }

    net::FtpClient client_;
    net::Options limits_;
};

} // namespace

std::unique_ptr<Fetcher> serverFetcher(const net::FtpEndpoint& endpoint, const net::Options& limits)
{
    return std::make_unique<FtpFetcher>(endpoint, limits);
}

std::unique_ptr<Fetcher> serverFetcher(const Installation& installation)
{
    return serverFetcher(net::FtpEndpoint::fromInstallation(installation));
}

bool internetReachable(const Installation& installation)
{
    return net::resolves(installation.value(QStringLiteral("probe_host"), QStringLiteral("www.google.com")));
}

} // namespace vorn::updater
