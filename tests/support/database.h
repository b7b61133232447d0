#pragma once
#include "platform/base/installation.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

} // namespace vorn::test
