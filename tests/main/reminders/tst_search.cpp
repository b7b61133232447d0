// The desktop reminders: each record kind at the window's edges, the notes, the order of the kinds, the
// other unit, the panel's count and look, a statement failing midway, the off question and the rows'
// opening.
#include "fixture.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/core/Unit1.h"
#include "main/core/ustawienia.h"
#include "main/core/registry.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reminders/przypomnienia.h"
#include "main/reminders/pulpit_przypomnienia.h"
#include "platform/sql/error.h"
#include "tests.h"
#include "tests/support/database.h"

#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;
using namespace reminders_test;

namespace {

// One record of a kind, as the cards write them.
void addRecord(int kind, const QString& nip, int id, const QString& date, int flag = 1)
{
    const reminders::Rodzaj& r = *reminders::rodzaj(kind);
    const test::Columns due{{QString::fromLatin1(r.data), date}, {QString::fromLatin1(r.flaga), flag}};
    if (r.czlonek())
        addMember(nip, id, QStringLiteral("Nowak%1").arg(id), QStringLiteral("Jan"), due);
    else
        addItem(nip, id, QStringLiteral("GBA %1").arg(id), QStringLiteral("Star"), due);
}

// The ids of a kind's marked records as the server hands them over.
QStringList serverOrder(int kind, const QStringList& ids)
{
    // The query has no ORDER BY on purpose of the comparison: the search lists ids as the server
    // returns them, so the tests ask the server too and assume neither id order nor order of
    // writing. The ids 30 and 10 may come back either way round.
    const reminders::Rodzaj& r = *reminders::rodzaj(kind);
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("SELECT id FROM %1 WHERE NIP_ID = :nip AND %2 = 1").arg(r.tabela, r.flaga));
    q.bindValue(QStringLiteral(":nip"), test::unitA);
    q.exec();
    QStringList out;
    // Marked records outside ids are passed over without disturbing the order of the others; in
    // recordEdges the marked id 40 is dropped this way.
    while (q.next())
        if (ids.contains(q.value(0).toString()))
            out << q.value(0).toString();
    return out;
}

// Runs the search itself for unit A, without a desktop, on the connection of a new context. The
// day is the fixture's, so a record at offset 0 is due today whenever the tests run. The rows are
// filled in by reference.
QList<reminders::WierszPulpitu> search(int days)
{
    test::UnitContext fx;
    QList<reminders::WierszPulpitu> rows;
    reminders::szukajPrzypomnien(fx.ctx.Polacz_mysql(), test::unitA, days, test::fixtureNow.date(), rows);
    return rows;
}

// Renames a table while it lives, so every statement on it fails.
struct TableGone
{
    explicit TableGone(const QString& t) : table(t)
    {
        QSqlQuery(test::ScratchDatabase::instance().admin()).exec(QStringLiteral("RENAME TABLE %1 TO %1_gone").arg(table));
    }
    // Runs on leaving the block, also when an exception passes through, so the table is back under
    // its name before the next test clears and fills the records.
    ~TableGone()
    {
        QSqlQuery(test::ScratchDatabase::instance().admin()).exec(QStringLiteral("RENAME TABLE %1_gone TO %1").arg(table));
    }
    QString table;
};

} // namespace

// The tests work on two levels: search() checks the rows the search returns, and a Desktop checks
// how the panel shows and opens them after the registered search has run. Records are emptied
// before each function and each data row, so exact row counts can be expected.
class SearchTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { clearRecords(); }
    void cleanupTestCase() { clearRecords(); }

    // Ids 30, 10, 20 and 40 are written in that order, due before the window, today, on its last day
    // and a day after it (or today, tomorrow and on its last day, for the singular expired text).
    void recordEdges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QString>("expired");
        QTest::addColumn<QString>("coming");
        // With window 30, offsets -3 and 0 are expired, 30 is still inside and 31 outside, which
        // gives counts of 2 and 1. In flip 0 is expired while 1 and 30 are coming, so the counts
        // are 1 and 2 and the other singular and plural texts are used.
        const QList<int> edges30{-3, 0, 30, 31}, edges7{-3, 0, 7, 8}, flip{0, 1, 30, 31};
        const struct
        {
            int kind;
            const char* name;
            const char* expired1;
            const char* expiredN;
            const char* coming1;
            const char* comingN;
        } kinds[] = {
            {0, "medical", "] osobie wygasły już badania lekarskie", "] osobom wygasły już badania lekarskie",
             "] osobie termin badań lekarskich", "] osobom termin badań lekarskich"},
            {1, "psychological", "] osobie wygasły już badania psychologiczne", "] osobom wygasły już badania psychologiczne",
             "] osobie termin badań psychologicznych", "] osobom termin badań psychologicznych"},
            {5, "permit", "] osobie wygasło uprawnienie ds poj. specjalnych", "] osobom wygasły uprawnienia ds poj. specjalnych",
             "] osobie uprawnienie ds poj. specjalnych", "] osobom uprawnienia ds poj. specjalnych"},
            {2, "inspection", "] urządzeniu wygasło już badanie techniczne", "] urządzeniom wygasły już badania techniczne",
             "] sprzętowi termin badań technicznych", "] sprzętom termin badań technicznych"},
            {4, "OC", "] sprzętowi wygasło już ubezpieczenie OC", "] sprzętom wygasły już ubezpieczenie OC",
             "] sprzętowi termin ubezpieczenia OC", "] sprzętom termin ubezpieczenia OC"},
        };
        for (const auto& k : kinds) {
            QTest::addRow("%s, window 30", k.name)
                << k.kind << 30 << edges30 << QStringLiteral("Uwaga! [2") + QString::fromUtf8(k.expiredN)
                << QStringLiteral("Za mniej niż 30 dni, upływa [1") + QString::fromUtf8(k.coming1);
            QTest::addRow("%s, window 7", k.name)
                << k.kind << 7 << edges7 << QStringLiteral("Uwaga! [2") + QString::fromUtf8(k.expiredN)
                << QStringLiteral("Za mniej niż 7 dni, upływa [1") + QString::fromUtf8(k.coming1);
            QTest::addRow("%s, one expired, two coming", k.name)
                << k.kind << 30 << flip << QStringLiteral("Uwaga! [1") + QString::fromUtf8(k.expired1)
                << QStringLiteral("Za mniej niż 30 dni, upływa [2") + QString::fromUtf8(k.comingN);
        }
    }
    void recordEdges()
    {
        QFETCH(int, kind);
        QFETCH(int, window);
        QFETCH(QList<int>, offsets);
        QFETCH(QString, expired);
        QFETCH(QString, coming);
        // The ids don't rise with the order of writing, so a clause in id order can be told from
        // one in the order of writing.
        const int ids[] = {30, 10, 20, 40};
        for (int i = 0; i < 4; ++i)
            addRecord(kind, test::unitA, ids[i], test::fixtureDay(offsets[i]));
        // Not marked, and another unit's: never listed.
        addRecord(kind, test::unitA, 50, test::fixtureDay(0), 0);
        // Due today like an expired record, so a search that missed the flag or the unit would put
        // 50 or 60 into the expired clause and raise its count.
        addRecord(kind, test::unitB, 60, test::fixtureDay(0));

        // The expectation is worked out from the offsets: a record due today already counts as
        // expired, the last day of the window still counts as coming, and the fourth record falls
        // into neither list.
        QStringList expiredIds, comingIds;
        for (int i = 0; i < 4; ++i)
            if (offsets[i] <= 0)
                expiredIds << QString::number(ids[i]);
            else if (offsets[i] <= window)
                comingIds << QString::number(ids[i]);
        const QList<reminders::WierszPulpitu> rows = search(window);
        // The three due records make two rows, one expired and then one coming, with their ids
        // gathered in the clause.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].in, QStringLiteral("IN (") + serverOrder(kind, expiredIds).join(',') + ')');
        QCOMPARE(rows[0].tresc, expired);
        QVERIFY(rows[0].up);
        QCOMPARE(rows[1].in, QStringLiteral("IN (") + serverOrder(kind, comingIds).join(',') + ')');
        QCOMPARE(rows[1].tresc, coming);
        QVERIFY(!rows[1].up);
        QCOMPARE(rows[0].tytul, rows[1].tytul);
        QCOMPARE(reminders::kodTytulu(rows[0].tytul), kind);
    }

    // A permit is listed by ma_uprawnienia and not by Przypominaj_uprawnienia. Member 1 has the
    // first set and the second cleared and is listed; member 2 has them the other way round and is
    // not.
    void permitIgnoresItsToggle()
    {
        addMember(test::unitA, 1, QStringLiteral("Kowal"), QStringLiteral("Jan"),
                  {{QStringLiteral("D_uprawnienia"), test::fixtureDay(2)},
                   {QStringLiteral("ma_uprawnienia"), 1},
                   {QStringLiteral("Przypominaj_uprawnienia"), 0}});
        addMember(test::unitA, 2, QStringLiteral("Lis"), QStringLiteral("Adam"),
                  {{QStringLiteral("D_uprawnienia"), test::fixtureDay(2)},
                   {QStringLiteral("ma_uprawnienia"), 0},
                   {QStringLiteral("Przypominaj_uprawnienia"), 1}});
        const auto rows = search(14);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].in, QStringLiteral("IN (1)"));
        QCOMPARE(rows[0].tytul, QStringLiteral("Uprawnienia do pojazdów specjalnych"));
    }

    // Notes differ from records at the lower edge: a note of yesterday gives no row, where an
    // expired record stays listed. Today and day 30 are both inside the window, and today's note
    // is the one marked up.
    void notes_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text"); // empty: no row
        QTest::addColumn<bool>("up");
        QTest::newRow("yesterday") << -1 << QString() << false;
        QTest::newRow("today") << 0 << QStringLiteral("Masz na dzisiaj zapisaną notatkę...") << true;
        QTest::newRow("tomorrow") << 1 << QStringLiteral("Za mniej niż [30] dni, zapisane są notatki...") << false;
        QTest::newRow("last day") << 30 << QStringLiteral("Za mniej niż [30] dni, zapisane są notatki...") << false;
        QTest::newRow("beyond") << 31 << QString() << false;
    }
    void notes()
    {
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(bool, up);
        addNote(test::unitA, test::fixtureDay(offset), QStringLiteral("Zebranie"));
        addNote(test::unitA, test::fixtureDay(offset + 100), QStringLiteral("Nie przypominać"), 0);
        addNote(test::unitB, test::fixtureDay(0), QStringLiteral("Inna jednostka"));
        const auto rows = search(30);
        QCOMPARE(rows.size(), text.isEmpty() ? 0 : 1);
        if (text.isEmpty())
            return;
        // A note row carries its date in the field that holds an IN clause for records, and
        // opening the row passes that date on.
        QCOMPARE(rows[0].in, test::fixtureDay(offset));
        QCOMPARE(rows[0].tytul, QStringLiteral("Kalendarium - Terminarz"));
        QCOMPARE(rows[0].ikona, 59);
        QCOMPARE(rows[0].tresc, text);
        QCOMPARE(rows[0].up, up);
    }

    // The records are written in the reverse of the expected order, so the result can't come from
    // the order of writing. The note has its place between the inspection and the OC insurance.
    void kindsInTheirOrder()
    {
        for (int kind : {4, 2, 5, 1, 0})
            addRecord(kind, test::unitA, 10 + kind, test::fixtureDay(-1));
        addNote(test::unitA, test::fixtureDay(0), QStringLiteral("Zebranie"));
        // Dates nobody can count from: no row.
        addRecord(0, test::unitA, 20, QStringLiteral(""));
        addRecord(1, test::unitA, 21, QStringLiteral("15.06.2026"));
        addRecord(2, test::unitA, 22, QStringLiteral("2026-02-30"));
        addRecord(4, test::unitA, 23, QStringLiteral("jutro"));
        addNote(test::unitA, QStringLiteral("2026-6-15"), QStringLiteral("Zła data"));
        QStringList titles;
        QList<reminders::WierszPulpitu> rows;
        // An exception is turned into a failure with its own text, as the search has to pass over
        // the unusable dates above without throwing.
        try {
            rows = search(14);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        for (const auto& row : rows)
            titles << row.tytul;
        QCOMPARE(titles, (QStringList{"Badania Lekarskie", "Badania Psychologiczne", "Uprawnienia do pojazdów specjalnych",
                                      "Przegląd techniczny sprzętu", "Kalendarium - Terminarz", "Ubezpieczenie OC"}));
    }

    void desktopShowsRows()
    {
        Desktop d;
        addRecord(0, test::unitA, 1, test::fixtureDay(0));
        addRecord(0, test::unitA, 2, test::fixtureDay(5));
        addNote(test::unitA, test::fixtureDay(3), QStringLiteral("Zebranie"));
        QVERIFY(core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx()));
        // Column 0 holds what a row opens with: the clause for records, the date for a note. The
        // hidden column 3 keeps TAK for the expired row, whose text is red, and NIE for the two
        // coming ones.
        QCOMPARE(column(d.list(), 0), (QStringList{"IN (1)", "IN (2)", test::fixtureDay(3)}));
        QCOMPARE(column(d.list(), 3), (QStringList{"TAK", "NIE", "NIE"}));
        QCOMPARE(d.list()->topLevelItem(0)->foreground(2).color(), QColor(Qt::red));
        QCOMPARE(d.list()->topLevelItem(1)->foreground(2).color(), QColor(Qt::black));
        QVERIFY(d.list()->isColumnHidden(3));
        QCOMPARE(d.header(), QStringLiteral("Przypomnień: 3"));
        QCOMPARE(d.status(), QStringLiteral("Przypomnień: 3"));
        QVERIFY(d.expanded());
        // Sign and hint stand for the next action, not the present state: the open panel offers
        // hiding, the folded one showing.
        QCOMPARE(reminders::desktopReminders()->close_przypom->text(), QStringLiteral("\\/"));
        QCOMPARE(reminders::desktopReminders()->close_przypom->toolTip(), QStringLiteral("Ukryj przypomnienia"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            d.w->grab().save(out + QStringLiteral("/pulpit_przypomnienia.png"));

        // Nothing found: the panel folds to its header, whatever the user chose.
        clearRecords();
        QVERIFY(core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx()));
        QCOMPARE(d.list()->topLevelItemCount(), 0);
        QCOMPARE(d.header(), QStringLiteral("Przypomnień: 0"));
        QCOMPARE(d.status(), QStringLiteral("Przypomnień: 0"));
        QVERIFY(!d.expanded());
        QCOMPARE(reminders::desktopReminders()->close_przypom->text(), QStringLiteral("/\\"));
        QCOMPARE(reminders::desktopReminders()->close_przypom->toolTip(), QStringLiteral("Pokaż przypomnienia"));
    }

    // The search goes through medical, psychological, permit and then inspection. The fourth needs
    // Sprzety and throws, so three rows have been found when it stops, and the panel has to show
    // and count them although the caller gets the exception.
    void failingStatementKeepsRowsSoFar()
    {
        Desktop d;
        addRecord(0, test::unitA, 1, test::fixtureDay(-1));
        addRecord(1, test::unitA, 2, test::fixtureDay(1));
        addRecord(5, test::unitA, 3, test::fixtureDay(1));
        addRecord(2, test::unitA, 4, test::fixtureDay(1));
        bool failed = false;
        {
            TableGone gone(QStringLiteral("Sprzety"));
            try {
                core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx());
            } catch (const sql::DbError&) {
                failed = true;
            }
        }
        QVERIFY(failed);
        QCOMPARE(column(d.list(), 0), (QStringList{"IN (1)", "IN (2)", "IN (3)"}));
        QCOMPARE(d.header(), QStringLiteral("Przypomnień: 3"));
        QCOMPARE(d.status(), QStringLiteral("Przypomnień: 3"));
        QVERIFY(d.expanded());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Two ways lead to the same question when reminders are off: the refresh and the button that
    // unfolds the panel. In both, yes opens the settings once and no opens nothing.
    void offQuestion_data()
    {
        QTest::addColumn<bool>("fromButton"); // the header's button, else "Odśwież przypomnienia"
        QTest::addColumn<bool>("yes");
        QTest::newRow("refresh, yes") << false << true;
        QTest::newRow("refresh, no") << false << false;
        QTest::newRow("expand, yes") << true << true;
        QTest::newRow("expand, no") << true << false;
    }
    void offQuestion()
    {
        QFETCH(bool, fromButton);
        QFETCH(bool, yes);
        Desktop d;
        addRecord(0, test::unitA, 1, test::fixtureDay(-1));
        core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx());
        // Folded first, so that the button's click is an expand, which is the case that asks.
        reminders::desktopReminders()->zwin();
        test::UnitContext::setReminders(d.ctx(), false);
        // Written after the search as a marker: a new search would put id 2 into the clause, and
        // the list would no longer read IN (1).
        addRecord(0, test::unitA, 2, test::fixtureDay(-1));
        // The answer has to be queued before the click or open(), because the question is asked
        // and answered inside that call.
        d.messages.answerNext(yes ? QMessageBox::Yes : QMessageBox::No);
        if (fromButton)
            reminders::desktopReminders()->close_przypom->click();
        else
            core::registry().open(QStringLiteral("Odwieprzypomnienia1Click"), d.ctx(), d.w);
        QCOMPARE(d.messages.messages().size(), 1);
        const ui::Message m = d.messages.last();
        QCOMPARE(m.title, QStringLiteral("Ustaw przypomnienia..."));
        QCOMPARE(m.text, QStringLiteral("Nie masz ustawionej funkcji Przypominania o zdarzeniach\r\nAby mieć możliwość "
                                        "używania Przypomnień, należy w ustawieniach włączyć opcję Przypomnienia\r\n"
                                        "Czy otworzyć okno ustawień?"));
        QCOMPARE(m.icon, QMessageBox::Warning);
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(d.registered.calls.settings, yes ? 1 : 0);
        QCOMPARE(column(d.list(), 0), QStringList{"IN (1)"});
        QVERIFY(!d.expanded());
    }

    // A note deleted among the calendar's found notes: switched off, the desktop keeps its off look
    // and its empty list; switched on, the count follows the delete.
    void foundNoteDeleteFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("reminders off") << false;
        QTest::newRow("reminders on") << true;
    }
    void foundNoteDeleteFollowsTheSetting()
    {
        QFETCH(bool, on);
        Desktop d;
        addNote(test::unitA, test::fixtureDay(2), QStringLiteral("Zebranie zarządu"));
        addNote(test::unitA, test::fixtureDay(3), QStringLiteral("Zebranie walne"));
        if (on) {
            core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx());
            QCOMPARE(d.header(), QStringLiteral("Przypomnień: 2"));
        } else {
            test::UnitContext::setReminders(d.ctx(), false);
            core::showRemindersOff(d.w, 19);
        }
        calendar::TF_Kalendarium_fraza found(d.ctx(), d.w);
        // Both notes contain the phrase and lie in the year asked for, so both are found; two rows
        // are needed to show that one delete leaves the other alone.
        found.Wypelnij(calendar::phraseNotes(d.ctx().Polacz_mysql(), test::unitA, QStringLiteral("2026"),
                                             QStringLiteral("Zebranie")));
        found.show();
        QVERIFY(QTest::qWaitForWindowExposed(&found));
        QCOMPARE(found.Lista->topLevelItemCount(), 2);
        found.Lista->setCurrentItem(found.Lista->topLevelItem(0));
        d.messages.answerNext(QMessageBox::Yes);
        // The key brings up the question answered above. The table is checked before the desktop,
        // so a failure tells whether the delete or the panel went wrong.
        QTest::keyClick(found.Lista, Qt::Key_Delete);
        QCOMPARE(d.messages.last().text, QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę?"));
        QCOMPARE(test::countRows(QStringLiteral("Kalendarium"), QStringLiteral("NIP_ID = :nip"),
                                 {{QStringLiteral(":nip"), test::unitA}}),
                 1);
        // Row 0 was the earlier note, so the one left is due in 3 days. With reminders on the
        // panel follows and counts 1; with them off the delete must neither fill the list nor
        // unfold the panel.
        if (on) {
            QCOMPARE(d.header(), QStringLiteral("Przypomnień: 1"));
            QCOMPARE(column(d.list(), 0), QStringList{test::fixtureDay(3)});
            QVERIFY(d.expanded());
        } else {
            QCOMPARE(d.header(), QStringLiteral("Brak ustawionych przypomnień!"));
            QCOMPARE(d.list()->topLevelItemCount(), 0);
            QVERIFY(!d.expanded());
        }
    }

    void collapseAndExpandWithoutSearching()
    {
        Desktop d;
        addRecord(0, test::unitA, 1, test::fixtureDay(-1));
        core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx());
        // Added without telling the panel. After folding and unfolding the list still reads IN
        // (1), which shows that the button changes the view and does not search again.
        addRecord(0, test::unitA, 2, test::fixtureDay(-1));
        reminders::Pulpit_przypomnienia* p = reminders::desktopReminders();
        p->close_przypom->click();
        QVERIFY(!d.expanded());
        QCOMPARE(p->Panel_przyp_nag->toolTip(), QStringLiteral("Pokaż przypomnienia"));
        p->close_przypom->click();
        QVERIFY(d.expanded());
        QCOMPARE(p->Panel_przyp_nag->toolTip(), QStringLiteral("Ukryj przypomnienia"));
        QCOMPARE(column(d.list(), 0), QStringList{"IN (1)"});
        QVERIFY(d.messages.isEmpty());
        // No connection or no unit: the refresh does nothing.
        d.ctx().clearActiveUnit();
        // Id 2 is still waiting in the table, so a refresh that ran in spite of the missing unit
        // would be seen as a changed list.
        core::registry().open(QStringLiteral("Odwieprzypomnienia1Click"), d.ctx(), d.w);
        QCOMPARE(column(d.list(), 0), QStringList{"IN (1)"});
    }

    // Two expired inspections share row 0 and the note is row 1. A record row opens the details
    // window with its clause and kind, while a note row hands over its date and opens no such
    // window.
    void openingRows()
    {
        Desktop d;
        addRecord(2, test::unitA, 7, test::fixtureDay(-1));
        addRecord(2, test::unitA, 8, test::fixtureDay(-2));
        addNote(test::unitA, test::fixtureDay(2), QStringLiteral("Zebranie"));
        core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), d.ctx());
        reminders::Pulpit_przypomnienia* p = reminders::desktopReminders();
        p->przypom_szczClick(); // nothing selected
        QVERIFY(d.modals.shown().isEmpty());
        QVERIFY(d.registered.calls.notes.isEmpty());

        p->Lista_przypom->setCurrentItem(p->Lista_przypom->topLevelItem(1));
        p->przypom_szczClick();
        QCOMPARE(d.registered.calls.notes, QStringList{test::fixtureDay(2)});

        QString klauzula, typ;
        // Registered before the key press, because the window is modal and holds up the call until
        // it closes. The callback copies the clause and the kind while the window exists, then
        // rejects it so that the test can go on.
        d.modals.expect(QStringLiteral("TF_przypomnienia"), [&](QDialog* dialog) {
            auto* w = qobject_cast<reminders::TF_przypomnienia*>(dialog);
            klauzula = w->klauzula;
            typ = w->typ;
            dialog->reject();
        });
        p->Lista_przypom->setCurrentItem(p->Lista_przypom->topLevelItem(0));
        QTest::keyClick(p->Lista_przypom, Qt::Key_Return);
        QCOMPARE(klauzula, QStringLiteral("IN (") + serverOrder(2, {"7", "8"}).join(',') + ')');
        QCOMPARE(typ, QStringLiteral("2"));
        QVERIFY(d.modals.problems().isEmpty());
    }
};

// Qt Test gets the caller's arguments, so a single test or data row can be picked by name on the
// command line.
int runSearchTests(int argc, char** argv)
{
    SearchTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_search.moc"
