// The action's save: one unit of work for the action, its new rows and the unit's years, the ids under
// two installations at once, the participants question, a failure on the way, and the new-action mode.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/sql/error.h"
#include "tests/main/actions/fixture.h"
#include "tests/main/actions/tests.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace vorn;
using actions::TF_Nowa_Akcja;
using namespace fixture;

namespace {

// Baseline request for a new action: every field the tests need is filled, while the id and the
// participant and equipment lists stay at their defaults for the caller to set. The dates lie in
// 2027, a year other than the 2026 the tests start with, and 08:00 to 09:15 agrees with 1 hour and
// 15 minutes.
actions::SaveRequest newAction()
{
    actions::SaveRequest r;
    r.isNew = true;
    r.values.Rodzaj_akcji = QStringLiteral("Pożar");
    r.values.Lokalizacja = QStringLiteral("Las");
    r.values.Miasto = QStringLiteral("Górki");
    r.values.Data_wyjazdu = QDate(2027, 1, 5);
    r.values.Godz_wyjazdu = QStringLiteral("08:00");
    r.values.Data_przyjazdu = QDate(2027, 1, 5);
    r.values.Godz_przyjazdu = QStringLiteral("09:15");
    r.values.godz = QStringLiteral("1");
    r.values.min = QStringLiteral("15");
    return r;
}

// Reads unit A's years straight from the table through the admin connection, so the result does
// not depend on the list the context holds in memory. Ordering by id gives the order of
// registration, which the years test compares. A failed query yields an empty list, which no
// caller here expects.
QStringList archiveYears()
{
    QStringList years;
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("SELECT Rok FROM Archiwa WHERE NIP_ID = :n ORDER BY id"));
    q.bindValue(QStringLiteral(":n"), unitA);
    q.exec();
    while (q.next())
        years << q.value(0).toString();
    return years;
}

} // namespace

// The tests share one scratch database, so each starts from cleared actions and builds its own
// Actions object. Some call saveAction directly to check the stored rows; the others drive the
// card, so that messages, pickers and the refresh of statistics are checked too.
class TstSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test function and again before every data row, so the ids and
    // counts a test expects do not depend on what ran earlier.
    void init() { clearActions(); }
    void cleanupTestCase() { clearActions(); }

    // A new action takes the largest id of the whole table plus one, its rows that id.
    void insertThroughFunctions()
    {
        Actions w;
        // The largest id belongs to unit B on purpose: a maximum taken over unit A's rows alone
        // would not give the 6 expected below.
        addAction(5, {{QStringLiteral("NIP_ID"), unitB}});
        actions::SaveRequest r = newAction();
        // The first field is left empty because the row has no id of its own yet; the save assigns
        // it.
        r.newParticipants = {actions::Uczestnik{QString(), QStringLiteral("3"), QStringLiteral("Lis Marek"),
                                                QStringLiteral("1970-01-01"), QStringLiteral("Dowódca"), QStringLiteral("Jan")}};
        r.newEquipment = {actions::Sprzet{QString(), QStringLiteral("9"), QStringLiteral("GBA"), QStringLiteral("Samochód"),
                                          QStringLiteral("Star"), QStringLiteral("KR 1")}};
        r.values.Uczestnikow = 1;
        r.values.Sprzetow = 1;
        const actions::SaveResult result = actions::saveAction(w.ctx(), r);
        QCOMPARE(result.id, 6);
        const QVariantMap row = action(6);
        QCOMPARE(row.value(QStringLiteral("NIP_ID")).toString(), unitA);
        // Rok follows the action's dates in 2027, while Data_rej is the test's current day,
        // 2026-06-15. Keeping the two years apart shows that one is not taken from the other.
        QCOMPARE(row.value(QStringLiteral("Rok")).toString(), QStringLiteral("2027"));
        QCOMPARE(row.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
        // The request said "Górki"; the town is stored in capitals.
        QCOMPARE(row.value(QStringLiteral("Miasto")).toString(), QStringLiteral("GÓRKI"));
        // The column holds the minutes part only: with godz 1 and min 15 it is 15, not the 75
        // minutes between 08:00 and 09:15.
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), 15);
        // An insert leaves Ost_Edit without a value.
        QVERIFY(!row.value(QStringLiteral("Ost_Edit")).isValid());
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 6 AND NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitA}}),
                 1);
        // The id handed back to the caller must be the one the table really holds.
        QCOMPARE(test::selectRow(QStringLiteral("SELECT id FROM Akcje_sprzety WHERE id_akcji = 6"))
                     .value(QStringLiteral("id"))
                     .toInt(),
                 result.equipmentIds.value(0));
    }

    // Another installation holds the next id uncommitted: this save waits, then takes the one after.
    void racingIds()
    {
        Actions w;
        addAction(1);
        // Shared by the two threads, hence atomic. It keeps the save from starting before the
        // other transaction holds id 2.
        std::atomic<bool> holding{false};
        std::thread other([&] {
            {
                // Opened inside the thread because a Qt database connection may be used only by
                // the thread that created it.
                QSqlDatabase db = test::ScratchDatabase::instance().connect(QStringLiteral("racer"));
                QSqlQuery q(db);
                q.exec(QStringLiteral("START TRANSACTION"));
                // With id 1 in the table the save also arrives at 2 as the next id. The open
                // transaction keeps that key locked, so the save's insert has to wait for it.
                q.exec(QStringLiteral("INSERT INTO Akcje (id, NIP_ID) VALUES (2, '1234563218')"));
                holding = true;
                // Committed once the save's insert waits on the held id.
                QSqlQuery waiting(db);
                // After 30 seconds the loop gives up and the commit runs anyway, so a save that
                // never reaches its insert cannot keep this thread polling forever.
                const QDeadlineTimer deadline(30000);
                // Polls the server's process list for another connection on this schema that is
                // running the insert. The space after Akcje in the pattern keeps inserts into
                // Akcje_czlonkowie and Akcje_sprzety from matching.
                while (!deadline.hasExpired() &&
                       !(waiting.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> "
                                                     "CONNECTION_ID() AND DB = DATABASE() AND INFO LIKE 'INSERT INTO Akcje %'")) &&
                         waiting.next() && waiting.value(0).toInt() > 0))
                    QThread::msleep(10);
                q.exec(QStringLiteral("COMMIT"));
            }
            // Runs after the inner block because the connection and both queries must be destroyed
            // before the name is removed; otherwise Qt warns that the connection is still in use.
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        while (!holding)
            QThread::msleep(10);
        const actions::SaveResult result = actions::saveAction(w.ctx(), newAction());
        // Joined before the checks, so that the thread has finished when the rows are compared.
        other.join();
        QCOMPARE(result.id, 3);
        QCOMPARE(action(2).value(QStringLiteral("NIP_ID")).toString(), unitB);
        QCOMPARE(action(3).value(QStringLiteral("NIP_ID")).toString(), unitA);
    }

    // An update that finds no row of the unit is an error and writes nothing.
    void updateOfNoRow()
    {
        Actions w;
        // Id 4 exists but belongs to unit B. The save runs for unit A, so its update must match on
        // the unit as well as on the id.
        addAction(4, {{QStringLiteral("NIP_ID"), unitB}});
        actions::SaveRequest r = newAction();
        r.isNew = false;
        r.id = 4;
        r.newParticipants = {actions::Uczestnik{QString(), QStringLiteral("3"), QStringLiteral("Lis Marek"), {}, {}, {}}};
        QVERIFY_THROWS_EXCEPTION(sql::DbError, actions::saveAction(w.ctx(), r));
        QCOMPARE(action(4).value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Pożar"));
        // This is the telling column: the request carries "Las", whereas Rodzaj_akcji is "Pożar"
        // both in the request and in the stored row.
        QCOMPARE(action(4).value(QStringLiteral("Lokalizacja")).toString(), QStringLiteral("Stodoła"));
        // The request carried one new participant, so zero rows shows that the failed update left
        // none behind.
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie")), 0);
    }

    // Without participants the save asks: Yes opens the picker and saves nothing, No saves.
    void participantsQuestion_data()
    {
        QTest::addColumn<bool>("addThem");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void participantsQuestion()
    {
        QFETCH(bool, addThem);
        Actions w;
        addAction(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            // Sets what the next picker returns. The equipment gives the card something unsaved,
            // whose presence in the table later tells whether the save ran.
            w.pick = {{QStringLiteral("9"), QStringLiteral("GBA"), QStringLiteral("Samochód"), QStringLiteral("Star"),
                       QStringLiteral("KR 1")}};
            card.Nowy_sprzetClick();
            // The picker now returns nothing, so the one opened by answering Yes adds no
            // participant. Calls and messages are cleared too, which leaves only what the save
            // itself causes.
            w.pick.clear();
            w.calls.clear();
            w.unit.messages.clear();
            // Only No is queued; the Yes row relies on the answer given when nothing is queued.
            if (!addThem)
                w.unit.messages.answerNext(QMessageBox::No);
            card.ZapiszClick();
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Brak uczestników akcji"));
            // Yes leaves the card open so that participants can be added; No saves and closes it.
            QCOMPARE(card.isVisible(), addThem);
        });
        if (addThem) {
            QCOMPARE(w.calls, QStringList{QStringLiteral("picker U")});
            // Ost_Edit without a value and no equipment row together show that neither the action
            // nor its lists were written.
            QVERIFY(!action(1).value(QStringLiteral("Ost_Edit")).isValid());
            QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety")), 0);
        } else {
            QCOMPARE(w.calls, QStringList{QStringLiteral("stats")});
            // The counters are stored with the action: no participants, and the one piece of
            // equipment picked above.
            QCOMPARE(action(1).value(QStringLiteral("Uczestnikow")).toInt(), 0);
            QCOMPARE(action(1).value(QStringLiteral("Sprzetow")).toInt(), 1);
            QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety"), QStringLiteral("id_akcji = 1")), 1);
        }
    }

    // The years of the two dates the unit lacks: registered once each, departure first, and in the
    // unit's list of years once the save committed.
    void years_data()
    {
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<QDate>("arrival");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("both known") << QDate(2026, 3, 10) << QDate(2026, 3, 11) << QStringList{};
        // Both dates fall in 2027, so the year must be added once, not once per date.
        QTest::newRow("one new year") << QDate(2027, 2, 1) << QDate(2027, 2, 2) << QStringList{QStringLiteral("2027")};
        // The trip crosses New Year, so both years are new and 2028, the departure's, must come
        // first.
        QTest::newRow("two new years") << QDate(2028, 12, 31) << QDate(2029, 1, 1)
                                       << QStringList{QStringLiteral("2028"), QStringLiteral("2029")};
        // Departure is in the known year 2026, so only the arrival's 2027 is added.
        QTest::newRow("new arrival year only") << QDate(2026, 12, 31) << QDate(2027, 1, 1)
                                               << QStringList{QStringLiteral("2027")};
    }
    void years()
    {
        QFETCH(QDate, departure);
        QFETCH(QDate, arrival);
        QFETCH(QStringList, added);
        Actions w;
        addAction(1);
        // With a participant present the save does not ask its question, so no answer has to be
        // queued.
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        w.open(1, [&](TF_Nowa_Akcja& card) {
            test::pickDay(card.D_wyjazd, departure);
            test::pickDay(card.D_przyjazd, arrival);
            card.ZapiszClick();
            QVERIFY(!card.isVisible());
        });
        QCOMPARE(archiveYears(), QStringList{QStringLiteral("2026")} + added);
        // The list in memory must match the table, in the same order.
        QCOMPARE(w.ctx().Lista_lat(), QStringList{QStringLiteral("2026")} + added);
        QCOMPARE(w.calls, QStringList{QStringLiteral("stats")});
        // The action keeps the year it was written with.
        QCOMPARE(action(1).value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
    }

    // A failure on the last insert leaves every table as it was, the list of years too; the card stays
    // open with its input and no statistics are refreshed. The next save, once it can, writes it all.
    void failureInEquipmentInsert()
    {
        Actions w;
        addAction(1);
        // The whole row is kept, so that the comparison after the failure covers every column, not
        // just the ones edited here.
        const QVariantMap before = action(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            w.pick = {{QStringLiteral("5"), QStringLiteral("Nowak Jan"), QStringLiteral("1980-01-01"),
                       QStringLiteral("Strażak"), QString()}};
            card.nowy_uczestnikClick();
            w.pick = {{QStringLiteral("9"), QStringLiteral("GBA"), QStringLiteral("Samochód"), QStringLiteral("Star"),
                       QStringLiteral("KR 1")}};
            card.Nowy_sprzetClick();
            // 2030 is a new year for the unit, so the save also has a year to register and the
            // failure must undo that as well.
            test::pickDay(card.D_wyjazd, QDate(2030, 1, 1));
            test::pickDay(card.D_przyjazd, QDate(2030, 1, 1));
            test::typeText(card.cmb_Interwencje, QStringLiteral("Ćwiczenia"));
            w.calls.clear();
            {
                // Makes inserts into Akcje_sprzety fail for as long as the object lives. The
                // enclosing braces end its life, so the second save below can succeed.
                Failure failure(QStringLiteral("Akcje_sprzety"), QStringLiteral("INSERT"));
                card.ZapiszClick();
                QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
                QVERIFY(w.unit.messages.last().text.startsWith(QStringLiteral("Błąd zapisu!\r\nAwaria zapisu")));
                QVERIFY(card.isVisible());
                QCOMPARE(action(1), before);
                QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie")), 0);
                QCOMPARE(archiveYears(), QStringList{QStringLiteral("2026")});
                QCOMPARE(w.ctx().Lista_lat(), QStringList{QStringLiteral("2026")});
                QVERIFY(w.calls.isEmpty());
                // The picked participant still has a blank first column after the failed save. The
                // next save must write it as a new row, which the count of one at the end
                // confirms.
                QCOMPARE(card.Lista_uczestnik->topLevelItem(0)->text(0), QString());
                QCOMPARE(card.cmb_Interwencje->currentText(), QStringLiteral("Ćwiczenia"));
            }
            // The same card is saved again with nothing re-entered, so all that reaches the tables
            // now comes from the input it kept.
            card.ZapiszClick();
            QVERIFY(!card.isVisible());
        });
        QCOMPARE(w.calls, QStringList{QStringLiteral("stats")});
        QCOMPARE(action(1).value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Ćwiczenia"));
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 1")), 1);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety"), QStringLiteral("id_akcji = 1")), 1);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        QCOMPARE(archiveYears(), (QStringList{QStringLiteral("2026"), QStringLiteral("2030")}));
    }

    // Task 4 opens the card for a new action: today and now, no print; its read-only event place stops
    // every save.
    void newActionMode()
    {
        Actions w;
        // Registered before the task runs, because the handler has to act on the card while the
        // task has it open.
        w.unit.modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* d) {
            auto* card = qobject_cast<TF_Nowa_Akcja*>(d);
            QCOMPARE(card->windowTitle(), QStringLiteral(" Nowa akcja - wyjazd..."));
            QCOMPARE(card->panel_caption->text(), QStringLiteral(" Nowa akcja - wyjazd..."));
            QCOMPARE(card->D_wyjazd->date(), QDate(2026, 6, 15));
            QCOMPARE(card->godz_wyjazdu->text(), QStringLiteral("09:30"));
            QCOMPARE(card->godz_przyjazdu->text(), QStringLiteral("09:30"));
            QVERIFY(!card->Drukuj->isEnabled());
            test::typeText(card->cmb_Interwencje, QStringLiteral("Pożar"));
            test::typeText(card->miejsce, QStringLiteral("Górki"));
            card->ZapiszClick();
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Wypełnij pola..."));
            // miejsce_zd is the one field left blank here, and the card marks it as missing
            // instead of saving.
            QVERIFY(card->markedMissing(card->miejsce_zd));
            // Closes the card, so that control returns from runTask.
            card->reject();
        });
        QVERIFY(core::registry().runTask(4, w.ctx(), w.main));
        // The checks above sit in the handler and would be skipped silently if the card never
        // opened; this proves that it ran.
        QVERIFY(w.unit.modals.allUsed());
        QCOMPARE(test::countRows(QStringLiteral("Akcje")), 0);
    }

    // The new action's id cannot be read: the card says so in its access box, not the save's, and
    // no row is written, not even the new year.
    void aNewIdThatCannotBeRead()
    {
        Actions w;
        const QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        w.unit.modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* d) {
            auto* card = qobject_cast<TF_Nowa_Akcja*>(d);
            test::typeText(card->cmb_Interwencje, QStringLiteral("Pożar"));
            test::typeText(card->miejsce, QStringLiteral("Górki"));
            // Filled as another opener would; the user cannot type there in this edition.
            card->miejsce_zd->setText(QStringLiteral("Las"));
            test::pickDay(card->D_wyjazd, QDate(2031, 2, 2));
            test::pickDay(card->D_przyjazd, QDate(2031, 2, 2));
            w.unit.messages.answerNext(QMessageBox::No); // no participants, save anyway
            // With the table renamed, reading the largest id fails although the connection itself
            // works.
            QSqlQuery(admin).exec(QStringLiteral("RENAME TABLE Akcje TO Akcje_ukryte"));
            card->ZapiszClick();
            // Renamed back before any check: a failing check leaves the handler at once, and the
            // table would then be missing for the rest of the run.
            QSqlQuery(admin).exec(QStringLiteral("RENAME TABLE Akcje_ukryte TO Akcje"));
            // Two messages: the participants question answered with No, then the error.
            QCOMPARE(w.unit.messages.messages().size(), 2);
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd dostępu..."));
            // The fixed prefix is followed by the error's own text, which must name the table; the
            // actual text is printed if the check fails.
            QVERIFY2(w.unit.messages.last().text.startsWith(QStringLiteral("Błąd! - ")) &&
                         w.unit.messages.last().text.contains(QStringLiteral("Akcje")),
                     qPrintable(w.unit.messages.last().text));
            QCOMPARE(w.unit.messages.last().icon, QMessageBox::Critical);
            QVERIFY(card->isVisible());
            QCOMPARE(card->flaga, QStringLiteral("0"));
            card->reject();
        });
        QVERIFY(core::registry().runTask(4, w.ctx(), w.main));
        QVERIFY(w.unit.modals.allUsed());
        QCOMPARE(test::countRows(QStringLiteral("Akcje")), 0);
        // 2031 must not appear, although the card's dates called for it.
        QCOMPARE(archiveYears(), QStringList{QStringLiteral("2026")});
        QVERIFY(w.calls.isEmpty());
    }
};

// Entry point for the runner that calls the test groups; the result is zero when every test
// passed.
int runSaveTests(int argc, char** argv)
{
    TstSave t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_save.moc"
