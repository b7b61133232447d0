// The local file: opened without create, yes/no columns, and its migrations.
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/local.h"
#include "platform/sql/migrate.h"
#include "platform/sql/query.h"
#include "tests/support/folder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;

// Exercises the local database file through opening, reading, yes/no conversion and repeated
// migration. Tests that need data take a ProgramFolder, whose local file is already migrated, and
// open it under the connection name "Polacz". They share no state beyond that name, so each has to
// close the connection before the next can open it. Handles and queries live in an inner block
// that ends before closeConnection, because Qt expects no user of a connection to remain when it
// is removed.
class TstLocal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileIsAnErrorNotANewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VORN.db"));
        QVERIFY_THROWS_EXCEPTION(sql::DbError, sql::openLocal(path, QStringLiteral("Polacz")));
        // Throwing is not enough: a driver that creates files on open could leave an empty
        // database behind, and a later start would then take it for a real one.
        QVERIFY(!QFileInfo::exists(path));
    }

    void deliveredFileHoldsItsRows()
    {
        test::ProgramFolder folder;
        // Masks out the group and other read bits and expects none to remain, so the local file is
        // readable by its owner only.
        QCOMPARE(QFileInfo(folder.localFile()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        {
            QSqlDatabase db = sql::openLocal(folder.localFile(), QStringLiteral("Polacz"));
            // The key row exists from the start but holds NULL in both columns, so code reading it
            // must expect a row without values rather than no row.
            sql::Query key(db, QStringLiteral("SELECT HEAD_ID, NIP_ID FROM VORN_Key WHERE id = 1"));
            key.exec();
            QVERIFY(key.next());
            QVERIFY(key.value(0).isNull());
            QVERIFY(key.value(1).isNull());
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toInt(), 0);
            // A leap year's worth of days, 366, with 29 February present once. The stored form is
            // "-MM-DD", a leading dash in place of the year.
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Imieniny")).toInt(), 366);
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Imieniny WHERE Data = '-02-29'")).toInt(), 1);
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Miasto FROM Kody_pocztowe WHERE Kod = :k"),
                                 {{QStringLiteral(":k"), QStringLiteral("30-001")}})
                         .toString(),
                     QStringLiteral("Kraków"));
        }
        sql::closeConnection(QStringLiteral("Polacz"));
    }

    void yesNo_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("read");
        // A stored 1 and a stored -1 both read as -1, the text "True" does too, and NULL reads the
        // same as 0. Callers can therefore compare with -1 whatever form the column holds.
        QTest::newRow("1") << QVariant(1) << -1;
        QTest::newRow("-1") << QVariant(-1) << -1;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("true text") << QVariant(QStringLiteral("True")) << -1;
    }
    void yesNo()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, read);
        QCOMPARE(sql::yesNo(stored), read);
    }

    void yesNoColumnWrittenAsOneReadsMinusOne()
    {
        test::ProgramFolder folder;
        {
            QSqlDatabase db = sql::openLocal(folder.localFile(), QStringLiteral("Polacz"));
            sql::execute(db, QStringLiteral("INSERT INTO Ustawienia (id, czy_kolorowac_liste, Przypomnienia) VALUES (1, :k, :p)"),
                         {{QStringLiteral(":k"), 1}, {QStringLiteral(":p"), 0}});
            sql::Query q(db, QStringLiteral("SELECT czy_kolorowac_liste, Przypomnienia FROM Ustawienia"));
            q.exec();
            QVERIFY(q.next());
            QCOMPARE(sql::yesNo(q.value(0)), -1);
            QCOMPARE(sql::yesNo(q.value(1)), 0);
        }
        sql::closeConnection(QStringLiteral("Polacz"));
    }

    void migrationAppliedTwiceIsAppliedOnce()
    {
        test::ProgramFolder folder;
        // Taking the last entry as the newest relies on the migration list being in ascending
        // order of number.
        const int newest = sql::migrations(sql::Schema::Local).last().number;
        sql::createOrUpgradeLocalFile(folder.localFile()); // second time
        {
            QSqlDatabase db = sql::openLocal(folder.localFile(), QStringLiteral("Polacz"));
            QCOMPARE(sql::appliedLocalVersion(db), newest);
            // Zero means nothing was left to apply. The single row in VORN_Key confirms that the
            // second pass did not insert its starting row again.
            QCOMPARE(sql::migrateLocal(db), 0);
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt(), 1);
        }
        sql::closeConnection(QStringLiteral("Polacz"));
    }
};

QTEST_MAIN(TstLocal)
#include "tst_local.moc"
