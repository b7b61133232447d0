#pragma once
#include "platform/base/installation.h"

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

// The indexes MariaDB's EXPLAIN names for a statement (one entry per table row of the plan; empty
// text where a table is read without an index). Fill the table first: on an empty table the plan
// says little.
QStringList explainKeys(QSqlDatabase db, const QString& statement,
                        std::initializer_list<QPair<QString, QVariant>> values = {});

} // namespace vorn::test
