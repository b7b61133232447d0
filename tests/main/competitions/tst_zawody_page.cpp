// The competitions page inside the main window over two units: the working year by Rok or a period
// of dates, the list's formats and towns, the card it opens, the delete with its participants in one
// unit of work, the load error, and the navigation and unit choice through the registry.
#include "main/competitions/A_Zawody.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/core/jednostki_osp.h"
#include "main/core/nawigacja.h"
#include "main/core/registry.h"
#include "tests.h"
#include "tests/main/competitions/common.h"
#include "tests/support/datepicker.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;
using namespace vorn::competitions;

namespace {

// Looks the page up anew at each call, so no helper keeps a pointer into an earlier window. Call
// it only while a ct::Window is alive, since the page is one of the main window's widgets.
A_Zawody* page()
{
    return zawodyPage();
}

// Reads column 0 from top to bottom, so a comparison with these ids checks the order of the list
// as well as its content.
QStringList ids()
{
    return ct::column(page()->Lista_zawody, 0);
}

// Clicks the period's radio button, which enables the two pickers, and then sets both ends. It
// loads nothing, so the caller still has to refresh the list before reading it.
void choosePeriod(const QDate& from, const QDate& to)
{
    page()->r_zawody_wg_dat->click();
    page()->d_zawody_od->setDate(from);
    page()->d_zawody_do->setDate(to);
}

} // namespace

class TstZawodyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test function and again before each row of a data-driven one. A
    // test may therefore delete or add rows freely, and the ids and counts expected below hold
    // only for this starting set.
    void init()
    {
        ct::clearAll();
        // Unit A: three of 2026 (one dated in 2025), one of 2025, one of 2024 on a day its 2026 one shares.
        ct::Z a{1};
        // Only the date is set. The figures 1,45, 2,30, 5 and 9,15 and the town Kraków expected
        // for this row rest on what ct::Z fills in by itself.
        a.data = QStringLiteral("2026-05-10");
        ct::addZawody(a);
        ct::Z lateEntry{2};
        // The date lies in 2025 while Rok keeps its default. The row tells a load by Rok, which
        // lists it under 2026, from a load by date.
        lateEntry.data = QStringLiteral("2025-12-30");
        // The relay flag is off although a relay value is stored on the next line. The list must
        // go by the flag and show "Nie dotyczy", and the card must hide the relay field.
        lateEntry.czySztafeta = 0;
        lateEntry.sztafeta = QStringLiteral("1");
        // A null here has to come out as 0, both in the list's column 7 and in the card's label.
        lateEntry.karne = QVariant();
        lateEntry.suma = QStringLiteral("2.3");
        // The spaces around the name test the trimming: the towns list is expected to hold plain
        // "Skawina".
        lateEntry.miasto = QStringLiteral("  Skawina ");
        ct::addZawody(lateEntry);
        ct::Z third{3};
        third.data = QStringLiteral("2026-03-01");
        // With this flag off, column 6 reads "Nie dotyczy" in place of a time.
        third.czyBojowe = 0;
        third.miasto = QStringLiteral("Wieliczka");
        ct::addZawody(third);
        ct::Z old{4};
        // Both Rok and date are 2025, so the working year 2026 leaves this row out and only a
        // period reaches it.
        old.rok = QStringLiteral("2025");
        old.data = QStringLiteral("2025-06-01");
        ct::addZawody(old);
        ct::Z older{5};
        // Rok 2024 keeps this row out of the working year, while its date equals that of row 3. A
        // period covering that day has to list both, 3 before 5.
        older.rok = QStringLiteral("2024");
        older.data = QStringLiteral("2026-03-01");
        ct::addZawody(older);
        // Unit B of the same year and dates.
        ct::Z b{6};
        // This row must not turn up in any list or towns check made for unit A. It is the one row
        // expected once the unit is switched.
        b.nip = ct::unitB;
        b.miasto = QStringLiteral("Gdańsk");
        ct::addZawody(b);
    }
    // Since init() clears before each test, only the rows of the last test are left to remove
    // here.
    void cleanupTestCase() { ct::clearAll(); }

    void theWorkingYearByRok()
    {
        ct::Window w;
        QVERIFY(page());
        QCOMPARE(w.w->PC1()->widget(core::A_Zawody), static_cast<QWidget*>(page()));
        // The page starts in the working-year mode, where the dates play no part, so both pickers
        // are disabled.
        QVERIFY(!page()->d_zawody_od->isEnabled() && !page()->d_zawody_do->isEnabled());
        // The pickers start at the fixture's fixed date, so the result does not depend on the day
        // the tests are run.
        QCOMPARE(page()->d_zawody_od->date(), test::fixtureNow.date());
        page()->odswiez_zawody->click();
        // Ordered by date; the one dated 2025 but stored under 2026 is listed.
        QCOMPARE(ids(), (QStringList{"2", "3", "1"}));
        QCOMPARE(w.status(2), QStringLiteral("Wszystkich współzawodnictw: 3"));
        // Despite its name this is the last of the three rows: index 2 holds id 1, the latest
        // date.
        const QTreeWidgetItem* first = page()->Lista_zawody->topLevelItem(2);
        QCOMPARE(first->text(1), QStringLiteral("2026-05-10"));
        QCOMPARE(first->text(5), QStringLiteral("1,45"));
        QCOMPARE(first->text(6), QStringLiteral("2,30"));
        QCOMPARE(first->text(7), QStringLiteral("5"));
        QCOMPARE(first->text(8), QStringLiteral("9,15"));
        QCOMPARE(first->text(9), QStringLiteral("Kraków"));
        const QTreeWidgetItem* late = page()->Lista_zawody->topLevelItem(0);
        QCOMPARE(late->text(5), QStringLiteral("Nie dotyczy"));
        QCOMPARE(late->text(7), QStringLiteral("0"));
        // Stored as "2.3" and shown as "2,30": the list uses a decimal comma and pads to two
        // places.
        QCOMPARE(late->text(8), QStringLiteral("2,30"));
        QCOMPARE(page()->Lista_zawody->topLevelItem(1)->text(6), QStringLiteral("Nie dotyczy"));
        // Towns trimmed and each once; unit B's never.
        QCOMPARE(w.ctx().Lista_miast().count(QStringLiteral("Kraków")), 1);
        QVERIFY(w.ctx().Lista_miast().contains(QStringLiteral("Skawina")));
        QVERIFY(!w.ctx().Lista_miast().contains(QStringLiteral("Gdańsk")));
        // The second load meets the same towns again. The count of 1 below shows that it does not
        // append what the list already holds.
        page()->odswiez_zawody->click();
        QCOMPARE(w.ctx().Lista_miast().count(QStringLiteral("Kraków")), 1);
        QVERIFY(w.fx.messages.isEmpty());
        // A null override cursor means that each wait cursor set during the loads was also
        // restored.
        QVERIFY(!QApplication::overrideCursor());
    }

    void aPeriodOfDates_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        // The period ignores Rok, so rows stored under 2024, 2025 and 2026 come together by date:
        // 4 of June 2025, 2 of December, 3 and 5 of 1 March 2026, then 1 of May.
        QTest::newRow("any Rok") << QDate(2025, 1, 1) << QDate(2026, 12, 31) << QStringList{"4", "2", "3", "5", "1"};
        QTest::newRow("equal dates") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << QStringList{"3", "5"};
        // The ends are not swapped when "from" lies after "to"; the period is simply empty.
        QTest::newRow("reversed") << QDate(2026, 12, 31) << QDate(2025, 1, 1) << QStringList{};
        // Row 2 lies on the first day and rows 3 and 5 on the last, so both ends count. Row 4 is
        // too early and row 1 too late.
        QTest::newRow("inclusive ends") << QDate(2025, 12, 30) << QDate(2026, 3, 1) << QStringList{"2", "3", "5"};
    }
    void aPeriodOfDates()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        ct::Window w;
        choosePeriod(from, to);
        QVERIFY(page()->d_zawody_od->isEnabled());
        // Choosing loads nothing; Enter in a date picker refreshes.
        QCOMPARE(page()->count(), 0);
        QTest::keyClick(page()->d_zawody_do, Qt::Key_Return);
        QCOMPARE(ids(), expected);
        QCOMPARE(w.status(2), QStringLiteral("Wszystkich współzawodnictw: %1").arg(expected.size()));
        page()->r_zawody_wsz->click();
        QVERIFY(!page()->d_zawody_od->isEnabled());
    }

    // A date half typed into a picker of the period and confirmed by Return: the field makes it whole
    // before the page loads, and the page loads for the period its pickers then show.
    void aHalfTypedDateConfirmedByReturn_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // what the picker shows after Return
        QTest::addColumn<QStringList>("expected");
        // The picker shows 2026-06-10 before, the other one 2025-01-01 or 2026-12-31.
        QTest::newRow("from, half a month") << "d_zawody_od" << "2026-3" << "2026-03-10" << QStringList{"1"};
        QTest::newRow("from, half a day") << "d_zawody_od" << "2026-03-1" << "2026-03-01" << QStringList{"3", "5", "1"};
        // The period now ends on 2026-05-01, nine days before row 1, so that row falls out.
        QTest::newRow("to, half a day") << "d_zawody_do" << "2026-05-1" << "2026-05-01" << QStringList{"4", "2", "3", "5"};
        QTest::newRow("to, a whole date") << "d_zawody_do" << "2026-05-10" << "2026-05-10"
                                          << QStringList{"4", "2", "3", "5", "1"};
    }
    void aHalfTypedDateConfirmedByReturn()
    {
        QFETCH(QString, picker);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QStringList, expected);
        ct::Window w;
        // Typing needs a picker that is really on screen, so the page is made current and the
        // window exposed before any key is sent.
        w.w->PC1()->setCurrentIndex(core::A_Zawody);
        QVERIFY(QTest::qWaitForWindowExposed(w.w));
        choosePeriod(QDate(2025, 1, 1), QDate(2026, 12, 31));
        auto* field = page()->findChild<QDateEdit*>(picker);
        // Only the picker under test moves to 2026-06-10; the other keeps its end of the wide
        // period set above. The half-typed keys then complete against this known date.
        field->setDate(QDate(2026, 6, 10));
        test::typeInto(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
        // The text is what the user sees and the date is what the load reads, so the two are
        // checked separately.
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->date(), QDate::fromString(shown, Qt::ISODate));
        QCOMPARE(ids(), expected);
        QCOMPARE(w.status(2), QStringLiteral("Wszystkich współzawodnictw: %1").arg(expected.size()));
    }

    void openingTheCard()
    {
        // Competition 2 is the top row of the list, and this single participant gives the [1] in
        // the card's group title.
        ct::addUczestnik(ct::unitA, 2, 11, QStringLiteral("Nowak Jan"), QStringLiteral("1990-01-01"));
        ct::Window w;
        page()->odswiez_zawody->click();
        page()->Lista_zawody->setCurrentItem(page()->Lista_zawody->topLevelItem(0));
        QString caption, relayShown, participants, karne;
        // Starts as true, so the check for false below can pass only if the handler really read
        // the card.
        bool relayTicked = true;
        // The expectation must stand before Return is pressed, because the card is modal and the
        // key press returns only after it closes. The handler copies what it needs into locals
        // while the card is open, then rejects it.
        w.fx.modals.expect(QStringLiteral("TF_Zawody"), [&](QDialog* d) {
            auto* card = static_cast<TF_Zawody*>(d);
            caption = card->windowTitle();
            relayTicked = card->r_sztafeta->isChecked();
            relayShown = card->edt_sztafeta->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
            participants = card->GroupBox3->title();
            karne = card->P_karne->text();
            d->reject();
        });
        page()->Lista_zawody->setFocus();
        QTest::keyClick(page()->Lista_zawody, Qt::Key_Return);
        QVERIFY(w.fx.modals.allUsed());
        QCOMPARE(caption, QStringLiteral("Podgląd..."));
        QVERIFY(!relayTicked);
        QCOMPARE(relayShown, QStringLiteral("hidden"));
        QCOMPARE(participants, QStringLiteral(" Uczestników: [1]"));
        QCOMPARE(karne, QStringLiteral("0"));
        // The popup offers the row commands only for a selected row; nothing selected opens nothing.
        page()->Lista_zawody->clearSelection();
        page()->Menu_zawodyPopup();
        QVERIFY(!page()->Podglad1->isEnabled());
        // No dialog is expected at this point, so a card opened without a selected row would be
        // reported among the problems.
        page()->edytuj_zawody->click();
        QVERIFY(w.fx.modals.problems().isEmpty());
    }

    void deleteRemovesTheParticipantsToo()
    {
        ct::addMember(11, ct::unitA, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("1990-01-01"));
        ct::addUczestnik(ct::unitA, 1, 11, QStringLiteral("Nowak Jan"), QStringLiteral("1990-01-01"));
        ct::addUczestnik(ct::unitA, 1, 12, QStringLiteral("Łęcka Ewa"), QStringLiteral("1995-02-03"));
        // The same competition number under unit B. The delete has to filter by unit as well as by
        // number, or this row would go too.
        ct::addUczestnik(ct::unitB, 1, 11, QStringLiteral("Obcy Jan"), QStringLiteral("1980-01-01"));
        ct::Window w;
        page()->odswiez_zawody->click();
        page()->Lista_zawody->setCurrentItem(page()->Lista_zawody->topLevelItem(2));
        page()->Lista_zawody->setFocus();
        {
            // The failure lasts only to the end of this block, so the same key press succeeds
            // right after it.
            ct::Failure failure(QStringLiteral("BEFORE DELETE"), QStringLiteral("Zawody"));
            QTest::keyClick(page()->Lista_zawody, Qt::Key_Delete);
            // Two messages come in order: first the question, then the error.
            QCOMPARE(w.fx.messages.messages().size(), 2);
            QCOMPARE(w.fx.messages.messages().at(0).kind, 4);
            QCOMPARE(w.fx.messages.messages().at(0).text, QStringLiteral("Czy napewno czcesz na stałe usunąć współzawodnictwo?"));
            QCOMPARE(w.fx.messages.last().title, QStringLiteral("Błąd usuwania..."));
            QVERIFY(w.fx.messages.last().text.startsWith(QStringLiteral("Błąd usuwania! \r\n")));
            // Two participants of unit A and one of unit B: the failed delete left none of them
            // missing, and the list still shows its three rows.
            QCOMPARE(test::countRows(QStringLiteral("Zawody_czlonkowie"), QStringLiteral("ID_zaw = 1")), 3);
            QCOMPARE(test::countRows(QStringLiteral("Zawody"), QStringLiteral("id = 1")), 1);
            QCOMPARE(page()->count(), 3);
        }
        // Emptied so that the count of 1 below covers the second attempt alone: the question is
        // asked and success brings no message.
        w.fx.messages.clear();
        QTest::keyClick(page()->Lista_zawody, Qt::Key_Delete);
        QCOMPARE(w.fx.messages.messages().size(), 1);
        QCOMPARE(test::countRows(QStringLiteral("Zawody"), QStringLiteral("id = 1")), 0);
        QCOMPARE(test::countRows(QStringLiteral("Zawody_czlonkowie"), QStringLiteral("ID_zaw = 1")), 1);
        QCOMPARE(test::countRows(QStringLiteral("Zawody_czlonkowie"), QStringLiteral("NIP_ID = :n"), {{QStringLiteral(":n"), ct::unitB}}), 1);
        // Participation rows go with the competition, but the member's own record stays.
        QCOMPARE(test::countRows(QStringLiteral("Czlonkowie")), 1);
        QCOMPARE(ids(), (QStringList{"2", "3"}));
        // After a delete the status bar uses another wording than after a load.
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Współzawodnictw - Zawodów: 2"));
        // Refused, nothing goes.
        w.fx.messages.answerNext(0);
        QTest::keyClick(page()->Lista_zawody, Qt::Key_Delete);
        QCOMPARE(page()->count(), 2);
    }

    // The bar's maximum is the load's own row count, whatever an earlier load (of equipment, say)
    // left there, also past a step of the bar.
    void theProgressBarCountsTheLoadsRows_data()
    {
        QTest::addColumn<int>("leftMaximum");
        QTest::addColumn<int>("extraRows");
        // The bar still has a maximum of 5000 from before, and the load must bring it down to its
        // own 3.
        QTest::newRow("after a larger load") << 5000 << 0;
        QTest::newRow("past two steps") << 100 << 130;
    }
    void theProgressBarCountsTheLoadsRows()
    {
        QFETCH(int, leftMaximum);
        QFETCH(int, extraRows);
        // Adds ids from 100 up, under the default Rok, so they join the year's three rows: 130
        // extra rows make 133.
        for (int i = 0; i < extraRows; ++i)
            ct::addZawody(ct::Z{100 + i});
        ct::Window w;
        w.w->Progress()->setMaximum(leftMaximum);
        page()->odswiez_zawody->click();
        QCOMPARE(page()->count(), 3 + extraRows);
        QCOMPARE(w.w->Progress()->maximum(), 3 + extraRows);
        QCOMPARE(w.w->Progress()->value(), 0);
    }

    // The connection test comes while the load's panel still stands; the load's end takes it away.
    void aLoadErrorShowsTheConnectionTest()
    {
        ct::Window w;
        // With the table renamed, the load's query fails in the server while the connection itself
        // stays good.
        ct::exec(QStringLiteral("RENAME TABLE Zawody TO Zawody_away"));
        QString header;
        bool panelShown = false;
        w.fx.modals.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
            header = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
            // Has to be read inside the handler, because the panel is gone once the load ends.
            panelShown = w.w->Panel_Progress()->isVisible();
            d->reject();
        });
        w.fx.messages.answerNext(QMessageBox::No);
        page()->odswiez_zawody->click();
        // The table gets its name back before the first check. A failing QVERIFY returns from the
        // test at once and would leave the table missing for the tests that follow.
        ct::exec(QStringLiteral("RENAME TABLE Zawody_away TO Zawody"));
        QVERIFY(w.fx.modals.allUsed());
        QVERIFY2(header.startsWith(QStringLiteral("Błąd: ")) && header.contains(QStringLiteral("Zawody")), qPrintable(header));
        QVERIFY(panelShown);
        QVERIFY(!w.w->Panel_Progress()->isVisible());
        QCOMPARE(page()->count(), 0);
        QVERIFY(!QApplication::overrideCursor());
        // After the answer No the main window is still there.
        QVERIFY(!w.w.isNull());
    }

    void navigationAndUnitChoice()
    {
        ct::Window w;
        // Task 21 loads an empty list once and shows the page.
        w.w->Wykonaj_zadanie(21);
        QCOMPARE(w.w->PC1()->currentIndex(), int(core::A_Zawody));
        QCOMPARE(page()->count(), 3);
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Zawody - Współzawodnictwa"));
        // Added behind the page's back: the count stays at 3 after the next task 21, which proves
        // that a filled list is not loaded again.
        ct::Z more{7};
        ct::addZawody(more);
        w.w->Wykonaj_zadanie(21);
        QCOMPARE(page()->count(), 3);
        // The side button the same, with its count.
        w.w->PC1()->setCurrentIndex(core::A_Pulpit);
        w.w->findChild<QPushButton*>(QStringLiteral("P5"))->click();
        QCOMPARE(w.w->PC1()->currentIndex(), int(core::A_Zawody));
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Lista współzawodnictw"));
        // The number comes from the list, which holds 3 rows, although the table now has 4 for
        // this year.
        QCOMPARE(w.status(2), QStringLiteral("Wszystkich współzawodnictw: 3"));
        // The unit choice empties the list, so the next visit loads the other unit's.
        core::UnitChoice choice;
        choice.NIP_ID = ct::unitB;
        core::applyUnitChoice(w.ctx(), choice);
        QCOMPARE(page()->count(), 0);
        w.w->Wykonaj_zadanie(21);
        QCOMPARE(ids(), QStringList{"6"});
        // The year archive's loader.
        w.ctx().setRok_roboczy(QStringLiteral("2025"));
        QVERIFY((core::registry().call<void(core::MainContext&, QProgressBar*)>(QStringLiteral("Zaladuj_Zawody"),
                                                                                  w.ctx(), w.w->Progress())));
        QCOMPARE(page()->count(), 0);
    }

    void searchAndShortcuts()
    {
        ct::Window w;
        w.w->PC1()->setCurrentIndex(core::A_Zawody);
        page()->znajdz_zawody->setFocus();
        QCOMPARE(page()->znajdz_zawody->text(), QString());
        // Nothing was loaded in this window, so Return brings the message about an empty list and
        // not a filter.
        page()->znajdz_zawody->setText(QStringLiteral("Kraków"));
        QTest::keyClick(page()->znajdz_zawody, Qt::Key_Return);
        QCOMPARE(w.fx.messages.last().text, QStringLiteral("Nie ma czego filtrować. Lista współzawodnictw jest pusta"));
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Brak danych..."));
        page()->SkrotyInfo1Click();
        QCOMPARE(w.fx.messages.last().text,
                 QStringLiteral("Skróty...\r\nM - Mężczyzni\r\nK - Kobiety\r\nC - Chłopcy\r\nD - Dziewczęta\r\n"));
    }
};

// A plain function in place of a main(), so that a runner can call it with its own arguments. It
// returns the result of qExec, which is 0 when all tests pass.
int runZawodyPageTests(int argc, char** argv)
{
    TstZawodyPage t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_zawody_page.moc"
