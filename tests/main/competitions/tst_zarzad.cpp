// The board page inside the main window over two units: the board and its terms, a new board with
// and without an open term in one transaction, the required roles, the edit, the terms' popup,
// dates and delete, an archived term's snapshot, and "zarzad.htm" byte for byte with its hand-over.
#include "main/competitions/A_Zarzad.h"
#include "main/competitions/Frm_Zarzad_daty.h"
#include "main/competitions/zarzad.h"
#include "main/core/registry.h"
#include "platform/shell/viewer.h"
#include "tests.h"
#include "tests/main/competitions/common.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/lists.h"
#include "tests/support/nopick.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;
using namespace vorn::competitions;

namespace {

// Fills the board and term tables with known rows, opens the board page in a main window, works
// its buttons, list and dialogs, and compares the widgets, the message boxes and the stored rows
// with what is expected. TwoUnits writes the rows through addBoard and addTerm, and it has to run
// before the page is opened, because the page shows what it read then. The helpers terms, termRow
// and select reach the widgets through this function, so they need a ct::Window with the page
// open. Answers to boxes and handlers for modal dialogs are queued before the call that raises
// them.
A_Zarzad* page()
{
    return zarzadPage();
}

// Builds the column list shared by a board row and a term row. The roles without a name of their
// own get the column name plus the president's name, so a value read back tells both its column
// and its row: Gospodarz of Kowalski Jan holds "Gospodarz Kowalski Jan".
test::Columns board(const QString& nip, const QString& prezes, const QString& naczelnik)
{
    test::Columns c{{QStringLiteral("NIP_ID"), nip}};
    const QStringList columns = roleColumns();
    for (int i = 0; i < roleCount; ++i)
        c.append({columns.at(i), columns.at(i) + QStringLiteral(" ") + prezes});
    // NIP_ID sits at index 0, so the role at index i of roleColumns() is at i + 1 here: c[1] is
    // the first role, Prezes, and c[3] the third, Naczelnik. A change to the order of
    // roleColumns() or a column put before the roles breaks these two indexes.
    c[1].second = prezes;
    c[3].second = naczelnik;
    c.append({QStringLiteral("Uwagi"), QStringLiteral("Notatka ") + prezes});
    return c;
}

// Returns the id of the row just inserted by reading the highest id in the table. That holds only
// while new rows get rising ids and nothing else inserts into Zarzad between the two statements.
int addBoard(const QString& nip, const QString& prezes, const QString& naczelnik)
{
    test::insertRow(QStringLiteral("Zarzad"), board(nip, prezes, naczelnik));
    return test::selectRow(QStringLiteral("SELECT MAX(id) AS m FROM Zarzad")).value(QStringLiteral("m")).toInt();
}

// A term row carries its own copy of all the roles besides the link id_zarzad and the two days.
// Its commander is "Naczelnik " plus the president, unlike the "Nowak Piotr" of unit A's board, so
// a test can tell which table the page read. The days are plain text, which lets an open term hold
// openTerm in place of a date.
void addTerm(const QString& nip, int idZarzad, const QString& prezes, const QString& od, const QString& doDnia)
{
    test::Columns c = board(nip, prezes, QStringLiteral("Naczelnik ") + prezes);
    c.append({QStringLiteral("id_zarzad"), idZarzad});
    c.append({QStringLiteral("Data_od"), od});
    c.append({QStringLiteral("Data_do"), doDnia});
    test::insertRow(QStringLiteral("Zarzad_szcz"), c);
}

// Gives the rows in list order as "start..end", from columns 1 and 2. The tests build the same
// form in SQL with CONCAT(Data_od, '..', Data_do), so the list and the database can be compared
// directly.
QStringList terms()
{
    QStringList out;
    for (int i = 0; i < page()->Lista_zarzad->topLevelItemCount(); ++i)
        out << page()->Lista_zarzad->topLevelItem(i)->text(1) + QStringLiteral("..") +
                   page()->Lista_zarzad->topLevelItem(i)->text(2);
    return out;
}

// Column 0 of the returned item holds the id_zarzad of the term, which is how the tests get from a
// list row to its stored row. The pointer is good only until the list is filled again, so it is
// fetched anew where it is needed.
QTreeWidgetItem* termRow(int i)
{
    return page()->Lista_zarzad->topLevelItem(i);
}

// The page's menu and its actions work on the current row, so this comes before Menu_zarzadPopup()
// or a trigger().
void select(int i)
{
    page()->Lista_zarzad->setCurrentItem(termRow(i));
}

// The current data row's tag as a file name.
QString grabTag()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The statement has to name its single result column v, since the value is looked up under that
// name.
QString cell(const QString& statement)
{
    return test::selectRow(statement).value(QStringLiteral("v")).toString();
}

// Unit A: a board (id kept in `current`) with a closed and an open term; unit B: its own board.
struct TwoUnits
{
    TwoUnits()
    {
        // Rows left by an earlier test would change the counts and the list order, so the tables
        // are emptied before anything is added.
        ct::clearAll();
        // The archived term points at a fixed id with no board row behind it, so what the page
        // shows for it can come only from the term's own copy. The tests below use 500 literally
        // to reach this term.
        const int past = 500;
        addTerm(ct::unitA, past, QStringLiteral("Stary"), QStringLiteral("2018-01-10"), QStringLiteral("2022-01-09"));
        current = addBoard(ct::unitA, QStringLiteral("Kowalski Jan"), QStringLiteral("Nowak Piotr"));
        // The open term starts the day after the archived one ends, 2022-01-10 after 2022-01-09.
        // Ordered by start, the archived term is row 0 and the open one row 1, and the tests rely
        // on those two indexes.
        addTerm(ct::unitA, current, QStringLiteral("Kowalski Jan"), QStringLiteral("2022-01-10"), openTerm);
        other = addBoard(ct::unitB, QStringLiteral("Obcy Prezes"), QStringLiteral("Obcy Naczelnik"));
        addTerm(ct::unitB, other, QStringLiteral("Obcy Prezes"), QStringLiteral("2020-01-01"), openTerm);
    }
    int current = 0;
    int other = 0;
};

} // namespace

// Qt Test runs the private slots as test functions and takes the rows for a function from the slot
// of the same name with _data added. Each test starts by emptying the tables, directly or through
// TwoUnits, so none depends on what another left behind.
class TstZarzad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once after the last test function, so the rows of the last test do not
    // stay in the database for whatever runs next.
    void cleanupTestCase() { ct::clearAll(); }

    // Two conditions stop the page from opening, and they differ in what the user sees. Without a
    // connection the command does nothing and shows no box; with a connection but no active unit
    // one box asks the user to choose a unit. In both cases the main window stays on another page.
    void notConnectedOrNoUnit()
    {
        TwoUnits data;
        ct::Window w;
        w.ctx().czy_polaczono = false;
        QVERIFY(core::registry().open(QStringLiteral("ZarzadClick"), w.ctx(), w.w));
        QVERIFY(w.fx.messages.isEmpty());
        QVERIFY(w.w->PC1()->currentIndex() != int(core::A_Zarzad));
        w.ctx().czy_polaczono = true;
        // The connection is restored first, so that the missing unit is the only reason left for
        // the refusal.
        w.ctx().clearActiveUnit();
        w.w->Wykonaj_zadanie(2);
        QCOMPARE(w.fx.messages.messages().size(), 1);
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Zaloguj się..."));
        QCOMPARE(w.fx.messages.last().text, QStringLiteral("Musisz połączyć się z którąś z Jednostek OSP"));
        QVERIFY(w.w->PC1()->currentIndex() != int(core::A_Zarzad));
    }

    // With no board stored the page still opens, with empty fields and an empty id_zarzad. There
    // is nothing to print, so printing is disabled, while creating a board stays possible.
    void aUnitWithoutBoard()
    {
        ct::clearAll();
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        QCOMPARE(w.w->PC1()->currentIndex(), int(core::A_Zarzad));
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Zarząd OSP"));
        QVERIFY(!page()->Drukuj_zarzad->isEnabled());
        QVERIFY(page()->Nowy_zarzad->isEnabled());
        QCOMPARE(page()->Lista_zarzad->topLevelItemCount(), 0);
        QCOMPARE(page()->Prezes->text(), QString());
        QVERIFY(page()->id_zarzad.isEmpty());
    }

    void theBoardAndItsTerms()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        QCOMPARE(page()->Panel1->text(), QStringLiteral("Obecny Zarząd OSP"));
        QCOMPARE(page()->Prezes->text(), QStringLiteral("Kowalski Jan"));
        // "Nowak Piotr" is stored only in the board row; the open term's copy has "Naczelnik
        // Kowalski Jan". This check therefore shows that the page fills its fields from Zarzad and
        // not from the term.
        QCOMPARE(page()->naczelnik->text(), QStringLiteral("Nowak Piotr"));
        QCOMPARE(page()->czlonek_komisja2->text(), QStringLiteral("Czlonek_komisja2 Kowalski Jan"));
        QCOMPARE(page()->memo_zarzad->toPlainText(), QStringLiteral("Notatka Kowalski Jan"));
        QVERIFY(page()->Drukuj_zarzad->isEnabled());
        QCOMPARE(page()->id_zarzad, QString::number(data.current));
        QCOMPARE(terms(), (QStringList{"2018-01-10..2022-01-09", "2022-01-10..---"}));
        // The id looked up for the board to be replaced has to be the one the page shows, because
        // the open term to close is tied to the board by that id.
        QCOMPARE(page()->Znajdz_Stary_ID(), QString::number(data.current));
    }

    // The start picker shows today (the main window sets it) until the user picks a day; the new term
    // starts on the day shown.
    void newBoard_data()
    {
        QTest::addColumn<bool>("withOpenTerm");
        QTest::addColumn<QDate>("start"); // the day picked, invalid for the one shown
        QTest::newRow("an open term is closed") << true << QDate(2026, 6, 1);
        QTest::newRow("no open term") << false << QDate(2026, 6, 1);
        QTest::newRow("the start as shown") << true << QDate();
    }
    // Follows a new board from the question through the save to the stored rows. The save has to
    // replace the unit's board row, close the open term if there is one, and add a term under the
    // new id. It then goes on with a second save, to show that the page is back in ordinary
    // editing.
    void newBoard()
    {
        QFETCH(bool, withOpenTerm);
        QFETCH(QDate, start);
        TwoUnits data;
        // Removes only the open term of unit A and leaves the board row, so the save meets a board
        // without any term to close.
        if (!withOpenTerm)
            ct::exec(QStringLiteral("DELETE FROM Zarzad_szcz WHERE Data_do = '---' AND NIP_ID = '5260250274'"));
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        // The answer is queued before the click because the box is raised inside
        // Nowy_zarzadClick(). Yes empties the fields, as the check of Prezes shows.
        w.fx.messages.answerNext(QMessageBox::Yes);
        page()->Nowy_zarzadClick();
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Zapytanie..."));
        QCOMPARE(page()->Prezes->text(), QString());
        // The button stays disabled until the new board is saved, so a second new board cannot be
        // begun over the unsaved one.
        QVERIFY(!page()->Nowy_zarzad->isEnabled());
        page()->Prezes->setText(QStringLiteral("  Wiśniewska Anna  "));
        page()->naczelnik->setText(QStringLiteral("Zając Olaf"));
        page()->czlonek_zarzad2->setText(QStringLiteral("Drugi Członek"));
        page()->czlonek_komisja1->setText(QStringLiteral("Komisja Jeden"));
        page()->memo_zarzad->setPlainText(QStringLiteral("Nowa\nkadencja"));
        // The test window's today is 2026-06-15, and the date picker starts from it. The expected
        // days further down rest on this value.
        QCOMPARE(page()->Data_zarzad->date(), QDate(2026, 6, 15));
        if (start.isValid())
            page()->Data_zarzad->setDate(start);
        // The day expected as the start of the new term. The row with an invalid date leaves the
        // picker alone and so expects today, 2026-06-15; the others expect the day picked,
        // 2026-06-01.
        const QString day = start.isValid() ? start.toString(Qt::ISODate) : QStringLiteral("2026-06-15");
        page()->Zapisz_zarzadClick();
        // The one box is the question asked earlier, so the save itself showed none.
        QCOMPARE(w.fx.messages.messages().size(), 1);
        // One board row for the unit, trimmed, with the roles the others leave out too.
        QCOMPARE(test::countRows(QStringLiteral("Zarzad"), QStringLiteral("NIP_ID = '5260250274'")), 1);
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Zarzad WHERE NIP_ID = '5260250274'"));
        QCOMPARE(row.value(QStringLiteral("Prezes")).toString(), QStringLiteral("Wiśniewska Anna"));
        // The page shows the board as stored.
        QCOMPARE(page()->Prezes->text(), QStringLiteral("Wiśniewska Anna"));
        QCOMPARE(row.value(QStringLiteral("Czlonek2")).toString(), QStringLiteral("Drugi Członek"));
        QCOMPARE(row.value(QStringLiteral("Czlonek_komisja1")).toString(), QStringLiteral("Komisja Jeden"));
        // The line break typed as "\n" is stored as "\r\n", so a comparison with the text of the
        // widget has to allow for that.
        QCOMPARE(row.value(QStringLiteral("Uwagi")).toString(), QStringLiteral("Nowa\r\nkadencja"));
        // The registration day is today and does not follow the picker: with the start set to
        // 2026-06-01 it is still 2026-06-15.
        QCOMPARE(row.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
        const int id = row.value(QStringLiteral("id")).toInt();
        QCOMPARE(page()->id_zarzad, QString::number(id));
        // The term is found through the id of the new board row, which proves the link between the
        // two tables. A term saved under the old id would leave this result empty and fail the
        // checks that follow.
        const QVariantMap term = test::selectRow(QStringLiteral("SELECT * FROM Zarzad_szcz WHERE id_zarzad = :id"),
                                                 {{QStringLiteral(":id"), id}});
        QCOMPARE(term.value(QStringLiteral("Data_od")).toString(), day);
        QCOMPARE(term.value(QStringLiteral("Data_do")).toString(), QStringLiteral("---"));
        QCOMPARE(term.value(QStringLiteral("Prezes")).toString(), QStringLiteral("Wiśniewska Anna"));
        // The old term is closed with today's date and not with the start of the new one, so its
        // end is 2026-06-15 in both rows that have an open term. It keeps its old id,
        // data.current, while the new term has the id read above.
        if (withOpenTerm) {
            QCOMPARE(cell(QStringLiteral("SELECT Data_do AS v FROM Zarzad_szcz WHERE id_zarzad = %1").arg(data.current)),
                     QStringLiteral("2026-06-15"));
            QCOMPARE(terms(), (QStringList{"2018-01-10..2022-01-09", "2022-01-10..2026-06-15", day + "..---"}));
        } else {
            QCOMPARE(terms(), (QStringList{"2018-01-10..2022-01-09", day + "..---"}));
        }
        QVERIFY(page()->Nowy_zarzad->isEnabled());
        // A second save edits the new board and closes nothing more.
        page()->Skarbnik->setText(QStringLiteral("Skarbnik Nowy"));
        page()->Zapisz_zarzadClick();
        QCOMPARE(cell(QStringLiteral("SELECT Skarbnik AS v FROM Zarzad WHERE NIP_ID = '5260250274'")),
                 QStringLiteral("Skarbnik Nowy"));
        // Exactly one open term may remain for the unit; a save that still took the page for a new
        // board would have added another.
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("Data_do = '---' AND NIP_ID = '5260250274'")), 1);
        // Unit B untouched.
        QCOMPARE(cell(QStringLiteral("SELECT Prezes AS v FROM Zarzad WHERE NIP_ID = '1234563218'")), QStringLiteral("Obcy Prezes"));
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("Data_do = '---' AND NIP_ID = '1234563218'")), 1);
    }

    // Makes the insert of the new term fail and checks that the whole save is undone: the old
    // board row is still there, its term is still open, and the unit still has its two terms. A
    // save without one transaction around these steps could leave a new board with no term, or a
    // closed term with no successor.
    void aFailedNewBoardChangesNothing()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        // No keeps the names of the present board in the fields. The commander is not typed in
        // this test, so the save passes the check for required roles only because of that answer.
        w.fx.messages.answerNext(QMessageBox::No);
        page()->Nowy_zarzadClick();
        page()->Prezes->setText(QStringLiteral("Nowy Prezes"));
        {
            // The braces limit the failure to this one save, so it is out of scope before the
            // checks read the tables.
            ct::Failure failure(QStringLiteral("BEFORE INSERT"), QStringLiteral("Zarzad_szcz"));
            page()->Zapisz_zarzad->click();
        }
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Ardeno"));
        QVERIFY(w.fx.messages.last().text.contains(QStringLiteral("Zapis zablokowany")));
        QCOMPARE(cell(QStringLiteral("SELECT Prezes AS v FROM Zarzad WHERE NIP_ID = '5260250274'")), QStringLiteral("Kowalski Jan"));
        QCOMPARE(cell(QStringLiteral("SELECT Data_do AS v FROM Zarzad_szcz WHERE id_zarzad = %1").arg(data.current)),
                 QStringLiteral("---"));
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("NIP_ID = '5260250274'")), 2);
    }

    void requiredRoles_data()
    {
        QTest::addColumn<QString>("prezes");
        QTest::addColumn<QString>("naczelnik");
        QTest::addColumn<QString>("text");
        // Three spaces count as empty, so the check works on the trimmed text.
        QTest::newRow("president") << "   " << "Nowak" << "Pole: Prezes OSP nie może być puste";
        QTest::newRow("commander") << "Kowalski" << "" << "Pole: Naczelnik OSP nie może być puste";
    }
    // Emptying a required role on the page stops the save with one information box that names the
    // field, and the stored board keeps its president. The next test has the other side of the
    // rule: a role that was already stored empty does not stop a save.
    void requiredRoles()
    {
        QFETCH(QString, prezes);
        QFETCH(QString, naczelnik);
        QFETCH(QString, text);
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        page()->Prezes->setText(prezes);
        page()->naczelnik->setText(naczelnik);
        page()->Zapisz_zarzadClick();
        QCOMPARE(w.fx.messages.messages().size(), 1);
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Puste pole..."));
        QCOMPARE(w.fx.messages.last().text, text);
        QCOMPARE(w.fx.messages.last().icon, QMessageBox::Information);
        QCOMPARE(cell(QStringLiteral("SELECT Prezes AS v FROM Zarzad WHERE NIP_ID = '5260250274'")), QStringLiteral("Kowalski Jan"));
    }

    void aRoleStoredEmptyStopsNoSave_data()
    {
        QTest::addColumn<QString>("prezes");    // as another program stored them
        QTest::addColumn<QString>("naczelnik");
        QTest::newRow("no commander") << "Kowalski Jan" << "";
        QTest::newRow("no president") << "  " << "Nowak Piotr";
    }
    // A board another program stored without its president or commander: the user types another role
    // and saves. No box: that role alone is stored, the empty one stays as stored.
    void aRoleStoredEmptyStopsNoSave()
    {
        QFETCH(QString, prezes);
        QFETCH(QString, naczelnik);
        TwoUnits data;
        // The row is changed before the window exists, so the page reads the empty role as the
        // stored state and does not see it as something the user cleared.
        ct::exec(QStringLiteral("UPDATE Zarzad SET Prezes = '%1', Naczelnik = '%2' WHERE NIP_ID = '5260250274'")
                     .arg(prezes, naczelnik));
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        ct::click(page()->Gospodarz);
        // Ctrl+A selects the old text so that the typed keys replace it; without it the new name
        // would be inserted into "Gospodarz Kowalski Jan".
        QTest::keyClick(page()->Gospodarz, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page()->Gospodarz, QStringLiteral("Nowy Gospodarz"));
        // The save is not shown in this edition; its command is the one the tests of the page run.
        page()->Zapisz_zarzad->click();
        QVERIFY2(w.fx.messages.isEmpty(), qPrintable(w.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(cell(QStringLiteral("SELECT Gospodarz AS v FROM Zarzad WHERE NIP_ID = '5260250274'")),
                 QStringLiteral("Nowy Gospodarz"));
        // The president stored as two spaces has to come back as two spaces. Writing back all the
        // fields with their text trimmed would turn it into an empty string, so this shows that an
        // untouched role is not written.
        QCOMPARE(cell(QStringLiteral("SELECT Prezes AS v FROM Zarzad WHERE NIP_ID = '5260250274'")), prezes);
        QCOMPARE(cell(QStringLiteral("SELECT Naczelnik AS v FROM Zarzad WHERE NIP_ID = '5260250274'")), naczelnik);
        QCOMPARE(cell(QStringLiteral("SELECT Skarbnik AS v FROM Zarzad WHERE NIP_ID = '5260250274'")),
                 QStringLiteral("Skarbnik Kowalski Jan"));
    }

    // A plain edit changes the board row of the active unit only; the other unit's Gospodarz keeps
    // the value given by board(). The second half covers a save whose row has disappeared.
    void editingTheBoard()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        page()->Gospodarz->setText(QStringLiteral("Nowy Gospodarz"));
        page()->Zapisz_zarzadClick();
        QCOMPARE(cell(QStringLiteral("SELECT Gospodarz AS v FROM Zarzad WHERE NIP_ID = '5260250274'")),
                 QStringLiteral("Nowy Gospodarz"));
        QCOMPARE(cell(QStringLiteral("SELECT Gospodarz AS v FROM Zarzad WHERE NIP_ID = '1234563218'")),
                 QStringLiteral("Gospodarz Obcy Prezes"));
        // The board row gone meanwhile: the save fails and writes nothing.
        ct::exec(QStringLiteral("DELETE FROM Zarzad WHERE NIP_ID = '5260250274'"));
        // No field was changed since the last save, so the missing row has to be noticed even when
        // there is no new value to write. The count of 0 below shows that the save does not insert
        // the row again.
        page()->Zapisz_zarzad->click();
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Ardeno"));
        QCOMPARE(test::countRows(QStringLiteral("Zarzad"), QStringLiteral("NIP_ID = '5260250274'")), 0);
    }

    // Menu_zarzadPopup() sets the three actions from the current row, so it is called again after
    // each change of row. No row disables all three, an archived term allows all three, and the
    // open term allows showing and changing dates but not deleting.
    void thePopupByRowState()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        page()->Lista_zarzad->clearSelection();
        // Qt keeps the current item apart from the selection, so clearing the selection alone
        // could still leave a row for the menu to work on.
        page()->Lista_zarzad->setCurrentItem(nullptr);
        page()->Menu_zarzadPopup();
        QVERIFY(!page()->PokazaznaczonyZarzd1->isEnabled() && !page()->Zmiedaty1->isEnabled() &&
                !page()->Uwuwpis1->isEnabled());
        select(0);
        page()->Menu_zarzadPopup();
        QVERIFY(page()->PokazaznaczonyZarzd1->isEnabled() && page()->Zmiedaty1->isEnabled() &&
                page()->Uwuwpis1->isEnabled());
        select(1);
        page()->Menu_zarzadPopup();
        QVERIFY(page()->PokazaznaczonyZarzd1->isEnabled() && page()->Zmiedaty1->isEnabled());
        QVERIFY(!page()->Uwuwpis1->isEnabled());
    }

    void changingTermDates_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("refused");
        QTest::newRow("closed term") << 0 << QDate(2018, 2, 1) << QDate(2022, 1, 1) << false;
        // A term may begin and end on the same day; only an end before the start is refused.
        QTest::newRow("closed term, same day") << 0 << QDate(2019, 1, 1) << QDate(2019, 1, 1) << false;
        QTest::newRow("closed term reversed") << 0 << QDate(2022, 1, 1) << QDate(2018, 2, 1) << true;
        // An open term has no end to change, so the invalid date means that the end field is left
        // alone and the stored end stays "---".
        QTest::newRow("open term") << 1 << QDate(2022, 2, 2) << QDate() << false;
        // The server changes no row, and the term is there.
        QTest::newRow("closed term, dates kept") << 0 << QDate(2018, 1, 10) << QDate(2022, 1, 9) << false;
        QTest::newRow("open term, date kept") << 1 << QDate(2022, 1, 10) << QDate() << false;
    }
    // Changes the dates through the dialog and compares three things: what the dialog offered,
    // what was stored and what the list shows. An accepted change has to appear in both places; a
    // refused one has to leave both at 2018-01-10..2022-01-09.
    void changingTermDates()
    {
        QFETCH(int, row);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, refused);
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        select(row);
        bool endShown = false;
        QDate startShown;
        // The handler is registered first because trigger() returns only after the modal dialog
        // has closed; the dialog can be worked only from inside this lambda. It captures by
        // reference, so its results can be checked after the call.
        w.fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
            auto* dialog = static_cast<TF_Zarzad_daty*>(d);
            endShown = !dialog->d_do->isHidden() && !dialog->et_do->isHidden();
            startShown = dialog->D_od->date();
            test::pickDay(dialog->D_od, from);
            if (to.isValid())
                test::pickDay(dialog->d_do, to);
            dialog->Zmien->click();
            // A refused change leaves the dialog open, so it has to be cancelled here or trigger()
            // would keep waiting. An accepted change has already closed it.
            if (dialog->isVisible())
                dialog->Anuluj->click();
        });
        page()->Zmiedaty1->trigger();
        QVERIFY(w.fx.modals.allUsed());
        QVERIFY(w.fx.modals.problems().isEmpty());
        // Row 0 is the closed term. The end date and its label are shown for it and hidden for the
        // open term.
        QCOMPARE(endShown, row == 0);
        QCOMPARE(startShown, row == 0 ? QDate(2018, 1, 10) : QDate(2022, 1, 10));
        const int idZarzad = termRow(row)->text(0).toInt();
        const QString stored = cell(QStringLiteral("SELECT CONCAT(Data_od, '..', Data_do) AS v FROM Zarzad_szcz WHERE id_zarzad = %1").arg(idZarzad));
        if (refused) {
            QCOMPARE(w.fx.messages.last().title, QStringLiteral("Błędne daty..."));
            QCOMPARE(stored, QStringLiteral("2018-01-10..2022-01-09"));
            QCOMPARE(terms().at(0), QStringLiteral("2018-01-10..2022-01-09"));
            return;
        }
        QVERIFY(w.fx.messages.isEmpty());
        const QString expected = from.toString(Qt::ISODate) + QStringLiteral("..") +
                                 (to.isValid() ? to.toString(Qt::ISODate) : QStringLiteral("---"));
        QCOMPARE(stored, expected);
        // The list shows it at once, without a reload.
        QCOMPARE(terms().at(row), expected);
        QCOMPARE(cell(QStringLiteral("SELECT Data_od AS v FROM Zarzad_szcz WHERE NIP_ID = '1234563218'")), QStringLiteral("2020-01-01"));
    }

    // While "Zmień daty" is open another installation moves the term's other date; this user moves one
    // and presses "Zmień". The check that the term does not end before it starts meets the term as
    // stored with this user's change; the list row, the page's heading of the shown term and the next
    // dialog show both stored dates, the row in its place by its start.
    void termDatesBesideAnotherInstallation_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("theirs");  // the column the other installation sets
        QTest::addColumn<QString>("theirDay");
        QTest::addColumn<QDate>("mineFrom");  // this user's start, or invalid for the one shown
        QTest::addColumn<QDate>("mineTo");    // this user's end, or invalid
        QTest::addColumn<QString>("stored");  // the term afterwards
        QTest::addColumn<bool>("refused");
        // The other installation moves the start to 2019-06-01 while this user moves only the end
        // to 2023-01-01. The result takes one date from each, so the save writes only the date the
        // user changed.
        QTest::newRow("their start, my end") << 0 << "Data_od" << "2019-06-01" << QDate() << QDate(2023, 1, 1)
                                              << "2019-06-01..2023-01-01" << false;
        // The start 2023-02-01 lies after the open term's 2022-01-10, so the term moves from row 0
        // to row 1 of the list when its stored dates are shown.
        QTest::newRow("their start past the next term, my end")
            << 0 << "Data_od" << "2023-02-01" << QDate() << QDate(2024, 1, 1) << "2023-02-01..2024-01-01" << false;
        QTest::newRow("their end, my start") << 0 << "Data_do" << "2021-01-01" << QDate(2018, 3, 3) << QDate()
                                              << "2018-03-03..2021-01-01" << false;
        // The end 2019-01-01 would suit the start the dialog opened with, 2018-01-10, but it lies
        // before the stored 2019-06-01. The change is refused, and the term keeps the other
        // installation's start with its own old end.
        QTest::newRow("my end before their start") << 0 << "Data_od" << "2019-06-01" << QDate() << QDate(2019, 1, 1)
                                                    << "2019-06-01..2022-01-09" << true;
        QTest::newRow("my start after their end") << 0 << "Data_do" << "2019-01-01" << QDate(2020, 1, 1) << QDate()
                                                  << "2018-01-10..2019-01-01" << true;
        // The dialog opened for an open term and so had no end to compare with. The end stored
        // meanwhile, 2023-01-01, still has to refuse the start 2024-01-01.
        QTest::newRow("the open term closed there, my start after its end")
            << 1 << "Data_do" << "2023-01-01" << QDate(2024, 1, 1) << QDate() << "2022-01-10..2023-01-01" << true;
    }
    void termDatesBesideAnotherInstallation()
    {
        QFETCH(int, row);
        QFETCH(QString, theirs);
        QFETCH(QString, theirDay);
        QFETCH(QDate, mineFrom);
        QFETCH(QDate, mineTo);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        const int idZarzad = row == 0 ? 500 : data.current;
        select(row);
        // The closed term is shown on the page, its years over it.
        page()->PokazaznaczonyZarzd1->trigger();
        QCOMPARE(page()->Panel1->text(), row == 0 ? QStringLiteral("Zarząd OSP w latach od: 2018-01-10 do: 2022-01-09")
                                                  : QStringLiteral("Obecny Zarząd OSP"));
        QDate refusedFrom;
        w.fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
            auto* dialog = static_cast<TF_Zarzad_daty*>(d);
            // The other installation's change must come after the dialog has read its dates, so
            // the test waits until the dialog is on the screen. A failed check inside the lambda
            // leaves only the lambda; the test function goes on.
            QTRY_VERIFY(dialog->isVisible());
            ct::exec(QStringLiteral("UPDATE Zarzad_szcz SET %1 = '%2' WHERE id_zarzad = %3").arg(theirs, theirDay).arg(idZarzad));
            if (mineFrom.isValid())
                test::pickDay(dialog->D_od, mineFrom);
            if (mineTo.isValid())
                test::pickDay(dialog->d_do, mineTo);
            ct::click(dialog->Zmien);
            // The dialog stays open only when the change was refused, so the user can correct it.
            QCOMPARE(dialog->isVisible(), refused);
            if (refused) {
                test::saveGrab(dialog, QStringLiteral("TF_Zarzad_daty_refused_") + grabTag());
                // The start is read before the cancel, while the refused dialog is still open, to
                // show that it was brought up to the stored day.
                refusedFrom = dialog->D_od->date();
                ct::click(dialog->Anuluj);
            }
        });
        page()->Menu_zarzadPopup();
        page()->Zmiedaty1->trigger();
        QVERIFY(w.fx.modals.allUsed());
        QVERIFY2(w.fx.modals.problems().isEmpty(), qPrintable(w.fx.modals.problems().join(QLatin1Char(';'))));
        const QString inDatabase =
            cell(QStringLiteral("SELECT CONCAT(Data_od, '..', Data_do) AS v FROM Zarzad_szcz WHERE id_zarzad = %1").arg(idZarzad));
        QCOMPARE(inDatabase, stored);
        if (refused) {
            QCOMPARE(w.fx.messages.messages().size(), 1);
            QCOMPARE(w.fx.messages.last().title, QStringLiteral("Błędne daty..."));
            QCOMPARE(w.fx.messages.last().text,
                     QStringLiteral("Data zakończenia pracy Zarządu nie może być wcześniejsza niż data rozpoczęcia"));
            // The start this user left as it was shows the stored one, when the end was theirs to move.
            if (!mineFrom.isValid())
                QCOMPARE(refusedFrom, QDate::fromString(theirDay, Qt::ISODate));
        } else {
            QVERIFY2(w.fx.messages.isEmpty(), qPrintable(w.fx.messages.texts().join(QLatin1Char('|'))));
        }
        // The list row shows the term as stored, in its place by its start.
        QStringList listed = terms();
        QVERIFY2(listed.contains(stored), qPrintable(listed.join(QLatin1Char(' '))));
        // The days are written year first, so sorting the rows as text sorts them by their start.
        // The list has to equal its own sorted copy, which fails if a term with a moved start is
        // left in its old place.
        QStringList ordered = listed;
        std::sort(ordered.begin(), ordered.end());
        QCOMPARE(listed, ordered);
        // The row is looked up again because the term may have moved. The id in column 0 and the
        // selection both have to follow it to the new place.
        const int at = int(listed.indexOf(stored));
        QCOMPARE(termRow(at)->text(0), QString::number(idZarzad));
        QCOMPARE(page()->Lista_zarzad->selectedItems(), QList<QTreeWidgetItem*>{termRow(at)});
        test::saveGrab(w.w, QStringLiteral("A_Zarzad_") + grabTag());
        // Only the heading of the archived term contains dates, so it is checked only for row 0.
        // It has to show the stored pair even after a refused change.
        if (row == 0) {
            const QStringList days = stored.split(QStringLiteral(".."));
            QCOMPARE(page()->Panel1->text(), QStringLiteral("Zarząd OSP w latach od: ") + days.at(0) +
                                                 QStringLiteral(" do: ") + days.at(1));
        }
        // The next dialog shows the stored dates too.
        QDate nextFrom;
        QDate nextTo;
        w.fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
            auto* dialog = static_cast<TF_Zarzad_daty*>(d);
            nextFrom = dialog->D_od->date();
            // A hidden end field is turned into an invalid date. In all the rows of this test the
            // term ends up with an end date, so the field has to be shown, also for the term that
            // was open when the page read it.
            nextTo = dialog->d_do->isHidden() ? QDate() : dialog->d_do->date();
            ct::click(dialog->Anuluj);
        });
        page()->Menu_zarzadPopup();
        page()->Zmiedaty1->trigger();
        QVERIFY(w.fx.modals.allUsed());
        const QStringList days = stored.split(QStringLiteral(".."));
        QCOMPARE(nextFrom, QDate::fromString(days.at(0), Qt::ISODate));
        QCOMPARE(nextTo, QDate::fromString(days.at(1), Qt::ISODate));
    }

    void termDatesTheRowDoesNotHold_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown"); // the day the dialog shows for it
        QTest::addColumn<QDate>("moved"); // the day the user moves the other date to, or none
        QTest::addColumn<int>("pick");    // how the user picks today in it, or -1
        QTest::addColumn<QString>("after");
        // The end "wczoraj" is no date, so the dialog shows today, 2026-06-15. Only the start is
        // moved, and the stored text stays as it is beside the new start.
        QTest::newRow("closed term's end no date, the start moved")
            << 0 << "Data_do" << "wczoraj" << QDate(2026, 6, 15) << QDate(2018, 2, 1) << -1 << "2018-02-01..wczoraj";
        // The user picks the day that is already shown. The value of the field does not change,
        // yet the pick has to count, so 2026-06-15 replaces "wczoraj".
        QTest::newRow("closed term's end no date, today clicked")
            << 0 << "Data_do" << "wczoraj" << QDate(2026, 6, 15) << QDate() << int(test::Pick::Click)
            << "2018-01-10..2026-06-15";
        // "10.01.2018" can be read as a day, so the dialog shows 2018-01-10 and not today. Showing
        // it this way must not rewrite it: after a change of the end the start still has its old
        // layout.
        QTest::newRow("closed term's start in another layout, the end moved")
            << 0 << "Data_od" << "10.01.2018" << QDate(2018, 1, 10) << QDate(2022, 2, 2) << -1 << "10.01.2018..2022-02-02";
        QTest::newRow("open term's start no date, today with Return")
            << 1 << "Data_od" << "wczoraj" << QDate(2026, 6, 15) << QDate() << int(test::Pick::Return) << "2026-06-15..---";
        QTest::newRow("open term's start in another layout, nothing changed")
            << 1 << "Data_od" << "2022.01.10" << QDate(2022, 1, 10) << QDate() << -1 << "2022.01.10..---";
        // Today offered for the start is after the end: a browse closed unpicked, or a letter the field
        // refuses and Tab, chooses no day, and "Zmień" says nothing about it.
        for (test::NoPick how : {test::NoPick::BrowsedEscape, test::NoPick::BrowsedClickOutside, test::NoPick::LetterTab})
            QTest::addRow("closed term's start empty, %s", test::noPickName(how))
                << 0 << "Data_od" << "" << QDate(2026, 6, 15) << QDate() << -10 - int(how) << "..2022-01-09";
    }
    // A stored day that is no date (or in another layout): the dialog shows today for it, only offered,
    // and writes it only once the user picks a day, today included; the other date changes alone. A
    // browse of its calendar or a refused key picks none (pick from -10 down: -10 - a test::NoPick).
    void termDatesTheRowDoesNotHold()
    {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        QFETCH(QDate, moved);
        QFETCH(int, pick);
        QFETCH(QString, after);
        TwoUnits data;
        const int idZarzad = row == 0 ? 500 : data.current;
        // The value is stored before the window opens, so the list and the dialog both start from
        // it.
        ct::exec(QStringLiteral("UPDATE Zarzad_szcz SET %1 = '%2' WHERE id_zarzad = %3").arg(column, stored).arg(idZarzad));
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        select(row);
        // An unusual start could change the order of the list, so the id is checked to be sure
        // that the row index still means the intended term.
        QCOMPARE(termRow(row)->text(0), QString::number(idZarzad));
        QDate shownThere;
        w.fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
            auto* dialog = static_cast<TF_Zarzad_daty*>(d);
            QTRY_VERIFY(dialog->isVisible());
            const bool start = column == QLatin1String("Data_od");
            // mine is the field whose stored text is unusual; the other field is the one that
            // moved applies to.
            QDateEdit* mine = start ? dialog->D_od : dialog->d_do;
            shownThere = mine->date();
            if (moved.isValid())
                test::pickDay(start ? dialog->d_do : dialog->D_od, moved);
            if (pick >= 0)
                test::pickDay(mine, QDate(2026, 6, 15), test::Pick(pick));
            if (pick <= -10) {
                // Turns the number back into the way of leaving the field: -10 gives the
                // test::NoPick with value 0, -11 the one with value 1. The date shown has to be
                // the same afterwards.
                test::leaveUnpicked(mine, test::NoPick(-10 - pick));
                QCOMPARE(mine->date(), shown);
            }
            test::saveGrab(dialog, QStringLiteral("TF_Zarzad_daty_") + grabTag());
            ct::click(dialog->Zmien);
            // The dialog has to close without a complaint, even where the day offered for an empty
            // start, 2026-06-15, is later than the stored end, 2022-01-09. A day that is only
            // offered takes no part in the check of the order.
            QVERIFY(!dialog->isVisible());
        });
        page()->Menu_zarzadPopup();
        page()->Zmiedaty1->trigger();
        QVERIFY(w.fx.modals.allUsed());
        QVERIFY2(w.fx.modals.problems().isEmpty(), qPrintable(w.fx.modals.problems().join(QLatin1Char(';'))));
        QVERIFY2(w.fx.messages.isEmpty(), qPrintable(w.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(shownThere, shown);
        QCOMPARE(cell(QStringLiteral("SELECT CONCAT(Data_od, '..', Data_do) AS v FROM Zarzad_szcz WHERE id_zarzad = %1")
                          .arg(idZarzad)),
                 after);
        // The term is searched for in the whole list and not at its old index, since a newly
        // stored start may give it another place.
        QVERIFY2(terms().contains(after), qPrintable(terms().join(QLatin1Char(' '))));
    }

    // A term deleted elsewhere since the list was read: said so, and the page keeps the board it shows.
    void aTermDeletedMeanwhile()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        // The row is deleted after the page has filled its list, so the list still offers a term
        // that the database no longer has.
        ct::exec(QStringLiteral("DELETE FROM Zarzad_szcz WHERE id_zarzad = 500"));
        select(0);
        page()->PokazaznaczonyZarzd1->trigger();
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(w.fx.messages.last().text,
                 QStringLiteral("Wybrany okres pracy Zarządu OSP nie istnieje już w bazie.\r\nOdśwież listę"));
        QCOMPARE(page()->Prezes->text(), QStringLiteral("Kowalski Jan"));
        QCOMPARE(page()->Panel1->text(), QStringLiteral("Obecny Zarząd OSP"));
        QCOMPARE(page()->id_zarzad, QString::number(data.current));
    }

    void theDatesOfATermDeletedMeanwhile_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("closed term") << 0;
        QTest::newRow("open term") << 1;
    }
    // Another installation deleted the term after the page listed it: "Zmień" says so, and neither
    // the list nor any row takes the new dates.
    void theDatesOfATermDeletedMeanwhile()
    {
        QFETCH(int, row);
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        // The list as it was before the dialog, to compare with afterwards: the new dates must not
        // appear in a row whose term was not saved.
        const QStringList listed = terms();
        const int idZarzad = row == 0 ? 500 : data.current;
        ct::exec(QStringLiteral("DELETE FROM Zarzad_szcz WHERE id_zarzad = %1").arg(idZarzad));
        select(row);
        w.fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
            auto* dialog = static_cast<TF_Zarzad_daty*>(d);
            // No fixture row uses 2017-03-03, so the count at the end finds a row only if these
            // dates were written somewhere.
            test::pickDay(dialog->D_od, QDate(2017, 3, 3));
            if (!dialog->d_do->isHidden())
                test::pickDay(dialog->d_do, QDate(2017, 4, 4));
            dialog->Zmien->click();
        });
        page()->Zmiedaty1->trigger();
        QVERIFY(w.fx.modals.allUsed());
        QVERIFY(w.fx.modals.problems().isEmpty());
        QCOMPARE(w.fx.messages.messages().size(), 1);
        QCOMPARE(w.fx.messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(w.fx.messages.last().text,
                 QStringLiteral("Wybrany okres pracy Zarządu OSP nie istnieje już w bazie.\r\nOdśwież listę"));
        QCOMPARE(w.fx.messages.last().icon, QMessageBox::Information);
        QCOMPARE(terms(), listed);
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("Data_od = '2017-03-03'")), 0);
    }

    void deletingAnArchivedTerm()
    {
        TwoUnits data;
        ct::Window w;
        w.w->Wykonaj_zadanie(2);
        // The open term cannot be deleted.
        select(1);
        // The slot is called directly, past the menu action that is disabled for the open term.
        // The slot itself has to refuse, and it does so without asking anything.
        page()->Uwuwpis1Click();
        QVERIFY(w.fx.messages.isEmpty());
        select(0);
        // The answer 0 declines the question, so both terms are still listed after the first
        // attempt.
        w.fx.messages.answerNext(0);
        page()->Uwuwpis1->trigger();
        QCOMPARE(terms().size(), 2);
        QCOMPARE(w.fx.messages.last().kind, 4);
        QCOMPARE(w.fx.messages.last().text, QStringLiteral("Czy napewno czcesz na stałe usunąć dane archiwalne Zarządu OSP?"));
        // No answer is queued this time, and the test box's default lets the deletion go ahead.
        // The term has to leave both the list and the table, while the other unit's term stays.
        page()->Uwuwpis1->trigger();
        QCOMPARE(terms(), QStringList{"2022-01-10..---"});
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("id_zarzad = 500")), 0);
        QCOMPARE(test::countRows(QStringLiteral("Zarzad_szcz"), QStringLiteral("NIP_ID = '1234563218'")), 1);
    }

    // Shows an archived term, prints it and compares the whole file with a text built here, then
    // checks how the file is passed on. The last part returns to the current board and checks that
    // nothing of the archived view remains.
    void anArchivedTermPrintedByteForByte()
    {
        TwoUnits data;
        // The characters & < > have a meaning in HTML. The page shows the name as stored, and the
        // printed file has to hold it as "Stary &amp; &lt;Syn&gt;".
        ct::exec(QStringLiteral("UPDATE Zarzad_szcz SET Prezes = 'Stary & <Syn>' WHERE id_zarzad = 500"));
        ct::Window w;
        const vorn::test::StandInProgram viewer(w.fx.folder, QStringLiteral("Vexpo.exe"));
        w.w->Wykonaj_zadanie(2);
        select(0);
        // The signal is emitted directly, so the double-click handler runs without the test having
        // to aim a mouse at the row.
        Q_EMIT page()->Lista_zarzad->itemDoubleClicked(termRow(0), 0);
        QCOMPARE(page()->Panel1->text(), QStringLiteral("Zarząd OSP w latach od: 2018-01-10 do: 2022-01-09"));
        QCOMPARE(page()->Prezes->text(), QStringLiteral("Stary & <Syn>"));
        // An archived term is shown for reading only, so the save button is disabled while it is
        // on the page.
        QVERIFY(!page()->Zapisz_zarzad->isEnabled());
        page()->Drukuj_zarzad->click();
        // The labels stand in the order of roleColumns(), because the loop below pairs them by
        // index. The first ten belong to the board and the last five to the audit committee, which
        // is why three of the labels occur twice.
        const QString labels[] = {QStringLiteral("Prezes zarządu:"), QStringLiteral("Wiceprezes zarządu:"),
                                  QStringLiteral("Naczelnik:"), QStringLiteral("Za-ca Naczelnika:"),
                                  QStringLiteral("Sekretarz:"), QStringLiteral("Sekarbnik:"), QStringLiteral("Gospodarz:"),
                                  QStringLiteral("Kronikarz:"), QStringLiteral("Członek (I):"), QStringLiteral("Członek (II):"),
                                  QStringLiteral("Przewodniczący:"), QStringLiteral("Wiceprzewodniczący:"),
                                  QStringLiteral("Sekretarz:"), QStringLiteral("Członek (I):"), QStringLiteral("Członek (II):")};
        const QStringList columns = roleColumns();
        const QString tableHead = QStringLiteral(
            "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=75% class=\"b1\"><tr "
            "bgcolor=\"#CECECE\"><td width=35% class=\"b1\"><font size=3><b><i>Funkcja</i></b></font></td><td "
            "width=65% class=\"b1\"><font size=3><b><i>Nazwisko Imię</i></b></font></td></tr>\r\n");
        // Adjacent literals are joined without a line break, so the file breaks a line only where
        // "\r\n" is written. The print date is the test window's today, 2026-06-15.
        QString expected = QStringLiteral(
            "<html>\r\n<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\r\n"
            "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
            "border-collapse: collapse;} --></STYLE></HEAD>\r\n"
            "<body><div align=right><font size=1 color=gray><i>Ardeno Werdan v2.8</i></font></div>"
            "<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>\r\n\r\n"
            "<div align=left><b><i><h3><u>Zarząd OSP w latach od: 2018-01-10 do: 2022-01-09</u></h3></i></b></div>"
            "<br>\r\n\r\n<b><i><font size=2 color=gray>Skład zarządu</font></i></b><br>\r\n");
        expected += tableHead;
        for (int i = 0; i < 15; ++i) {
            // Index 10 is the first role of the audit committee. The table of the board ends here
            // after indexes 0 to 9, and a second one with the same head takes indexes 10 to 14.
            if (i == 10)
                expected += QStringLiteral("</table><br>\r\n<p><b><i><font size=2 color=gray>Skład komisji rewizyjnej "
                                           "</font></i></b><br>\r\n") + tableHead;
            // These are the values that addTerm stored for "Stary". Index 0 is the name changed
            // above, in its escaped form; index 2 is the commander, "Naczelnik Stary"; the others
            // are the column name plus " Stary".
            const QString value = i == 0   ? QStringLiteral("Stary &amp; &lt;Syn&gt;")
                                  : i == 2 ? QStringLiteral("Naczelnik Stary")
                                           : columns.at(i) + QStringLiteral(" Stary");
            expected += QStringLiteral("<tr><td width=35% class=\"b1\"><font size=3>") + labels[i] +
                        QStringLiteral("</font></td><td width=65% class=\"b1\"><font size=3><b>") + value +
                        QStringLiteral("</b></font></td></tr>\r\n");
        }
        expected += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
        // The page declares windows-1250 in its head, so the expected text is encoded the same way
        // before the bytes are compared. In UTF-8 the Polish letters would take two bytes each and
        // the comparison would fail.
        QStringEncoder encoder("windows-1250");
        const QByteArray bytes = encoder.encode(expected);
        QCOMPARE(ct::readAll(w.fx.folder.file(QStringLiteral("tmp_obj/zarzad.htm"))), bytes);
        // Handed to the viewer with the print dialog's "1".
        QCOMPARE(w.fx.shell.calls().size(), 1);
        QCOMPARE(w.fx.shell.calls().at(0).verb, QStringLiteral("start"));
        QCOMPARE(w.fx.shell.calls().at(0).arguments,
                 (QStringList{w.fx.folder.file(QStringLiteral("tmp_obj/zarzad.htm")), QStringLiteral("1")}));
        // The open term shows the current heading; showing the board again resets it too.
        select(1);
        page()->PokazaznaczonyZarzd1->trigger();
        QCOMPARE(page()->Panel1->text(), QStringLiteral("Obecny Zarząd OSP"));
        // Goes back to the archived term so that its heading and the disabled save are in place
        // when the page is opened again. Opening has to reset the heading, the fields and the save
        // button.
        select(0);
        page()->PokazaznaczonyZarzd1->trigger();
        w.w->Wykonaj_zadanie(2);
        QCOMPARE(page()->Panel1->text(), QStringLiteral("Obecny Zarząd OSP"));
        QCOMPARE(page()->Prezes->text(), QStringLiteral("Kowalski Jan"));
        QVERIFY(page()->Zapisz_zarzad->isEnabled());
    }

    // Checks with EXPLAIN that the list of terms and the lookup of one term each use the index
    // meant for them. Unit A gets every fiftieth of the 400 terms, i = 0, 50 and so on to 350, so
    // 8 in all; the rest are spread over other units. With too few rows, or with most of them in
    // one unit, the server could prefer to read the whole table.
    void explainFindsIndexes()
    {
        ct::clearAll();
        // A unit holds a handful of terms among those of many units.
        for (int i = 0; i < 400; ++i)
            addTerm(i % 50 ? QStringLiteral("%1").arg(1000000000 + i % 97) : ct::unitA, 1000 + i, QStringLiteral("P%1").arg(i),
                    QStringLiteral("20%1-01-01").arg(10 + i % 15), QStringLiteral("---"));
        // Refreshes the index statistics after the bulk insert, because the server chooses its
        // plan from them.
        ct::exec(QStringLiteral("ANALYZE TABLE Zarzad_szcz"));
        QCOMPARE(test::explainKeys(ct::admin(), termsQuery(), {{QStringLiteral(":NIP_ID"), ct::unitA}}),
                 QStringList{QStringLiteral("ix_zarzad_szcz_od")});
        // Looking up by unit and board id has an index of its own, different from the one that
        // serves the list ordered by start. Dropping or renaming either index fails this test.
        const QStringList close = test::explainKeys(
            ct::admin(), QStringLiteral("SELECT id FROM Zarzad_szcz WHERE NIP_ID = :NIP_ID AND id_zarzad = :id"),
            {{QStringLiteral(":NIP_ID"), ct::unitA}, {QStringLiteral(":id"), 1004}});
        QCOMPARE(close, QStringList{QStringLiteral("ix_zarzad_szcz_zarzad")});
    }
};

// Entry point for the program that runs the test classes. It returns the result of QTest::qExec,
// which is 0 when all the tests passed, and hands on the command line so that single tests can be
// chosen by name.
int runZarzadTests(int argc, char** argv)
{
    TstZarzad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_zarzad.moc"
