/*
 * Opens, prepares, reopens and closes named Qt connections to the shared server and to a local
 * SQLite file. openShared and reconnect both end in ensureOpen, which opens the session and then
 * applies its settings. A shared connection that fails to open stays registered under its name but
 * closed, so a later ensureOpen can try it again.
 */
#include "platform/sql/connection.h"

#include "platform/base/installation.h"
#include "platform/sql/error.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace vorn::sql {

void applySessionSettings(QSqlDatabase& db)
{
    // The statements below are MySQL syntax, so a connection of another driver, such as the local
    // SQLite one, is left as it is.
    if (db.driverName() != QLatin1String("QMYSQL"))
        return;
    static const char* const statements[] = {
        "SET NAMES utf8mb4 COLLATE utf8mb4_polish_ci",
        "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'",
        "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    };
    for (const char* s : statements) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(s)))
            throw DbError::from(q.lastError(), QString::fromLatin1(s));
    }
}

QSqlDatabase openShared(const Installation& settings, const QString& connectionName)
{
    // The old registration goes first so that none of its options linger. Queries still using the
    // old connection stop working, so they must be finished by then.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    const QString host = settings.value(QStringLiteral("db_host"));
    const QString socket = settings.value(QStringLiteral("db_socket"));
    QString options = QStringLiteral(
        "MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30");
    if (!socket.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + socket;
    db.setConnectOptions(options);
    db.setHostName(host.isEmpty() && socket.isEmpty() ? QStringLiteral("127.0.0.1") : host);
    db.setPort(settings.intValue(QStringLiteral("db_port"), 3306));
    db.setDatabaseName(settings.value(QStringLiteral("db_name")));
    db.setUserName(settings.value(QStringLiteral("db_user")));
    db.setPassword(settings.value(QStringLiteral("db_password")));
    ensureOpen(db);
    return db;
}

QSqlDatabase openLocal(const QString& path, const QString& connectionName)
{
    // Checked before the registry is touched, so a missing file leaves an existing connection of
    // that name alone.
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Brak pliku lokalnej bazy danych: ") + path);
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    // SQLite creates a missing file by default; mode=rw refuses to, even if the file vanishes
    // after the check above. The path is encoded so that a "?" or "#" in a folder's name is not
    // read as the start of the parameters.
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    if (!db.open())
        throw DbError::from(db.lastError());
    return db;
}

void ensureOpen(QSqlDatabase& db)
{
    // isOpen is Qt's own flag and asks the server nothing: a session the server has dropped still
    // counts as open here and needs reconnect.
    if (db.driverName() != QLatin1String("QMYSQL") || db.isOpen())
        return;
    // Without a name the server would take the session with no database selected.
    if (db.databaseName().isEmpty())
        throw DbError(QStringLiteral("Brak nazwy bazy danych w ustawieniach instalacji"));
    if (!db.open())
        throw DbError::from(db.lastError());
    try {
        applySessionSettings(db);
    } catch (const DbError&) {
        // A session without its settings must not serve statements: the next one opens it again.
        db.close();
        throw;
    }
}

void reconnect(QSqlDatabase& db)
{
    // Closing comes first because ensureOpen returns at once for a connection that still counts as
    // open.
    db.close();
    ensureOpen(db);
}

// Code 2013 answers true when nothing can have run and false when the statement may have. An error
// code that is not a number becomes 0 and matches none.
bool connectionGone(const QSqlError& error, bool statementMayHaveRun)
{
    const int code = error.nativeErrorCode().toInt();
    if (code == codes::ServerGone)
        return true;
    return !statementMayHaveRun &&
           (code == codes::ServerLost || code == codes::ConnectionKilled || code == codes::IdleDisconnect);
}

void closeConnection(const QString& connectionName)
{
    {
        // The false fetches the connection without opening it. The inner block ends this copy's
        // life before removeDatabase, which warns about a connection still in use.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace vorn::sql
