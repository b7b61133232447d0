#pragma once
#include "platform/sql/error.h"

#include <QSqlDatabase>
#include <type_traits>

namespace vorn::sql {

// True while a Transaction of ours is open on this connection.
bool inTransaction(const QSqlDatabase& db);

// Starts a transaction only when none runs on the connection; commit() commits at the outer level
// only; leaving scope uncommitted rolls back. An inner guard left uncommitted dooms the outer one.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool ownsTransaction() const { return owner_; }

private:
    QSqlDatabase db_;
    bool owner_ = false;
    bool done_ = false;
};

// Whether a failed unit of work may run again: a deadlock, a lock-wait time-out, or a duplicate
// primary key (another installation took the program-made id first).
bool isRetryable(const DbError& error);

// Attempts of a unit of work before its error stands.
constexpr int unitOfWorkAttempts = 20;
void backoffBeforeRetry(int attempt);

// Runs work inside one transaction and commits it. When the work fails for a retryable reason the
// whole unit runs again, a bounded number of times. Inside an outer transaction it only joins: the
// outer unit decides about retries.
template <class F> auto unitOfWork(QSqlDatabase db, F&& work) -> std::invoke_result_t<F&>
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                work();
                tx.commit();
                return;
            } else {
                auto result = work();
                tx.commit();
                return result;
            }
        } catch (const DbError& e) {
            if (inTransaction(db) || attempt >= unitOfWorkAttempts || !isRetryable(e))
                throw;
            backoffBeforeRetry(attempt);
        }
    }
}

} // namespace vorn::sql
