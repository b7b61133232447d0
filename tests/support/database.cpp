/*
 * Builds one scratch database per test process and reads query plans through the connections it is
 * given. The first call of instance() opens the shared administrator connection over a socket,
 * creates and migrates the database, and registers its removal at exit; a failure on that path
 * ends the process. A QCoreApplication must exist by then, since the name comes from its file path
 * and process id. Afterwards admin() and clear() reuse the administrator connection, while
 * connect() goes in through the settings of installation().
 */
#include "tests/support/database.h"

#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/migrate.h"
#include "platform/sql/query.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

namespace vorn::test {
namespace {

const QString adminConnection = QStringLiteral("vorn_test_admin");

// A variable set to empty counts as unset: VORN_TEST_DB_PORT="" still gives 3306.
QString env(const char* name, const char* fallback = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// [[noreturn]] lets openAdmin() end in its catch block without returning a value.
[[noreturn]] void die(const QString& why)
{
    std::fprintf(stderr, "test database: %s\n", qPrintable(why));
    std::exit(3);
}

// `database` matters only to the call that opens the connection; later calls get the open one with
// whatever database it has selected.
QSqlDatabase openAdmin(const QString& database)
{
    if (QSqlDatabase::contains(adminConnection))
        return QSqlDatabase::database(adminConnection);
    const QString socket = env("VORN_TEST_DB_SOCKET");
    if (socket.isEmpty())
        die(QStringLiteral("VORN_TEST_DB_SOCKET is not set: run the tests through scripts/test"));
    Installation admin;
    admin.set(QStringLiteral("db_socket"), socket);
    admin.set(QStringLiteral("db_user"), env("VORN_TEST_DB_ADMIN", "root"));
    admin.set(QStringLiteral("db_name"), database);
    try {
        return sql::openShared(admin, adminConnection);
    } catch (const sql::DbError& e) {
        die(QStringLiteral("cannot reach the private server: ") + e.text());
    }
}

void dropAtExit()
{
    const QString name = ScratchDatabase::instance().name();
    {
        // `false` keeps this lookup from opening a closed connection. The inner block ends the
        // handle's life before the connections are closed, as Qt expects no copies in use when a
        // connection is removed.
        QSqlDatabase db = QSqlDatabase::database(adminConnection, false);
        if (db.isValid() && db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    }
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& c : names)
        sql::closeConnection(c);
}

} // namespace

ScratchDatabase& ScratchDatabase::instance()
{
    static ScratchDatabase db;
    return db;
}

ScratchDatabase::ScratchDatabase()
{
    // "Test-Fit.exe" with process id 4711 gives `t_test_fit_4711`. The cut to 40 characters keeps
    // the name within the server's limit of 64.
    QString binary = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    binary.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    name_ = QStringLiteral("t_%1_%2").arg(binary.left(40)).arg(QCoreApplication::applicationPid());

    QSqlDatabase db = openAdmin(QStringLiteral("mysql"));
    try {
        // Process ids are reused, so a database of this name may be left from an earlier run.
        sql::execute(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        sql::execute(db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_polish_ci")
                             .arg(name_));
        // migrateShared() is handed only the connection, so the new database must be selected
        // first.
        sql::execute(db, QStringLiteral("USE `%1`").arg(name_));
        sql::migrateShared(db);
        const QString user = env("VORN_TEST_DB_USER");
        if (!user.isEmpty())
            sql::execute(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO '%2'@'127.0.0.1'")
                                 .arg(name_, user));
    } catch (const sql::DbError& e) {
        die(QStringLiteral("cannot build the scratch database: ") + e.text());
    }
    qAddPostRoutine(dropAtExit);
}

Installation ScratchDatabase::installation() const
{
    Installation i;
    i.set(QStringLiteral("db_host"), env("VORN_TEST_DB_HOST", "127.0.0.1"));
    i.set(QStringLiteral("db_port"), env("VORN_TEST_DB_PORT", "3306"));
    i.set(QStringLiteral("db_name"), name_);
    i.set(QStringLiteral("db_user"), env("VORN_TEST_DB_USER"));
    i.set(QStringLiteral("db_password"), env("VORN_TEST_DB_PASSWORD"));
    return i;
}

QSqlDatabase ScratchDatabase::connect(const QString& connectionName) const
{
    return sql::openShared(installation(), connectionName);
}

QSqlDatabase ScratchDatabase::admin() const
{
    // The USE is needed because openAdmin() ignores its argument once the connection exists.
    QSqlDatabase db = openAdmin(name_);
    sql::execute(db, QStringLiteral("USE `%1`").arg(name_));
    return db;
}

bool PlanRow::wholeScan() const
{
    // A derived table or a subquery's result is the statement's own small set, not a table of data.
    if (table.startsWith(QLatin1Char('<')))
        return false;
    return type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("index"), Qt::CaseInsensitive) == 0;
}

QList<PlanRow> explainPlan(QSqlDatabase db, const QString& statement, const QList<QPair<QString, QVariant>>& values)
{
    sql::Query q(db, QStringLiteral("EXPLAIN ") + statement);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    QList<PlanRow> plan;
    // The braces fill PlanRow by position, so this order must match its fields.
    while (q.next())
        plan.append({q.text(QStringLiteral("table")), q.text(QStringLiteral("type")), q.text(QStringLiteral("key")),
                     q.text(QStringLiteral("Extra"))});
    return plan;
}

// A `ref` row on key `k` followed by an `ALL` row gives ["k", "(whole scan)"]. A row of type
// `index` also gives `wholeScan`, although its plan names a key.
QStringList explainKeys(QSqlDatabase db, const QString& statement, const QList<QPair<QString, QVariant>>& values)
{
    QStringList keys;
    for (const PlanRow& row : explainPlan(db, statement, values))
        keys << (row.wholeScan() ? wholeScan : row.key);
    return keys;
}

QStringList explainKeys(QSqlDatabase db, const QString& statement,
                        std::initializer_list<QPair<QString, QVariant>> values)
{
    // The explicit QList selects the other overload; passing `values` as it is would call this one
    // again without end.
    return explainKeys(db, statement, QList<QPair<QString, QVariant>>(values));
}

void ScratchDatabase::clear(const QStringList& tables) const
{
    QSqlDatabase db = admin();
    // Tables are emptied in the order given, so rows that refer to others by a restricting foreign
    // key must go first.
    for (const QString& t : tables)
        sql::execute(db, QStringLiteral("DELETE FROM ") + sql::checkedIdentifier(t));
}

} // namespace vorn::test
