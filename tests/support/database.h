#pragma once
#include "platform/base/installation.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace vorn::test {

// A scratch database of this test binary on the private server that scripts/test runs (its address
// comes from the VORN_TEST_DB_* environment), built from the migrations and dropped at exit.
class ScratchDatabase
{
public:
    static ScratchDatabase& instance();

    QString name() const { return name_; }
    // Installation settings that reach it as the programs do: TCP, an account with a password.
    Installation installation() const;
    // A new connection of that name with the program's session settings.
    QSqlDatabase connect(const QString& connectionName) const;
    // An administrator's connection (the scratch database selected).
    QSqlDatabase admin() const;
    // Empties the given tables, so each test starts from rows of its own.
    void clear(const QStringList& tables) const;

private:
    ScratchDatabase();
    QString name_;
};

// One table row of MariaDB's EXPLAIN of a statement.
struct PlanRow
{
    QString table, type, key, extra;
    // Read whole: every row of a table (type ALL) or every entry of an index (type index). A
    // statement filtered by unit or year that reads a filled table so finds nothing by its index.
    bool wholeScan() const;
};
QList<PlanRow> explainPlan(QSqlDatabase db, const QString& statement,
                           const QList<QPair<QString, QVariant>>& values = {});

// What explainKeys() gives for a table row read whole, whatever key the plan names: a check that
// expects an index then fails, and a statement that truly scans (a small dictionary) says so where
// it is checked.
inline const QString wholeScan = QStringLiteral("(whole scan)");

// The index MariaDB's EXPLAIN finds each table's rows by, one entry per table row of the plan:
// `wholeScan` where a base table or a whole index is read, empty text where a row needs no index
// (a derived table, a constant row). Fill the table first: on an empty table the plan says little.
QStringList explainKeys(QSqlDatabase db, const QString& statement,
                        std::initializer_list<QPair<QString, QVariant>> values = {});
// Whether an entry of explainKeys() names an index the rows are found by.
inline bool indexed(const QString& key) { return !key.isEmpty() && key != wholeScan; }
QStringList explainKeys(QSqlDatabase db, const QString& statement, const QList<QPair<QString, QVariant>>& values);

} // namespace vorn::test
