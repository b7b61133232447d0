// The shared database layer against the private MariaDB server.
#include "main/core/archiwa.h"
#include "main/core/nip_id.h"
#include "main/core/start.h"
#include "platform/sql/changes.h"
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/migrate.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/ui/guarded.h"
#include "tests/support/database.h"
#include "tests/support/seams.h"

#include <QSet>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace vorn;
using vorn::test::ScratchDatabase;

namespace {
// Runs the shared database layer against a live MariaDB scratch database: session settings, id
// allocation, transactions, partial updates, reconnecting, migrations, query plans and error
// texts. An administrator connection creates tables, kills sessions and plays the other
// installation, while the connection named here runs the code under test. The table tst_rekordy is
// created once and emptied before each test, so tests may reuse the same ids. Tests that fill the
// core tables clear those themselves. Further connections act as observers or concurrent writers.
const QString conn = QStringLiteral("Polacz_mysql");

// The condition is pasted into the statement as SQL text, not bound, so it must come from the
// tests themselves. Without one, 1=1 counts the whole table.
int count(QSqlDatabase db, const QString& where = QStringLiteral("1=1"))
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tst_rekordy WHERE ") + where).toInt();
}
} // namespace

class TstSql : public QObject
{
    Q_OBJECT
    QSqlDatabase db;

    // KILL returns before the killed session's thread has closed its socket; until the client's end
    // has seen it close, the client's next statement is lost while running (2013) rather than
    // found gone (2006).
    static void killSession(QSqlDatabase admin, int id)
    {
        const QString client = sql::scalar(admin, QStringLiteral("SELECT HOST FROM information_schema.PROCESSLIST WHERE ID = :id"),
                                           {{QStringLiteral(":id"), id}})
                                   .toString();
        const quint16 clientPort = client.section(QLatin1Char(':'), -1).toUShort();
        QVERIFY2(clientPort != 0, qPrintable(client));
        sql::execute(admin, QStringLiteral("KILL %1").arg(id));
        // Waits in two steps: first until the server no longer lists the session, then until the
        // client's side of the socket has left the established state. Each step polls for up to 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = :id"),
                        {{QStringLiteral(":id"), id}})
                    .toInt() == 0,
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(!established(clientPort, quint16(qEnvironmentVariableIntValue("VORN_TEST_DB_PORT"))),
                                 20000);
    }

    // Whether the kernel still holds this client's TCP connection to the server open both ways.
    static bool established(quint16 local, quint16 remote)
    {
        // Linux lists its IPv4 sockets here. If the table cannot be read the connection counts as
        // not established, which ends the wait.
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : table.readAll().split('\n')) {
            // sl local_address rem_address st ...: addresses as hex "IP:PORT", state 01 = ESTABLISHED
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Skips the heading, whose second field has no colon, and the empty piece after the
            // last line break.
            if (fields.size() < 4 || fields.at(1).indexOf(':') < 0)
                continue;
            // Ports are hexadecimal, so "0100007F:0CEA" means port 3306. Both ends are compared in
            // this order because on one machine the server's own socket appears too, with the
            // ports swapped, and its state is not the one wanted.
            if (fields.at(1).split(':').value(1).toUShort(nullptr, 16) == local &&
                fields.at(2).split(':').value(1).toUShort(nullptr, 16) == remote)
                return fields.at(3) == "01";
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSqlDatabase admin = ScratchDatabase::instance().admin();
        // The column widths matter to later tests: Nazwa takes 20 characters, and the strict mode
        // tests overflow it with 30 and 50. InnoDB is needed because the rollback tests would have
        // no effect on a table without transactions.
        sql::execute(admin, QStringLiteral("CREATE TABLE tst_rekordy (id INT PRIMARY KEY, NIP_ID VARCHAR(10) NOT NULL,"
                                           " Nazwa VARCHAR(20) NOT NULL DEFAULT '', Data VARCHAR(10) NOT NULL DEFAULT '',"
                                           " KEY ix_nip (NIP_ID)) ENGINE=InnoDB"));
        db = ScratchDatabase::instance().connect(conn);
    }

    // QTest calls this before every test function and every data row, so each starts from an empty
    // table and can insert id 1 again.
    void init() { ScratchDatabase::instance().clear({QStringLiteral("tst_rekordy")}); }

    void sessionIsStrictAndReadCommitted()
    {
        const QString mode = sql::scalar(db, QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
        QVERIFY2(mode.contains(QLatin1String("STRICT_ALL_TABLES")), qPrintable(mode));
        QVERIFY(mode.contains(QLatin1String("NO_ENGINE_SUBSTITUTION")));
        // Read committed lets a second connection see a row as soon as it is committed and not
        // before, which the nested transaction test relies on.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT @@SESSION.tx_isolation")).toString(),
                 QStringLiteral("READ-COMMITTED"));
        // Strict mode: a text longer than its column is refused, not cut.
        QVERIFY_THROWS_EXCEPTION(sql::DbError,
                                 sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa) VALUES (1, 'x', :n)"),
                                              {{QStringLiteral(":n"), QString(30, QLatin1Char('a'))}}));
        QCOMPARE(count(db), 0);
    }

    void nextIdFollowsTheWholeTable()
    {
        // An empty table starts at 1. With ids 41 and 7 the answer is 42, the highest plus one,
        // even though the two rows belong to different units; counting rows would give 3.
        QCOMPARE(sql::nextId(db, QStringLiteral("tst_rekordy")), 1);
        sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (41, '2222222222'), (7, '1111111111')"));
        QCOMPARE(sql::nextId(db, QStringLiteral("tst_rekordy")), 42);
        // A table name cannot be bound as a parameter and has to go into the statement as text, so
        // anything that is not a plain name must be refused.
        QVERIFY_THROWS_EXCEPTION(sql::DbError, sql::nextId(db, QStringLiteral("tst_rekordy; DROP TABLE x")));
    }

    void concurrentInsertsLoseAndDuplicateNothing()
    {
        constexpr int writers = 4, rows = 200;
        std::atomic<int> failures{0};
        QList<QThread*> threads;
        const QString dbName = ScratchDatabase::instance().name();
        const Installation settings = ScratchDatabase::instance().installation();
        for (int w = 0; w < writers; ++w) {
            // Each writer gets its own copy of the settings and opens its connection inside the
            // thread, because a Qt database connection may be used only in the thread that created
            // it. The failure counter is shared by reference and therefore atomic.
            threads << QThread::create([w, settings, &failures] {
                const QString name = QStringLiteral("writer%1").arg(w);
                {
                    QSqlDatabase mine = sql::openShared(settings, name);
                    for (int r = 0; r < rows; ++r) {
                        try {
                            // Reading the next id and inserting with it form one unit. Taken
                            // apart, two writers could read the same highest id and one insert
                            // would hit the primary key.
                            sql::unitOfWork(mine, [&] {
                                const int id = sql::nextId(mine, QStringLiteral("tst_rekordy"));
                                sql::execute(mine, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa) VALUES (:id, :nip, :n)"),
                                             {{QStringLiteral(":id"), id},
                                              {QStringLiteral(":nip"), QStringLiteral("%1").arg(w, 10, 10, QLatin1Char('0'))},
                                              {QStringLiteral(":n"), QStringLiteral("r%1").arg(r)}});
                            });
                        } catch (const sql::DbError& e) {
                            // Failures are logged and counted here, since a test macro in a worker
                            // thread could not end the test. The total is checked once the threads
                            // have finished.
                            qWarning("%s %s", qPrintable(e.nativeCode()), qPrintable(e.text()));
                            ++failures;
                        }
                    }
                }
                // Comes after the inner block so that this thread's handle is gone before its
                // connection is removed.
                sql::closeConnection(name);
            });
        }
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            // Deleting a QThread that is still running would crash, so the delete happens only
            // after the wait has succeeded, at most two minutes later.
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(failures.load(), 0);
        QCOMPARE(count(db), writers * rows);
        for (int w = 0; w < writers; ++w)
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(DISTINCT Nazwa) FROM tst_rekordy WHERE NIP_ID = :nip"),
                                 {{QStringLiteral(":nip"), QStringLiteral("%1").arg(w, 10, 10, QLatin1Char('0'))}})
                         .toInt(),
                     rows);
        // The highest id equals the number of rows, 4 × 200 = 800. As ids are unique and start at
        // 1, this means they run from 1 to 800 without a gap.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT MAX(id) FROM tst_rekordy")).toInt(), writers * rows);
        Q_UNUSED(dbName);
    }

    // A save writes the columns its user changed and nothing else: another connection's change to
    // another column stands, and a save with nothing changed sends no statement at all.
    void changesWriteOnlyWhatTheUserChanged_data()
    {
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("nameAtSave");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("dateAtSave");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<int>("changed");
        // The window showed Kowal and 2020-01-01, then the other installation stored Inny and
        // 2031-03-03. Saving Nowak writes only the name, so the row ends as Nowak with 2031-03-03
        // and one row is reported.
        QTest::newRow("name changed") << "Kowal" << "Nowak" << "2020-01-01" << "2020-01-01" << "Nowak"
                                      << "2031-03-03" << 1;
        QTest::newRow("date changed") << "Kowal" << "Kowal" << "2020-01-01" << "2022-02-02" << "Inny"
                                      << "2022-02-02" << 1;
        QTest::newRow("nothing changed") << "Kowal" << "Kowal" << "2020-01-01" << "2020-01-01" << "Inny"
                                         << "2031-03-03" << 0;
        // The column was read as an empty string and the window hands back a null one. Treated as
        // a change, this would overwrite Inny with nothing.
        QTest::newRow("null and empty alike") << "" << QString() << "2020-01-01" << "2020-01-01" << "Inny"
                                              << "2031-03-03" << 0;
    }
    void changesWriteOnlyWhatTheUserChanged()
    {
        QFETCH(QString, shownName);
        QFETCH(QString, nameAtSave);
        QFETCH(QString, shownDate);
        QFETCH(QString, dateAtSave);
        QFETCH(QString, storedName);
        QFETCH(QString, storedDate);
        QFETCH(int, changed);
        sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa, Data) VALUES (1, '1', :n, :d)"),
                     {{QStringLiteral(":n"), shownName}, {QStringLiteral(":d"), shownDate}});
        // The other installation writes both columns after the window's read.
        sql::execute(ScratchDatabase::instance().admin(),
                     QStringLiteral("UPDATE tst_rekordy SET Nazwa = 'Inny', Data = '2031-03-03' WHERE id = 1"));
        sql::Changes c;
        // Each field takes the column, the value shown when the window opened and the value at
        // saving. The comparison is between those two, not with what the table holds now.
        c.field(QStringLiteral("Nazwa"), shownName, nameAtSave).field(QStringLiteral("Data"), shownDate, dateAtSave);
        // The condition names the unit as well as the id, and its parameters are bound separately
        // from the changed columns. The result is the number of rows written, 0 when no field
        // differs.
        QCOMPARE(c.update(db, QStringLiteral("tst_rekordy"), QStringLiteral("id = :id AND NIP_ID = :nip"),
                          {{QStringLiteral(":id"), 1}, {QStringLiteral(":nip"), QStringLiteral("1")}}),
                 changed);
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Nazwa FROM tst_rekordy WHERE id = 1")).toString(), storedName);
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Data FROM tst_rekordy WHERE id = 1")).toString(), storedDate);
        // Column names become part of the statement's text, so a bad one is refused as soon as it
        // is added, before any update runs.
        QVERIFY_THROWS_EXCEPTION(sql::DbError, c.field(QStringLiteral("Nazwa = 'x' --"), 1, 2));
    }

    void failureAfterFirstStatementLeavesNeither()
    {
        // The second insert puts 50 characters into a column of 20 and fails. The unit must undo
        // the first insert and still pass the error on to its caller; swallowing it would make the
        // save look successful.
        QVERIFY_THROWS_EXCEPTION(sql::DbError, sql::unitOfWork(db, [&] {
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (1, '1111111111')"));
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa) VALUES (2, '1111111111', :n)"),
                         {{QStringLiteral(":n"), QString(50, QLatin1Char('x'))}});
        }));
        // Shows that the connection was left ready for the next unit: a transaction still open
        // here would take later statements into it.
        QVERIFY(!sql::inTransaction(db));
        QCOMPARE(count(db), 0);
    }

    void nestedGuardCommitsAtTheOuterLevelOnly()
    {
        // A separate session, so it sees only what has been committed; counting on the main
        // connection would also include its own uncommitted row.
        QSqlDatabase other = ScratchDatabase::instance().connect(QStringLiteral("observer"));
        {
            sql::Transaction outer(db);
            QVERIFY(outer.ownsTransaction());
            {
                sql::Transaction inner(db);
                // Only the guard that began the transaction owns it. The inner one joins it, and
                // its commit leaves the real commit to the outer guard, as the observer's count of
                // 0 shows.
                QVERIFY(!inner.ownsTransaction());
                sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (1, '1111111111')"));
                inner.commit();
            }
            QCOMPARE(count(other), 0); // not visible before the outer commit
            outer.commit();
        }
        QCOMPARE(count(other), 1);

        // An inner unit that fails dooms the outer one: nothing of either stays.
        {
            sql::Transaction outer(db);
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (2, '1111111111')"));
            { sql::Transaction inner(db); } // left uncommitted
            // The inner guard ended without a commit, so the outer commit must throw rather than
            // store half of the work. The observer then still counts one row, the one from the
            // first block.
            QVERIFY_THROWS_EXCEPTION(sql::DbError, outer.commit());
        }
        QCOMPARE(count(other), 1);
        // The handle has to let go of the connection before closeConnection removes it by name.
        other = QSqlDatabase();
        sql::closeConnection(QStringLiteral("observer"));
    }

    void quotesAndNullStringsRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("apostrophe and quote") << QStringLiteral("O'Brien \"Żuk\"") << QStringLiteral("O'Brien \"Żuk\"");
        QTest::newRow("backslash") << QStringLiteral("a\\b;--") << QStringLiteral("a\\b;--");
        // The column does not accept NULL, so a null string must be written as an empty one.
        QTest::newRow("null string") << QString() << QStringLiteral("");
    }
    void quotesAndNullStringsRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa) VALUES (1, '1111111111', :n)"),
                     {{QStringLiteral(":n"), name}});
        // The same name is bound in the condition too. Bound as NULL it would match no row,
        // because nothing equals NULL in SQL, so the lookup finds the null string's row only if
        // binding turns it into an empty string.
        sql::Query q(db, QStringLiteral("SELECT Nazwa, Nazwa IS NULL AS brak FROM tst_rekordy WHERE Nazwa = :n"));
        q.bind(QStringLiteral(":n"), name).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("Nazwa")), stored);
        QCOMPARE(q.value(QStringLiteral("brak")).toInt(), 0);
    }

    void dateFunctionsOverEmptyDatesRunInStrictMode()
    {
        sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Data) VALUES (1, '1111111111', ''), "
                                        "(2, '1111111111', '2026-03-04')"));
        // NULLIF turns an empty date into NULL before the date functions see it, so YEAR and
        // DATEDIFF give NULL instead of complaining about an invalid date. The first row reads as
        // an empty text, the second as 2026.
        sql::Query q(db, QStringLiteral("SELECT id, YEAR(NULLIF(Data, '')) AS r, DATEDIFF(NULLIF(Data, ''), CURDATE()) AS d "
                                        "FROM tst_rekordy WHERE NIP_ID = :nip ORDER BY id"));
        q.bind(QStringLiteral(":nip"), QStringLiteral("1111111111")).exec();
        QVERIFY(q.next());
        QVERIFY(q.value(QStringLiteral("r")).isNull());
        QCOMPARE(q.text(QStringLiteral("r")), QString());
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("r")).toInt(), 2026);
        // Compared in an UPDATE, where strict mode turns warnings into errors.
        QCOMPARE(sql::execute(db, QStringLiteral("UPDATE tst_rekordy SET Nazwa = 'x' WHERE NIP_ID = :nip AND "
                                                 "YEAR(NULLIF(Data, '')) = 2026"),
                              {{QStringLiteral(":nip"), QStringLiteral("1111111111")}}),
                 1);
    }

    // The core's own statements on the shared tables, run for one unit, leave the other's rows.
    void unitStatementsStayInTheirUnit()
    {
        const QString mine = QStringLiteral("1111111111");
        const QString other = QStringLiteral("2222222222");
        // The general clean-up before each test covers tst_rekordy only, so these two tables are
        // emptied here and again at the end.
        ScratchDatabase::instance().clear({QStringLiteral("Archiwa"), QStringLiteral("Jednostka_OSP")});
        sql::execute(db, QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID) VALUES (:a, 1), (:b, 2)"),
                     {{QStringLiteral(":a"), mine}, {QStringLiteral(":b"), other}});
        sql::execute(db, QStringLiteral("INSERT INTO Archiwa (Rok, NIP_ID) VALUES ('2025', :a), ('2026', :a), ('2025', :b)"),
                     {{QStringLiteral(":a"), mine}, {QStringLiteral(":b"), other}});

        // Both units have a 2025 row and only the first unit's may go: it keeps 2026 while the
        // other still has 2025. A delete by year alone would take both.
        core::deleteYear(db, mine, QStringLiteral("2025"));
        QCOMPARE(core::archiveYears(db, mine), QStringList{QStringLiteral("2026")});
        QCOMPARE(core::archiveYears(db, other), QStringList{QStringLiteral("2025")});
        // The first unit was stored under account 1 and the second under account 2, so account 1
        // is accepted for the first and refused for the second.
        QVERIFY(core::unitOfAccount(db, mine, QStringLiteral("1")));
        QVERIFY(!core::unitOfAccount(db, other, QStringLiteral("1")));
        ScratchDatabase::instance().clear({QStringLiteral("Archiwa"), QStringLiteral("Jednostka_OSP")});
    }

    void goneConnectionReopensOutsideATransactionOnly()
    {
        const int before = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
        QSqlDatabase admin = ScratchDatabase::instance().admin();
        killSession(admin, before);
        // The first statement after the kill finds the session gone and runs on a new one without
        // the caller noticing; the different connection number proves it is another session.
        const int after = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
        QVERIFY(after != before);
        // Session settings die with the session, so a reopened connection has to set them again.
        // Without that, too long texts would be handled as the server's defaults decide.
        const QString mode = sql::scalar(db, QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
        QVERIFY(mode.contains(QLatin1String("STRICT_ALL_TABLES")));

        // Inside a transaction the broken session's error stands.
        {
            sql::Transaction tx(db);
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (1, '1111111111')"));
            killSession(admin, after);
            // Here a silent reopen would be wrong: the insert above was lost with the session, and
            // carrying on would commit only the later part of the work.
            QVERIFY_THROWS_EXCEPTION(sql::DbError, sql::execute(db, QStringLiteral("SELECT 1")));
        }
        // The connection of the killed transaction is usable again, and its insert is gone.
        QCOMPARE(count(db), 0);
    }

    void missingDatabaseSettingIsAnError()
    {
        Installation empty;
        // Settings without any database entries must give the same error type as a failed login,
        // so callers need to catch only one.
        QVERIFY_THROWS_EXCEPTION(sql::DbError, sql::openShared(empty, QStringLiteral("empty")));
        Installation wrong = ScratchDatabase::instance().installation();
        wrong.set(QStringLiteral("db_password"), QStringLiteral("zle"));
        try {
            sql::openShared(wrong, QStringLiteral("wrong"));
            QFAIL("a wrong password connected");
        } catch (const sql::DbError& e) {
            // 1045 is the server's code for access denied. The text is checked next because it may
            // be shown to the user and must not contain the password that was tried.
            QCOMPARE(e.code(), 1045);
            QVERIFY(!e.text().contains(QLatin1String("zle")));
        }
    }

    void sharedMigrationsApplyOnce()
    {
        QSqlDatabase admin = ScratchDatabase::instance().admin();
        const int recorded = sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM schema_migrations")).toInt();
        // The scratch database has already been migrated, so the records must match the known
        // migrations one for one. A further run applies 0 and adds no record.
        QCOMPARE(recorded, sql::migrations(sql::Schema::Shared).size());
        QCOMPARE(sql::migrateShared(admin), 0);
        QCOMPARE(sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM schema_migrations")).toInt(), recorded);
        // The collation decides how Polish letters sort and compare, so the table must carry it
        // itself rather than take the server's default.
        QCOMPARE(sql::scalar(admin, QStringLiteral("SELECT TABLE_COLLATION FROM information_schema.TABLES WHERE "
                                                   "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'Jednostka_OSP'"))
                     .toString(),
                 QStringLiteral("utf8mb4_polish_ci"));
    }

    void perUnitQueriesOfTheCoreTablesUseTheirIndexes()
    {
        QSqlDatabase admin = ScratchDatabase::instance().admin();
        // MariaDB's seq_1_to_5000 yields the numbers 1 to 5000. Years run from 2000 to 2024 and
        // each unit gets up to 25 of them: 182 gives year 2007 (182 % 25 = 7) for unit 0000000007
        // (182 DIV 25 = 7), the pair looked up below.
        sql::execute(admin, QStringLiteral("INSERT INTO Archiwa (Rok, NIP_ID) "
                                           "SELECT 2000 + seq % 25, LPAD(seq DIV 25, 10, '0') FROM seq_1_to_5000"));
        // Unit 7 gets account 0, as 7 DIV 10 is 0, which is why the account query below binds 0.
        sql::execute(admin, QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa) "
                                           "SELECT LPAD(seq, 10, '0'), seq DIV 10, 'OSP' FROM seq_1_to_3000"));
        // Refreshes the statistics the optimizer works from. With stale figures, or with only a
        // handful of rows, it might prefer to scan the table and the plans would say nothing about
        // the indexes.
        sql::execute(admin, QStringLiteral("ANALYZE TABLE Archiwa, Jednostka_OSP"));
        // The statements the core runs, each plan whole.
        const QString unit = QStringLiteral("0000000007");
        QCOMPARE(test::explainKeys(db, core::statements::archiveYears(), {{QStringLiteral(":nip"), unit}}),
                 QStringList{QStringLiteral("ix_archiwa_nip_rok")});
        QCOMPARE(test::explainKeys(db, core::start::statements::workingYear(),
                                   {{QStringLiteral(":NIP_ID"), unit}, {QStringLiteral(":Rok"), QStringLiteral("2007")}}),
                 QStringList{QStringLiteral("ix_archiwa_nip_rok")});
        QCOMPARE(test::explainKeys(db, core::statements::unitOfAccount(),
                                   {{QStringLiteral(":nip"), unit}, {QStringLiteral(":head"), 0}}),
                 QStringList{QStringLiteral("PRIMARY")});
        // Removes the bulk rows, since the clean-up before each test does not touch these tables.
        sql::execute(admin, QStringLiteral("DELETE FROM Archiwa"));
        sql::execute(admin, QStringLiteral("DELETE FROM Jednostka_OSP"));
    }

    void guardedShowsTheDefaultErrorBoxAndKeepsEarlierSteps()
    {
        test::MessageRecorder messages;
        QStringList steps;
        // No transaction is opened inside guarded, so the first insert is stored at once. The
        // second repeats id 1 and throws, which skips the last step, turns the result false and
        // shows one box, while the first row stays.
        const bool ok = ui::guarded([&] {
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (1, '1111111111')"));
            steps << QStringLiteral("first");
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID) VALUES (1, '1111111111')"));
            steps << QStringLiteral("second");
        });
        QVERIFY(!ok);
        QCOMPARE(steps, QStringList{QStringLiteral("first")});
        QCOMPARE(count(db), 1);
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message m = messages.last();
        QCOMPARE(m.box, ui::Message::Box::Standard);
        QCOMPARE(m.title, QStringLiteral("Ardeno"));
        QCOMPARE(m.icon, QMessageBox::Critical);
        QVERIFY2(m.text.contains(QLatin1String("Duplicate entry")), qPrintable(m.text));
    }

    void serverMessagesKeepTheirPolishLetters()
    {
        QSqlDatabase admin = ScratchDatabase::instance().admin();
        // The trigger refuses only the name 'odmowa', by raising the general user-defined state
        // 45000 with a Polish text. That gives a server message with known letters, which must
        // arrive whole and without anything put before it.
        sql::execute(admin, QStringLiteral("CREATE TRIGGER tst_odmowa BEFORE INSERT ON tst_rekordy FOR EACH ROW "
                                           "IF NEW.Nazwa = 'odmowa' THEN SIGNAL SQLSTATE '45000' "
                                           "SET MESSAGE_TEXT = 'Zażółć gęślą jaźń'; END IF"));
        try {
            sql::execute(db, QStringLiteral("INSERT INTO tst_rekordy (id, NIP_ID, Nazwa) VALUES (1, 'x', 'odmowa')"));
            QFAIL("the trigger let the row in");
        } catch (const sql::DbError& e) {
            QCOMPARE(e.text(), QStringLiteral("Zażółć gęślą jaźń"));
        }
        // Dropped again because the table outlives this test and emptying it leaves its triggers
        // in place.
        sql::execute(admin, QStringLiteral("DROP TRIGGER tst_odmowa"));
    }

    void splitStatements_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        // The separating semicolons are not part of the results, and the one at the end does not
        // produce an empty last statement.
        QTest::newRow("two") << QStringLiteral("CREATE TABLE a (x INT);\nCREATE TABLE b (y INT);")
                             << QStringList{QStringLiteral("CREATE TABLE a (x INT)"), QStringLiteral("CREATE TABLE b (y INT)")};
        // A semicolon inside quotes belongs to the text. The doubled apostrophe in 'it''s' does
        // not end the literal, so the splitter must not lose track of where it is.
        QTest::newRow("semicolon in a literal") << QStringLiteral("INSERT INTO a VALUES ('x;y', 'it''s');")
                                                << QStringList{QStringLiteral("INSERT INTO a VALUES ('x;y', 'it''s')")};
        // Comments are dropped together with their semicolons, in both the line and the block
        // form. The last statement counts although no semicolon closes it.
        QTest::newRow("comments") << QStringLiteral("-- a; comment\nSELECT 1; /* b; */ SELECT 2")
                                  << QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")};
        // Pieces holding only blanks and line breaks are left out, so a script of bare separators
        // gives an empty list and nothing is sent to the server.
        QTest::newRow("empty") << QStringLiteral(" ;\n; ") << QStringList{};
    }
    void splitStatements()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(sql::splitStatements(script), statements);
    }
};

QTEST_MAIN(TstSql)
#include "tst_sql.moc"
