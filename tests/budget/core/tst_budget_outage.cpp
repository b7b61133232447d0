// The budget module losing the shared server and finding it again: its connection goes through a
// relay to the suite's server, which the test cuts (connections dropped, new ones refused) and
// restores. The start page's figures fail with the server's own words while it is away and show the
// year again once it is back, without a restart.
#include "budget/core/A_Pocz.h"
#include "budget/core/context.h"
#include "fixture.h"
#include "tests/support/relay.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TForm1;

class TstBudgetOutage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // The year chosen while the server is away, once or again; then a year chosen once it is back.
    void theYearsFiguresOnceTheServerIsBack_data()
    {
        QTest::addColumn<int>("choicesWhileAway");
        QTest::newRow("one choice while away") << 1;
        QTest::newRow("two choices while away") << 2;
    }
    void theYearsFiguresOnceTheServerIsBack()
    {
        QFETCH(int, choicesWhileAway);
        test::TcpRelay relay;
        QVERIFY2(relay.ok(), qPrintable(relay.error()));
        BudgetFixture fx;
        Installation through = relay.installation();
        through.set(QStringLiteral("probe_host"), QString());
        fx.folder.writeInstallation(through);
        TForm1* w = fx.start();
        QCOMPARE(w->context().Polacz().port(), int(relay.port()));
        QCOMPARE(w->A_Pocz()->et_caly_budzet()->text(), QStringLiteral("1 000,00 (100,00%)"));

        relay.cut();
        const QStringList years{QStringLiteral("2017"), QStringLiteral("2018")};
        for (int i = 0; i < choicesWhileAway; ++i)
            w->cmb_rok()->setCurrentText(years[i % 2]);
        QCOMPARE(fx.messages.messages().size(), choicesWhileAway);
        for (const QString& t : fx.messages.texts()) {
            QVERIFY2(t.contains(QLatin1String("Can't connect to server")), qPrintable(t));
            QVERIFY2(!t.contains(QLatin1String("Nieznany")), qPrintable(t));
        }

        relay.restore();
        fx.messages.clear();
        // 2017's figures, never shown before the cut, come from a load after the server's return.
        if (w->cmb_rok()->currentText() == QLatin1String("2017"))
            w->cmb_rok()->setCurrentText(QStringLiteral("2018"));
        w->cmb_rok()->setCurrentText(QStringLiteral("2017"));
        QCOMPARE(w->A_Pocz()->et_caly_budzet()->text(), QStringLiteral("500,00 (100,00%)"));
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na 2017 rok"));
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
    }
};

QTEST_MAIN(TstBudgetOutage)
#include "tst_budget_outage.moc"
