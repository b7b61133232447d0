// Every statement of the settlement, the annual summary and the circulars, on tables filled for
// many units with the active one a small share, reads each table through an index of the unit.
#include "main/reports/powiadomienia.h"
#include "main/reports/rozliczenie.h"
#include "main/reports/zestawienie.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using namespace vorn::reports;

namespace {

// Gives unit A one row in 40 and spreads the rest over 39 made-up numbers, so index 41 becomes
// 8000000001. A condition on unit A then picks a small share of a table, which makes an index
// worthwhile to the optimizer. The cycle of 40 also ties the tables together: rows whose indexes
// differ by a multiple of 40 belong to the same unit.
QString unitOf(int i) { return i % 40 == 0 ? test::unitA : QStringLiteral("8%1").arg(i % 40, 9, 10, QLatin1Char('0')); }

// Test data only: numbers made here, sent in a few large statements.
void insertMany(const QString& head, int count, const std::function<QString(int)>& values)
{
    QSqlDatabase db = test::ScratchDatabase::instance().admin();
    QStringList rows;
    auto flush = [&] {
        // A count that is a multiple of 500, such as 2000, leaves nothing for the last flush, and
        // an INSERT without values would be a syntax error.
        if (rows.isEmpty())
            return;
        QSqlQuery q(db);
        QVERIFY2(q.exec(head + rows.join(QLatin1Char(','))), qPrintable(q.lastError().text()));
        rows.clear();
    };
    for (int i = 0; i < count; ++i) {
        rows << values(i);
        if (rows.size() == 500)
            flush();
    }
    flush();
}

} // namespace

// Fills six tables once, then checks the keys the server's plan names for the report statements.
// The test slots change no data, so their order does not matter.
class TestReportIndexes : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;

    // The prefix test on the first key lets ix_akcje_nip be met by ix_akcje_nip_rok too. A failed
    // check returns from this helper alone, so the calling slot goes on to its next statement.
    void expectIndexed(const QString& statement, const QString& firstKey = QString())
    {
        const QStringList keys = test::explainKeys(fx->ctx.Polacz_mysql(), statement,
                                                   {{":nip", test::unitA}, {":rok", "2026"}, {":d1", "2026-01-01"},
                                                    {":d2", "2026-03-31"}, {":k0", "Pożar"}, {":k1", "Ćwiczenia"}});
        // An empty list would let the loop below pass without checking anything and would make
        // keys.first() invalid.
        QVERIFY2(!keys.isEmpty(), qPrintable(statement));
        for (const QString& k : keys)
            QVERIFY2(test::indexed(k), qPrintable(keys.join(',') + QStringLiteral(" for ") + statement));
        if (!firstKey.isEmpty())
            QVERIFY2(keys.first().startsWith(firstKey), qPrintable(keys.join(',') + QStringLiteral(" for ") + statement));
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::UnitContext>();
        test::ScratchDatabase::instance().clear({"Czlonkowie", "Sprzety", "Akcje", "Akcje_czlonkowie", "Akcje_sprzety", "Zawody"});
        insertMany(QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie, e_mail) VALUES "), 2000, [](int i) {
            return QStringLiteral("(%1, '%2', 'N%3', 'I', %4)").arg(i + 1).arg(unitOf(i)).arg(i % 97)
                .arg(i % 3 ? QStringLiteral("'m%1@example.pl'").arg(i) : QStringLiteral("NULL"));
        });
        insertMany(QStringLiteral("INSERT INTO Sprzety (id, NIP_ID, Nazwa) VALUES "), 800,
                   [](int i) { return QStringLiteral("(%1, '%2', 'S%3')").arg(i + 1).arg(unitOf(i)).arg(i % 31); });
        insertMany(QStringLiteral("INSERT INTO Akcje (id, NIP_ID, Rok, Rodzaj_akcji, Data_wyjazdu, Suma_Godzin, Suma_Minut) VALUES "),
                   8000, [](int i) {
                       const int year = 2020 + i % 7;
                       // "%3" stands twice, so one argument fills both the year column and the
                       // date. Index 6 gives year 2026 and the date 2026-07-07; days stop at 28,
                       // so they exist in each month.
                       return QStringLiteral("(%1, '%2', '%3', '%4', '%3-%5-%6', 1, 30)")
                           .arg(i + 1).arg(unitOf(i)).arg(year).arg(i % 2 ? "Pożar" : "Ćwiczenia")
                           .arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
                   });
        insertMany(QStringLiteral("INSERT INTO Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Nazwisko_Imie, Rok) VALUES "),
                   24000, [](int i) {
                       // Three participants for each action. Steps of 40 keep them in the action's
                       // unit, because 2000 is a multiple of 40 as well: action index 0 gets
                       // members 1, 41 and 81, all of unit A.
                       const int a = i / 3;
                       return QStringLiteral("('%1', %2, %3, 'N I', '%4')").arg(unitOf(a)).arg(a + 1).arg((a + 40 * (i % 3)) % 2000 + 1)
                           .arg(2020 + a % 7);
                   });
        insertMany(QStringLiteral("INSERT INTO Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Rok) VALUES "), 8000, [](int a) {
            // The 800 items are also a multiple of 40, so action and item share a unit: index 840
            // takes item 41, and both are unit A's.
            return QStringLiteral("('%1', %2, %3, '%4')").arg(unitOf(a)).arg(a + 1).arg(a % 800 + 1).arg(2020 + a % 7);
        });
        insertMany(QStringLiteral("INSERT INTO Zawody (id, NIP_ID, Rok, Data_zawodow) VALUES "), 2000, [](int i) {
            return QStringLiteral("(%1, '%2', '%3', '%3-05-01')").arg(i + 1).arg(unitOf(i)).arg(2020 + i % 7);
        });
        // Refreshes the key statistics after the bulk load, since the optimizer picks its index by
        // them and old figures could change the plans checked below.
        QSqlQuery(test::ScratchDatabase::instance().admin())
            .exec(QStringLiteral("ANALYZE TABLE Czlonkowie, Sprzety, Akcje, Akcje_czlonkowie, Akcje_sprzety, Zawody"));
    }

    void settlementStatements()
    {
        expectIndexed(settlementKindsStatement(), QStringLiteral("ix_akcje_nip"));
        expectIndexed(settlementStatement(-1), QStringLiteral("ix_akcje_nip"));
        expectIndexed(settlementStatement(2), QStringLiteral("ix_akcje_nip"));
    }

    void summaryStatements()
    {
        expectIndexed(summaryActionsStatement(), QStringLiteral("ix_akcje_nip_rok"));
        expectIndexed(summaryMembersStatement(), QStringLiteral("ix_czlonkowie_nip"));
        expectIndexed(summaryItemsStatement(), QStringLiteral("ix_sprzety_nip"));
        expectIndexed(summaryUsesStatement(true), QStringLiteral("ix_akcje_czlonkowie"));
        expectIndexed(summaryUsesStatement(false), QStringLiteral("ix_akcje_sprzety"));
        expectIndexed(summaryCompetitionsStatement(), QStringLiteral("ix_zawody_nip_rok"));
    }

    void circularStatement() { expectIndexed(circularRecipientsStatement(), QStringLiteral("ix_czlonkowie_nip")); }
};

QTEST_MAIN(TestReportIndexes)
#include "tst_reports_index.moc"
