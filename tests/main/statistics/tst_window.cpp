// The statistics window over the scratch database: the five statistics, the year combo, the openers,
// the list export and the reruns of the hours statistic.
#include "listtools/Frm_Export.h"
#include "main/core/registry.h"
#include "main/statistics/Frm_Chart_opcje.h"
#include "main/statistics/Frm_Statystyki.h"
#include "main/statistics/pulpit_statystyki.h"
#include "main/statistics/register_statistics.h"
#include "platform/charts/charttools.h"
#include "rows.h"
#include "tests.h"
#include "tests/support/charts.h"
#include "tests/support/fit.h"
#include "tests/support/lists.h"
#include "titles.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;
using statistics::TF_Statystyki;

namespace {

// Only the y values of the first series are taken, in drawing order, so a comparison with a
// twelve-entry list checks the number of points as well as their heights. A chart with no series
// gives an empty list, which differs from twelve zeros: nothing drawn and an empty year can be
// told apart.
QList<double> lineValues(TF_Statystyki& w)
{
    QList<double> values;
    const auto series = w.Chart_Linie->chart()->series();
    if (series.isEmpty())
        return values;
    // The cast result is used unchecked, so the chart's first series has to be a QLineSeries.
    for (const QPointF& p : qobject_cast<QLineSeries*>(series.first())->points())
        values << p.y();
    return values;
}

// Only top-level items and their first two columns are read. A kind with its count becomes
// "Pożar|3" and a blank spacer row becomes "|", so the spacer can be compared like any other row.
QStringList listRows(QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
    return rows;
}

// Months are given as 1 to 12 and land one slot lower: {{3, 2}, {11, 1}} puts 2 at index 2 and 1
// at index 10 and leaves the other ten at zero. A month outside that range would index outside the
// list.
QList<double> monthsWith(std::initializer_list<std::pair<int, double>> values)
{
    QList<double> months(12, 0.0);
    for (const auto& [m, v] : values)
        months[m - 1] = v;
    return months;
}

// A click as the window system delivers it, which Qt refuses to a window that a modal one blocks.
void userClick(QWidget* widget)
{
    // The event goes to the QWindow and not to the widget, so the window must have been shown
    // before; the widget's centre is mapped to the window's coordinates for the same reason.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// Pending events are handled first, so that a relayout or repaint still in the queue is already in
// the picture. Two pictures can then be compared for a visible change.
QImage picture(QWidget* widget)
{
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

} // namespace

// Each test puts its rows into the database first, then builds the window and calls Wybierz with
// the statistic's number, since the drawing reflects the rows present at that moment. Results are
// read back from the chart, the lists and the page shown in PC1. Where a modal dialog is involved,
// its handler is given to fx.modals beforehand and runs while the opening call is still blocked.
// An action given no date is expected in March 2026.
class TstWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the class; the tests that open windows by name through core::registry() depend
    // on it.
    void initTestCase() { statistics::register_statistics(); }
    // Qt Test calls this before every test function and also before every data row, so each run
    // may number its rows from 1 again.
    void init() { rows::clear(); }

    // Statistic 1 counts by two rules. The line counts by date within the year, which gives 2 in
    // March and 1 in November; the list of kinds counts by the year of entry, so it also holds the
    // fourth action and its total is 4 where the line adds up to 3.
    void actionsByMonthWithKinds()
    {
        test::UnitContext fx;
        rows::action(1, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-02")}});
        rows::action(2, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-20")}, {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Ćwiczenia")}});
        rows::action(3, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-11-11")}});
        // Entered under 2026 with last year's date: its kind is listed once with the others.
        rows::action(4, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-12-30")}});
        // Belongs to another unit: if it were counted, March would show 3 and the total 5.
        rows::action(5, {{QStringLiteral("NIP_ID"), test::unitB}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-05")}});
        TF_Statystyki w(fx.ctx);
        w.Wybierz(1);
        QCOMPARE(lineValues(w), monthsWith({{3, 2}, {11, 1}}));
        auto* axis = qobject_cast<QBarCategoryAxis*>(w.Chart_Linie->chart()->axes(Qt::Horizontal).first());
        QCOMPARE(axis->categories().first(), QStringLiteral("I"));
        QCOMPARE(axis->categories().last(), QStringLiteral("XII"));
        QCOMPARE(w.Chart_Linie->chart()->title(), QStringLiteral("Statystyki: Akcji - wyjazdów - [2026]"));
        // The kinds come first, then a blank spacer row, then the total.
        QCOMPARE(listRows(w.Lista_akcje_typ),
                 (QStringList{QStringLiteral("Pożar|3"), QStringLiteral("Ćwiczenia|1"), QStringLiteral("|"),
                              QStringLiteral("W sumie:|4")}));
        QVERIFY(!w.Panel_Akcje_typ->isHidden());
        QCOMPARE(w.PC1->currentWidget(), w.A_Wynik);
        QCOMPARE(w.windowTitle(), QStringLiteral("Statystyka: Akcji - wyjazdów"));
        QVERIFY(!w.ch_etykiety->isHidden() && !w.linie_3d->isHidden() && !w.Modeluj->isHidden());

        // The same window is drawn again without rows. The line has to return to twelve zeros
        // rather than vanish or keep its old points, and the list loses its spacer and total rows
        // too.
        rows::clear();
        w.Wybierz(1);
        QCOMPARE(lineValues(w), QList<double>(12, 0.0));
        QVERIFY(listRows(w.Lista_akcje_typ).isEmpty());
    }

    // Minutes of a month's actions fold into hours; the hours plot as decimal hours.
    void hoursFoldMinutes_data()
    {
        // Each number is the length of one action in minutes. The mark is the month's sum as
        // decimal hours with a comma and two places: 307 minutes are 5 + 7/60 = 5.1167, shown as
        // "5,12".
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QString>("mark");
        QTest::newRow("60 minutes") << QList<int>{30, 30} << "1,00";
        QTest::newRow("120 minutes") << QList<int>{30, 30, 30, 30} << "2,00";
        QTest::newRow("5 h 7 min") << QList<int>{307} << "5,12";
    }
    void hoursFoldMinutes()
    {
        QFETCH(QList<int>, minutes);
        test::UnitContext fx;
        int id = 1;
        // Splits a length into the two stored columns: 307 becomes 5 and 7, while 30 becomes 0 and
        // 30. In the first two data rows the hours therefore arise from the minutes alone.
        for (int m : minutes)
            rows::action(id++, {{QStringLiteral("Suma_Godzin"), m / 60}, {QStringLiteral("Suma_Minut"), m % 60}});
        TF_Statystyki w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Wybierz(2);
        QFETCH(QString, mark);
        // Index 2 is March. The marks are polled because they need not be there when Wybierz
        // returns, and value() gives an empty text while the list is still short, so an early look
        // is only a mismatch.
        QTRY_COMPARE(w.narzedzia_linie->markTexts().value(2), mark);
        QVERIFY(w.Panel_Akcje_typ->isHidden());
    }

    // The three months are 5.05, 5.1167 and 5.5 hours. Minutes merely written behind the decimal
    // point would give 5.3, 5.7 and 5.30, which puts April above May, so the order of the values
    // catches that mistake.
    void fiveHoursSevenLiesBetween()
    {
        test::UnitContext fx;
        rows::action(1, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-01")}, {QStringLiteral("Suma_Godzin"), 5}, {QStringLiteral("Suma_Minut"), 3}});
        rows::action(2, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-04-01")}, {QStringLiteral("Suma_Godzin"), 5}, {QStringLiteral("Suma_Minut"), 7}});
        rows::action(3, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-05-01")}, {QStringLiteral("Suma_Godzin"), 5}, {QStringLiteral("Suma_Minut"), 30}});
        TF_Statystyki w(fx.ctx);
        w.Wybierz(2);
        const QList<double> v = lineValues(w);
        QVERIFY(v[2] < v[3] && v[3] < v[4]);
        QCOMPARE(v[4], 5.5);
        QCOMPARE(w.Chart_Linie->chart()->title(), QStringLiteral("Statystyki: Przepracowanych godzin - [2026]"));
    }

    // The fourth competition shares its date with the third but belongs to another unit, so
    // September stays at 1.
    void competitionsByMonth()
    {
        test::UnitContext fx;
        rows::competition(1, QStringLiteral("2026-05-01"));
        rows::competition(2, QStringLiteral("2026-05-20"));
        rows::competition(3, QStringLiteral("2026-09-01"));
        rows::competition(4, QStringLiteral("2026-09-01"), test::unitB);
        TF_Statystyki w(fx.ctx);
        w.Wybierz(3);
        QCOMPARE(lineValues(w), monthsWith({{5, 2}, {9, 1}}));
    }

    // Blanks around a town's name do not make another town, but letter case does: " Górki " and
    // "Górki" count as one with 2, while "górki" keeps its own row.
    void townsTrimmedCaseKept()
    {
        test::UnitContext fx;
        const QStringList towns{QStringLiteral(" Górki "), QStringLiteral("Górki"), QStringLiteral("górki"),
                                QStringLiteral("Zielona")};
        for (int i = 0; i < towns.size(); ++i)
            rows::action(i + 1, {{QStringLiteral("Miasto"), towns[i]}});
        TF_Statystyki w(fx.ctx);
        w.Wybierz(4);
        QCOMPARE(w.PC1->currentWidget(), w.A_Lista);
        QStringList listed = listRows(w.Lista);
        // The total and the spacer are taken off the end in this order, which leaves just the
        // towns for the comparison below.
        QCOMPARE(listed.takeLast(), QStringLiteral("W sumie akcji:|4"));
        QCOMPARE(listed.takeLast(), QStringLiteral("|"));
        QCOMPARE(listed.first(), QStringLiteral("Zielona|1"));
        // Sorting makes the comparison independent of the order of the towns after the first one.
        // QString sorts capitals before small letters, hence "Zielona" ahead of "górki".
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("Górki|2"), QStringLiteral("Zielona|1"), QStringLiteral("górki|1")}));
        auto* bars = qobject_cast<QBarSeries*>(w.wykres2->chart()->series().first());
        // One bar for each town; the spacer and total rows of the list must not become bars.
        QCOMPARE(bars->barSets().first()->count(), 3);
        QCOMPARE(w.wykres2->chart()->title(), QStringLiteral("Wykres ilości: Akcji - Miejscowości - [2026]"));
    }

    // The bar sets are, in order, actions, hours and competitions, and the index within a set is
    // the year's place on the axis. The action with an empty year must not add a category of its
    // own.
    void registeredYearsWithoutEmptyOnes()
    {
        test::UnitContext fx;
        rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Suma_Godzin"), 1}, {QStringLiteral("Suma_Minut"), 45}});
        rows::action(2, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Suma_Godzin"), 0}, {QStringLiteral("Suma_Minut"), 30}});
        rows::action(3, {{QStringLiteral("Rok"), QStringLiteral("2026")}});
        rows::action(4, {{QStringLiteral("Rok"), QStringLiteral("")}});
        rows::competition(1, QStringLiteral("2026-05-01"));
        rows::competition(2, QStringLiteral("2026-06-01"));
        TF_Statystyki w(fx.ctx);
        w.Wybierz(5);
        QCOMPARE(w.PC1->currentWidget(), w.A_Lata_stat);
        QCOMPARE(w.Panel3->text(), QStringLiteral("Statystyka: Akcji wyjazdów na przełomie lat"));
        auto* axis = qobject_cast<QBarCategoryAxis*>(w.Wykres_Lata->chart()->axes(Qt::Horizontal).first());
        QCOMPARE(axis->categories(), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
        const auto sets = qobject_cast<QBarSeries*>(w.Wykres_Lata->chart()->series().first())->barSets();
        QCOMPARE(sets[0]->at(0), 2.0);
        QCOMPARE(sets[0]->at(1), 1.0);
        // 1 h 45 min and 0 h 30 min together are 1.75 + 0.5 = 2.25 hours.
        QCOMPARE(sets[1]->at(0), 2.25);
        // A year without competitions still gets a zero, which keeps the later years of this set
        // in step with the axis.
        QCOMPARE(sets[2]->at(0), 0.0);
        QCOMPARE(sets[2]->at(1), 2.0);
        QCOMPARE(sets[0]->color(), QColor(Qt::red));
        QCOMPARE(sets[1]->color(), QColor(Qt::green));
        QCOMPARE(sets[2]->color(), QColor(Qt::blue));
    }

    // The working year 2030 has no entry in the combo. The window then draws the year the combo
    // shows, 2024, and neither its construction nor Wybierz may write that year back to the
    // context.
    void workingYearMissingFromTheCombo()
    {
        test::UnitContext fx;
        rows::year(QStringLiteral("2024"));
        fx.ctx.setRok_roboczy(QStringLiteral("2030"));
        rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2024")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2024-02-02")}});
        TF_Statystyki w(fx.ctx);
        QCOMPARE(w.cmb->count(), 2);
        QCOMPARE(w.cmb->currentText(), QStringLiteral("2024"));
        w.Wybierz(1);
        QCOMPARE(w.Chart_Linie->chart()->title(), QStringLiteral("Statystyki: Akcji - wyjazdów - [2024]"));
        QCOMPARE(lineValues(w), monthsWith({{2, 1}}));
        QCOMPARE(fx.ctx.rok_roboczy(), QStringLiteral("2030"));
    }

    // Choosing a year writes it to the context and returns to the start page with the chart
    // controls hidden. The old chart keeps its points until a statistic is picked again, and P1,
    // which picks statistic 1, stays marked.
    void yearChangeWritesTheWorkingYearAndDrawsNothing()
    {
        test::UnitContext fx;
        rows::year(QStringLiteral("2025"));
        rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-02-02")}});
        TF_Statystyki w(fx.ctx);
        w.Wybierz(1);
        // The only action belongs to 2025 and the window starts on 2026, so this is twelve zeros.
        // A redraw for 2025 would put 1 in February, which makes the later equality proof that
        // nothing was drawn.
        const QList<double> before = lineValues(w);
        // Attached after the window is built and drawn, so it counts only what the combo causes.
        QSignalSpy changed(&fx.ctx, &core::MainContext::workingYearChanged);
        w.show();
        test::chooseItem(w.cmb, QStringLiteral("2026"));
        QCOMPARE(changed.count(), 0); // already the working year
        test::chooseItem(w.cmb, QStringLiteral("2025"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fx.ctx.rok_roboczy(), QStringLiteral("2025"));
        QCOMPARE(w.PC1->currentWidget(), w.A_Pocz);
        QVERIFY(w.ch_etykiety->isHidden() && w.linie_3d->isHidden() && w.Modeluj->isHidden());
        QCOMPARE(lineValues(w), before);
        QVERIFY(w.P1->styleSheet().contains(QStringLiteral("yellow")));
    }

    // The names are those under which the openers are looked up in the registry; the same two
    // conditions are expected of each.
    void openersCheckConnectionAndUnit_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("statistics") << "StatystykiClick";
        QTest::newRow("hours") << "stat_godz_rokClick";
        QTest::newRow("bars") << "Image7Click";
    }
    // Without a connection an opener does nothing and stays silent. With a connection but no
    // active unit it warns and still opens no window.
    void openersCheckConnectionAndUnit()
    {
        QFETCH(QString, opener);
        test::UnitContext fx;
        fx.ctx.czy_polaczono = false;
        core::registry().open(opener, fx.ctx, nullptr);
        QVERIFY(fx.messages.isEmpty());
        QVERIFY(fx.modals.shown().isEmpty());
        fx.ctx.czy_polaczono = true;
        fx.ctx.clearActiveUnit();
        core::registry().open(opener, fx.ctx, nullptr);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Zaloguj się..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
        QVERIFY(fx.modals.shown().isEmpty());
    }

    // The hours opener draws statistic 2 by itself, again after the export wizard, not after the options.
    void hoursOpenerRerunsAfterTheWizardOnly()
    {
        test::UnitContext fx;
        rows::action(1, {{QStringLiteral("Suma_Godzin"), 2}});
        // The options window has to exist before the statistics are opened, because the handler
        // fetches it from the registry by name.
        core::registry().createWindows(fx.ctx, nullptr);
        // The handler is registered first since open() returns only when the dialog closes.
        // Everything that concerns the open window is therefore checked inside, and the handler
        // has to end by closing it.
        fx.modals.expect(QStringLiteral("TF_Statystyki"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Statystyki*>(d);
            // Must be read before anything runs the event loop: the wait on the next line lets the
            // delayed drawing happen, and that changes the title.
            QCOMPARE(w->windowTitle(), QStringLiteral("Generowanie statystyki. Czekaj..."));
            QTRY_COMPARE(w->id, QStringLiteral("2"));
            QCOMPARE(w->windowTitle(), QStringLiteral("Statystyka: Przepracowanych godzin"));
            QCOMPARE(lineValues(*w), monthsWith({{3, 2}}));
            // Moves to another statistic and page so that a later rerun can be seen as a return to
            // the hours.
            w->Wybierz(4);
            w->ModelujClick();
            // The options have opened without blocking and no rerun is pending. The export further
            // down is the contrast: there the timer is active once the wizard has closed.
            QVERIFY(!w->Timer1->isActive());
            auto* options = qobject_cast<statistics::TF_Chart_opcje*>(core::registry().window(QStringLiteral("F_Chart_opcje")));
            QVERIFY(options && options->isVisible());
            QCOMPARE(options->wykres_modelowany.data(), w->narzedzia_miasta);
            // A second modal dialog is expected on top of the first, so its handler is added while
            // the outer one runs and before the call that opens it.
            fx.modals.expect(QStringLiteral("TF_Export"), [](QDialog* e) {
                QCOMPARE(qobject_cast<listtools::TF_Export*>(e)->naglowek->text(), QStringLiteral("Ilościowa lista akcji"));
                e->reject();
            });
            w->DrukujEksportujlist1Click(w->Lista);
            QVERIFY(w->Timer1->isActive());
            // The rerun replaces the towns with statistic 2, although nobody picked it again.
            QTRY_COMPARE(w->PC1->currentWidget(), w->A_Wynik);
            QCOMPARE(w->id, QStringLiteral("2"));
            // Closing the statistics has to hide the options too, as they would otherwise stay
            // open for a chart that is gone.
            w->reject();
            QVERIFY(!options->isVisible());
        });
        core::registry().open(QStringLiteral("stat_godz_rokClick"), fx.ctx, nullptr);
        // The checks in the handlers count only if the handlers ran, so this makes sure that both
        // expected dialogs did appear.
        QVERIFY(fx.modals.allUsed());
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(QLatin1Char(','))));
    }

    // The options made at start under the main window take a user's clicks beside the modal window,
    // turn its chart and close; the next showing is the same window.
    void optionsAreUsableBesideTheModalWindow()
    {
        test::UnitContext fx;
        rows::action(1);
        QWidget mainWindow;
        mainWindow.resize(400, 300);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // Made anew under this main window, as the start makes it.
        delete core::registry().window(QStringLiteral("F_Chart_opcje"));
        core::registry().createWindows(fx.ctx, &mainWindow);
        // A QPointer turns null when its object is deleted, so the check at the end of the test
        // can tell that this very window lived through both sessions.
        QPointer<statistics::TF_Chart_opcje> options =
            qobject_cast<statistics::TF_Chart_opcje*>(core::registry().window(QStringLiteral("F_Chart_opcje")));
        QVERIFY(options);
        QCOMPARE(options->parentWidget(), &mainWindow);
        // The clicks go through userClick, so a window blocked by the modal one would not react
        // and the checks would fail. The order matters: statistic 1 is picked, the 3D box is
        // ticked, and Modeluj then has to be enabled to open the options.
        const auto session = [&](QDialog* d) {
            auto* w = qobject_cast<TF_Statystyki*>(d);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            userClick(w->P1);
            QCOMPARE(w->id, QStringLiteral("1"));
            userClick(w->linie_3d);
            QVERIFY(w->linie_3d->isChecked());
            QVERIFY(w->Modeluj->isEnabled());
            userClick(w->Modeluj);
            QVERIFY(QTest::qWaitForWindowExposed(options));
            QCOMPARE(options->wykres_modelowany.data(), w->narzedzia_linie);
            const QImage before = picture(w->Chart_Linie);
            const int rotation = options->ScrollBar1->value();
            userClick(options->ScrollBar1);
            // Guards the two checks that follow: the rotation could equal the slider's value
            // without the click having moved anything.
            QVERIFY(options->ScrollBar1->value() != rotation);
            QCOMPARE(w->narzedzia_linie->rotation(), options->ScrollBar1->value());
            QVERIFY(picture(w->Chart_Linie) != before);
            userClick(options->Zamknij);
            QTRY_VERIFY(!options->isVisible());
            // Ends the modal loop, which lets open() return to the test.
            userClick(w->Anuluj);
        };
        fx.modals.expect(QStringLiteral("TF_Statystyki"), session);
        core::registry().open(QStringLiteral("StatystykiClick"), fx.ctx, &mainWindow);
        QVERIFY(fx.modals.allUsed());
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(QLatin1Char(','))));
        // Once more in a new statistics window: the same options, the slider where it was left.
        const int left = options->ScrollBar1->value();
        // The new statistics window starts with its 3D box off, so the box is ticked again, while
        // the options keep the slider value of the first session. The second slider now has to
        // reach the new window's chart.
        fx.modals.expect(QStringLiteral("TF_Statystyki"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Statystyki*>(d);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            userClick(w->P1);
            userClick(w->linie_3d);
            userClick(w->Modeluj);
            QVERIFY(QTest::qWaitForWindowExposed(options));
            QCOMPARE(options->ScrollBar1->value(), left);
            userClick(options->ScrollBar2);
            QCOMPARE(w->narzedzia_linie->depth(), options->ScrollBar2->value());
            // Zamknij is not pressed this time, so the options must disappear along with the
            // statistics window.
            userClick(w->Anuluj);
        });
        core::registry().open(QStringLiteral("StatystykiClick"), fx.ctx, &mainWindow);
        QVERIFY(fx.modals.allUsed());
        QVERIFY(options);
        QVERIFY(!options->isVisible());
        QCOMPARE(core::registry().window(QStringLiteral("F_Chart_opcje")), options.data());
    }

    // A chart that cannot be written says so.
    void unsavableChartSaysSo()
    {
        test::UnitContext fx;
        rows::action(1);
        QTemporaryDir dir;
        // A directory takes the name of the target, which makes writing a file there fail. The
        // name chosen in the dialog has no suffix, yet the message has to give the full path
        // ending in ".bmp".
        QDir(dir.path()).mkdir(QStringLiteral("zajety.bmp"));
        TF_Statystyki w(fx.ctx);
        w.show();
        w.Wybierz(4);
        fx.modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->selectFile(dir.filePath(QStringLiteral("zajety")));
            d->accept();
        });
        w.zapisz2->click();
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("Nie można zapisać wykresu w pliku: ") +
                                                  dir.filePath(QStringLiteral("zajety.bmp"))});
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd zapisu..."));
    }

    // The towns flag chooses which of the window's two lists is exported; the title is what the
    // wizard must show for it.
    void exportTitlesAndTheEmptyBox_data()
    {
        QTest::addColumn<int>("statistic");
        QTest::addColumn<bool>("towns");
        QTest::addColumn<QString>("title");
        QTest::newRow("kinds") << 1 << false << "Lista akcji według typu";
        QTest::newRow("towns") << 4 << true << "Ilościowa lista akcji";
    }
    // Export is tried first on a list never filled, which gives a message instead of the wizard,
    // and again once the statistic has been drawn.
    void exportTitlesAndTheEmptyBox()
    {
        QFETCH(int, statistic);
        QFETCH(bool, towns);
        QFETCH(QString, title);
        test::UnitContext fx;
        TF_Statystyki w(fx.ctx);
        QTreeWidget* list = towns ? w.Lista : w.Lista_akcje_typ;
        w.DrukujEksportujlist1Click(list);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Information);
        rows::action(1);
        w.Wybierz(statistic);
        QStringList copied;
        fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* e) {
            auto* wizard = qobject_cast<listtools::TF_Export*>(e);
            QCOMPARE(wizard->naglowek->text(), title);
            // Copied while the wizard is open, because its list is to be read only as long as the
            // dialog exists; the comparison can wait until the call has returned.
            copied = listRows(wizard->tmp_lista_export);
            e->reject();
        });
        w.DrukujEksportujlist1Click(list);
        QCOMPARE(copied, listRows(list));
        // One kind or one town, the spacer and the total.
        QCOMPARE(copied.size(), 3);
    }

    // Statistic 5's legend box: each strip drawn in the colour its series' bars are drawn in.
    void theYearsLegendInItsBarsColours()
    {
        test::UnitContext fx;
        // Together with the competition this gives 2025 a bar above zero in all three series; a
        // bar without height would have no pixels to count.
        rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Suma_Godzin"), 3}});
        rows::competition(1, QStringLiteral("2025-05-01"));
        TF_Statystyki w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Wybierz(5);
        const QImage chart = picture(w.Wykres_Lata);
        const auto sets = qobject_cast<QBarSeries*>(w.Wykres_Lata->chart()->series().first())->barSets();
        QCOMPARE(sets.size(), 3);
        // In the order of the bar sets, so that index i means the same series in both.
        const QLabel* strips[] = {w.leg1, w.leg2, w.leg3};
        for (int i = 0; i < 3; ++i) {
            const QColor bars = sets[i]->color();
            int barPixels = 0;
            for (int y = 0; y < chart.height(); ++y)
                for (int x = 0; x < chart.width(); ++x)
                    barPixels += QColor(chart.pixel(x, y)) == bars;
            // Only pixels of exactly the set's colour are counted, so blended edges do not help.
            // This shows that the bars are really painted in that colour, which the set's property
            // alone would not.
            QVERIFY2(barPixels > 50, qPrintable(strips[i]->text()));
            const QImage strip = picture(const_cast<QLabel*>(strips[i]));
            QCOMPARE(QColor(strip.pixel(7, strip.height() / 2)), bars);
        }
        test::saveGrab(&w, QStringLiteral("statystyki_legenda_lat"));
    }

    // The chart column holds the object name by which the test finds the view in the window.
    void chartTitlesAtTheRight_data()
    {
        QTest::addColumn<int>("statistic");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("title");
        QTest::newRow("actions by month") << 1 << "Chart_Linie" << "Statystyki: Akcji - wyjazdów - [2026]";
        QTest::newRow("hours by month") << 2 << "Chart_Linie" << "Statystyki: Przepracowanych godzin - [2026]";
        QTest::newRow("towns") << 4 << "wykres2" << "Wykres ilości: Akcji - Miejscowości - [2026]";
        QTest::newRow("years") << 5 << "Wykres_Lata" << "Statystyka akcji - wyjazdów na przełomie lat...";
    }
    // Every chart shows its title in bold Arial at its right: the toolkit's own, centred title is not
    // seen, a text item of the chart's scene shows it with its right edge at the chart's right margin.
    void chartTitlesAtTheRight()
    {
        QFETCH(int, statistic);
        QFETCH(QString, chart);
        QFETCH(QString, title);
        test::UnitContext fx;
        rows::action(1);
        TF_Statystyki w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Wybierz(statistic);
        QCoreApplication::processEvents();
        auto* view = w.findChild<QChartView*>(chart);
        // Visibility is checked as well as existence, since a chart on a page not shown could be
        // found too.
        QVERIFY(view && view->isVisible());
        QChart* c = view->chart();
        QCOMPARE(c->title(), title);
        QString problem = rightTitleProblem(c, QStringLiteral("Arial"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // A wider window keeps it at the right.
        w.resize(w.width() + 200, w.height());
        QCoreApplication::processEvents();
        // The title may move only after the layout has followed the new size, so it is polled. The
        // assignment inside the condition keeps the latest problem for the failure message.
        QTRY_VERIFY2((problem = rightTitleProblem(c, QStringLiteral("Arial"))).isEmpty(), qPrintable(problem));
        // The pictures are written only when the variable names a directory; the checks do not
        // depend on it.
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/statystyki_tytul_%1.png").arg(statistic));
    }

    // The charts' texts as their users see them in the window: every axis label whole (long town
    // names, many towns, many years) and no two value marks over each other.
    void chartTextsShowWhole_data()
    {
        QTest::addColumn<int>("statistic");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QStringList>("labels"); // towns, or years
        QTest::newRow("long town names")
            << 4 << "wykres2"
            << QStringList{"JAŚMINOWO", "ZIELONA ŁĄKA GÓRNA", "STARE GÓRKI WIELKIE", "BRZEZINY"};
        QStringList towns;
        for (int i = 1; i <= 14; ++i)
            towns << QStringLiteral("JAŚMINOWO %1").arg(i);
        QTest::newRow("many towns") << 4 << "wykres2" << towns;
        QStringList years;
        for (int y = 2011; y <= 2026; ++y)
            years << QString::number(y);
        QTest::newRow("many years") << 5 << "Wykres_Lata" << years;
    }
    void chartTextsShowWhole()
    {
        QFETCH(int, statistic);
        QFETCH(QString, chart);
        QFETCH(QStringList, labels);
        test::UnitContext fx;
        int id = 0;
        // Label i gets i % 3 + 1 actions, so neighbouring bars differ in height: four labels give
        // 1, 2, 3 and 1, seven actions in all. For years each action carries 100 + i hours, so the
        // third year adds up to 3 × 102 = 306 and the marks have three digits.
        for (int i = 0; i < labels.size(); ++i)
            for (int n = 0; n <= i % 3; ++n)
                rows::action(++id, statistic == 4 ? test::Columns{{QStringLiteral("Miasto"), labels[i]}}
                                                  : test::Columns{{QStringLiteral("Rok"), labels[i]},
                                                                  {QStringLiteral("Suma_Godzin"), 100 + i}});
        TF_Statystyki w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Wybierz(statistic);
        auto* view = w.findChild<QChartView*>(chart);
        QVERIFY(view && view->isVisible());
        // Comes before the checks because a failed QVERIFY2 leaves the function at once.
        test::saveGrab(&w, QStringLiteral("statystyki_etykiety_%1").arg(QTest::currentDataTag()));
        QStringList problems = test::axisLabelProblems(*view, labels) + test::markProblems(*view);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Measured with statistic 1 drawn, when the panel of kinds and the chart controls are shown.
    // The minimum size hint is checked too, because a layout can force the window larger than the
    // size it was given.
    void fitsTheScreen()
    {
        test::UnitContext fx;
        rows::action(1);
        TF_Statystyki w(fx.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Wybierz(1);
        QVERIFY(w.minimumSizeHint().width() <= 1366 && w.minimumSizeHint().height() <= 740);
        QVERIFY(w.width() <= 1366 && w.height() <= 740);
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/statystyki.png"));
        w.Wybierz(5);
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/statystyki5.png"));
    }
};

// A plain function instead of a main, so that a caller can run this class with its own arguments;
// the result of qExec is zero when all tests passed.
int runWindowTests(int argc, char** argv)
{
    TstWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_window.moc"
