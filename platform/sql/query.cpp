#include "platform/sql/query.h"

#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/transaction.h"

#include <QSqlError>

namespace vorn::sql {
namespace {

bool connectionGone(const QSqlError& e, bool statementMayHaveRun)
{
    const int code = e.nativeErrorCode().toInt();
    if (code == codes::ServerGone)
        return true;
    // A failed prepare never ran anything, so a lost or killed session is safe to reopen there.
    return !statementMayHaveRun &&
           (code == codes::ServerLost || code == codes::ConnectionKilled || code == codes::IdleDisconnect);
}

} // namespace

QVariant boundValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    if (!value.isValid())
        return QString(QLatin1String(""));
    return value;
}

Query::Query(QSqlDatabase db, QString statement) : db_(std::move(db)), statement_(std::move(statement)) {}

Query& Query::bind(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    bindings_.append({key, boundValue(value)});
    return *this;
}

Query& Query::bind(Bindings values)
{
    for (const Binding& b : values)
        bind(b.first, b.second);
    return *this;
}

Query& Query::exec()
{
    const bool mayReconnect = db_.driverName() == QLatin1String("QMYSQL") && !inTransaction(db_);
    for (int attempt = 0;; ++attempt) {
        query_ = QSqlQuery(db_);
        query_.setForwardOnly(true);
        const bool canRetry = mayReconnect && attempt == 0;
        if (!query_.prepare(statement_)) {
            const QSqlError e = query_.lastError();
            if (canRetry && connectionGone(e, false)) {
                reconnect(db_);
                continue;
            }
            throw DbError::from(e, statement_);
        }
        for (const Binding& b : bindings_)
            query_.bindValue(b.first, b.second);
        if (!query_.exec()) {
            const QSqlError e = query_.lastError();
            if (canRetry && connectionGone(e, true)) {
                reconnect(db_);
                continue;
            }
            throw DbError::from(e, statement_);
        }
        return *this;
    }
}

QString Query::text(int column) const
{
    const QVariant v = query_.value(column);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

QString Query::text(const QString& column) const
{
    const QVariant v = query_.value(column);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

int Query::toInt(const QString& column, int fallback) const
{
    bool ok = false;
    const int v = query_.value(column).toInt(&ok);
    return ok ? v : fallback;
}

int execute(QSqlDatabase db, const QString& statement, Bindings values)
{
    Query q(std::move(db), statement);
    q.bind(values).exec();
    return q.numRowsAffected();
}

QVariant scalar(QSqlDatabase db, const QString& statement, Bindings values)
{
    Query q(std::move(db), statement);
    q.bind(values).exec();
    if (!q.next())
        return {};
    return q.value(0);
}

} // namespace vorn::sql
