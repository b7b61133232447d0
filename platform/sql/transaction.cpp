#include "platform/sql/transaction.h"

#include "platform/sql/connection.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>
#include <algorithm>
#include <mutex>

namespace vorn::sql {
namespace {

struct State
{
    int depth = 0;
    bool doomed = false;
};

std::mutex stateGuard;
QHash<QString, State> states; // by connection name; connections live on one thread each

State& stateOf(const QSqlDatabase& db) { return states[db.connectionName()]; }

} // namespace

bool inTransaction(const QSqlDatabase& db)
{
    std::lock_guard lock(stateGuard);
    const auto it = states.constFind(db.connectionName());
    return it != states.constEnd() && it->depth > 0;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db))
{
    std::lock_guard lock(stateGuard);
    State& s = stateOf(db_);
    if (s.depth == 0) {
        if (!db_.transaction()) {
            // Nothing has run yet, so a session that went away may be reopened once.
            const int code = db_.lastError().nativeErrorCode().toInt();
            const bool gone = code == codes::ServerGone || code == codes::ServerLost ||
                              code == codes::ConnectionKilled || code == codes::IdleDisconnect;
            if (!gone || db_.driverName() != QLatin1String("QMYSQL"))
                throw DbError::from(db_.lastError(), QStringLiteral("START TRANSACTION"));
            reconnect(db_);
            if (!db_.transaction())
                throw DbError::from(db_.lastError(), QStringLiteral("START TRANSACTION"));
        }
        owner_ = true;
        s.doomed = false;
    }
    ++s.depth;
}

Transaction::~Transaction()
{
    std::lock_guard lock(stateGuard);
    State& s = stateOf(db_);
    if (!done_) {
        if (owner_)
            db_.rollback();
        else
            s.doomed = true;
    }
    if (--s.depth <= 0)
        states.remove(db_.connectionName());
}

void Transaction::commit()
{
    if (done_)
        return;
    std::unique_lock lock(stateGuard);
    State& s = stateOf(db_);
    if (!owner_) {
        done_ = true;
        return;
    }
    if (s.doomed) {
        lock.unlock();
        throw DbError(QStringLiteral("Transakcja została wycofana: część zapisu nie powiodła się"));
    }
    if (!db_.commit()) {
        const QSqlError e = db_.lastError();
        lock.unlock();
        throw DbError::from(e, QStringLiteral("COMMIT"));
    }
    done_ = true;
}

bool isRetryable(const DbError& error)
{
    switch (error.code()) {
    case codes::Deadlock:
    case codes::LockWaitTimeout:
        return true;
    case codes::DuplicateKey:
        return error.text().contains(QLatin1String("PRIMARY"));
    default:
        return false;
    }
}

void backoffBeforeRetry(int attempt)
{
    // Growing, randomised waits, so writers that collided do not collide again in step.
    const int ceiling = std::min(2 << std::min(attempt, 8), 250);
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(1, ceiling)));
}

} // namespace vorn::sql
