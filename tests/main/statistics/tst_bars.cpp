// The yearly bars: heights, count labels and colours, clicks, the month list, reloads, the year combo,
// the action card and the list's sorting.
#include "main/core/registry.h"
#include "main/statistics/Frm_Akcje_animacja.h"
#include "platform/sql/query.h"
#include "rows.h"
#include "tests.h"
#include "tests/support/database.h"
#include "tests/support/lists.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QtTest>

using namespace vorn;
using statistics::TF_Akcje_Animacja;

namespace {

// `count` actions of unit A in that month of 2026, ids from `firstId`.
void actionsIn(int month, int count, int firstId)
{
    // Needed, not just quicker: with a count of 0 the last id falls below the first, and MariaDB
    // runs a reversed range downwards, so seq_1_to_0 would insert two rows.
    if (count <= 0)
        return;
    // The source is a virtual table of MariaDB's sequence engine, so even 1,000 actions take one
    // statement: 10 actions from id 100 read seq_100_to_109. The bounds are part of the table's
    // name and cannot be bound as values; unit and day can. Month 2 becomes 2026-02-05.
    sql::execute(test::ScratchDatabase::instance().admin(),
                 QStringLiteral("INSERT INTO Akcje (id, NIP_ID, Rok, Data_wyjazdu, Rodzaj_akcji) "
                                "SELECT seq, :nip, '2026', :day, 'Pożar' FROM seq_%1_to_%2")
                     .arg(firstId)
                     .arg(firstId + count - 1),
                 {{QStringLiteral(":nip"), test::unitA},
                  {QStringLiteral(":day"), QStringLiteral("2026-%1-05").arg(month, 2, 10, QLatin1Char('0'))}});
}

QColor background(const QLabel* label)
{
    const QString sheet = label->styleSheet();
    // 18 is the length of the searched text with its space, and 7 that of a colour written as
    // #rrggbb.
    const qsizetype at = sheet.indexOf(QStringLiteral("background-color: ")) + 18;
    return QColor(sheet.mid(at, 7));
}

// Loads the year and ends the growth at once. LADUJClick alone only starts it, and the count
// labels appear only at its end, so tests that read final heights or labels need both calls.
void loaded(TF_Akcje_Animacja& w)
{
    w.LADUJClick();
    w.dokonczWzrost();
}

} // namespace

// Every test makes its own context and window over one shared database, so init empties the tables
// first and the fixed ids can be used again. Rows have to be written before the year is loaded,
// since the bars show what loading found.
class TstBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { rows::clear(); }

    // Every month's name stays whole under its bar, also in bold while the bar grows.
    void monthNamesWhole()
    {
        test::UnitContext fx;
        TF_Akcje_Animacja w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList names;
        for (int m = 1; m <= 12; ++m) {
            const auto* name = w.findChild<QLabel*>(QStringLiteral("et%1").arg(m));
            QVERIFY(name && name->isVisible());
            names << name->text();
            QFont bold = name->font();
            bold.setBold(true);
            QVERIFY2(QFontMetrics(bold).horizontalAdvance(name->text()) <= name->contentsRect().width(),
                     qPrintable(name->text()));
        }
        QCOMPARE(names.at(9), QStringLiteral("PAŹDZIERNIK"));
        QCOMPARE(names.at(11), QStringLiteral("GRUDZIEN"));
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/bars-names.png"));
    }

    // The heights fit a base of 4 px plus steps of 10, with 30 steps for the largest month and at
    // least one for a month that has actions. 3 of 7 gives 12.86, so 13 steps and 134; 1 of 7
    // gives 4.29, so 44; 1 of 1,000 would round to none but gets one, so 14.
    void heightsLabelsAndColours_data()
    {
        QTest::addColumn<QList<int>>("counts"); // January first
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("largest month 7") << QList<int>{7, 1, 0, 3} << QList<int>{304, 44, 4, 134};
        QTest::newRow("1,000 beside 1 and 0") << QList<int>{1000, 1, 0} << QList<int>{304, 14, 4};
        QTest::newRow("empty year") << QList<int>{} << QList<int>{4, 4, 4};
    }
    void heightsLabelsAndColours()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, heights);
        test::UnitContext fx;
        int id = 1;
        for (int m = 0; m < counts.size(); ++m) {
            actionsIn(m + 1, counts[m], id);
            id += counts[m];
        }
        // Unit B's action falls in March, which each data row expects empty for unit A, so a query
        // without the unit would show at once. Its id lies above the 1,001 that the largest row
        // uses.
        rows::action(5000, {{QStringLiteral("NIP_ID"), test::unitB}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-01")}});
        TF_Akcje_Animacja w(fx.ctx);
        loaded(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Statystyka wyjazdów w roku: [2026]"));
        QVERIFY(w.Pasek->isHidden());
        QCOMPARE(w.Panel_rok->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 12);
        for (int m = 1; m <= 12; ++m) {
            const int count = counts.value(m - 1);
            const int height = heights.value(m - 1, 4);
            QFrame* bar = w.slupek(m);
            QCOMPARE(bar->height(), height);
            QCOMPARE(bar->y() + bar->height(), 322);
            QLabel* label = w.etykieta(m);
            QVERIFY(label);
            QCOMPARE(label->text(), QStringLiteral("Akcji: ") + QString::number(count));
            QCOMPARE(background(label), count > 0 ? QColor(0, 174, 0) : QColor(255, 117, 117));
            QCOMPARE(label->y() + label->height(), bar->y());
            QCOMPARE(bar->toolTip().isEmpty(), count == 0);
            // A grown bar opens its month; a flat one does not react.
            w.styczenClick(m);
            QCOMPARE(w.PC1->currentWidget() == w.A_Lista, count > 0);
            if (count > 0) {
                QCOMPARE(w.Lista->topLevelItemCount(), count);
                // Back to the bars, or the next month's check would find the list still open from
                // this one.
                w.CofnijClick();
            }
        }
        if (!counts.isEmpty())
            QCOMPARE(w.slupek(1)->toolTip(), QStringLiteral("Szczegóły - STYCZEN"));
    }

    void monthList()
    {
        test::UnitContext fx;
        rows::action(3, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-20")}, {QStringLiteral("Suma_Godzin"), 2},
                         {QStringLiteral("Suma_Minut"), 15}, {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Ćwiczenia")}});
        rows::action(1, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-02")}});
        rows::action(2, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-07-02")}});
        // Dated June 2026 but filed under 2025: it must not be listed, since the year comes from
        // Rok and only the month from the date.
        rows::action(4, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-09")}, {QStringLiteral("Rok"), QStringLiteral("2025")}});
        TF_Akcje_Animacja w(fx.ctx);
        loaded(w);
        w.styczenClick(6);
        QCOMPARE(w.Panel1->text(), QStringLiteral("Lista: [2] wyjazdów - akcji w miesiącu: [CZERWIC 2026]"));
        QStringList first;
        for (int c = 0; c < 10; ++c)
            first << w.Lista->topLevelItem(0)->text(c);
        QCOMPARE(first, (QStringList{"1", "2026-06-02", "Pożar", "Stodoła", "ul. Polna 3", "Zielona Łąka", "1", "0", "4", "1"}));
        QCOMPARE(w.Lista->topLevelItem(1)->text(0), QStringLiteral("3"));
        QCOMPARE(w.Lista->topLevelItem(1)->text(6), QStringLiteral("2"));
        QCOMPARE(w.Lista->topLevelItem(1)->text(7), QStringLiteral("15"));

        // Esc goes back to the bars first, then closes.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.PC1->currentWidget(), w.A_Mies);
        // Shown only now: a window that was never shown is not visible anyway, and the last check
        // would prove nothing.
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The month's list keeps its action ids out of sight in their 1 px column, and shows every other
    // cell whole: the widths are the least a column gets.
    void monthListShowsItsCellsWhole()
    {
        test::UnitContext fx;
        rows::action(3, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-20")},
                         {QStringLiteral("Lokalizacja"), QStringLiteral("Ćwiczenia gminne z ratownictwa technicznego")},
                         {QStringLiteral("Miasto"), QStringLiteral("KACZEŃCOWO")}});
        TF_Akcje_Animacja w(fx.ctx);
        loaded(w);
        w.styczenClick(6);
        QCOMPARE(w.Lista->topLevelItemCount(), 1);
        const QHeaderView* header = w.Lista->header();
        QCOMPARE(header->sectionSize(0), 1);
        const int given[] = {1, 70, 120, 150, 150, 130, 70, 70, 60, 60};
        // Qt's item views keep the style's focus margin plus 1 px free on both sides of a cell's
        // text, so a column as wide as the bare text would still cut it.
        const int margins = 2 * (w.Lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.Lista) + 1);
        const QTreeWidgetItem* item = w.Lista->topLevelItem(0);
        for (int c = 1; c < 10; ++c) {
            QVERIFY(header->sectionSize(c) >= given[c]);
            QVERIFY2(QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) + margins <= header->sectionSize(c),
                     qPrintable(item->text(c)));
        }
    }

    // The growth runs on its own timer here, with a second load in the middle. The bars must fall
    // back to 4 px at once and grow again to the end, leaving 12 labels and not 24. January's 5 of
    // 10 is half of the 30 steps, 150 + 4.
    void reloadMidGrowthStartsOver()
    {
        test::UnitContext fx;
        actionsIn(1, 5, 1);
        actionsIn(2, 10, 100);
        TF_Akcje_Animacja w(fx.ctx);
        w.LADUJClick();
        QVERIFY(w.rosnie());
        QTest::qWait(30);
        QVERIFY(w.rosnie());
        w.LADUJClick();
        QCOMPARE(w.Panel_rok->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
        QCOMPARE(w.slupek(1)->height(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(!w.rosnie(), 5000);
        QCOMPARE(w.Panel_rok->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 12);
        QCOMPARE(w.slupek(1)->height(), 154);
        QCOMPARE(w.slupek(2)->height(), 304);
        QCOMPARE(w.etykieta(2)->text(), QStringLiteral("Akcji: 10"));
    }

    void comboLeavesTheWorkingYear()
    {
        test::UnitContext fx;
        rows::year(QStringLiteral("2025"));
        rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-04-04")}});
        TF_Akcje_Animacja w(fx.ctx);
        QCOMPARE(w.cmb_rok->currentText(), QStringLiteral("2026"));
        w.show();
        // Choosing a year loads it without LADUJClick; only the growth has to be finished. The
        // working year in the context must stay 2026.
        test::chooseItem(w.cmb_rok, QStringLiteral("2025"));
        w.dokonczWzrost();
        QCOMPARE(w.etykieta(4)->text(), QStringLiteral("Akcji: 1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Statystyka wyjazdów w roku: [2025]"));
        QCOMPARE(fx.ctx.rok_roboczy(), QStringLiteral("2026"));
    }

    void workingYearNotAmongTheYears()
    {
        test::UnitContext fx;
        fx.ctx.setRok_roboczy(QStringLiteral("2031"));
        rows::action(1);
        TF_Akcje_Animacja w(fx.ctx);
        // A working year that is not in the list leaves nothing selected, and loading then shows
        // zeros instead of falling back to the 2026 action.
        QCOMPARE(w.cmb_rok->currentIndex(), -1);
        loaded(w);
        QCOMPARE(w.etykieta(3)->text(), QStringLiteral("Akcji: 0"));
    }

    void rowOpensTheActionCard()
    {
        test::UnitContext fx;
        rows::action(7, {{QStringLiteral("Lokalizacja"), QStringLiteral("Las")}, {QStringLiteral("Miasto"), QStringLiteral("Górki")}});
        QList<QVariantList> opened;
        using Open = void(core::MainContext&, QWidget*, int, const QString&, const QString&, const QString&);
        // Puts a recorder in place of the action card. The signature has to match the one the
        // window asks the registry for.
        core::registry().offer<Open>(QStringLiteral("TF_Nowa_Akcja"),
                                     [&](core::MainContext&, QWidget* owner, int id, const QString& kind,
                                         const QString& place, const QString& town) {
                                         opened << QVariantList{owner != nullptr, id, kind, place, town};
                                     });
        TF_Akcje_Animacja w(fx.ctx);
        loaded(w);
        w.akcja_szczClick();
        QVERIFY(opened.isEmpty()); // no row chosen
        w.styczenClick(3);
        w.Lista->setCurrentItem(w.Lista->topLevelItem(0));
        QTest::keyClick(w.Lista, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), (QVariantList{true, 7, QStringLiteral("Pożar"), QStringLiteral("Las"), QStringLiteral("Górki")}));
        // Back from the card the year loads again.
        QVERIFY(w.Timer1->isActive());
        // The registry outlives this test and the lambda refers to the local opened, so an empty
        // function takes its place before the test returns.
        core::registry().offer<Open>(QStringLiteral("TF_Nowa_Akcja"), {});
    }

    void sortsAsText()
    {
        test::UnitContext fx;
        for (int id : {2, 10, 3})
            rows::action(id, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-%1").arg(id, 2, 10, QLatin1Char('0'))}});
        TF_Akcje_Animacja w(fx.ctx);
        loaded(w);
        w.styczenClick(3);
        const auto ids = [&] {
            QStringList out;
            for (int i = 0; i < w.Lista->topLevelItemCount(); ++i)
                out << w.Lista->topLevelItem(i)->text(0);
            return out;
        };
        // The loaded order, by date, is here also 2, 3, 10. The first click on the column sorts
        // the ids as text, so 10 comes before 2; the second turns that order round.
        QCOMPARE(ids(), (QStringList{"2", "3", "10"}));
        w.ListaColumnClick(0);
        QCOMPARE(ids(), (QStringList{"10", "2", "3"}));
        w.ListaColumnClick(0);
        QCOMPARE(ids(), (QStringList{"3", "2", "10"}));
    }

    void exportOfTheMonth()
    {
        test::UnitContext fx;
        rows::action(1);
        TF_Akcje_Animacja w(fx.ctx);
        w.export_rapClick();
        QCOMPARE(fx.messages.last().text, QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"));
        loaded(w);
        w.styczenClick(3);
        QString header;
        // The handler has to be in place before export_rapClick, which does not return while the
        // dialog is open. It reads the heading and rejects, so nothing is exported.
        fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* e) {
            header = e->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            e->reject();
        });
        w.export_rapClick();
        QCOMPARE(header, QStringLiteral("Lista: [1] wyjazdów - akcji w miesiącu: [MARZEC 2026]"));
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB")) {
            w.CofnijClick();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/bars.png"));
        }
    }
};

// Takes the place of QTEST_MAIN, because main.cpp already holds the one QApplication a process may
// have. Returns the number of failed tests, which main adds up.
int runBarTests(int argc, char** argv)
{
    TstBars t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bars.moc"
