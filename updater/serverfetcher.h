#pragma once
#include "platform/net/net.h"
#include "updater/fetcher.h"

#include <memory>

namespace vorn {
class Installation;
}

namespace vorn::updater {

// The update server over FTP (passive mode, binary transfers), within the time limits of limits.
std::unique_ptr<Fetcher> serverFetcher(const net::FtpEndpoint& endpoint, const net::Options& limits = {});
// The update server of Instalacja.dat: ftp_host, ftp_port, ftp_user, ftp_password; explicit TLS with
// the certificate checked unless ftp_tls is 0, against ftp_ca_file when given.
std::unique_ptr<Fetcher> serverFetcher(const Installation& installation);

// The Internet probe of VORNB_Update: whether the host name probe_host resolves within a few
// seconds.
bool internetReachable(const Installation& installation);

} // namespace vorn::updater
