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

// Starts the transaction. Nothing has run yet, so a closed connection is opened again and a session
// found gone is reopened once.
void begin(QSqlDatabase& db)
{
    const bool shared = db.driverName() == QLatin1String("QMYSQL");
    if (shared)
        ensureOpen(db);
    if (db.transaction())
        return;
    if (!shared || !connectionGone(db.lastError(), false))
        throw DbError::from(db.lastError(), QStringLiteral("START TRANSACTION"));
    reconnect(db);
    if (!db.transaction())
        throw DbError::from(db.lastError(), QStringLiteral("START TRANSACTION"));
}

} // namespace

bool inTransaction(const QSqlDatabase& db)
{
    std::lock_guard lock(stateGuard);
    const auto it = states.constFind(db.connectionName());
    return it != states.constEnd() && it->depth > 0;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db))
{
    // A connection is used by one thread only, so its depth cannot change between the look and the
    // increment, and the start need not wait for the server under the lock.
    if (!inTransaction(db_)) {
        begin(db_);
        owner_ = true;
    }
    std::lock_guard lock(stateGuard);
    State& s = stateOf(db_);
    if (owner_)
        s.doomed = false;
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
