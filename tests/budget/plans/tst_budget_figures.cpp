// How far a plan line is spent: the figures the budget list, the statistics and the reports share.
#include "budget/core/context.h"
#include "budget/plans/wykonanie.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/database.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::budget;

// Checks the arithmetic twice: once by giving figuryPozycji bare numbers, and once through
// Dodaj_szczeguly_Budzet, which reads a line's entries from the fixture's database and leaves the
// results in the context's global_ fields. QtTest runs each _data slot first and then its test
// once per row, matching the columns by name. Amounts are whole grosze in qint64, so they can be
// compared exactly.
class TstBudgetFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figuresFollowFromCountSumAndPlan_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<int>("pozycji");
        QTest::addColumn<double>("procent");
        QTest::addColumn<qint64>("saldo");
        QTest::newRow("no entries") << 0 << qint64(0) << qint64(10000) << 0 << 0.0 << qint64(10000);
        QTest::newRow("half") << 2 << qint64(5000) << qint64(10000) << 2 << 50.0 << qint64(5000);
        QTest::newRow("exactly spent") << 1 << qint64(10000) << qint64(10000) << 1 << 100.0 << qint64(0);
        // The percentage is not capped at 100: 10001 / 10000 * 100 = 100.01, and the balance goes
        // below zero, 10000 - 10001 = -1.
        QTest::newRow("one grosz over") << 3 << qint64(10001) << qint64(10000) << 3 << 100.01 << qint64(-1);
        // A zero plan cannot be divided by, so the percentage is 0.0 even with 700 spent; only the
        // balance shows the overrun.
        QTest::newRow("plan zero, spent") << 1 << qint64(700) << qint64(0) << 1 << 0.0 << qint64(-700);
        QTest::newRow("plan zero, nothing") << 0 << qint64(0) << qint64(0) << 0 << 0.0 << qint64(0);
    }
    void figuresFollowFromCountSumAndPlan()
    {
        QFETCH(int, count);
        QFETCH(qint64, sum);
        QFETCH(qint64, plan);
        QFETCH(int, pozycji);
        QFETCH(double, procent);
        QFETCH(qint64, saldo);
        const FiguryPozycji f = figuryPozycji(count, sum, plan);
        QCOMPARE(f.pozycji, pozycji);
        QCOMPARE(f.wykonano, count > 0 ? sum : 0);
        // 100.01 has no exact binary form, hence a tolerance instead of equality.
        QVERIFY(qAbs(f.procent - procent) < 1e-9);
        QCOMPARE(f.saldo, saldo);
    }

    // Over the fixture's plan lines: entries of the line only, whatever account or year they share.
    void dodajSzczegulyBudzetReadsTheLinesEntries_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<int>("pozycji");
        QTest::addColumn<qint64>("wykonano");
        QTest::addColumn<qint64>("saldo");
        QTest::newRow("two entries") << 2 << qint64(60000) << 2 << qint64(25000) << qint64(35000);
        // An entry of zero still counts as an entry: one position, nothing spent.
        QTest::newRow("one entry of zero") << 3 << qint64(40000) << 1 << qint64(0) << qint64(40000);
        QTest::newRow("no entries") << 1 << qint64(50000) << 0 << qint64(0) << qint64(50000);
        // The plan comes in as an argument, so an unknown id gives the figures of a line without
        // entries and a balance of 100.
        QTest::newRow("no such line") << 99 << qint64(100) << 0 << qint64(0) << qint64(100);
    }
    void dodajSzczegulyBudzetReadsTheLinesEntries()
    {
        QFETCH(int, id);
        QFETCH(qint64, plan);
        QFETCH(int, pozycji);
        QFETCH(qint64, wykonano);
        QFETCH(qint64, saldo);
        test::budzet::BudgetFixture fixture;
        BudgetContext context(nullptr, QStringLiteral("fx_figures"));
        context.global_pozycji = 77; // what the last line left must not leak into this one
        Dodaj_szczeguly_Budzet(context, id, plan);
        QCOMPARE(context.global_pozycji, pozycji);
        QCOMPARE(context.global_wykonano, wykonano);
        QCOMPARE(context.global_saldo, saldo);
        QCOMPARE(context.global_procent, plan > 0 ? double(wykonano) / double(plan) * 100.0 : 0.0);
    }
};

QTEST_MAIN(TstBudgetFigures)
#include "tst_budget_figures.moc"
