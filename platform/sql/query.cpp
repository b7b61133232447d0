/*
 * Runs single SQL statements with named values over Qt SQL. bind only collects the values; exec
 * prepares the statement, applies them and sends it, and after that rows are read through next and
 * the column readers. execute and scalar wrap the whole sequence for a row count or a single
 * value.
 */
#include "platform/sql/query.h"

#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/transaction.h"

#include <QSqlError>

namespace vorn::sql {
namespace {

// A query refused before it reached the driver (a closed connection) carries no error of its own;
// the connection's last one says why.
QSqlError failureOf(const QSqlQuery& query, const QSqlDatabase& db)
{
    return query.lastError().type() != QSqlError::NoError ? query.lastError() : db.lastError();
}

} // namespace

QVariant boundValue(const QVariant& value)
{
    // An empty but non-null string passes unchanged, and so does a typed null of another kind,
    // such as a null date.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    if (!value.isValid())
        return QString(QLatin1String(""));
    return value;
}

Query::Query(QSqlDatabase db, QString statement) : db_(std::move(db)), statement_(std::move(statement)) {}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // "v" and ":v" name the same parameter.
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
    // Inside a transaction a reopened session would have lost the unit's earlier statements, so
    // there every error stands.
    const bool mayReconnect = db_.driverName() == QLatin1String("QMYSQL") && !inTransaction(db_);
    if (mayReconnect)
        ensureOpen(db_);
    // At most two rounds: only the first may reconnect and continue, and the second returns or
    // throws.
    for (int attempt = 0;; ++attempt) {
        // A fresh query for each attempt, since the old one belongs to the lost session. It holds
        // no values, which is why bindings_ keeps them for binding again.
        query_ = QSqlQuery(db_);
        // Rows can then be read in forward order only, which spares Qt from caching the result.
        query_.setForwardOnly(true);
        const bool canRetry = mayReconnect && attempt == 0;
        if (!query_.prepare(statement_)) {
            const QSqlError e = failureOf(query_, db_);
            if (canRetry && connectionGone(e, false)) {
                reconnect(db_);
                continue;
            }
            throw DbError::from(e, statement_);
        }
        for (const Binding& b : bindings_)
            query_.bindValue(b.first, b.second);
        if (!query_.exec()) {
            const QSqlError e = failureOf(query_, db_);
            // Here the statement may already have run, unlike at prepare, so connectionGone is
            // asked with true.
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
    // Text that is no number gives the fallback.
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
