// Trips of one member or item: the yearly list and charts, the tree of a year, the details, the page
// buttons; and the indexes every statement of the statistics finds.
#include "main/core/icons.h"
#include "main/core/registry.h"
#include "main/statistics/Frm_Sprzet_statystyki.h"
#include "main/statistics/register_statistics.h"
#include "main/statistics/statystyki.h"
#include "platform/charts/charttools.h"
#include "platform/sql/query.h"
#include "platform/ui/messages.h"
#include "rows.h"
#include "tests.h"
#include "titles.h"
#include "tests/support/database.h"

#include <QBarCategoryAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QtTest>

using namespace vorn;
using statistics::TF_Sprzet_statystyki;

namespace {

// The two participation tables. The type "CZ" is read from the members' table and "SP" from the
// items' table.
const QString members = QStringLiteral("Akcje_czlonkowie");
const QString items = QStringLiteral("Akcje_sprzety");
// With 43 characters it is longer than the 29 the chart of kinds keeps, so it shows the cut, while
// the tree must show it whole.
const QString longKind = QStringLiteral("Zabezpieczenie imprezy masowej na stadionie");

// Fills the window as its opener would and loads it directly, without the registry or a modal
// loop. The type, the id and the title must be set before the load, because the load reads them
// and the yearly chart takes over the window's title.
void loaded(TF_Sprzet_statystyki& w, const QString& typ, int id)
{
    w.typ = typ;
    w.id = QString::number(id);
    w.setWindowTitle(QStringLiteral("Statystka wyjazdów - akcji dla członka: [Nowak Jan]"));
    w.Laduj_Statystyke();
}

// Joins the cells of each row with a bar, so a whole list compares as plain text: "2|5|2026" is
// row 2, five trips, year 2026.
QStringList listRows(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Returns the labels of the first category axis, or an empty list when the chart has none.
QStringList categories(QChartView* view)
{
    const auto axes = view->chart()->axes();
    for (QAbstractAxis* a : axes)
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
            return c->categories();
    return {};
}

// Reads the first bar set of the first series. A chart without a series gives an empty list, but a
// series that is present must be a bar series with at least one set.
QList<double> values(QChartView* view)
{
    QList<double> out;
    const auto series = view->chart()->series();
    if (series.isEmpty())
        return out;
    QBarSet* set = qobject_cast<QAbstractBarSeries*>(series.first())->barSets().first();
    for (int i = 0; i < set->count(); ++i)
        out << set->at(i);
    return out;
}

// QIcon has no comparison of its own, so icons are compared by their pixels at one fixed size.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// Member 5's actions: one in 2025, the rest in 2026 (one of them entered twice, one missing).
void memberTrips()
{
    // Columns not named here take the defaults of rows::action. Tests rely on some of them, such
    // as the kind "Pożar" of this action.
    rows::action(1, {{QStringLiteral("Rok"), QStringLiteral("2025")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-05-05")}});
    rows::action(2, {{QStringLiteral("Rodzaj_akcji"), QStringLiteral("Miejscowe zagrożenie")}, {QStringLiteral("Suma_Godzin"), 3},
                     {QStringLiteral("Suma_Minut"), 20}, {QStringLiteral("Uczestnikow"), 6}});
    rows::action(3, {{QStringLiteral("Rodzaj_akcji"), longKind}});
    rows::action(4, {{QStringLiteral("Rodzaj_akcji"), QStringLiteral("pożar")}});
    rows::participation(members, 5, 1, QStringLiteral("2025"));
    // Action 2 is entered twice on purpose. Both entries count, so 2026 has five trips: 2, 2, 3, 4
    // and 99.
    rows::participation(members, 5, 2, QStringLiteral("2026"));
    rows::participation(members, 5, 2, QStringLiteral("2026"));
    rows::participation(members, 5, 3, QStringLiteral("2026"));
    rows::participation(members, 5, 4, QStringLiteral("2026"));
    // There is no action 99, so its kind cannot be found and the window shows "!" in its place.
    rows::participation(members, 5, 99, QStringLiteral("2026"));
    // These rows must not reach member 5 of the active unit: another member, the same number in
    // unit B, and the item with number 5. The last one is the single trip that the item test
    // expects.
    rows::participation(members, 6, 1, QStringLiteral("2025"));
    rows::participation(members, 5, 1, QStringLiteral("2025"), test::unitB);
    rows::participation(items, 5, 3, QStringLiteral("2026"));
}

} // namespace

// Most tests build the window themselves and load it through loaded(). Those about the opening,
// the hourglass and the first load go through the registry instead, where the window runs modally
// and a handler set beforehand acts on it.
class TstTrips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The tests that open the window by its registered name
    // depend on it.
    void initTestCase() { statistics::register_statistics(); }
    void init() { rows::clear(); }

    void nothingToShow()
    {
        test::UnitContext fx;
        TF_Sprzet_statystyki w(fx.ctx);
        loaded(w, QStringLiteral("SP"), 5);
        QCOMPARE(w.Lista->topLevelItemCount(), 0);
        QCOMPARE(w.StatusBar1->text(), QStringLiteral("W sumie: 0"));
        // values() is empty both for a chart without a series and for a set without bars, so
        // either way of showing nothing passes.
        QVERIFY(values(w.wykres).isEmpty());
        QVERIFY(values(w.Wykres2).isEmpty());
        QVERIFY(w.Panle_tree->isHidden());
    }

    void yearsKindsAndTheTree()
    {
        test::UnitContext fx;
        memberTrips();
        TF_Sprzet_statystyki w(fx.ctx);
        loaded(w, QStringLiteral("CZ"), 5);
        // One row for each year, oldest first, with the trips counted by participation rather than
        // by distinct action.
        QCOMPARE(listRows(w.Lista), (QStringList{"1|1|2025", "2|5|2026"}));
        QCOMPARE(w.StatusBar1->text(), QStringLiteral("W sumie: 6"));
        QCOMPARE(categories(w.wykres), (QStringList{"2025", "2026"}));
        QCOMPARE(values(w.wykres), (QList<double>{1, 5}));
        QCOMPARE(w.wykres->chart()->title(), w.windowTitle());
        // The kinds cover all years together: 1 + 2 + 1 + 1 + 1 = 6, the total in the status bar.
        // "Pożar" and "pożar" stay apart because of their first letter, the long kind is cut to 29
        // characters, and the missing action stands last as "!".
        QCOMPARE(categories(w.Wykres2),
                 (QStringList{"Pożar", "Miejscowe zagrożenie", longKind.left(29), "pożar", "!"}));
        QCOMPARE(values(w.Wykres2), (QList<double>{1, 2, 1, 1, 1}));

        // The handler is called directly and works on the current item, so the selection has to
        // come first.
        w.Lista->setCurrentItem(w.Lista->topLevelItem(1));
        w.ListaClick();
        QVERIFY(!w.Panle_tree->isHidden());
        QCOMPARE(w.rok, QStringLiteral("2026"));
        QCOMPARE(w.pan_drzewo->text(), QStringLiteral("Lista akcji: 5"));
        QTreeWidgetItem* root = w.Drzewo->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("2026"));
        QStringList nodes;
        for (int i = 0; i < root->childCount(); ++i)
            nodes << root->child(i)->text(0);
        // One node for each participation, so the action entered twice appears twice. The long
        // kind is not cut here.
        QCOMPARE(nodes, (QStringList{"2 - [Miejscowe zagrożenie]", "2 - [Miejscowe zagrożenie]",
                                     "3 - [" + longKind + "]", "4 - [pożar]", "99 - [!]"}));
        // Children 3, 0 and 4 are the actions 4, 2 and 99: a kind written in lower case, another
        // kind and an action that cannot be found each have their own icon.
        QCOMPARE(iconImage(root->child(3)->icon(0)), iconImage(core::icon(61)));
        QCOMPARE(iconImage(root->child(0)->icon(0)), iconImage(core::icon(27)));
        QCOMPARE(iconImage(root->child(4)->icon(0)), iconImage(core::icon(1)));
        QCOMPARE(iconImage(root->icon(0)), iconImage(core::icon(7)));
    }

    void detailsOfAnAction()
    {
        test::UnitContext fx;
        memberTrips();
        TF_Sprzet_statystyki w(fx.ctx);
        loaded(w, QStringLiteral("CZ"), 5);
        w.Lista->setCurrentItem(w.Lista->topLevelItem(1));
        w.ListaClick();
        QTreeWidgetItem* root = w.Drzewo->topLevelItem(0);

        // Child 0 is action 2, the one for which memberTrips sets a kind, a time and a number of
        // participants.
        w.Drzewo->setCurrentItem(root->child(0));
        w.DrzewoClick();
        QVERIFY(!w.Panel_szcz->isHidden());
        QCOMPARE(w.id_akcji, QStringLiteral("2"));
        // The doubled backslash is one character in the text, between the action's id and its
        // year: 2\2026.
        QCOMPARE(w.Panel->text(), QStringLiteral(" Szczegóły akcji - wyjazdu: 2\\2026 - [Miejscowe zagrożenie]"));
        QCOMPARE(w.et_typ->text(), QStringLiteral("Miejscowe zagrożenie"));
        QCOMPARE(w.et_godz->text(), QStringLiteral("3 godz, 20 min"));
        QCOMPARE(w.et_user->text(), QStringLiteral("6"));
        // The commander and the town are not set in memberTrips, they come from the defaults of
        // rows::action.
        QCOMPARE(w.et_dowodca->text(), QStringLiteral("Jan Nowak"));
        QCOMPARE(w.et_miasto->text(), QStringLiteral("Zielona Łąka"));

        // The root hides the details.
        w.Drzewo->setCurrentItem(root);
        w.DrzewoClick();
        QVERIFY(w.Panel_szcz->isHidden());
        // The stored id is emptied together with the panel, so no action stays chosen while the
        // root is selected.
        QVERIFY(w.id_akcji.isEmpty());
        QVERIFY(fx.messages.isEmpty());

        // An action the participation names but the year lacks: the failing read is reported.
        w.Drzewo->setCurrentItem(root->child(4));
        w.DrzewoClick();
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("W bazie Ardeno Vezovaz są niespójne dane. Operacja została przerwana"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
        // The hourglass must be gone after a failed read as well as after a good one.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void itemThroughTheRoutine()
    {
        test::UnitContext fx;
        memberTrips();
        QStringList seen;
        // The handler is set before the window opens, because the call below does not return until
        // the dialog is closed. What it reads is kept in seen, outside the dialog, and compared
        // afterwards.
        fx.modals.expect(QStringLiteral("TF_Sprzet_statystyki"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Sprzet_statystyki*>(d);
            // The waiting panel is still visible when the handler gets the window, so the load has
            // not finished by then.
            QVERIFY(!w->pan->isHidden());
            // The hourglass stands until the load is done, whoever opened the window.
            QVERIFY(QApplication::overrideCursor());
            // Runs the event loop while it waits, which gives the pending load the chance to take
            // place.
            QTRY_VERIFY(w->pan->isHidden());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            seen = listRows(w->Lista);
            seen << w->Panel3->text() << w->typ;
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB")) {
                w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
                w->ListaClick();
                w->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/trips.png"));
            }
            // The smallest size the window can take must fit a screen 1366 pixels wide, with 740
            // pixels left for its height.
            QVERIFY(w->minimumSizeHint().height() <= 740 && w->minimumSizeHint().width() <= 1366);
            // Ends the modal loop and lets the registry call return.
            w->reject();
        });
        // The signature is spelled out in full because the routine is found by name and the
        // compiler cannot deduce it. The result is checked so that a missing routine does not pass
        // unnoticed.
        const bool offered =
            core::registry().call<void(core::MainContext&, QWidget*, const QString&, int, const QString&)>(
                QStringLiteral("TF_Sprzet_statystyki"), fx.ctx, nullptr, QStringLiteral("SP"), 5,
                QStringLiteral("Statystka wyjazdów sprzętu: [GBA - Star]"));
        QVERIFY(offered);
        // Item 5 took part in one action of 2026. The six participations of member 5 must not
        // appear, though the number is the same.
        QCOMPARE(seen, (QStringList{"1|1|2026", "Statystka wyjazdów sprzętu: [GBA - Star]", "SP"}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The first load fails: its error box comes with the normal cursor, and none is left after it.
    void aFailedFirstLoadShowsItsBoxWithTheNormalCursor()
    {
        test::UnitContext fx;
        memberTrips();
        QList<ui::Message> boxes;
        QList<bool> hourglass;
        // Set after fx, so this handler receives the messages. It notes the cursor at the moment
        // of each box, which could not be learned once the box is closed.
        ui::setMessageHandler([&](const ui::Message& m) {
            boxes << m;
            hourglass << (QApplication::overrideCursor() != nullptr);
            return int(QMessageBox::Ok);
        });
        // Takes the table away for the length of this test. The destructor gives it back even when
        // a check returns early, and without that the later tests would find no table of members.
        struct Hidden
        {
            Hidden() { rename(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_czlonkowie_ukryte")); }
            ~Hidden() { rename(QStringLiteral("Akcje_czlonkowie_ukryte"), QStringLiteral("Akcje_czlonkowie")); }
            static void rename(const QString& from, const QString& to)
            {
                sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("RENAME TABLE ") + from +
                                                                            QStringLiteral(" TO ") + to);
            }
        } hidden;
        fx.modals.expect(QStringLiteral("TF_Sprzet_statystyki"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Sprzet_statystyki*>(d);
            // The waiting panel must be hidden after a failed load too, or the user could not
            // reach the window behind it.
            QTRY_VERIFY(w->pan->isHidden());
            QCOMPARE(w->StatusBar1->text(), QStringLiteral("W sumie: 0"));
            d->reject();
        });
        QVERIFY((core::registry().call<void(core::MainContext&, QWidget*, const QString&, int, const QString&)>(
            QStringLiteral("TF_Sprzet_statystyki"), fx.ctx, nullptr, QStringLiteral("CZ"), 5,
            QStringLiteral("Statystka wyjazdów - akcji dla członka: [Nowak Jan]"))));
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Critical);
        // The text names the missing table, which shows that the box comes from this failure and
        // not from another one.
        QVERIFY(boxes.first().text.contains(QStringLiteral("Akcje_czlonkowie")));
        // One entry, false: a single box appeared and no override cursor was set while it stood.
        QCOMPARE(hourglass, QList<bool>{false});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void chartTitlesAtTheRight_data()
    {
        QTest::addColumn<bool>("byKind");
        QTest::addColumn<QString>("family");
        QTest::newRow("by year") << false << "Arial";
        QTest::newRow("by kind") << true << "Arial Narrow";
    }
    // Both charts show their bold title at their right, the toolkit's centred one unseen.
    void chartTitlesAtTheRight()
    {
        QFETCH(bool, byKind);
        QFETCH(QString, family);
        test::UnitContext fx;
        memberTrips();
        TF_Sprzet_statystyki w(fx.ctx);
        loaded(w, QStringLiteral("CZ"), 5);
        // The title's place depends on the layout, so the window has to be shown and exposed
        // before the chart is examined.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        (byKind ? w.Wyk2 : w.Wyk)->click();
        QCoreApplication::processEvents();
        QChartView* view = byKind ? w.Wykres2 : w.wykres;
        QVERIFY(view->isVisible());
        QChart* c = view->chart();
        // The chart of kinds has a fixed title, while the yearly one repeats the window's title
        // that loaded() has set.
        QCOMPARE(c->title(), byKind ? QStringLiteral("Wykres akcji według typów") : w.windowTitle());
        // Returns an empty text when the title is right, otherwise a description that becomes the
        // failure message.
        const QString problem = rightTitleProblem(c, family);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w.grab().save(qEnvironmentVariable("VORN_GRAB") + (byKind ? QStringLiteral("/trips_kinds.png")
                                                                        : QStringLiteral("/trips_years.png")));
    }

    // A window closed before its load leaves no hourglass behind.
    void closedBeforeItsLoad()
    {
        test::UnitContext fx;
        memberTrips();
        // Closes the window at once, without running the event loop, so the load that waits for it
        // never gets its turn.
        fx.modals.expect(QStringLiteral("TF_Sprzet_statystyki"), [&](QDialog* d) { d->reject(); });
        QVERIFY((core::registry().call<void(core::MainContext&, QWidget*, const QString&, int, const QString&)>(
            QStringLiteral("TF_Sprzet_statystyki"), fx.ctx, nullptr, QStringLiteral("CZ"), 5,
            QStringLiteral("Statystka wyjazdów - akcji dla członka: [Nowak Jan]"))));
        // Shows that the handler really ran. Without it the cursor check would also pass if no
        // window had opened.
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void pageButtonsAndEsc_data()
    {
        QTest::addColumn<bool>("byKind");
        QTest::addColumn<bool>("withEsc");
        QTest::newRow("years, button") << false << false;
        QTest::newRow("years, Esc") << false << true;
        QTest::newRow("kinds, button") << true << false;
        QTest::newRow("kinds, Esc") << true << true;
    }
    void pageButtonsAndEsc()
    {
        QFETCH(bool, byKind);
        QFETCH(bool, withEsc);
        test::UnitContext fx;
        // Nothing is loaded here: the buttons must change pages even when the charts are empty.
        TF_Sprzet_statystyki w(fx.ctx);
        QPushButton* button = byKind ? w.Wyk2 : w.Wyk;
        QPushButton* other = byKind ? w.Wyk : w.Wyk2;
        button->click();
        QCOMPARE(w.PC1->currentWidget(), byKind ? w.A_wykres2 : w.A_Wykres);
        // The button that opened a chart becomes the way back, and the other one is hidden until
        // the list returns.
        QCOMPARE(button->text(), QStringLiteral("< Cofnij"));
        QCOMPARE(button->toolTip(), QStringLiteral("Cofnij do listy"));
        QVERIFY(other->isHidden());
        if (withEsc)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            button->click();
        // Both ways back must restore the captions, the tips and the visibility of both buttons,
        // not just of the one clicked.
        QCOMPARE(w.PC1->currentWidget(), w.A_Lista);
        QCOMPARE(w.Wyk->text(), QStringLiteral("Wykres wg lat"));
        QCOMPARE(w.Wyk->toolTip(), QStringLiteral("Pokaż wykres wg lat"));
        QCOMPARE(w.Wyk2->text(), QStringLiteral("Wykres wg typu"));
        QCOMPARE(w.Wyk2->toolTip(), QStringLiteral("Pokaż wykres wg typu akcji"));
        QVERIFY(!w.Wyk->isHidden() && !w.Wyk2->isHidden());
        // Esc has two meanings: on a chart it goes back to the list, on the list it closes the
        // window. The window is shown first, so that its being invisible afterwards proves the
        // closing.
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Zoom is shared, so one button enlarges both charts and the second chart's reset restores
    // both. The 3D switch belongs to one chart: linie_3d2 flattens the second and leaves the first
    // as it was.
    void zoomAndShadeActOnBothCharts()
    {
        test::UnitContext fx;
        memberTrips();
        TF_Sprzet_statystyki w(fx.ctx);
        loaded(w, QStringLiteral("CZ"), 5);
        QVERIFY(w.narzedzia1->is3D() && w.narzedzia2->is3D());
        w.powieksz->click();
        QVERIFY(w.narzedzia1->zoomed() && w.narzedzia2->zoomed());
        QVERIFY(w.reset->isEnabled() && w.reset2->isEnabled());
        w.reset2->click();
        QVERIFY(!w.narzedzia1->zoomed() && !w.narzedzia2->zoomed());
        w.linie_3d2->click();
        QVERIFY(w.narzedzia1->is3D());
        QVERIFY(!w.narzedzia2->is3D());
    }

    // Every statement finds an index on tables filled over many units, the active one a small share of
    // them, so the plan does not hinge on the optimizer's estimates.
    void indexes_data()
    {
        QTest::addColumn<QString>("statement");
        // Each name is a key for statementText and a data row of its own, so a failure names the
        // statement that lacks an index. A new statement is checked once its name is added here.
        for (const char* name : {"wyjazdy_rok", "wyjazdy_miesiac", "lata", "akcje_miesiecznie", "rodzaje", "godziny",
                                 "zawody", "miasta", "zawody_lata", "akcje_lata", "slupki", "akcje_miesiaca",
                                 "udzialy_SP", "udzialy_CZ", "szczegoly"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void indexes()
    {
        QFETCH(QString, statement);
        test::UnitContext fx;
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // seq_1_to_20000 is a virtual table of MariaDB's Sequence engine. Every hundredth action
        // goes to unit A, 200 of 20000, and the rest spread over made-up units. For seq 100 the
        // year is 2026 (100 % 3 = 1), the month 1 + 100 % 9 = 2 and the day 10, so the date is
        // 2026-02-10.
        sql::execute(admin, QStringLiteral("INSERT INTO Akcje (id, NIP_ID, Rok, Data_wyjazdu, Miasto) SELECT seq, "
                                           "IF(seq % 100 = 0, :a, LPAD(seq % 97, 10, '7')), IF(seq % 3, '2026', '2025'), "
                                           "CONCAT(IF(seq % 3, '2026', '2025'), '-0', 1 + seq % 9, '-1', seq % 10), "
                                           "CONCAT('M', seq % 13) FROM seq_1_to_20000"),
                     {{QStringLiteral(":a"), test::unitA}});
        sql::execute(admin, QStringLiteral("INSERT INTO Zawody (id, NIP_ID, Rok, Data_zawodow) SELECT seq, "
                                           "IF(seq % 20 = 0, :a, LPAD(seq % 97, 10, '7')), '2026', '2026-05-05' FROM seq_1_to_1000"),
                     {{QStringLiteral(":a"), test::unitA}});
        // Both participation tables get the same filling and differ in the name of the id column.
        // Every twentieth row belongs to unit A, 100 of 2000.
        for (const QString& table : {members, items})
            sql::execute(admin, QStringLiteral("INSERT INTO %1 (NIP_ID, id_akcji, %2, Rok) SELECT "
                                               "IF(seq % 20 = 0, :a, LPAD(seq % 97, 10, '7')), seq, seq % 50, '2026' FROM seq_1_to_2000")
                                    .arg(table, table == items ? QStringLiteral("id_sprzet") : QStringLiteral("id_czlonek")),
                         {{QStringLiteral(":a"), test::unitA}});
        // Refreshes the table statistics after the bulk inserts, so the optimizer plans for the
        // rows now present and not for nearly empty tables.
        for (const char* t : {"Akcje", "Zawody", "Akcje_czlonkowie", "Akcje_sprzety", "Archiwa"})
            sql::execute(admin, QStringLiteral("ANALYZE TABLE ") + QString::fromLatin1(t));
        const QString text = statistics::statementText(statement);
        // An empty text would mean that the name is unknown, and there would be no statement to
        // explain.
        QVERIFY(!text.isEmpty());
        // The unit is bound every time, the other values when the statement contains their
        // placeholder.
        QList<QPair<QString, QVariant>> values{{QStringLiteral(":nip"), test::unitA}};
        // The type must match what the year is compared with: a number for YEAR(), text for the
        // Rok column. Comparing a text column with a number would keep the server from using its
        // index.
        if (text.contains(QStringLiteral(":year")))
            values.append({QStringLiteral(":year"), text.contains(QStringLiteral("YEAR(")) ? QVariant(2026) : QVariant(QStringLiteral("2026"))});
        if (text.contains(QStringLiteral(":month")))
            values.append({QStringLiteral(":month"), 3});
        if (text.contains(QStringLiteral(":id")))
            values.append({QStringLiteral(":id"), 100}); // one of the active unit's actions
        const QList<test::PlanRow> plan = test::explainPlan(fx.ctx.Polacz_mysql(), text, values);
        // Every step of the plan must name a key and must not read the whole table or index. The
        // message gives the statement, the table, the access type and the key.
        for (const test::PlanRow& row : plan)
            QVERIFY2(!row.key.isEmpty() && !row.wholeScan(),
                     qPrintable(statement + QStringLiteral(": ") + row.table + u' ' + row.type + u' ' + row.key));
        // The loop passes when there are no rows at all, so an empty plan has to be refused
        // separately.
        QVERIFY(!plan.isEmpty());
    }
};

// Returns the number of failed tests from qExec, so the caller can tell success by 0.
int runTripTests(int argc, char** argv)
{
    TstTrips t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_trips.moc"
