// The plans of the calendar's statements on a filled table: each one reaches its rows through one
// of Kalendarium's indexes, never by a scan of every unit's notes.
#include "main/calendar/kalendarium.h"
#include "notes_fixture.h"
#include "platform/sql/query.h"
#include "tests.h"
#include "tests/support/database.h"

#include <QtTest>

using namespace vorn;
using namespace calendar_test;

// Each data row pairs one statement with the values it binds. The test asks the server how it
// would run that statement and looks only at the index chosen, so the notes' contents are never
// compared.
class PlanTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        clearNotes();
        // The step sequence gives 365 days, so 40 units get 14600 notes. They run from 2025-01-01
        // (0) to 2027-12-29 (1092), which puts notes in each of the three years for every unit.
        QSqlDatabase db = test::ScratchDatabase::instance().admin();
        // 40 units, three years, a note every third day.
        sql::execute(db, QStringLiteral("INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok) "
                                        "SELECT LPAD(u.seq, 10, '0'), DATE_FORMAT('2025-01-01' + INTERVAL d.seq DAY, '%Y-%m-%d'), "
                                        "CONCAT('Notatka ', d.seq), DATE_FORMAT('2025-01-01' + INTERVAL d.seq DAY, '%Y') "
                                        "FROM seq_1_to_40 u, seq_0_to_1092_step_3 d"));
        // The optimizer picks an index by the table's statistics. They are brought up to date
        // after the bulk insert, so that the plans rest on the filled table.
        sql::execute(db, QStringLiteral("ANALYZE TABLE Kalendarium"));
    }
    void cleanupTestCase() { clearNotes(); }

    void usesAnIndex_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantMap>("values");
        // The seventh unit of the fill, padded to ten digits as LPAD writes it. A number outside 1
        // to 40 would match no row.
        const QString nip = QStringLiteral("0000000007");
        const QVariantMap year{{":nip", nip}, {":rok", "2026"}};
        const QVariantMap month{{":nip", nip}, {":rok", "2026"}, {":od", "2026-06-01"}, {":do", "2026-06-31"}};
        using namespace calendar::sqltext;
        QTest::newRow("month") << monthNotes << month;
        QTest::newRow("month count") << monthCount << month;
        QTest::newRow("year count") << yearCount << year;
        QTest::newRow("years") << noteYears << QVariantMap{{":nip", nip}};
        QTest::newRow("phrase") << phraseNotes << QVariantMap{{":nip", nip}, {":rok", "2026"}, {":fraza", "%12%"}};
        QTest::newRow("next note") << nextNote << QVariantMap{{":nip", nip}, {":data", "2026-06-30"}};
        QTest::newRow("all of the year") << yearNotes << year;
        QTest::newRow("one note") << loadNote << QVariantMap{{":nip", nip}, {":data", "2026-06-04"}};
        QTest::newRow("one-note delete") << deleteNote << QVariantMap{{":nip", nip}, {":data", "2026-06-04"}};
        QTest::newRow("earlier years") << deleteOlderYears << year;
        QTest::newRow("days gone by") << deletePastDays << QVariantMap{{":nip", nip}, {":dzis", "2026-06-15"}};
    }
    void usesAnIndex()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantMap, values);
        QSqlDatabase db = test::ScratchDatabase::instance().admin();
        // The map yields its pairs sorted by placeholder name, not in the statement's order, so
        // each value travels with its name.
        QList<QPair<QString, QVariant>> bound;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bound.append({it.key(), it.value()});
        const QStringList keys = test::explainKeys(db, statement, bound);
        // One entry is expected before its name is read, which also keeps first() off an empty
        // list.
        QCOMPARE(keys.size(), 1);
        // Either index passes, and the choice between the two is left to the optimizer. Any other
        // key fails, an empty name included, and is printed.
        QVERIFY2(keys.first() == QLatin1String("ux_kalendarium_nip_data") ||
                     keys.first() == QLatin1String("ix_kalendarium_nip_rok"),
                 qPrintable(keys.join(u',')));
    }
};

int runPlanTests(int argc, char** argv)
{
    PlanTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_plans.moc"
