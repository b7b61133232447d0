// The budget module's lists drawn with lines between their cells, each in its page or window as the
// module opens it: the lines show below the rows and between the cells, the row the clerk clicks shows
// in the highlight colour with its text readable on it, and the entries keep their grey odd rows.
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/A_Lista.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/reports/Frm_Statystyki.h"
#include "budget_registers.h"
#include "platform/ui/gridlines.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/gridlines.h"

#include <QStackedWidget>
#include <QtTest>
#include <functional>

using namespace vorn;
using namespace vorn::budget;
using namespace vorn::test::budzet;

namespace {

// Opens what holds the list as the clerk reaches it and returns the window to look at.
using ListOpener = std::function<QWidget*(TForm1*)>;

SzczegolyPozycji fuelLine()
{
    SzczegolyPozycji p;
    p.Grupa = 4;
    p.PGrupa = 4210;
    p.Panel_Grupa = QStringLiteral("4 - Wydatki bieżące jednostek budżetowych");
    p.Panel_PGrupa = QStringLiteral("4210 - Zakup materiałów i wyposażenia");
    p.caption = QStringLiteral("Szczegóły: 4 - 4210: Zakup materiałów i wyposażenia");
    return p;
}

} // namespace

Q_DECLARE_METATYPE(ListOpener)

class TstBudgetGridLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        registry().clear();
        registerBudzet();
    }

    void theClickedRowStaysReadable_data()
    {
        QTest::addColumn<ListOpener>("open");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QColor>("stripe"); // the ground of the even rows; invalid: the list's own

        QTest::newRow("budget list") << ListOpener([](TForm1* w) -> QWidget* {
            w->action(QStringLiteral("Lista"))->trigger();
            return w;
        }) << QStringLiteral("Lista_budzety") << QColor();
        QTest::newRow("entries of a line") << ListOpener([](TForm1* w) -> QWidget* {
            auto* entries = new TF_Budzet_szcz(w->context(), w, fuelLine());
            entries->setAttribute(Qt::WA_DeleteOnClose);
            entries->show();
            return entries;
        }) << QStringLiteral("Lista") << QColor(230, 230, 230);
        QTest::newRow("statistics") << ListOpener([](TForm1* w) -> QWidget* {
            auto* statistics = new TF_Statystyki(w->context(), w);
            statistics->setAttribute(Qt::WA_DeleteOnClose);
            statistics->show();
            return statistics;
        }) << QStringLiteral("Lista") << QColor();
    }

    void theClickedRowStaysReadable()
    {
        QFETCH(ListOpener, open);
        QFETCH(QString, listName);
        QFETCH(QColor, stripe);

        BudgetFixture fx;
        TForm1* w = fx.start();
        QVERIFY(w);
        w->showNormal();
        w->resize(1366, 740);
        QWidget* shown = open(w);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTest::qWait(300); // the window's own first load runs first
        auto* list = shown->findChild<QTreeWidget*>(listName);
        QVERIFY(list);
        test::grid::bringIntoSight(list);
        test::grid::checkClickedRow(list, ui::gridLineColour,
                                    stripe.isValid() ? stripe : list->palette().color(QPalette::Base));
        if (const QString dir = qEnvironmentVariable("VORN_GRAB_DIR"); !dir.isEmpty())
            shown->grab().save(dir + QStringLiteral("/budget_grid_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    }
};

QTEST_MAIN(TstBudgetGridLines)
#include "tst_budget_grid_lines.moc"
