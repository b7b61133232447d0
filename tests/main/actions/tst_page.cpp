// The actions page in the main window over two units: the filters, the letter bar, icons, towns and the
// footer's time, the delete, the map's list and the plans of the page's and the card's statements.
#include "main/actions/akcje_lista.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/main/actions/fixture.h"
#include "tests/main/actions/tests.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"
#include "tests/support/loads.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QStackedWidget>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

using namespace vorn;
using namespace fixture;

namespace {

// One action to store: addActions turns it into a row of the Akcje table. The members are filled
// in order by brace lists, so reordering them would silently shift the values in the tests below.
// A list may stop after the departure; town, time and unit then take their defaults, one hour
// exactly and unit A, which lets the footer tests expect as many hours as actions.
struct A
{
    int id;
    QString kind;
    QString departure;
    QString town = QStringLiteral("Zielona Łąka");
    int hours = 1;
    int minutes = 0;
    QString nip = unitA;
};

// Writes the rows through the fixture's addAction. The year column is cut from the departure,
// "2026-03-10" giving "2026", so the year filter and the period filter cannot disagree about a
// row. The address carries the id, "ul. Polna 1" for action 1, which makes a row recognisable by
// its text.
void addActions(const QList<A>& list)
{
    for (const A& a : list)
        addAction(a.id, {{QStringLiteral("NIP_ID"), a.nip},
                         {QStringLiteral("Rodzaj_akcji"), a.kind},
                         {QStringLiteral("Data_wyjazdu"), a.departure},
                         {QStringLiteral("Data_przyjazdu"), a.departure},
                         {QStringLiteral("Rok"), a.departure.left(4)},
                         {QStringLiteral("Miasto"), a.town},
                         {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Polna ") + QString::number(a.id)},
                         {QStringLiteral("Suma_Godzin"), a.hours},
                         {QStringLiteral("Suma_Minut"), a.minutes}});
}

// Unit A over three years and unit B on one of its days.
void addYears()
{
    // The ids do not follow the dates: action 4 is the oldest, so a list in departure order starts
    // with it. Actions 4 and 9 fall outside 2026, the year the expected lists treat as the working
    // one, and 20 belongs to unit B on the day of action 1; none of the three may show in a list
    // of the working year. Actions 3 and 5 share a day.
    addActions({{1, QStringLiteral("Pożar"), QStringLiteral("2026-03-10")},
                {2, QStringLiteral("Miejscowe zagrożenie"), QStringLiteral("2026-04-01")},
                {3, QStringLiteral("Miejscowe zagrożenie - drzewo"), QStringLiteral("2026-05-20")},
                {4, QStringLiteral("Pożar"), QStringLiteral("2025-12-30")},
                {5, QStringLiteral("fałszywy alarm"), QStringLiteral("2026-05-20")},
                {6, QStringLiteral("Łączność"), QStringLiteral("2026-06-01")},
                {7, QStringLiteral("łamanie lodu"), QStringLiteral("2026-06-02")},
                {8, QStringLiteral("Lis w kurniku"), QStringLiteral("2026-06-03")},
                {9, QStringLiteral("ćwiczenia"), QStringLiteral("2027-01-02")},
                {10, QStringLiteral("ćwiczenia"), QStringLiteral("2026-07-01")},
                {20, QStringLiteral("Pożar"), QStringLiteral("2026-03-10"), QStringLiteral("Gdańsk"), 1, 0, unitB}});
}

// Reads the ids from column 0 from the top down, so a comparison with it checks the order of the
// rows as well as which ones are listed.
QStringList ids(const actions::A_Akcje* page)
{
    return column(page->Lista_akcji, 0);
}

// Skipping empty parts matters for tests that expect no rows: "" gives an empty list here, not a
// list holding one empty string, and so equals the ids of an empty page.
QStringList split(const QString& list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Asks the database for its plan of the statement with the values bound and returns the names of
// the keys it would use. The admin connection is used, not the page's own.
QStringList explain(const actions::ActionQuery& q)
{
    return test::explainKeys(test::ScratchDatabase::instance().admin(), q.statement, q.values);
}

} // namespace

// Each test builds its own Actions fixture, writes rows, drives the page through its handlers or
// through real input events, then compares the listed ids, the footer and the stored rows. A slot
// ending in _data feeds the slot of the same name, which runs once per row.
class TstPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so tests can reuse
    // ids 1 to 20 without meeting rows left by an earlier run, also when that run stopped at a
    // failed check.
    void init() { clearActions(); }
    void cleanupTestCase() { clearActions(); }

    // The page in the main window's place fits the screen; the map's list opens below the actions.
    void fitsTheScreen()
    {
        Actions w;
        addYears();
        // A null progress bar is allowed: the list loads without showing progress.
        w.page->Zaladuj_Akcje(nullptr);
        w.page->Lista_akcji->setCurrentItem(w.listRow(1));
        // Opening the map's list first matters, since its panel adds to the height the page needs;
        // measured without it the minimum size would come out too small.
        w.page->Dodaj_do_mapyClick();
        w.page->resize(1100, 560);
        const QSize least = w.page->minimumSizeHint();
        QVERIFY(least.width() <= 1366 && least.height() <= 740);
        // With the variable set the page is also saved as a picture for a person to look at; the
        // result of the test does not depend on it.
        if (qEnvironmentVariableIsSet("VORN_GRAB_DIR")) {
            w.page->show();
            w.page->grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/A_Akcje.png"));
        }
    }

    void filters_data()
    {
        QTest::addColumn<bool>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QDate none;
        const QDate dec(2025, 12, 1);
        const QDate apr(2026, 4, 30);
        const QDate may20(2026, 5, 20);
        // Kind index 0 means no filter by kind. Of the eleven rows, 4 and 9 drop out by year and
        // 20 by unit, which leaves eight.
        QTest::newRow("working year") << false << none << none << 0 << "" << "1,2,3,5,6,7,8,10";
        QTest::newRow("working year, a kind") << false << none << none << 1 << "" << "1";
        // A kind matches by its beginning: "Miejscowe zagrożenie" also finds action 3, whose kind
        // goes on with " - drzewo".
        QTest::newRow("working year, prefix kind") << false << none << none << 2 << "" << "2,3";
        // An index of -1 stands for text typed into the combo instead of a chosen entry. By
        // working year such text does not filter, so all eight rows stay; the same text does
        // filter in the period row below.
        QTest::newRow("working year, typed kind ignored") << false << none << none << -1 << "Pożar" << "1,2,3,5,6,7,8,10";
        // December 2025 to April 2026 ignores the working year: action 4 of 2025-12-30 comes in,
        // and comes first because the list runs by departure.
        QTest::newRow("period across the year") << true << dec << apr << 0 << "" << "4,1,2";
        QTest::newRow("period, a kind") << true << dec << apr << 1 << "" << "4,1";
        QTest::newRow("period, typed kind") << true << dec << apr << -1 << "Pożar" << "4,1";
        QTest::newRow("period, prefix kind") << true << dec << QDate(2026, 12, 31) << 2 << "" << "2,3";
        // Both ends of a period count, so the same day twice still finds the two actions of
        // 2026-05-20.
        QTest::newRow("one day") << true << may20 << may20 << 0 << "" << "3,5";
        QTest::newRow("one day, a kind") << true << may20 << may20 << 3 << "" << "5";
        // A start later than the end is neither swapped nor refused: the list is empty and the
        // footer shows zeros.
        QTest::newRow("reversed period") << true << apr << dec << 0 << "" << "";
    }
    // The list by the period radios and the kind combo; the footer counts what is listed.
    void filters()
    {
        QFETCH(bool, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, kindIndex);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Actions w;
        w.ctx().setLista(core::Lista::rodzaje_akcji, {QStringLiteral("Pożar"), QStringLiteral("Miejscowe zagrożenie"),
                                                      QStringLiteral("fałszywy alarm")});
        // The combo is filled by hand so that the indexes in the data rows are fixed: 0 for all
        // actions, then 1 to 3 in the order given here.
        w.page->Lista_typy_akcji->clear();
        w.page->Lista_typy_akcji->addItems({QStringLiteral("Wszystkie akcje..."), QStringLiteral("Pożar"),
                                            QStringLiteral("Miejscowe zagrożenie"), QStringLiteral("fałszywy alarm")});
        addYears();
        if (period) {
            w.page->r_akcje_daty->click();
            w.page->d_akcje_od->setDate(from);
            w.page->d_akcje_do->setDate(to);
        }
        // A typed kind starts from index 0 and then changes the text alone, which is how the page
        // can tell it from a chosen entry.
        w.page->Lista_typy_akcji->setCurrentIndex(qMax(0, kindIndex));
        if (kindIndex < 0)
            w.page->Lista_typy_akcji->setEditText(typed);
        w.page->Zaladuj_Akcje(w.main->Progress());
        QCOMPARE(ids(w.page), split(expected));
        const int n = int(split(expected).size());
        // With one hour per action the count and the hours are the same number, so a single arg
        // fills both places: QString::arg replaces every occurrence of %1.
        QCOMPARE(w.footer(), QStringLiteral("Akcji - Wyjazdów: %1 / Łączny czas: %1 godz, 0 min.").arg(n));
        // The bar must be back at zero after a load, ready for the next one.
        QCOMPARE(w.main->Progress()->value(), 0);
    }

    // The bar's maximum is the load's own row count, whatever an earlier load (of equipment, say)
    // left there, also past a step of the bar.
    void theProgressBarCountsTheLoadsRows_data()
    {
        QTest::addColumn<int>("leftMaximum");
        QTest::addColumn<int>("extraRows");
        QTest::newRow("after a larger load") << 5000 << 0;
        // The 130 extra rows and the eight of the working year make 138, more than the maximum of
        // 100 left on the bar, so a maximum that was not set anew would be too small here and too
        // large in the row above.
        QTest::newRow("past two steps") << 100 << 130;
    }
    void theProgressBarCountsTheLoadsRows()
    {
        QFETCH(int, leftMaximum);
        QFETCH(int, extraRows);
        Actions w;
        addYears();
        QList<A> extra;
        // Ids from 100 up keep clear of those of addYears, and the date lies in the working year,
        // so all the extra rows are listed.
        for (int i = 0; i < extraRows; ++i)
            extra.append({100 + i, QStringLiteral("Pożar"), QStringLiteral("2026-08-01")});
        addActions(extra);
        w.main->Progress()->setMaximum(leftMaximum);
        w.page->Zaladuj_Akcje(w.main->Progress());
        QCOMPARE(w.page->Lista_akcji->topLevelItemCount(), 8 + extraRows);
        QCOMPARE(w.main->Progress()->maximum(), 8 + extraRows);
        QCOMPARE(w.main->Progress()->value(), 0);
    }

    // A failed load shows the connection test while the load's panel still stands, then ends it.
    void aLoadErrorShowsTheConnectionTest()
    {
        Actions w;
        // With the table renamed the page's own statement fails in the database while the
        // connection itself stays up.
        sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("RENAME TABLE Akcje TO Akcje_away"));
        QString header;
        bool panelShown = false;
        // The expected dialog is handled while the load is still waiting on it, the one moment at
        // which the panel can be seen standing. The findings are kept in variables and checked
        // later.
        w.unit.modals.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
            header = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
            panelShown = !w.main->Panel_Progress()->isHidden();
            d->reject();
        });
        // Leaving the test unrun asks whether to end the program: no.
        w.unit.messages.answerNext(QMessageBox::No);
        w.page->Zaladuj_Akcje(w.main->Progress());
        // The table gets its name back before the first check. A failed QVERIFY returns from the
        // function at once, and the tests that follow would then find no Akcje table.
        sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("RENAME TABLE Akcje_away TO Akcje"));
        QVERIFY(w.unit.modals.allUsed());
        QVERIFY2(header.startsWith(QStringLiteral("Błąd: ")) && header.contains(QStringLiteral("Akcje")), qPrintable(header));
        QVERIFY(panelShown);
        QVERIFY(w.main->Panel_Progress()->isHidden());
        QCOMPARE(w.footer(), QStringLiteral("Akcji - Wyjazdów: 0 / Łączny czas: 0 godz, 0 min."));
    }

    // A kind typed into the filter reloads the list as a chosen one does; a period makes it filter.
    void aTypedKindReloads()
    {
        Actions w;
        w.ctx().setLista(core::Lista::rodzaje_akcji, {QStringLiteral("Pożar"), QStringLiteral("Miejscowe zagrożenie")});
        // Two kinds give three entries, because the page puts its own entry for all actions in
        // front.
        QCOMPARE(w.page->Lista_typy_akcji->count(), 3); // the page follows the context's kinds
        addYears();
        // The period is chosen before the typing, since by working year a typed kind would leave
        // the list unfiltered. Without the kind this period would list 4,1,2, so action 2 missing
        // at the end shows that the text was used.
        w.page->r_akcje_daty->click();
        w.page->d_akcje_od->setDate(QDate(2025, 12, 1));
        w.page->d_akcje_do->setDate(QDate(2026, 4, 30));
        QComboBox* kinds = w.page->Lista_typy_akcji;
        kinds->setFocus();
        // With the old text selected the first key replaces it; otherwise the letters would be
        // added to the entry already shown.
        kinds->lineEdit()->selectAll();
        // Each letter is sent as the text of a key event, because QTest::keyClicks passes
        // characters through Latin-1, which has no "ż". No load is called here: the list compared
        // below has to come from the typing itself.
        for (const QChar ch : QStringLiteral("Pożar"))
            QTest::sendKeyEvent(QTest::Click, kinds->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(kinds->currentText(), QStringLiteral("Pożar"));
        QCOMPARE(ids(w.page), split(QStringLiteral("4,1")));
        QCOMPARE(w.footer(), QStringLiteral("Akcji - Wyjazdów: 2 / Łączny czas: 2 godz, 0 min."));
    }

    // Leaving the kind filter (Tab, Shift+Tab, a click on the list), also with its list opened by its
    // arrow and closed, loads nothing: an action another installation wrote meanwhile stays out of the
    // list and the filter keeps its text, also beside a kind equal to it but for letter case; the
    // user's choice of a kind then loads it.
    void leavingTheKindFilterLoadsNothing_data()
    {
        QTest::addColumn<int>("leave"); // 0 Tab, 1 Shift+Tab, 2 a click on the list
        QTest::addColumn<bool>("opened");
        // Three ways of leaving, each with the list untouched and with it opened and closed, make
        // six rows.
        for (const bool opened : {false, true}) {
            const char* arrow = opened ? ", its list opened and closed" : "";
            QTest::addRow("Tab%s", arrow) << 0 << opened;
            QTest::addRow("Shift+Tab%s", arrow) << 1 << opened;
            QTest::addRow("a click on the list%s", arrow) << 2 << opened;
        }
    }
    void leavingTheKindFilterLoadsNothing()
    {
        QFETCH(int, leave);
        QFETCH(bool, opened);
        Actions w;
        // "POŻAR" stands before "Pożar" so that a combo matching its text without regard to case
        // would find the wrong entry first and change the filter's text on leaving.
        w.ctx().setLista(core::Lista::rodzaje_akcji, {QStringLiteral("POŻAR"), QStringLiteral("Pożar"),
                                                      QStringLiteral("Miejscowe zagrożenie")});
        addYears();
        w.ctx().start_przerwany = true; // the main window shown without its start
        w.main->resize(1366, 740);
        w.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.main));
        w.main->PC1()->setCurrentWidget(w.page);
        // Offscreen, a closed drop-down leaves the activation with itself; the window system gives it back.
        const auto backToTheWindow = [&] {
            QApplication::setActiveWindow(w.main);
            QVERIFY(QTest::qWaitForWindowActive(w.main));
        };
        QComboBox* kinds = w.page->Lista_typy_akcji;
        test::chooseItem(kinds, QStringLiteral("Pożar"));
        // The list is read only after the loads have finished, so that the ids kept in loaded are
        // those of the chosen kind.
        QVERIFY(test::waitForLoads());
        backToTheWindow();
        const QStringList loaded = ids(w.page);
        QCOMPARE(loaded, split(QStringLiteral("1")));
        // This row fits the current filter but is written behind the page's back. It acts as the
        // tell-tale: a load started by leaving the filter would turn the list from 1 into 1,30.
        addActions({{30, QStringLiteral("Pożar"), QStringLiteral("2026-06-01")}});

        test::clickInto(kinds);
        QTRY_VERIFY(kinds->hasFocus());
        if (opened) {
            // Its arrow, then Escape.
            QStyleOptionComboBox option;
            // A click into the text part of an editable combo does not open its list, so the style
            // is asked where the arrow lies. The option must say editable, because the style may
            // place the parts differently for a combo that is not.
            option.initFrom(kinds);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            QTest::mouseClick(kinds, Qt::LeftButton, {},
                              kinds->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, kinds).center());
            QTRY_VERIFY(kinds->view()->isVisible());
            // The opened list is a window of its own, so Escape goes to its view and not to the
            // combo.
            QTest::keyClick(kinds->view(), Qt::Key_Escape);
            QTRY_VERIFY(!kinds->view()->isVisible());
            backToTheWindow();
            QTRY_VERIFY(kinds->hasFocus());
        }
        // The key goes to whichever widget holds the focus, as a real key press would. Shift+Tab
        // is sent as Key_Backtab together with the Shift modifier, the form in which Qt reports
        // it.
        if (leave == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (leave == 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            test::clickAt(w.page->Lista_akcji->viewport(), QPoint(40, 8));
        QTRY_VERIFY(!kinds->hasFocus());
        // Waiting here gives a load wrongly started by the change of focus the time to finish and
        // show itself; comparing at once could miss it.
        QVERIFY(test::waitForLoads());
        QCOMPARE(kinds->currentText(), QStringLiteral("Pożar"));
        QCOMPARE(ids(w.page), loaded);

        // Choosing the entry that is already current still has to load. That action 30 now appears
        // also proves that it would have been seen above had anything loaded.
        test::chooseItem(kinds, QStringLiteral("Pożar"));
        QCOMPARE(ids(w.page), split(QStringLiteral("1,30")));
    }

    // The letter bar lists the working year's kinds from that letter, as the database compares.
    void letters_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("expected");
        // Case does not count but the Polish letter does: "Ł" finds "Łączność" and "łamanie lodu"
        // and leaves "Lis w kurniku" to the letter L.
        QTest::newRow("Ł") << QStringLiteral("Ł") << "6,7";
        QTest::newRow("L") << QStringLiteral("L") << "8";
        QTest::newRow("M") << QStringLiteral("M") << "2,3";
        // Action 9 is of the same kind but dated 2027, so the working year leaves only 10.
        QTest::newRow("Ć") << QStringLiteral("Ć") << "10";
        QTest::newRow("All") << QStringLiteral("All") << "1,2,3,5,6,7,8,10";
    }
    void letters()
    {
        QFETCH(QString, letter);
        QFETCH(QString, expected);
        Actions w;
        addYears();
        // The period radio and a chosen kind are set on purpose and must not matter: the letter M
        // lists 2 and 3 although the combo stands at "Pożar".
        w.page->r_akcje_daty->click();
        w.page->Lista_typy_akcji->setCurrentIndex(1);
        const QList<QListWidgetItem*> found = w.page->Lista_alf_akcje->findItems(letter, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        w.page->Lista_alf_akcjeClick(found.first());
        QCOMPARE(ids(w.page), split(expected));
    }

    // The kind's icon, whichever loader filled the list.
    void icons()
    {
        Actions w;
        addYears();
        // Reads the icon's number as stored in column 1 of the row, so the test needs no drawing.
        const auto iconOf = [&](int id) { return w.listRow(id)->data(1, actions::imageIndexRole).toInt(); };
        w.page->Zaladuj_Akcje(nullptr);
        QCOMPARE(iconOf(5), 30);
        QCOMPARE(iconOf(10), 24);
        QCOMPARE(iconOf(1), 61);
        QCOMPARE(iconOf(6), 1);
        // The first entry of the letter bar fills the list by the other loader, and rows 1, 5 and
        // 10 must come out with the same icons and texts as after Zaladuj_Akcje.
        w.page->Lista_alf_akcjeClick(w.page->Lista_alf_akcje->item(0));
        QCOMPARE(iconOf(5), 30);
        QCOMPARE(iconOf(10), 24);
        // Town and address are stored in mixed case and shown in capitals, Polish letters
        // included.
        QCOMPARE(w.listRow(1)->text(7), QStringLiteral("ZIELONA ŁĄKA"));
        QCOMPARE(w.listRow(1)->text(8), QStringLiteral("UL. POLNA 1"));
        QCOMPARE(w.listRow(1)->text(5), QStringLiteral("1 godz, 0 min"));
        QCOMPARE(w.listRow(1)->text(3), QStringLiteral("2026-03-10; 10:00"));
    }

    // The footer carries every full 60 minutes of the sum into the hours.
    void minuteCarry_data()
    {
        QTest::addColumn<int>("minutesA");
        QTest::addColumn<int>("minutesB");
        QTest::addColumn<QString>("time");
        QTest::newRow("exactly 60") << 30 << 30 << "3 godz, 0 min.";
        // Both actions bring one hour, and 60 + 65 = 125 minutes add two more and leave five: 4
        // hours, 5 minutes. One action may hold more than 59 minutes by itself.
        QTest::newRow("125") << 60 << 65 << "4 godz, 5 min.";
        QTest::newRow("below an hour") << 10 << 20 << "2 godz, 30 min.";
    }
    void minuteCarry()
    {
        QFETCH(int, minutesA);
        QFETCH(int, minutesB);
        QFETCH(QString, time);
        Actions w;
        addActions({{1, QStringLiteral("Pożar"), QStringLiteral("2026-03-10"), QStringLiteral("X"), 1, minutesA},
                    {2, QStringLiteral("Pożar"), QStringLiteral("2026-03-11"), QStringLiteral("X"), 1, minutesB}});
        w.page->Zaladuj_Akcje(nullptr);
        QCOMPARE(w.footer(), QStringLiteral("Akcji - Wyjazdów: 2 / Łączny czas: ") + time);
    }

    // A town already known in another case is not added again.
    void towns()
    {
        Actions w;
        w.ctx().setLista(core::Lista::miast, {QStringLiteral("Kraków")});
        // "KRAKÓW" is known from the list set above; "GÓRKI" is known only because the row before
        // it has just added "Górki". The comparison must therefore see towns added during the same
        // load and must fold "Ó" to "ó". The spelling met first is the one kept.
        addActions({{1, QStringLiteral("Pożar"), QStringLiteral("2026-03-10"), QStringLiteral("KRAKÓW")},
                    {2, QStringLiteral("Pożar"), QStringLiteral("2026-03-11"), QStringLiteral("Górki")},
                    {3, QStringLiteral("Pożar"), QStringLiteral("2026-03-12"), QStringLiteral("GÓRKI")}});
        w.page->Zaladuj_Akcje(nullptr);
        QCOMPARE(w.ctx().Lista_miast(), (QStringList{QStringLiteral("Kraków"), QStringLiteral("Górki")}));
    }

    // A date half typed into a picker of the period and confirmed by Return: the field makes it whole
    // before the page loads, and the page loads for the period its pickers then show.
    void aHalfTypedDateConfirmedByReturn_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // what the picker shows after Return
        QTest::addColumn<QString>("expected");
        // The picker shows 2026-06-10 before, the other one 2025-01-01 or 2026-12-31.
        QTest::newRow("from, half a day") << "d_akcje_od" << "2026-06-2" << "2026-06-02" << "7,8,10";
        QTest::newRow("to, half a day") << "d_akcje_do" << "2026-03-1" << "2026-03-01" << "4";
        // The month alone is replaced and the day 10 stays from the date shown before, so April 10
        // takes in action 2 of April 1.
        QTest::newRow("to, half a month") << "d_akcje_do" << "2026-4" << "2026-04-10" << "4,1,2";
        QTest::newRow("to, a whole date") << "d_akcje_do" << "2026-03-10" << "2026-03-10" << "4,1";
    }
    void aHalfTypedDateConfirmedByReturn()
    {
        QFETCH(QString, picker);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        Actions w;
        addYears();
        w.main->resize(1200, 700);
        w.main->show();
        // The window's start runs once it is shown. The test waits up to five seconds for
        // start_przerwany to be set and prepares the context after that, not before.
        QVERIFY(QTest::qWaitFor([&] { return w.ctx().start_przerwany; }, 5000));
        test::UnitContext::prepare(w.ctx());
        w.main->PC1()->setCurrentWidget(w.page);
        QVERIFY(QTest::qWaitForWindowExposed(w.main));
        w.page->r_akcje_daty->click();
        w.page->d_akcje_od->setDate(QDate(2025, 1, 1));
        w.page->d_akcje_do->setDate(QDate(2026, 12, 31));
        auto* field = w.page->findChild<QDateEdit*>(picker);
        // Set after the two outer dates, this overrides whichever picker the row names and leaves
        // the other at its wide end of the period.
        field->setDate(QDate(2026, 6, 10));
        test::typeInto(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->date(), QDate::fromString(shown, Qt::ISODate));
        QCOMPARE(ids(w.page), split(expected));
        const int n = int(split(expected).size());
        QCOMPARE(w.footer(), QStringLiteral("Akcji - Wyjazdów: %1 / Łączny czas: %1 godz, 0 min.").arg(n));
    }

    // The delete: participants, equipment and the action of the unit in one unit of work; a failure
    // after the first statement keeps all three and the row.
    void deleteAction()
    {
        Actions w;
        addYears();
        // Three participant rows: two on action 1, one of them under unit B with the same action
        // id, and one on action 2. Deleting action 1 of unit A may take just the first, so a
        // delete that forgot the unit or the action would show in the counts at the end.
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        addEquipment(1, 9, QStringLiteral("GBA"));
        addParticipant(1, 5, QStringLiteral("Obcy"), unitB);
        addParticipant(2, 5, QStringLiteral("Nowak Jan"));
        w.page->Zaladuj_Akcje(nullptr);
        w.page->Lista_akcji->setCurrentItem(w.listRow(1));
        {
            // The failure applies to deletes from Akcje_sprzety as long as this object lives. The
            // inner block ends it before the second, successful attempt.
            Failure failure(QStringLiteral("Akcje_sprzety"), QStringLiteral("DELETE"));
            w.page->usun_akcjaClick();
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd usuwania..."));
            QCOMPARE(w.unit.messages.last().text, QStringLiteral("Błąd usuwania! \r\nAwaria zapisu"));
            QVERIFY(w.listRow(1));
            // Still three: the participant already deleted in the failed attempt came back when
            // the work was rolled back.
            QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie")), 3);
            QVERIFY(!action(1).isEmpty());
        }
        w.unit.messages.clear();
        w.page->usun_akcjaClick();
        // The first message is the question put before the delete; it must come before anything is
        // removed.
        QCOMPARE(w.unit.messages.messages().first().kind, 4);
        QCOMPARE(w.unit.messages.messages().first().text, QStringLiteral("Czy napewno czcesz na stałe usunąć zaznaczoną akcję?"));
        QVERIFY(!w.listRow(1));
        QVERIFY(action(1).isEmpty());
        QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety")), 0);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("NIP_ID = :n"), {{QStringLiteral(":n"), unitA}}), 1);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("NIP_ID = :n"), {{QStringLiteral(":n"), unitB}}), 1);
        // After a delete the footer is worded differently from the one after a load: it gives the
        // remaining count, 8 - 1 = 7, and no time.
        QCOMPARE(w.footer(), QStringLiteral("Akcji - wyjazdów: 7"));
    }

    // After a search left the list multi-select with several rows selected, only the focused one goes.
    void deleteAfterSearch()
    {
        Actions w;
        addYears();
        w.page->Zaladuj_Akcje(nullptr);
        // The mode is set directly to reproduce the state a search leaves behind, without running
        // one.
        w.page->Lista_akcji->setSelectionMode(QAbstractItemView::MultiSelection);
        w.listRow(1)->setSelected(true);
        w.page->Lista_akcji->setCurrentItem(w.listRow(5));
        // Selecting row 3 last leaves row 5 the current one, so the test tells the focused row
        // apart from both the first and the latest selected.
        w.listRow(3)->setSelected(true);
        w.page->usun_akcjaClick();
        QCOMPARE(w.page->count(), 7);
        QVERIFY(!w.listRow(5));
        QVERIFY(w.listRow(1) && w.listRow(3));
        QVERIFY(action(5).isEmpty());
        QVERIFY(!action(1).isEmpty() && !action(3).isEmpty());
    }

    // The map's list: twelve rows at most, one by one or many at once, each action once; the map gets
    // one line per row, the address and the town.
    void mapList_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::newRow("single") << false;
        QTest::newRow("multi") << true;
    }
    void mapList()
    {
        QFETCH(bool, multi);
        Actions w;
        QList<A> many;
        // Thirteen actions are one more than the map takes. Days padded to two digits, 01 to 13,
        // keep the list in the order of the ids, so the row at index i is action i + 1.
        for (int i = 1; i <= 13; ++i)
            many.append({i, QStringLiteral("Pożar"), QStringLiteral("2026-03-%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Town's \\ \"%1\"").arg(i)});
        addActions(many);
        QStringList lines;
        // The function offered under TF_Mapa only keeps the lines it is given, so the test can
        // read what the map would get without opening it.
        core::registry().offer<void(core::MainContext&, QWidget*, const QStringList&)>(
            QStringLiteral("TF_Mapa"), [&](core::MainContext&, QWidget*, const QStringList& l) { lines = l; });
        w.page->Zaladuj_Akcje(nullptr);
        // With nothing on the map's list the page answers with a message and must not call the
        // map, hence the empty lines.
        w.page->Pokaz_mapeClick();
        QCOMPARE(w.unit.messages.last().title, QStringLiteral("Brak akcji..."));
        QVERIFY(lines.isEmpty());
        QTreeWidget* list = w.page->Lista_akcji;
        if (multi) {
            w.page->multiClick();
            QVERIFY(w.page->multi->isChecked() && w.page->multi2->isChecked());
            // All 13 rows are selected in one go, and adding them must stop at twelve instead of
            // refusing the whole selection.
            list->selectAll();
            w.page->Dodaj_do_mapyClick();
        } else {
            for (int i = 0; i < 12; ++i) {
                list->setCurrentItem(list->topLevelItem(i));
                w.page->Dodaj_do_mapyClick();
                w.page->Dodaj_do_mapyClick(); // the same action again changes nothing
            }
        }
        QCOMPARE(w.page->Lista_Mapa->topLevelItemCount(), 12);
        // The page is not shown in this test, so isVisible would be false whatever the panel's
        // state; isVisibleTo asks whether it would show along with the page.
        QVERIFY(w.page->Panel_mapa->isVisibleTo(w.page));
        QCOMPARE(w.page->StatusBar2->text(), QStringLiteral("Na mapie: Akcji - wyjazdów: [12]"));
        // Cleared because adding thirteen rows at once may already have left a message; the count
        // of one below must stand for the next attempt alone.
        w.unit.messages.clear();
        list->setCurrentItem(list->topLevelItem(12));
        w.page->Dodaj_do_mapyClick();
        QCOMPARE(w.unit.messages.last().title, QStringLiteral("Osiągnięto maksimum akcji"));
        QCOMPARE(w.unit.messages.last().text, QStringLiteral("Nie można już dodać żadnej akcji. Osiągnięto maksimum czyli 12"));
        QCOMPARE(w.page->Lista_Mapa->topLevelItemCount(), 12);
        QVERIFY(w.unit.messages.messages().size() == 1);

        // Registry task 29 has to reach the map with the page's rows, just as the page's own
        // handler does.
        QVERIFY(core::registry().runTask(29, w.ctx(), w.main));
        QCOMPARE(lines.size(), 12);
        // Address and town are joined by a plus sign. The apostrophe, backslash and quotes of the
        // town arrive as they are, neither escaped nor dropped.
        QCOMPARE(lines.first(), QStringLiteral("UL. POLNA 1+TOWN'S \\ \"1\""));

        w.page->Lista_Mapa->topLevelItem(0)->setSelected(true);
        QTest::keyClick(w.page->Lista_Mapa, Qt::Key_Delete);
        QCOMPARE(w.page->StatusBar2->text(), QStringLiteral("Na mapie: Akcji - wyjazdów: [11]"));
        // The list's text is green.
        QTreeWidgetItem* shown = w.page->Lista_Mapa->topLevelItem(0);
        // A selected row is drawn in the highlight's colours, which would hide the green being
        // looked for.
        w.page->Lista_Mapa->clearSelection();
        w.page->Lista_Mapa->scrollToItem(shown);
        const QImage picture = w.page->Lista_Mapa->viewport()->grab().toImage();
        // The item's rectangle is in the viewport's coordinates, the same as the picture's; two
        // pixels are cut off at each side to keep out the edges of the cell.
        const QRect cell = w.page->Lista_Mapa->visualItemRect(shown).adjusted(2, 2, -2, -2);
        bool green = false;
        // One clearly green pixel is enough, since smoothed text has few pixels of its pure
        // colour.
        for (int x = cell.left(); x < cell.right() && !green; ++x)
            for (int y = cell.top(); y < cell.bottom() && !green; ++y)
                green = picture.pixelColor(x, y).green() > 90 && picture.pixelColor(x, y).red() < 60 &&
                        picture.pixelColor(x, y).blue() < 60;
        QVERIFY(green);
        // Closing empties the map's list, hides the panel and ends the multiple choice, all of
        // which the next lines check.
        w.page->Zamknij2->trigger();
        QCOMPARE(w.page->Lista_Mapa->topLevelItemCount(), 0);
        QVERIFY(!w.page->Panel_mapa->isVisibleTo(w.page));
        QVERIFY(!w.page->multi->isChecked() && !w.page->multi2->isChecked());
        // Off after the close: the next choice turns it on again.
        w.page->multi->trigger();
        QVERIFY(w.page->multi->isChecked() && w.page->multi2->isChecked());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Either of the two actions switches the mode, and both show the same tick: on by multi,
        // off again by multi2.
        w.page->multi2->trigger();
        QVERIFY(!w.page->multi->isChecked() && !w.page->multi2->isChecked());
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // Every per-unit statement of the page and the card finds its index among 200,000 actions.
    void plans()
    {
        Actions w;
        QSqlQuery q(test::ScratchDatabase::instance().admin());
        // seq_1_to_200000 is a table of MariaDB's sequence engine that yields the numbers. They
        // are spread over 500 units with 400 actions each, seven years from 2020 to 2026 and three
        // kinds, so that an index narrowed by unit and year is clearly worth using.
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO Akcje (id, NIP_ID, Rok, Data_wyjazdu, Rodzaj_akcji) SELECT seq, LPAD(seq % 500, 10, '0'), "
            "2020 + seq % 7, CONCAT(2020 + seq % 7, '-', LPAD(1 + seq % 12, 2, '0'), '-', LPAD(1 + seq % 28, 2, '0')), "
            "ELT(1 + seq % 3, 'Pożar', 'Miejscowe zagrożenie', 'Ćwiczenia') FROM seq_1_to_200000")));
        // One participant and one item of equipment per action, with the same unit and year as the
        // action, as both derive from the same seq.
        for (const char* table : {"Akcje_czlonkowie", "Akcje_sprzety"})
            QVERIFY(q.exec(QStringLiteral("INSERT INTO %1 (NIP_ID, id_akcji, %2, Rok) SELECT LPAD(seq % 500, 10, '0'), seq, "
                                          "seq % 300, 2020 + seq % 7 FROM seq_1_to_200000")
                               .arg(QLatin1String(table),
                                    QLatin1String(table == QLatin1String("Akcje_sprzety") ? "id_sprzet" : "id_czlonek"))));
        // The optimizer picks an index by its statistics; after so large an insert they are
        // refreshed so that the plans rest on the rows now present.
        for (const char* table : {"Akcje", "Akcje_czlonkowie", "Akcje_sprzety"})
            q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
        const QString nip = QStringLiteral("0000000042");
        // The same filter object is changed step by step: the kind set for the second check stays
        // in force for both period checks.
        actions::PageFilter f;
        f.year = QStringLiteral("2024");
        const QString year = QStringLiteral("ix_akcje_nip_rok_wyjazd");
        const QString period = QStringLiteral("ix_akcje_nip_wyjazd");
        QCOMPARE(explain(actions::actionsByFilter(nip, f)), QStringList{year});
        f.kindIndex = 2;
        f.kindText = QStringLiteral("Miejscowe zagrożenie");
        QCOMPARE(explain(actions::actionsByFilter(nip, f)), QStringList{year});
        f.period = true;
        f.from = QDate(2023, 1, 1);
        f.to = QDate(2024, 12, 31);
        QCOMPARE(explain(actions::actionsByFilter(nip, f)), QStringList{period});
        // A period of a single day has to keep to the same index as a long one.
        f.to = f.from;
        QCOMPARE(explain(actions::actionsByFilter(nip, f)), QStringList{period});
        QCOMPARE(explain(actions::actionsByLetter(nip, QStringLiteral("2024"), QStringLiteral("M"))), QStringList{year});

        // Binds the unit and the id for statements written out here. The id 42 is found as action,
        // member and equipment alike, since the rows above use numbers from that range for all
        // three.
        const auto keys = [&](const QString& statement) {
            return explain(actions::ActionQuery{statement, {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), 42}}});
        };
        QCOMPARE(keys(QStringLiteral("SELECT id FROM Akcje_czlonkowie WHERE NIP_ID = :nip AND id_akcji = :id")),
                 QStringList{QStringLiteral("ix_akcje_czlonkowie_akcja")});
        QCOMPARE(keys(QStringLiteral("DELETE FROM Akcje_sprzety WHERE NIP_ID = :nip AND id_akcji = :id")),
                 QStringList{QStringLiteral("ix_akcje_sprzety_akcja")});
        QCOMPARE(keys(QStringLiteral("SELECT id FROM Akcje_czlonkowie WHERE NIP_ID = :nip AND id_czlonek = :id")),
                 QStringList{QStringLiteral("ix_akcje_czlonkowie_czlonek")});
        QCOMPARE(keys(QStringLiteral("SELECT id FROM Akcje_sprzety WHERE NIP_ID = :nip AND id_sprzet = :id")),
                 QStringList{QStringLiteral("ix_akcje_sprzety_sprzet")});
        QCOMPARE(explain(actions::ActionQuery{QStringLiteral("DELETE FROM Akcje_czlonkowie WHERE NIP_ID = :nip AND Rok = :rok"),
                                              {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), QStringLiteral("2024")}}}),
                 QStringList{QStringLiteral("ix_akcje_czlonkowie_rok")});
        QCOMPARE(keys(QStringLiteral("SELECT id FROM Akcje WHERE NIP_ID = :nip AND id = :id")), QStringList{QStringLiteral("PRIMARY")});
        // The bulk rows go with the test that wrote them; if a check above fails first, init or
        // cleanupTestCase clears them instead.
        clearActions();
    }
};

// Lets a shared main run this class together with others. The result is that of QTest::qExec, zero
// when the tests passed. The include of the moc file below is needed because the Q_OBJECT class is
// declared in this source and not in a header.
int runPageTests(int argc, char** argv)
{
    TstPage t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_page.moc"
