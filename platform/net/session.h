#pragma once
// Inside the network layer only: one curl handle with the loop that runs it, the time limits, the
// stop flag, and the translation of curl's codes into a Result.

#include "platform/net/net.h"

#include <curl/curl.h>

namespace vorn::net::detail {

class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Clears the options of the previous call (the open connection stays) and sets what every
    // call shares: time limits, progress, the error buffer, the credentials and TLS checks.
    void prepare(const Options& options, const QString& user, const QString& password, bool verifyTls,
                 const QString& caFile);
    CURL* handle() const { return easy_; }

    // Runs the transfer until it ends, the stop flag is set or a time limit passes.
    Result perform(const Options& options);

private:
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    char error_[CURL_ERROR_SIZE] = {};
    QStringList secrets_;
};

// Runs the prepared transfer into localPath through a temporary file, renamed over it only when
// the whole transfer succeeded.
Result performInto(Session& session, const QString& localPath, const Options& options);

// The Result for a curl outcome; detail is scrubbed of every secret.
Result describe(CURLcode code, long serverCode, const QString& detail, const QStringList& secrets);
Result failure(Failure failure, const QString& text);

// "host:port" for a URL, IPv6 literals in brackets; empty when the host is not a plain name.
QByteArray hostPort(const QString& host, int port);

} // namespace vorn::net::detail
