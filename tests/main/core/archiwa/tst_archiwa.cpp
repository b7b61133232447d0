// The year archive over two units and two years in every per-year table: the list and its buttons, the
// switch of the working year inside the main window, and the deletion of a year, all or nothing.
#include "main/core/Frm_Archiwa.h"
#include "main/core/Unit1.h"
#include "main/core/archiwa.h"
#include "main/core/context.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorn;
using test::Columns;
using test::unitA;
using test::unitB;

namespace {

// The tables whose rows belong to a year, with the child tables before Zawody and Akcje. init()
// clears them, and both census functions walk them in this order, so their results can be compared
// line by line. Archiwa is not among them and is counted by archiveRows().
const QStringList perYearTables{
    QStringLiteral("Zawody_czlonkowie"),   QStringLiteral("Zawody"),          QStringLiteral("Kalendarium"),
    QStringLiteral("Czlonek_Odznaczenia"), QStringLiteral("Czlonek_Skladki"), QStringLiteral("Czlonek_Szkolenia"),
    QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("Sprzety_szcz"),    QStringLiteral("Sprzety_rozliczenia"),
    QStringLiteral("Sprzety_Tankowania"),  QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety"),
    QStringLiteral("Akcje")};

// One row of the unit's year in each table. The participants of competitions and the equipment of
// actions leave their own Rok unset, as their writers do: only their parent tells the year.
void fillYear(const QString& nip, const QString& year, int base)
{
    const Columns own{{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("Rok"), year}};
    const Columns unset{{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("Rok"), QStringLiteral("")}};
    // Takes its first argument by value, so own and unset stay unchanged and can serve for several
    // tables.
    const auto with = [](Columns c, const Columns& more) {
        c += more;
        return c;
    };
    // The competition gets id base + 1 and the action base + 2: base 100 gives 101 and 102. The
    // bases used in init() are 100 apart, so no two units or years share a parent id.
    test::insertRow(QStringLiteral("Zawody"), with(own, {{QStringLiteral("id"), base + 1}}));
    test::insertRow(QStringLiteral("Zawody_czlonkowie"),
                    with(unset, {{QStringLiteral("ID_zaw"), base + 1}, {QStringLiteral("id_czlonek"), 1}}));
    test::insertRow(QStringLiteral("Akcje"), with(own, {{QStringLiteral("id"), base + 2}}));
    // This child table does carry its own Rok, unlike the equipment of actions below. rowsOf()
    // still counts it through its action.
    test::insertRow(QStringLiteral("Akcje_czlonkowie"),
                    with(own, {{QStringLiteral("id_akcji"), base + 2}, {QStringLiteral("id_czlonek"), 1}}));
    test::insertRow(QStringLiteral("Akcje_sprzety"),
                    with(unset, {{QStringLiteral("id_akcji"), base + 2}, {QStringLiteral("id_sprzet"), 1}}));
    test::insertRow(QStringLiteral("Kalendarium"), with(own, {{QStringLiteral("Data"), year + QStringLiteral("-05-03")},
                                                              {QStringLiteral("Notatka"), QStringLiteral("Zebranie")}}));
    for (const char* table : {"Czlonek_Odznaczenia", "Czlonek_Skladki", "Czlonek_Szkolenia", "Czlonek_Wyposazenie"})
        test::insertRow(QString::fromLatin1(table), with(own, {{QStringLiteral("id_czlonek"), 1}}));
    for (const char* table : {"Sprzety_szcz", "Sprzety_rozliczenia", "Sprzety_Tankowania"})
        test::insertRow(QString::fromLatin1(table), with(own, {{QStringLiteral("id_sprzet"), 1}}));
}

// Counts a table's rows for one unit and year. Tables with their own year are filtered by Rok
// directly; the three child tables are counted through the parent rows of that unit and year,
// since two of them leave Rok unset.
int rowsOf(const QString& table, const QString& nip, const QString& year)
{
    // The underscore in "Akcje_" matters: it keeps Akcje itself out of this branch, so the parent
    // table is counted by its own Rok.
    const QString parent = table == QLatin1String("Zawody_czlonkowie") ? QStringLiteral("Zawody")
                           : table.startsWith(QLatin1String("Akcje_")) ? QStringLiteral("Akcje")
                                                                       : QString();
    if (parent.isEmpty())
        return test::countRows(table, QStringLiteral("NIP_ID = :nip AND Rok = :rok"),
                               {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
    // The two parents are referred to by different column names in their children.
    const QString key = parent == QLatin1String("Zawody") ? QStringLiteral("ID_zaw") : QStringLiteral("id_akcji");
    return test::countRows(table,
                           QStringLiteral("NIP_ID = :nip AND %1 IN (SELECT id FROM %2 WHERE NIP_ID = :nip2 AND Rok = :rok)")
                               .arg(key, parent),
                           {{QStringLiteral(":nip"), nip}, {QStringLiteral(":nip2"), nip}, {QStringLiteral(":rok"), year}});
}

// Per table: the rows of unit A's 2025, A's 2026, B's 2025.
QStringList census()
{
    // Freshly filled, each table gives a line such as "Zawody 1/1/1". The fuel settlement without
    // Rok is not counted in any of the three numbers.
    QStringList out;
    for (const QString& table : perYearTables)
        out << QStringLiteral("%1 %2/%3/%4")
                   .arg(table)
                   .arg(rowsOf(table, unitA, QStringLiteral("2025")))
                   .arg(rowsOf(table, unitA, QStringLiteral("2026")))
                   .arg(rowsOf(table, unitB, QStringLiteral("2025")));
    return out;
}

// Builds the expected result in the same order and format as census(). Only the number for unit
// A's 2025 varies: 1 means untouched and 0 means deleted, while the other two must remain 1 in
// both cases.
QStringList census(int a2025)
{
    QStringList out;
    for (const QString& table : perYearTables)
        out << QStringLiteral("%1 %2/1/1").arg(table).arg(a2025);
    return out;
}

// Counts the archive's own entries, which may repeat: init() gives unit A two rows for 2025.
int archiveRows(const QString& nip, const QString& year)
{
    return test::countRows(QStringLiteral("Archiwa"), QStringLiteral("NIP_ID = :nip AND Rok = :rok"),
                           {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
}

QStringList listed(const core::TF_Archiwa& w)
{
    QStringList years;
    for (int i = 0; i < w.lista()->count(); ++i)
        years << w.lista()->item(i)->text();
    return years;
}

// Selects the year in the list as a click would, which enables the dialog's buttons. A year that
// is not listed fails the test here.
void choose(core::TF_Archiwa& w, const QString& year)
{
    const QList<QListWidgetItem*> found = w.lista()->findItems(year, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    found.first()->setSelected(true);
}

// A minimal competitions page: it has only the tree named Lista_zawody, where the test's loader
// puts its rows. The new widget belongs to the parent it is given.
QWidget* competitionsPage(core::MainContext&, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* list = new QTreeWidget(page);
    list->setObjectName(QStringLiteral("Lista_zawody"));
    (new QVBoxLayout(page))->addWidget(list);
    return page;
}

} // namespace

class TstArchiwa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        test::ScratchDatabase::instance().clear(perYearTables);
        // Each test gets a fresh context, so a changed unit, year or queued answer does not reach
        // the next one.
        fx.reset(new test::UnitContext());
        // Unit A: 2026 from the fixture, then 2025 twice; unit B: 2026 and 2025. Unit B also has 2026.
        for (const QString& nip : {unitA, unitA, unitB})
            test::insertRow(QStringLiteral("Archiwa"), {{QStringLiteral("Rok"), QStringLiteral("2025")},
                                                       {QStringLiteral("NIP_ID"), nip}});
        fillYear(unitA, QStringLiteral("2025"), 100);
        fillYear(unitA, QStringLiteral("2026"), 200);
        fillYear(unitB, QStringLiteral("2025"), 300);
        fillYear(unitB, QStringLiteral("2026"), 400);
        // A fuel settlement whose writer left Rok unset belongs to no year.
        test::insertRow(QStringLiteral("Sprzety_rozliczenia"), {{QStringLiteral("NIP_ID"), unitA},
                                                                {QStringLiteral("id_sprzet"), 2},
                                                                {QStringLiteral("Rok"), QStringLiteral("")}});
        // The context's own list of years, kept apart from the Archiwa table. A successful
        // deletion must shorten it, and a failed one must leave it alone.
        fx->ctx.setLista(core::Lista::lat, {QStringLiteral("2025"), QStringLiteral("2026")});
        // The registry is shared by the whole program. Starting empty, a test sees only the
        // commands, pages and loaders that it registers itself.
        core::registry().clear();
    }
    void cleanup()
    {
        // Runs after a failed test too, so the trigger cannot spoil the deletions of later tests.
        // IF EXISTS is needed because only one test creates it.
        QSqlQuery(test::ScratchDatabase::instance().admin()).exec(QStringLiteral("DROP TRIGGER IF EXISTS awaria"));
        // The handlers offered in theSwitch() capture that test's local variables by reference.
        // Those are gone by now, so the handlers must not stay registered.
        core::registry().clear();
        fx.reset();
    }

    void theListAndItsButtons()
    {
        core::TF_Archiwa w(fx->ctx);
        w.show();
        // Unit A has three archive rows, 2026 once and 2025 twice, and the list shows each year
        // once in ascending order.
        QCOMPARE(listed(w), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
        QCOMPARE(w.windowTitle(), QStringLiteral("Archiwa"));
        // Nothing is selected yet, and both buttons need a chosen year. Clearing the selection
        // further down disables them again.
        QVERIFY(!w.przelacz()->isEnabled());
        QVERIFY(!w.Usun()->isEnabled());
        choose(w, QStringLiteral("2026"));
        QVERIFY(w.przelacz()->isEnabled());
        QVERIFY(w.Usun()->isEnabled());
        // Activated again, the list keeps each year once.
        w.FormActivate();
        QCOMPARE(listed(w), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
        w.lista()->clearSelection();
        QVERIFY(!w.przelacz()->isEnabled());

        // A unit without archive rows: an empty list.
        fx->ctx.setActiveUnit(QStringLiteral("9999999999"), {});
        core::TF_Archiwa empty(fx->ctx);
        empty.show();
        QVERIFY(listed(empty).isEmpty());
        QVERIFY(!empty.Usun()->isEnabled());

        // The rendered dialog is written to the temporary directory for viewing by eye; only the
        // grab itself is checked.
        const QImage shot = w.grab().toImage();
        QVERIFY(!shot.isNull());
        shot.save(QDir::temp().filePath(QStringLiteral("archiwa.png")));
    }

    void theYearCommand_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("unit");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("shown");
        // Without a connection the command does nothing at all, not even a warning; the connection
        // is tested before the unit.
        QTest::newRow("not connected") << false << true << QString() << QStringList();
        QTest::newRow("no unit") << true << false << QStringLiteral("Musisz polączyć się z którąś Jednostką OSP")
                                 << QStringList();
        QTest::newRow("a unit") << true << true << QString() << QStringList{QStringLiteral("TF_Archiwa")};
    }

    void theYearCommand()
    {
        QFETCH(bool, connected);
        QFETCH(bool, unit);
        QFETCH(QString, warning);
        QFETCH(QStringList, shown);
        // init() emptied the registry, so the command under test has to be registered again here.
        core::register_core();
        fx->ctx.czy_polaczono = connected;
        if (!unit)
            fx->ctx.clearActiveUnit();
        QStringList seen;
        // A dialog is expected only where one should open. In the other two rows an opened dialog
        // would show up in shown().
        if (!shown.isEmpty())
            fx->modals.expect(QStringLiteral("TF_Archiwa"), [&](QDialog* d) {
                // The list is read while the dialog is open; reject() then ends it so that the
                // command can return.
                seen = listed(*qobject_cast<core::TF_Archiwa*>(d));
                d->reject();
            });
        // True in all three rows: the command is found and run, and the refusal is its own
        // decision.
        QVERIFY(core::registry().open(QStringLiteral("Zmierok1Click"), fx->ctx, nullptr));
        QCOMPARE(fx->modals.shown(), shown);
        QVERIFY(fx->modals.problems().isEmpty());
        QCOMPARE(fx->messages.last().text, warning);
        if (!warning.isEmpty())
            QCOMPARE(fx->messages.last().title, QStringLiteral("Zaloguj się..."));
        if (!shown.isEmpty())
            QCOMPARE(seen, (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    }

    void theSwitch_data()
    {
        // The columns statistics, actions and competitions hold how many times each loader must be
        // called during the switch, and panel2 the status text left behind it.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("statistics");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("competitions");
        QTest::addColumn<QString>("panel2");
        // A new year recounts the statistics once whatever page is open. The desktop has no list
        // to reload, so the other two counts stay at 0.
        QTest::newRow("another year, desktop") << int(core::A_Pulpit) << QStringLiteral("2025") << 1 << 0 << 0 << QString();
        QTest::newRow("another year, actions") << int(core::A_Akcje) << QStringLiteral("2025") << 1 << 1 << 0 << QString();
        QTest::newRow("another year, competitions")
            << int(core::A_Zawody) << QStringLiteral("2025") << 1 << 0 << 1
            << QStringLiteral("Wszystkich współzawodnictw: 3");
        // Choosing the year already in use still reloads the actions when their page is open, but
        // leaves the statistics alone.
        QTest::newRow("the working year, actions") << int(core::A_Akcje) << QStringLiteral("2026") << 0 << 1 << 0
                                                   << QString();
        QTest::newRow("the working year, members") << int(core::A_czlonek) << QStringLiteral("2026") << 0 << 0 << 0
                                                   << QString();
    }

    void theSwitch()
    {
        QFETCH(int, page);
        QFETCH(QString, year);
        QFETCH(int, statistics);
        QFETCH(int, actions);
        QFETCH(int, competitions);
        QFETCH(QString, panel2);
        core::register_core();
        core::registry().offer<void(core::TForm1&)>(QStringLiteral("Timer1Timer"), {});
        // Registered before TForm1 is built below, so that the form has this page at the A_Zawody
        // index when the loader looks for its tree.
        core::registry().setPage(core::A_Zawody, competitionsPage);
        int stats = 0;
        int loadedActions = 0;
        int loadedCompetitions = 0;
        QString yearSeen;
        core::registry().offer<void(core::MainContext&)>(QStringLiteral("Laduj_Statystyke_wyjazdow"),
                                                         [&](core::MainContext& c) {
                                                             ++stats;
                                                             // Remembers the year at the moment of the call. The
                                                             // later comparison proves that the context had
                                                             // already changed when the statistics were loaded.
                                                             yearSeen = c.rok_roboczy();
                                                         });
        core::registry().offer<void(core::MainContext&, QProgressBar*)>(
            QStringLiteral("Zaladuj_Akcje"), [&](core::MainContext&, QProgressBar* bar) {
                // The loader has to receive a real progress bar, not a null pointer.
                QVERIFY(bar);
                ++loadedActions;
            });
        core::registry().offer<void(core::MainContext&, QProgressBar*)>(
            QStringLiteral("Zaladuj_Zawody"), [&](core::MainContext&, QProgressBar*) {
                ++loadedCompetitions;
                // Reaches the page through the global Form1, so Form1 must be set before the
                // switch is started. The three items added here are the 3 in the expected status
                // text.
                auto* list = Form1->PC1()->widget(core::A_Zawody)->findChild<QTreeWidget*>(QStringLiteral("Lista_zawody"));
                for (int i = 0; i < 3; ++i)
                    new QTreeWidgetItem(list);
            });
        auto* form = new core::TForm1();
        Form1 = form;
        // Owns the form, so it is destroyed even when a failing check returns early from the test.
        const std::unique_ptr<core::TForm1> owned(form);
        test::UnitContext::prepare(form->context());
        // The starting year is 2026. Rows with 2025 are therefore a real change, and rows with
        // 2026 choose the year already in use.
        form->context().setRok_roboczy(QStringLiteral("2026"));
        form->PC1()->setCurrentIndex(page);
        // Emptied beforehand, so whatever the panel shows later was written by the switch.
        form->setStatusPanel(2, QString());

        // The dialog lives on the stack although the form is its parent. Declared after the form's
        // owner, it is destroyed first and removes itself from the form; in the opposite order the
        // form would try to delete a stack object.
        core::TF_Archiwa w(form->context(), form);
        w.show();
        choose(w, year);
        w.przelaczClick();
        // The switch closes the dialog by itself, unlike the deletion, which keeps it open.
        QVERIFY(!w.isVisible());
        QCOMPARE(form->context().rok_roboczy(), year);
        QCOMPARE(stats, statistics);
        // The labels with the year are checked only where the year changed, since only then are
        // they expected to be rewritten.
        if (statistics) {
            QCOMPARE(form->statusPanel(0)->text(), QStringLiteral("Rok: ") + year);
            QCOMPARE(form->et_rok()->text(), QStringLiteral("Rok: ") + year);
            QCOMPARE(yearSeen, year);
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Panel_rok_ilosc"))->text(), QStringLiteral("Wyjazdy - ") + year);
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Panel_rok_godz"))->text(),
                     QStringLiteral("Czas pracy - ") + year);
        }
        QCOMPARE(loadedActions, actions);
        QCOMPARE(loadedCompetitions, competitions);
        QCOMPARE(form->statusPanel(2)->text(), panel2);
        // The switch reloads the page that is open and does not move the user elsewhere.
        QCOMPARE(form->PC1()->currentIndex(), page);
        // Cleared before the owner destroys the form, so that the global does not point to a dead
        // window.
        Form1 = nullptr;
    }

    void theDeletion()
    {
        core::TF_Archiwa w(fx->ctx);
        w.show();
        choose(w, QStringLiteral("2025"));

        // Refused: nothing goes.
        fx->messages.answerNext(0);
        w.UsunClick();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Usunięcie..."));
        QCOMPARE(fx->messages.last().text, QStringLiteral("Czy napewno chcesz usunąć na stałe wszystkie dane z 2025 roku"));
        QCOMPARE(fx->messages.last().kind, 4);
        QCOMPARE(census(), census(1));

        w.UsunClick();
        // Only unit A's 2025 falls to 0 in every table; its 2026 and unit B's 2025 keep their
        // rows.
        QCOMPARE(census(), census(0));
        // Both of the doubled entries are gone, not just the one that the list was showing.
        QCOMPARE(archiveRows(unitA, QStringLiteral("2025")), 0);
        QCOMPARE(archiveRows(unitA, QStringLiteral("2026")), 1);
        QCOMPARE(archiveRows(unitB, QStringLiteral("2025")), 1);
        // The year's children went by their parent; unit B's and the other year's stayed.
        QCOMPARE(test::countRows(QStringLiteral("Zawody_czlonkowie"), QStringLiteral("NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitA}}),
                 1);
        // One row for each of unit B's two years.
        QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety"), QStringLiteral("NIP_ID = :n"), {{QStringLiteral(":n"), unitB}}),
                 2);
        // A settlement without a year stays.
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_rozliczenia"), QStringLiteral("NIP_ID = :n AND Rok = ''"),
                                 {{QStringLiteral(":n"), unitA}}),
                 1);
        QCOMPARE(listed(w), QStringList{QStringLiteral("2026")});
        // The context's list of years has to follow the table, as other parts of the program read
        // it from there.
        QCOMPARE(fx->ctx.Lista_lat(), QStringList{QStringLiteral("2026")});
        QCOMPARE(fx->ctx.rok_roboczy(), QStringLiteral("2026"));
        QVERIFY(w.isVisible());
        // The selection went away with the deleted year, so no year is chosen and the button is
        // disabled.
        QVERIFY(!w.Usun()->isEnabled());
    }

    void aFailureOnTheWayKeepsEverything()
    {
        // The eighth table refuses, after seven tables' rows are gone inside the transaction.
        QSqlQuery admin(test::ScratchDatabase::instance().admin());
        // SQLSTATE 45000 is the general state for errors raised by the user's own SQL. It makes
        // the DELETE on this table fail, and its text has to reach the message shown to the user.
        // cleanup() drops the trigger.
        QVERIFY2(admin.exec(QStringLiteral("CREATE TRIGGER awaria BEFORE DELETE ON Sprzety_szcz FOR EACH ROW "
                                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Awaria dysku'")),
                 qPrintable(admin.lastError().text()));
        core::TF_Archiwa w(fx->ctx);
        w.show();
        choose(w, QStringLiteral("2025"));
        w.UsunClick();
        const ui::Message error = fx->messages.last();
        QCOMPARE(error.title, QStringLiteral("Błąd usuwania..."));
        QVERIFY2(error.text.startsWith(QStringLiteral("Błąd usuwania! \r\n")), qPrintable(error.text));
        QVERIFY2(error.text.contains(QStringLiteral("Awaria dysku")), qPrintable(error.text));
        QCOMPARE(error.icon, QMessageBox::Critical);
        // The rows already deleted from the seven earlier tables are back, so the rollback covered
        // them all.
        QCOMPARE(census(), census(1));
        // Both doubled archive entries are still there, and the dialog and the context below still
        // list 2025: neither may change before the deletion has succeeded.
        QCOMPARE(archiveRows(unitA, QStringLiteral("2025")), 2);
        QCOMPARE(listed(w), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
        QCOMPARE(fx->ctx.Lista_lat(), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    }

    void everyDeletionUsesTheUnitsIndex_data()
    {
        QTest::addColumn<QString>("statement");
        // One test row for each statement the deletion really runs, so a statement added to
        // yearDeletions() is checked without any change here. The first four words of the
        // statement serve as the row's name.
        for (const QString& statement : core::yearDeletions())
            QTest::newRow(qPrintable(statement.section(QLatin1Char(' '), 0, 3))) << statement;
    }

    void everyDeletionUsesTheUnitsIndex()
    {
        QFETCH(QString, statement);
        // Many units' rows over many years, so the plan is that of a filled table.
        QSqlQuery admin(test::ScratchDatabase::instance().admin());
        // Makes a ten-character number for one of 200 units: seq 7 and seq 207 both give
        // 5000000007. The 4000 rows come to 20 for each unit, so an index on the unit narrows a
        // search well.
        const QString nip = QStringLiteral("CONCAT('5', LPAD(seq MOD 200, 9, '0'))");
        // Spreads the rows over the years 2000 to 2019, so seq 7 gives 2007.
        const QString rok = QStringLiteral("CAST(2000 + seq MOD 20 AS CHAR)");
        // Pairs a table and its columns with the values to select; %1 stands for the unit and %2
        // for the year. Ids start at 10001, clear of those from init(), and a child row repeats
        // its parent's unit and 10000 + seq, so each finds its parent.
        const std::pair<const char*, QString> fills[] = {
            {"Zawody (id, NIP_ID, Rok)", QStringLiteral("10000 + seq, %1, %2")},
            {"Akcje (id, NIP_ID, Rok)", QStringLiteral("10000 + seq, %1, %2")},
            {"Zawody_czlonkowie (NIP_ID, ID_zaw, id_czlonek, Rok)", QStringLiteral("%1, 10000 + seq, 1, ''")},
            {"Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Rok)", QStringLiteral("%1, 10000 + seq, 1, %2")},
            {"Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Rok)", QStringLiteral("%1, 10000 + seq, 1, ''")},
            {"Kalendarium (NIP_ID, Data, Notatka, Rok)", QStringLiteral("%1, CONCAT('d', seq), 'n', %2")},
            {"Czlonek_Odznaczenia (NIP_ID, id_czlonek, Rok)", QStringLiteral("%1, 1, %2")},
            {"Czlonek_Skladki (NIP_ID, id_czlonek, Rok)", QStringLiteral("%1, 1, %2")},
            {"Czlonek_Szkolenia (NIP_ID, id_czlonek, Rok)", QStringLiteral("%1, 1, %2")},
            {"Czlonek_Wyposazenie (NIP_ID, id_czlonek, Rok)", QStringLiteral("%1, 1, %2")},
            {"Sprzety_szcz (NIP_ID, id_sprzet, Rok)", QStringLiteral("%1, 1, %2")},
            {"Sprzety_rozliczenia (NIP_ID, id_sprzet, Rok)", QStringLiteral("%1, 1, %2")},
            {"Sprzety_Tankowania (NIP_ID, id_sprzet, rok)", QStringLiteral("%1, 1, %2")},
            {"Archiwa (NIP_ID, Rok)", QStringLiteral("%1, %2")}};
        // seq_1_to_4000 is a virtual table of MariaDB's Sequence engine with the numbers 1 to
        // 4000, so one statement fills each table without a loop of inserts.
        for (const auto& [into, values] : fills)
            QVERIFY2(admin.exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM seq_1_to_4000")
                                    .arg(QLatin1String(into), values.arg(nip, rok))),
                     qPrintable(admin.lastError().text()));
        // Refreshes the index statistics. Without this the optimizer could still plan for the few
        // rows that were there before the fill.
        for (const QString& table : perYearTables + QStringList{QStringLiteral("Archiwa")})
            admin.exec(QStringLiteral("ANALYZE TABLE ") + table);
        // Asks for the plan on the context's own connection, with a unit and a year bound as in a
        // real deletion.
        const QStringList keys = test::explainKeys(fx->ctx.Polacz_mysql(), statement,
                                                   {{QStringLiteral(":nip"), unitA}, {QStringLiteral(":rok"), QStringLiteral("2025")}});
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!keys.isEmpty());
        // A statement with a subquery has several entries in its plan, and each of them must use
        // an index. On failure the message shows all the keys together.
        for (const QString& key : keys)
            QVERIFY2(test::indexed(key), qPrintable(keys.join(QLatin1Char(','))));
    }

private:
    // Filled by init() and emptied by cleanup(), so it is valid only while a test runs.
    std::unique_ptr<test::UnitContext> fx;
};

// Generates this program's own main(), which creates the application object that the widgets need
// before any test starts.
QTEST_MAIN(TstArchiwa)
#include "tst_archiwa.moc"
