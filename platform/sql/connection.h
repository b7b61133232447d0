#pragma once
#include <QSqlDatabase>
#include <QString>

class QSqlError;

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

// Every statement and unit of work on the shared database passes here first: a connection found
// closed (a reopen that failed while the server was down) is opened again with its session settings.
// Nothing has been sent on it, so this is always safe. Throws DbError with the driver's text (the
// server's "Can't connect to server ...") while the server cannot be reached.
void ensureOpen(QSqlDatabase& db);

// Closes and reopens a shared connection whose server went away; left closed when the reopen fails,
// so the next statement tries again.
void reconnect(QSqlDatabase& db);

// Whether an error says the session is gone. A statement that may have run is never sent again, so
// then only "gone before it was sent" counts; otherwise a lost or killed session counts too.
bool connectionGone(const QSqlError& error, bool statementMayHaveRun);

// Closes the connection and forgets its name.
void closeConnection(const QString& connectionName);

} // namespace vorn::sql
