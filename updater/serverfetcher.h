#pragma once
#include "updater/fetcher.h"

#include <memory>

namespace vorn {
class Installation;
}

namespace vorn::updater {

// How the updater reaches its update server.
struct ServerSettings
{
    QString host;
    int port = 21;
    QString user;
    QString password; // a secret: never logged or shown
    bool tls = true;  // explicit TLS on control and data connections, certificate checked
    QString caFile;   // certificates to trust; empty for the system's
    int connectTimeoutMs = 15000;  // reaching the server and logging on
    int silenceTimeoutMs = 30000;  // the longest wait for a reply or for data

    // ftp_host, ftp_port, ftp_user, ftp_password, ftp_tls (1 unless 0), ftp_ca_file.
    static ServerSettings fromInstallation(const Installation& installation);
};

// The update server over FTP, passive mode, binary transfers.
std::unique_ptr<Fetcher> serverFetcher(const ServerSettings& settings);
std::unique_ptr<Fetcher> serverFetcher(const Installation& installation);

// The Internet probe of VORNB_Update: whether the host name probe_host resolves within a few
// seconds.
bool internetReachable(const Installation& installation);

} // namespace vorn::updater
