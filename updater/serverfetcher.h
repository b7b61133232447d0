#pragma once
#include "updater/fetcher.h"

#include <memory>

namespace vorn {
class Installation;
}

namespace vorn::updater {

// The update server of the installation (ftp_host, ftp_port, ftp_user, ftp_password; explicit TLS
// with the certificate checked unless ftp_tls is 0, against ftp_ca_file when given).
std::unique_ptr<Fetcher> serverFetcher(const Installation& installation);

// The Internet probe of VORNB_Update: whether the host name probe_host resolves in a short time.
bool internetReachable(const Installation& installation);

} // namespace vorn::updater
