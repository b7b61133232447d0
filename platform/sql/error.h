#pragma once
#include <QString>
#include <stdexcept>

class QSqlError;

namespace vorn::sql {

// A failed statement or connection: the server's code and text. what() is the text alone, as the
// error boxes end with it; the statement is kept for the developer, never with its bound values.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text, const QString& nativeCode = QString(),
                     const QString& statement = QString());
    static DbError from(const QSqlError& error, const QString& statement = QString());

    QString text() const { return text_; }
    QString nativeCode() const { return nativeCode_; }
    int code() const { return nativeCode_.toInt(); }
    QString statement() const { return statement_; }

private:
    QString text_;
    QString nativeCode_;
    QString statement_;
};

// MariaDB codes the layer acts on.
namespace codes {
constexpr int DuplicateKey = 1062;
constexpr int LockWaitTimeout = 1205;
constexpr int Deadlock = 1213;
constexpr int ConnectionKilled = 1927;
constexpr int ServerGone = 2006;
constexpr int ServerLost = 2013;
constexpr int IdleDisconnect = 4031;
} // namespace codes

} // namespace vorn::sql
