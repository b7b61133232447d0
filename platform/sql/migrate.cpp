/*
 * Brings a database up to date by running numbered SQL scripts from the program's resources.
 * migrations loads and orders them, splitStatements cuts each into single statements, and run
 * executes these one at a time. migrateShared and migrateLocal follow the same path but keep their
 * record differently: a row per script for the shared database, one version number for the local
 * file. That number covers everything up to it, so a new local script needs a higher number than
 * those already applied.
 */
#include "platform/sql/migrate.h"

#include "platform/sql/error.h"
#include "platform/sql/query.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace vorn::sql {
namespace {

// Executes the text directly, not through Query, so a statement is never sent again after a
// reconnect. The error names the script and quotes at most 200 characters of the statement.
void run(QSqlDatabase& db, const QString& statement, const QString& script)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        throw DbError::from(q.lastError(), script + QStringLiteral(": ") + statement.left(200));
}

} // namespace

QList<Migration> migrations(Schema schema)
{
    const QString folder = schema == Schema::Shared ? QStringLiteral(":/db/vezovaz") : QStringLiteral(":/db/local");
    static const QRegularExpression numbered(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    QList<Migration> out;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = numbered.match(name);
        // A file without four digits and an underscore in front, such as notes.sql, is left out
        // without an error.
        if (!m.hasMatch())
            continue;
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Nie można odczytać skryptu ") + name);
        out.append({m.captured(1).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.number < b.number; });
    return out;
}

// Walks the text once, one state at a time. "a; b -- x;\nc" gives "a" and "b \nc": the second
// semicolon lies in a comment. The last statement needs no semicolon, and blank ones are dropped.
QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    QChar quote;
    bool lineComment = false, blockComment = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        if (lineComment) {
            if (c == QLatin1Char('\n')) {
                lineComment = false;
                // The line end is kept so that the words before and after the comment stay apart.
                current += c;
            }
            continue;
        }
        if (blockComment) {
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                blockComment = false;
                ++i;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            // A backslash takes the next character along, so the quote in 'it\'s' does not end the
            // literal. Names in backticks have no such escape.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && !next.isNull()) {
                current += next;
                ++i;
            } else if (c == quote) {
                if (next == quote) { // doubled quote inside a literal
                    current += next;
                    ++i;
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            lineComment = true;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            blockComment = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

int migrateShared(QSqlDatabase db)
{
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                           " version INT PRIMARY KEY,"
                           " name VARCHAR(190) NOT NULL,"
                           " applied_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP"
                           ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci"),
        QStringLiteral("schema_migrations"));
    // Waits up to 120 seconds for the lock. A time-out gives 0 and an error NULL, which also reads
    // as 0, so only 1 lets the work go on.
    if (scalar(db, QStringLiteral("SELECT GET_LOCK('vorn_migrations', 120)")).toInt() != 1)
        throw DbError(QStringLiteral("Inna instalacja aktualizuje właśnie bazę danych"));
    // Releases the lock on every way out, also when a script throws.
    struct Unlock
    {
        QSqlDatabase db;
        ~Unlock() { QSqlQuery(db).exec(QStringLiteral("SELECT RELEASE_LOCK('vorn_migrations')")); }
    } unlock{db};

    // Read only once the lock is held, so scripts another installation applied during the wait
    // count as done.
    QSet<int> applied;
    Query done(db, QStringLiteral("SELECT version FROM schema_migrations"));
    done.exec();
    while (done.next())
        applied.insert(done.value(0).toInt());

    int count = 0;
    for (const Migration& m : migrations(Schema::Shared)) {
        if (applied.contains(m.number))
            continue;
        for (const QString& statement : splitStatements(m.script))
            run(db, statement, m.name);
        // Recorded after the script's last statement. MySQL commits schema changes at once, so a
        // script that fails midway stays unrecorded and runs from its beginning next time; its
        // statements must bear that.
        execute(db, QStringLiteral("INSERT INTO schema_migrations (version, name) VALUES (:v, :n)"),
                {{QStringLiteral(":v"), m.number}, {QStringLiteral(":n"), m.name}});
        ++count;
    }
    return count;
}

int appliedLocalVersion(QSqlDatabase db)
{
    return scalar(std::move(db), QStringLiteral("PRAGMA user_version")).toInt();
}

int migrateLocal(QSqlDatabase db)
{
    // A new SQLite file reads 0, so scripts numbered from 1 all run. At version 2, scripts 1 and 2
    // are skipped and 3 runs.
    const int version = appliedLocalVersion(db);
    int count = 0;
    for (const Migration& m : migrations(Schema::Local)) {
        if (m.number <= version)
            continue;
        if (!db.transaction())
            throw DbError::from(db.lastError(), m.name);
        try {
            for (const QString& statement : splitStatements(m.script))
                run(db, statement, m.name);
            run(db, QStringLiteral("PRAGMA user_version = %1").arg(m.number), m.name);
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit())
            throw DbError::from(db.lastError(), m.name);
        ++count;
    }
    return count;
}

void createOrUpgradeLocalFile(const QString& path)
{
    const QString name = QStringLiteral("vorn_setup_local");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw DbError::from(db.lastError(), path);
        try {
            migrateLocal(db);
        } catch (...) {
            db.close();
            // removeDatabase needs the connection unused, so this handle lets go of it first. On
            // the normal way out the inner block's end does the same.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace vorn::sql
