// The shared database layer when the server goes away and comes back, through a relay between the
// connection and the suite's server that the test cuts (every connection dropped, new ones refused)
// and restores.
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "tests/support/database.h"
#include "tests/support/relay.h"

#include <QtTest>

using namespace vorn;
using vorn::test::ScratchDatabase;

namespace {

const QString conn = QStringLiteral("outage");

QSqlDatabase admin()
{
    return ScratchDatabase::instance().admin();
}

int rows(const QString& where = QStringLiteral("1=1"))
{
    return sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM tst_awaria WHERE ") + where).toInt();
}

void insert(QSqlDatabase db, int id)
{
    sql::execute(db, QStringLiteral("INSERT INTO tst_awaria (id, Nazwa) VALUES (:id, 'x')"),
                 {{QStringLiteral(":id"), id}});
}

// What a user is shown of a failure: the server's own words, never the layer's fallback.
void expectServerText(const sql::DbError& e)
{
    QVERIFY2(e.text().contains(QLatin1String("Can't connect to server")), qPrintable(e.text()));
    QVERIFY(!e.text().contains(QLatin1String("Nieznany")));
}

// Whether the server still has a session of that id (one lost through the relay ends soon after).
bool sessionAlive(int id)
{
    return sql::scalar(admin(),
                       QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = :id"),
                       {{QStringLiteral(":id"), id}})
               .toInt() > 0;
}

} // namespace

class TstSqlOutage : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TcpRelay> relay;
    QSqlDatabase db;

    // A single statement, or a unit of work of two, writing the ids from id on.
    void write(const QString& kind, int id)
    {
        if (kind == QLatin1String("statement")) {
            insert(db, id);
            return;
        }
        sql::unitOfWork(db, [&] {
            insert(db, id);
            insert(db, id + 1);
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        sql::execute(admin(),
                     QStringLiteral("CREATE TABLE tst_awaria (id INT PRIMARY KEY, Nazwa VARCHAR(20) NOT NULL "
                                    "DEFAULT '') ENGINE=InnoDB"));
        sql::execute(admin(), QStringLiteral("CREATE TABLE tst_dziennik (n INT AUTO_INCREMENT PRIMARY KEY, "
                                             "v INT NOT NULL) ENGINE=InnoDB"));
    }

    void init()
    {
        ScratchDatabase::instance().clear({QStringLiteral("tst_awaria"), QStringLiteral("tst_dziennik")});
        relay = std::make_unique<test::TcpRelay>();
        QVERIFY2(relay->ok(), qPrintable(relay->error()));
        db = sql::openShared(relay->installation(), conn);
    }

    void cleanup()
    {
        db = QSqlDatabase();
        sql::closeConnection(conn);
        relay.reset();
    }

    // Whatever failed while the server was away, the first statement or unit of work after its
    // return runs on a new session with the program's settings.
    void theFirstWriteAfterTheServerIsBackRuns_data()
    {
        QTest::addColumn<QStringList>("whileCut");
        QTest::addColumn<QString>("after");
        QTest::newRow("back before anything ran") << QStringList{} << QStringLiteral("statement");
        QTest::newRow("statement, then statement")
            << QStringList{QStringLiteral("statement")} << QStringLiteral("statement");
        QTest::newRow("statement, then unit of work")
            << QStringList{QStringLiteral("statement")} << QStringLiteral("unit");
        QTest::newRow("unit of work, then unit of work")
            << QStringList{QStringLiteral("unit")} << QStringLiteral("unit");
        QTest::newRow("unit of work, then statement")
            << QStringList{QStringLiteral("unit")} << QStringLiteral("statement");
        QTest::newRow("twice while cut")
            << QStringList{QStringLiteral("statement"), QStringLiteral("unit"), QStringLiteral("statement")}
            << QStringLiteral("unit");
    }
    void theFirstWriteAfterTheServerIsBackRuns()
    {
        try {
            QFETCH(QStringList, whileCut);
            QFETCH(QString, after);
            const int before = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            relay->cut();
            int id = 10;
            for (const QString& kind : whileCut) {
                try {
                    write(kind, id);
                    QFAIL("a write went through while the server was cut off");
                } catch (const sql::DbError& e) {
                    expectServerText(e);
                }
                QVERIFY(!sql::inTransaction(db));
                id += 10;
            }
            relay->restore();

            write(after, 1);
            QCOMPARE(rows(), after == QLatin1String("unit") ? 2 : 1);
            QCOMPARE(rows(QStringLiteral("id >= 10")), 0);
            QVERIFY(sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt() != before);
            QVERIFY(sql::scalar(db, QStringLiteral("SELECT @@SESSION.sql_mode"))
                        .toString()
                        .contains(QLatin1String("STRICT_ALL_TABLES")));
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT @@SESSION.tx_isolation")).toString(),
                     QStringLiteral("READ-COMMITTED"));
        } catch (const sql::DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }

    // A unit of work whose connection breaks between its statements, or before its commit, leaves
    // none of them, whether the server is gone or only the session: inside a transaction the error
    // stands and nothing is sent on a new session.
    void aUnitBrokenInTheMiddleLeavesNothing_data()
    {
        QTest::addColumn<bool>("serverStays");
        QTest::addColumn<bool>("beforeCommit");
        QTest::newRow("server cut before the second statement") << false << false;
        QTest::newRow("server cut before the commit") << false << true;
        QTest::newRow("session lost before the second statement") << true << false;
        QTest::newRow("session lost before the commit") << true << true;
    }
    void aUnitBrokenInTheMiddleLeavesNothing()
    {
        try {
            QFETCH(bool, serverStays);
            QFETCH(bool, beforeCommit);
            const int session = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            const auto breakIt = [&] {
                if (serverStays)
                    relay->drop();
                else
                    relay->cut();
            };
            int runs = 0;
            try {
                sql::unitOfWork(db, [&] {
                    ++runs;
                    insert(db, 1);
                    if (!beforeCommit)
                        breakIt();
                    insert(db, 2);
                    insert(db, 3);
                    if (beforeCommit)
                        breakIt();
                });
                QFAIL("the unit of work was committed over a broken connection");
            } catch (const sql::DbError& e) {
                QVERIFY(!e.text().isEmpty());
                QVERIFY2(!e.text().contains(QLatin1String("Nieznany")), qPrintable(e.text()));
            }
            QCOMPARE(runs, 1);
            QVERIFY(!sql::inTransaction(db));
            relay->restore();
            QTRY_VERIFY(!sessionAlive(session));
            QCOMPARE(rows(), 0);

            // The next unit runs whole on a new session.
            write(QStringLiteral("unit"), 1);
            QCOMPARE(rows(), 2);
        } catch (const sql::DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }

    // A statement whose connection breaks while the server runs it is never sent again, though the
    // server is there to take it.
    void aStatementBrokenWhileItRunsIsNotSentAgain()
    {
        try {
            const int session = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            // Long enough that the server is seen running it however loaded the machine is; the
            // session lost, the server ends it at its next look at the client.
            const QString statement = QStringLiteral("INSERT INTO tst_dziennik (v) SELECT SLEEP(20)");
            relay->dropWhenRunning(session, statement);
            try {
                sql::execute(db, statement);
                QFAIL("the statement ended without its connection");
            } catch (const sql::DbError& e) {
                QCOMPARE(e.code(), sql::codes::ServerLost);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!sessionAlive(session), 30000);
            QVERIFY(sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM tst_dziennik")).toInt() <= 1);
            // The connection itself serves the next statement.
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT 7")).toInt(), 7);
            QVERIFY(sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM tst_dziennik")).toInt() <= 1);
        } catch (const sql::DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }

    // A connection that could not be opened again reports the server's words to every later
    // statement while the server stays away, and a reopen that fails leaves no half-made session.
    void aClosedConnectionReportsTheServersText()
    {
        try {
            relay->cut();
            for (int i = 0; i < 3; ++i) {
                try {
                    sql::scalar(db, QStringLiteral("SELECT 1"));
                    QFAIL("a statement ran without the server");
                } catch (const sql::DbError& e) {
                    expectServerText(e);
                    QVERIFY2(e.code() == 2002 || e.code() == 2003, qPrintable(e.nativeCode()));
                }
                QVERIFY(!db.isOpen());
            }
            try {
                sql::Transaction tx(db);
                QFAIL("a transaction started without the server");
            } catch (const sql::DbError& e) {
                expectServerText(e);
            }
            QVERIFY(!sql::inTransaction(db));
            relay->restore();
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT 1")).toInt(), 1);
        } catch (const sql::DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }
};

QTEST_MAIN(TstSqlOutage)
#include "tst_sql_outage.moc"
