#pragma once
#include <QSqlDatabase>
#include <QString>

namespace vorn {
class Installation;
}

namespace vorn::sql {

// The shared database from the installation's db_* settings, on a connection of that name.
// The session gets strict mode, READ COMMITTED and the Polish collation; time-outs are 5 s to
// connect and 30 s to read or write. Throws DbError when it cannot connect.
QSqlDatabase openShared(const Installation& settings, const QString& connectionName);

// The local file, read-write and never created: a missing file is an error.
QSqlDatabase openLocal(const QString& path, const QString& connectionName);

// Session settings again after a reconnect.
void applySessionSettings(QSqlDatabase& db);

// Closes and reopens a shared connection whose server went away.
void reconnect(QSqlDatabase& db);

// Closes the connection and forgets its name.
void closeConnection(const QString& connectionName);

} // namespace vorn::sql
