// The calendar window over two units of the scratch database: the month grid, its colours and
// counts, the year box, the three searches with the found-notes window, and the delete wizard.
#include "main/core/names.h"
#include "main/core/registry.h"
#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/calendar/kalendarium.h"
#include "notes_fixture.h"
#include "tests.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace vorn;
using namespace calendar_test;
using calendar::TF_Kalendarium;
using calendar::TF_Kalendarium_fraza;

namespace {

// Expected cell colours: today, a day with a note and a cell outside the month. Any other day is
// checked against the window's tooltip background.
const QColor todayColour(255, 221, 187);
const QColor noteColour(128, 255, 128);
const QColor emptyColour(235, 235, 235);

// The darkest colour drawn inside a button's frame: its caption's.
QRgb captionInk(QPushButton* button)
{
    // Four pixels are cut from each side to leave the frame out, since a dark border would
    // otherwise win over the caption.
    const QImage shot = button->grab(button->rect().adjusted(4, 4, -4, -4)).toImage();
    // Starts from white, so an area with nothing darker gives white.
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < qGray(darkest))
                darkest = shot.pixel(x, y);
    return darkest;
}

// "row,column=text" for every cell that the case names.
using Cells = QStringList;

// Takes each entry apart by hand. "0,4= 5-Zebranie za" gives row 0, then column 4 from the part
// between the comma and the equals sign, then the text " 5-Zebranie za" with its leading blank.
// Nothing after the sign, as in "0,2=", means that the cell must be empty.
void checkCells(const calendar::MonthGrid& grid, const Cells& expected)
{
    for (const QString& e : expected) {
        const int r = e.section(u',', 0, 0).toInt();
        const int c = e.section(u',', 1, 1).section(u'=', 0, 0).toInt();
        QCOMPARE(grid.cells[r][c], e.section(u'=', 1));
    }
}

// Keeps the order of the list, because the tests check where each year stands and not only that it
// is present.
QStringList comboEntries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Answers the year box with the text, or cancels it for a null text.
void answerYear(test::ModalDriver& modals, const QString& typed)
{
    // Must be called before the box is opened: opening it blocks until it is closed, so the answer
    // has to be waiting. The text is captured by value because the lambda runs after this function
    // has returned.
    modals.expect(QStringLiteral("InputBox"), [typed](QDialog* d) {
        auto* box = qobject_cast<QInputDialog*>(d);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Wpisz rok..."));
        QCOMPARE(box->labelText(), QStringLiteral("Wpisz rok dla notatki..."));
        // Only a null string cancels. A text of blanks is typed and accepted like any other, which
        // lets yearBox check both ways out.
        if (typed.isNull()) {
            d->reject();
            return;
        }
        box->setTextValue(typed);
        d->accept();
    });
}

void chooseYear(TF_Kalendarium& w, const QString& entry)
{
    // The index is set first because the handler, called by hand next, works on the current entry.
    // A year missing from the list would give -1 and leave the box with no entry.
    w.cmb_rok->setCurrentIndex(w.cmb_rok->findText(entry));
    w.cmb_rokChange();
}

void chooseMonth(TF_Kalendarium& w, int month)
{
    // List rows count from zero, so June, month 6, is row 5.
    w.cmb_miesiace->setCurrentRow(month - 1);
    w.cmb_miesiaceClick();
}

// The found-notes window's dates and count line, then closed.
struct Found
{
    QStringList dates;
    QString count;
    bool shown = false;
};

void captureFound(test::ModalDriver& modals, Found& found)
{
    // The lambda writes into the caller's Found, which must therefore live until the window has
    // closed. The window is rejected at the end, otherwise the search that opened it would not
    // return.
    modals.expect(QStringLiteral("TF_Kalendarium_fraza"), [&found](QDialog* d) {
        auto* f = qobject_cast<TF_Kalendarium_fraza*>(d);
        QVERIFY(f);
        found.shown = true;
        for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
            found.dates << f->Lista->topLevelItem(i)->text(1);
        found.count = f->et->text();
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            f->grab().save(out + QStringLiteral("/kalendarium_fraza.png"));
        d->reject();
    });
}

} // namespace

class CalendarTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Data rows each get a new set of notes as well, so a row that deletes some does not
        // affect the next one. The handler is offered again each time because a Reminders object
        // clears the registry when it goes.
        addTwoUnitsNotes();
        // The reminders library is not built here; tests that count its rebuilds offer their own.
        core::registry().offer(core::names::Szukaj_przypomnien, [](core::MainContext&) {});
    }
    void cleanupTestCase() { clearNotes(); }

    void grid_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<Cells>("cells");
        // Columns run from Monday to Sunday. February 2024 begins on a Thursday, column 3, so the
        // 29th is 3 + 28 = 31 places from the start, which is row 4, column 3, and the cell after
        // it is empty.
        QTest::newRow("leap 2024") << 2024 << 2 << QStringList() << QStringList()
                                   << Cells{"0,2=", "0,3= 1", "4,3= 29", "4,4=", "5,0="};
        QTest::newRow("common 2023") << 2023 << 2 << QStringList() << QStringList() << Cells{"0,2= 1", "4,1= 28", "4,2="};
        // 2100 divides by 100 but not by 400, so February has 28 days. It begins on a Monday and
        // fills exactly four rows, leaving row 4 empty.
        QTest::newRow("century 2100 is common") << 2100 << 2 << QStringList() << QStringList()
                                                << Cells{"0,0= 1", "3,6= 28", "4,0="};
        QTest::newRow("2000 is leap") << 2000 << 2 << QStringList() << QStringList() << Cells{"0,1= 1", "4,1= 29"};
        // The longest reach of the grid: a month of 31 days that begins in the last column needs
        // the sixth row. The 31st is 6 + 30 = 36 places on, at row 5, column 1.
        QTest::newRow("31 days from a Sunday") << 2026 << 3 << QStringList() << QStringList()
                                               << Cells{"0,0=", "0,5=", "0,6= 1", "1,0= 2", "5,1= 31", "5,2="};
        // A note shows its first eleven characters after the day number, so "Zebranie zarządu OSP"
        // is cut to "Zebranie za". The day after it has no note and shows only its number.
        QTest::newRow("note cells") << 2026 << 6 << QStringList{"2026-06-05"}
                                    << QStringList{"Zebranie zarządu OSP"} << Cells{"0,4= 5-Zebranie za", "0,5= 6"};
        // When a date comes twice, the first entry is shown and the second is passed over.
        QTest::newRow("two entries for one date") << 2026 << 6 << QStringList{"2026-06-10", "2026-06-10"}
                                                  << QStringList{"Pierwsza", "Druga"} << Cells{"1,2= 10-Pierwsza"};
    }
    void grid()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, notes);
        QFETCH(Cells, cells);
        // The grid is built straight from the lists, with neither a window nor the database, so a
        // failure here lies in the layout alone.
        checkCells(calendar::monthGrid(year, month, dates, notes), cells);
    }

    // June 2026 of unit A: its notes in their cells, unit B's nowhere, today's colour, the counts;
    // another year moves the working year, recounts and shows today's day and month uncoloured.
    void monthOfTheUnit()
    {
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        // Unit B has a note on this day too, so the text also shows whose notes were loaded.
        QCOMPARE(w->cell(0, 4), QStringLiteral(" 5-Zebranie za"));
        QCOMPARE(w->cell(0, 5), QStringLiteral(" 6"));
        QCOMPARE(w->cell(2, 5), QStringLiteral(" 20-Ćwiczenia"));
        QCOMPARE(w->cell(2, 0), QStringLiteral(" 15"));
        QCOMPARE(w->cell(4, 1), QStringLiteral(" 30"));
        // June has 30 days and this one begins in column 0, so the cell after the 30th is the
        // first one outside the month.
        QCOMPARE(w->cell(4, 2), QString());
        QCOMPARE(w->cellColour(2, 0), todayColour);
        QCOMPARE(w->cellColour(0, 4), noteColour);
        QCOMPARE(w->cellColour(4, 2), emptyColour);
        QCOMPARE(w->cellColour(0, 5), w->palette().color(QPalette::ToolTipBase));
        QCOMPARE(w->et_mies->text(), QStringLiteral("Notatek CZERWIEC: 2"));
        // Counts the working year only: of unit A's five notes, those of 2025 and 2027 are left
        // out.
        QCOMPARE(w->et_wsz->text(), QStringLiteral("Wszystkich notatek: 3"));
        // The working year comes first, then the other years that have notes, then the entry that
        // opens the year box.
        QCOMPARE(comboEntries(w->cmb_rok), (QStringList{"2026", "2025", "2027", "Inny rok..."}));
        // Holds the dates of the shown month, so the note of 1 July is missing although it belongs
        // to the same year.
        QCOMPARE(w->lista_dat, (QStringList{"2026-06-05", "2026-06-20"}));

        chooseYear(*w, QStringLiteral("2025"));
        QCOMPARE(fx.ctx.rok_roboczy(), QStringLiteral("2025"));
        QCOMPARE(w->rok_kalendarza, QStringLiteral("2025"));
        // June 2025 begins on a Sunday, so its 30th falls in the sixth row, at 6 + 29 = 35 places.
        QCOMPARE(w->cell(5, 0), QStringLiteral(" 30"));
        // The day is looked up because its place differs from that in 2026. The start values match
        // no cell, so they cannot pass for a result.
        int row = -1, column = -1;
        QCOMPARE(cellOfDay(*w, 15, &row, &column), QStringLiteral(" 15-Stara notat"));
        QCOMPARE(w->cellColour(row, column), noteColour);
        QCOMPARE(cellOfDay(*w, 16, &row, &column), QStringLiteral(" 16"));
        QCOMPARE(w->et_wsz->text(), QStringLiteral("Wszystkich notatek: 1"));
        QCOMPARE(w->et_mies->text(), QStringLiteral("Notatek CZERWIEC: 1"));
        QVERIFY(fx.messages.isEmpty());
    }

    void selectDay_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("preview");
        QTest::newRow("a day with a note") << 0 << 4 << "Notatka na dzień: 2026-06-05" << "Zebranie zarządu OSP";
        QTest::newRow("today without a note") << 2 << 0 << "Brak notatki - Dzisiejszy dzień [2026-06-15]" << "";
        QTest::newRow("another day") << 0 << 5 << "Brak notatki..." << "";
        // The last row lies wholly outside June 2026, which ends at row 4, column 1.
        QTest::newRow("outside the month") << 5 << 3 << "Dzień nie istnieje..." << "";
    }
    void selectDay()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, panel);
        QFETCH(QString, preview);
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        // Old text is put in on purpose: where an empty preview is expected, it passes only if
        // choosing the day really clears the field.
        w->Memo_wiad->setPlainText(QStringLiteral("poprzedni"));
        w->SG1->setCurrentCell(row, column);
        QCOMPARE(w->Panel_wiad->text(), panel);
        QCOMPARE(w->Memo_wiad->toPlainText(), preview);
    }

    void yearBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("entries");
        const QStringList before{"2026", "2025", "2027", "Inny rok..."};
        QTest::newRow("cancelled") << QString() << "" << "2026" << before;
        // Blanks alone count as a cancel and bring no message, unlike the wrong entries below.
        QTest::newRow("blank") << "   " << "" << "2026" << before;
        QTest::newRow("five digits") << "20301" << "Błędny rok..." << "2026" << before;
        QTest::newRow("letters") << "abcd" << "Błędny rok..." << "2026" << before;
        // The entry is not trimmed: "2030 " is refused although "2030" would be accepted.
        QTest::newRow("trailing blank") << "2030 " << "Błędny rok..." << "2026" << before;
        QTest::newRow("leading zero") << "0999" << "Błędny rok..." << "2026" << before;
        // Four characters that would convert to a number, yet refused: all of them must be digits.
        QTest::newRow("sign") << "+203" << "Błędny rok..." << "2026" << before;
        QTest::newRow("listed") << "2025" << "Duplikat roku..." << "2026" << before;
        // A year that is accepted joins the list, which is then in rising order, with the working
        // year no longer first.
        QTest::newRow("new year") << "2030" << "" << "2030" << QStringList{"2025", "2026", "2027", "2030", "Inny rok..."};
    }
    void yearBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, year);
        QFETCH(QStringList, entries);
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        answerYear(fx.modals, typed);
        // This entry opens the box. After a refusal the list must go back to the year shown before
        // and not rest on the entry itself.
        chooseYear(*w, QStringLiteral("Inny rok..."));
        QVERIFY(fx.modals.allUsed());
        // Having no message at all is compared as an empty title, the value used for the rows that
        // must stay silent.
        QCOMPARE(fx.messages.isEmpty() ? QString() : fx.messages.last().title, title);
        QCOMPARE(fx.ctx.rok_roboczy(), year);
        QCOMPARE(w->rok_kalendarza, year);
        QCOMPARE(w->cmb_rok->currentText(), year);
        QCOMPARE(comboEntries(w->cmb_rok), entries);
        // The month stays; its last day is where the picker rests.
        QCOMPARE(w->Data->date(), QDate(year.toInt(), 6, 30));
    }

    // 29 February shown, a common year typed: the 28th of February of that year.
    void leapDayIntoCommonYear()
    {
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        // 2028 is a leap year, so choosing February puts the picker on the 29th, a date that the
        // next year typed does not have.
        answerYear(fx.modals, QStringLiteral("2028"));
        chooseYear(*w, QStringLiteral("Inny rok..."));
        chooseMonth(*w, 2);
        QCOMPARE(w->Data->date(), QDate(2028, 2, 29));
        answerYear(fx.modals, QStringLiteral("2030"));
        chooseYear(*w, QStringLiteral("Inny rok..."));
        QVERIFY(fx.messages.isEmpty());
        QCOMPARE(w->Data->date(), QDate(2030, 2, 28));
        // February 2030 begins on a Friday, column 4, so the 28th is 4 + 27 = 31 places on, at row
        // 4, column 3.
        QCOMPARE(w->cell(4, 3), QStringLiteral(" 28"));
        QCOMPARE(w->cell(4, 4), QString());
    }

    void searches_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("message");
        const QString a = test::unitA, b = test::unitB;
        // Case does not matter, but year and unit do: "Zebranie noworoczne" of 2027 and unit B's
        // "Zebranie obce" contain the word and are still left out.
        QTest::newRow("phrase") << a << "2026" << 6 << "szukaj" << "zebranie" << QStringList{"2026-06-05", "2026-07-01"} << "";
        // Letter case has to be ignored for Polish letters as well, here Ć against ć.
        QTest::newRow("phrase in capitals") << a << "2026" << 6 << "szukaj" << "ĆWICZENIA" << QStringList{"2026-06-20"} << "";
        QTest::newRow("phrase not found") << a << "2026" << 6 << "szukaj" << "pożar" << QStringList()
                                          << "Niczego nie znaleziono według wpisanej frazy";
        // Used as a wildcard, the sign would match every note of the year; it must be looked for
        // as an ordinary character.
        QTest::newRow("percent is no wildcard") << a << "2026" << 6 << "szukaj" << "%" << QStringList()
                                                << "Niczego nie znaleziono według wpisanej frazy";
        QTest::newRow("blank phrase") << a << "2026" << 6 << "szukaj" << "   " << QStringList() << "";
        // The field's own hint is not a phrase. Like a blank one, it brings neither a window nor a
        // message.
        QTest::newRow("placeholder") << a << "2026" << 6 << "szukaj" << "Wpisz frazę..." << QStringList() << "";
        // The search starts after the shown month, not after today: 20 June is later than the
        // fixture's today and is still skipped.
        QTest::newRow("next after June") << a << "2026" << 6 << "znajdz" << "" << QStringList{"2026-07-01"} << "";
        // Here the search goes past the working year, which the phrase search does not.
        QTest::newRow("next after December") << a << "2026" << 12 << "znajdz" << "" << QStringList{"2027-01-10"} << "";
        // Unit B's last note is from July 2026. Unit A's note of January 2027 must not be offered
        // in its place.
        QTest::newRow("no next note") << b << "2026" << 12 << "znajdz" << "" << QStringList()
                                      << "Nie znaleziono żadnej następnej notatki";
        QTest::newRow("all of the year") << a << "2026" << 6 << "wszystkie" << ""
                                         << QStringList{"2026-06-05", "2026-06-20", "2026-07-01"} << "";
        QTest::newRow("no note in the year") << a << "2024" << 6 << "wszystkie" << "" << QStringList()
                                             << "Nie znaleziono żadnej notatki";
    }
    void searches()
    {
        QFETCH(QString, unit);
        QFETCH(QString, year);
        QFETCH(int, month);
        QFETCH(QString, button);
        QFETCH(QString, phrase);
        QFETCH(QStringList, dates);
        QFETCH(QString, message);
        test::UnitContext fx;
        fx.ctx.setActiveUnit(unit, fx.ctx.unit());
        // Unit and year are set before the window opens, so that it loads with them.
        fx.ctx.setRok_roboczy(year);
        auto w = openCalendar(fx.ctx);
        chooseMonth(*w, month);
        Found found;
        // An answer is prepared only when notes should be found. For the other rows the found
        // dates have to stay empty and the driver must report no problem.
        if (!dates.isEmpty())
            captureFound(fx.modals, found);
        w->fraza->setText(phrase);
        if (button == QLatin1String("szukaj"))
            w->szukajClick();
        else if (button == QLatin1String("znajdz"))
            w->znajdzClick();
        else
            w->wszystkieClick();
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
        QCOMPARE(found.dates, dates);
        // The count line is filled in by the found-notes window, so it can be checked only when
        // that window was expected.
        if (!dates.isEmpty())
            QCOMPARE(found.count, QStringLiteral("Wyszukano: %1 pozycji").arg(dates.size()));
        QCOMPARE(fx.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(fx.messages.last().title, QStringLiteral("Brak danych..."));
    }

    // A phrase typed stays in the edit while the search's box or the found-notes window comes and
    // goes, and while the edit's own menu is open: "Szukaj" pressed again searches for it again.
    void aPhraseStaysForTheNextSearch_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("menu"); // the edit's own menu opened and closed between the searches
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("found nothing, its box") << "pożar" << false << QStringList();
        QTest::newRow("found notes, their window") << "zebranie" << false << QStringList{"2026-06-05", "2026-07-01"};
        QTest::newRow("found nothing, the edit's menu between") << "pożar" << true << QStringList();
    }
    void aPhraseStaysForTheNextSearch()
    {
        QFETCH(QString, phrase);
        QFETCH(bool, menu);
        QFETCH(QStringList, dates);
        test::UnitContext fx;
        fx.ctx.setActiveUnit(test::unitA, fx.ctx.unit());
        fx.ctx.setRok_roboczy(QStringLiteral("2026"));
        auto w = openCalendar(fx.ctx);
        // The window has to be active for the field to receive focus and typed keys.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        test::typeText(w->fraza, phrase);
        QCOMPARE(w->fraza->text(), phrase);
        QStringList shown;
        // Searching twice shows that the phrase outlives the first search: the second one types
        // nothing and must find the same.
        for (int search = 0; search < 2; ++search) {
            if (dates.isEmpty()) {
                // The box takes the focus while it is up, as a message box does.
                fx.messages.answerNext(QMessageBox::Ok, [&] { test::anotherWindowUp(w.get()); });
            } else {
                fx.modals.expect(QStringLiteral("TF_Kalendarium_fraza"), [&shown](QDialog* d) {
                    auto* f = qobject_cast<TF_Kalendarium_fraza*>(d);
                    QVERIFY(QTest::qWaitForWindowActive(f));
                    for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
                        shown << f->Lista->topLevelItem(i)->text(1);
                    d->reject();
                });
            }
            // A real click, not a call of the handler, so the focus moves as it does for a user.
            QTest::mouseClick(w->szukaj, Qt::LeftButton);
            QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
            // The window system makes the calendar active again once the window over it has gone.
            QApplication::setActiveWindow(w.get());
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QCOMPARE(w->fraza->text(), phrase);
            // The menu is opened only between the two searches, and the phrase is checked both
            // while it is open and after it has closed.
            if (menu && search == 0) {
                QMenu* open = test::openOwnMenu(w->fraza);
                QVERIFY(open);
                QCOMPARE(w->fraza->text(), phrase);
                test::closeMenu(open);
                QCOMPARE(w->fraza->text(), phrase);
            }
        }
        const QString none = QStringLiteral("Niczego nie znaleziono według wpisanej frazy");
        QCOMPARE(fx.messages.texts(), dates.isEmpty() ? QStringList({none, none}) : QStringList());
        // Each search adds its dates to the same list, so the expected dates appear twice over;
        // with nothing found both sides are empty.
        QCOMPARE(shown, dates + dates);
        QVERIFY(w->fraza->font().bold()); // still the field being worked
    }

    // "Pokaż...": the only row even unselected, else the selected row, else nothing.
    void showFoundInCalendar_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("month");
        // After June the next note is that of 1 July, so this search gives a single row, which
        // needs no selection.
        QTest::newRow("single row, none selected") << "znajdz" << -1 << true << 7;
        QTest::newRow("several rows, none selected") << "wszystkie" << -1 << false << 6;
        // Rows count from zero: the year's notes are 5 June, 20 June and 1 July, so row 2 is the
        // July one.
        QTest::newRow("several rows, one selected") << "wszystkie" << 2 << true << 7;
    }
    void showFoundInCalendar()
    {
        QFETCH(QString, button);
        QFETCH(int, selected);
        QFETCH(bool, closes);
        QFETCH(int, month);
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        bool closed = false;
        fx.modals.expect(QStringLiteral("TF_Kalendarium_fraza"), [&](QDialog* d) {
            auto* f = qobject_cast<TF_Kalendarium_fraza*>(d);
            if (selected >= 0)
                f->Lista->topLevelItem(selected)->setSelected(true);
            f->PokazClick();
            // Read before the rejection below, which would hide the window in any case and cover
            // up the difference.
            closed = !f->isVisible();
            // A window that stayed open must be closed here, or the search call that opened it
            // would never return.
            if (!closed)
                d->reject();
        });
        if (button == QLatin1String("znajdz"))
            w->znajdzClick();
        else
            w->wszystkieClick();
        QCOMPARE(closed, closes);
        QCOMPARE(w->cmb_miesiace->currentRow(), month - 1);
        QCOMPARE(w->Data->date().month(), month);
        // 1 July 2026 is a Wednesday, column 2, so this cell shows that the grid was loaded for
        // the new month and not just the lists moved.
        if (month == 7)
            QCOMPARE(w->cell(0, 2), QStringLiteral(" 1-Zebranie li"));
    }

    // A found note's delete takes unit A's note of that day only; the last row closes the window.
    void deleteFound_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<bool>("closes");
        // The phrase fits one of unit A's notes, so deleting it empties the window, which then
        // closes by itself.
        QTest::newRow("last row") << "lipcowe" << int(QMessageBox::Yes) << "2026-07-01" << true;
        // Two notes are found and the first is deleted, so the window stays open with the other.
        QTest::newRow("one of two") << "zebranie" << int(QMessageBox::Yes) << "2026-06-05" << false;
        QTest::newRow("refused") << "lipcowe" << int(QMessageBox::No) << "" << false;
    }
    void deleteFound()
    {
        QFETCH(QString, phrase);
        QFETCH(int, answer);
        QFETCH(QString, deleted);
        QFETCH(bool, closes);
        test::UnitContext fx;
        Reminders reminders;
        auto w = openCalendar(fx.ctx);
        bool closed = false;
        QStringList calendarDates;
        fx.modals.expect(QStringLiteral("TF_Kalendarium_fraza"), [&](QDialog* d) {
            auto* f = qobject_cast<TF_Kalendarium_fraza*>(d);
            f->Lista->topLevelItem(0)->setSelected(true);
            // Queued before the click, because the question blocks until it is answered.
            fx.messages.answerNext(answer);
            f->usun_notatkeClick();
            // Copied while the found-notes window is still being driven, to show that the
            // calendar's list drops the date at once and not only after the window has closed.
            calendarDates = w->lista_dat;
            closed = !f->isVisible();
            if (!closed)
                d->reject();
        });
        w->fraza->setText(phrase);
        w->szukajClick();
        QCOMPARE(fx.messages.last().text, QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę?"));
        QCOMPARE(closed, closes);
        QCOMPARE(noteCount(test::unitB), 3);
        // A refusal leaves all five notes of unit A, a deletion four; unit B keeps its three
        // either way.
        QCOMPARE(noteCount(test::unitA), deleted.isEmpty() ? 5 : 4);
        QCOMPARE(reminders.calls, deleted.isEmpty() ? 0 : 1);
        if (!deleted.isEmpty()) {
            QVERIFY(noteText(test::unitA, deleted).isNull());
            // Unit B has a note on both of the days deleted here, so a delete by date alone would
            // be caught.
            QVERIFY(!noteText(test::unitB, deleted).isNull());
            QVERIFY(!calendarDates.contains(deleted));
        }
        // The calendar loads again once the window closed.
        QCOMPARE(w->cell(0, 4), deleted == QLatin1String("2026-06-05") ? QStringLiteral(" 5")
                                                                       : QStringLiteral(" 5-Zebranie za"));
    }

    void wizard_data()
    {
        QTest::addColumn<bool>("pastYears");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");
        // Judged by the year alone: only the note of 2025 goes, and 5 June 2026 stays although
        // that day has passed.
        QTest::newRow("notes of earlier years") << true << "Usunięto z powodzeniem [1] starych notatek z zeszłych lat"
                                                << QStringList{"2026-06-05", "2026-06-20", "2026-07-01", "2027-01-10"};
        // Judged by the day: everything before 15 June 2026 goes, which is the note of 2025 and
        // that of 5 June 2026, hence the count of 2.
        QTest::newRow("days gone by") << false << "Usunięto z powodzeniem [2] starych notatek"
                                      << QStringList{"2026-06-20", "2026-07-01", "2027-01-10"};
    }
    void wizard()
    {
        QFETCH(bool, pastYears);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        test::UnitContext fx;
        Reminders reminders;
        auto w = openCalendar(fx.ctx);
        // Delivered switched off; the wizard itself still works.
        QVERIFY(!w->usun_kreator->isEnabled());
        QVERIFY(!w->kreator_usuwania->isVisible());
        w->kreator_usuwaniaClick();
        // While the wizard is open, the grid and the panel are locked, and its delete button waits
        // until one of the two choices is made.
        QVERIFY(!w->SG1->isEnabled());
        QVERIFY(!w->Panel1->isEnabled());
        QVERIFY(!w->Usun_notatki->isEnabled());
        (pastYears ? w->r1 : w->r2)->setChecked(true);
        // The handler is called by hand after the choice is set, and it is what enables the delete
        // button checked next.
        pastYears ? w->r1Click() : w->r2Click();
        QVERIFY(w->Usun_notatki->isEnabled());
        w->Usun_notatkiClick();
        QCOMPARE(fx.messages.texts(), QStringList{message});
        QCOMPARE(fx.messages.last().title, QStringLiteral("Komunikat..."));
        QStringList dates;
        // yearNotes reads one year at a time, so the three years that hold unit A's notes are read
        // in order and joined, which also puts the dates in the order of the expected list.
        for (const calendar::Note& n : calendar::yearNotes(fx.ctx.Polacz_mysql(), test::unitA, "2025") +
                                           calendar::yearNotes(fx.ctx.Polacz_mysql(), test::unitA, "2026") +
                                           calendar::yearNotes(fx.ctx.Polacz_mysql(), test::unitA, "2027"))
            dates << n.Data;
        QCOMPARE(dates, left);
        QCOMPARE(noteCount(test::unitB), 3);
        // One rebuild for the whole run, even where two notes were deleted.
        QCOMPARE(reminders.calls, 1);
        QVERIFY(w->Panel_usun->isHidden());
        QVERIFY(w->SG1->isEnabled());
        // The grid is loaded again after the deletion: 5 June loses its note only in the run that
        // deletes by day.
        QCOMPARE(w->cell(0, 4), pastYears ? QStringLiteral(" 5-Zebranie za") : QStringLiteral(" 5"));
    }

    // The grid menu's delete: a day without a note is only reported; a note goes after the question.
    void menuDelete()
    {
        test::UnitContext fx;
        Reminders reminders;
        auto w = openCalendar(fx.ctx);
        // This is 6 June. Unit B has a note on that day, so the message also shows that the menu
        // looks at the active unit only.
        w->SG1->setCurrentCell(0, 5);
        w->Usunotatk1Click();
        QCOMPARE(fx.messages.last().text, QStringLiteral("Na wybrany dzień: [6 CZERWIEC]. Nie znaleziono żadnej notatki"));
        QCOMPARE(noteCount(test::unitB), 3);
        w->SG1->setCurrentCell(0, 4);
        // No answer is queued for the question, so the message driver's default applies, and with
        // it the deletion goes ahead.
        w->Usunotatk1Click();
        QCOMPARE(fx.messages.last().text, QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę z dnia [2026-06-05]?"));
        QVERIFY(noteText(test::unitA, QStringLiteral("2026-06-05")).isNull());
        QCOMPARE(noteText(test::unitB, QStringLiteral("2026-06-05")), QStringLiteral("Zebranie obce"));
        QCOMPARE(w->cell(0, 4), QStringLiteral(" 5"));
        QVERIFY(!w->lista_dat.contains(QStringLiteral("2026-06-05")));
        // The day is still the chosen one, so its panel has to follow the deletion without another
        // click.
        QCOMPARE(w->Panel_wiad->text(), QStringLiteral("Brak notatki..."));
        // The first attempt found no note and so caused no rebuild; only the real deletion counts.
        QCOMPARE(reminders.calls, 1);
    }

    // Entering the phrase field turns the search bar's buttons black, while they are enabled: "Usuń",
    // disabled as delivered, is still drawn as the style draws a disabled button, and "Znajdź
    // najbliższą" beside it black. Every text of the window shows whole then too.
    void phraseFieldLeavesDisabledButtonsLookingDisabled()
    {
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // A real click brings the focus in, and with it the change of the buttons' look that is
        // examined below.
        QTest::mouseClick(w->fraza, Qt::LeftButton);
        QTRY_VERIFY(w->fraza->hasFocus());
        QVERIFY(w->fraza->font().bold()); // the field was entered
        QVERIFY(!w->usun_kreator->isEnabled());

        // A plain button with the same text, font and size, disabled as well, shows how the style
        // itself draws that state. Comparing with it avoids a fixed grey that would depend on the
        // platform.
        QPushButton plain(w->usun_kreator->text());
        plain.setFont(w->usun_kreator->font());
        plain.resize(w->usun_kreator->size());
        plain.setEnabled(false);
        QCOMPARE(QColor(captionInk(w->usun_kreator)), QColor(captionInk(&plain)));
        // Black has a grey value of 0, so a caption above 100 is clearly not black. Without this
        // check two equally black captions would pass the comparison.
        QVERIFY(qGray(captionInk(w->usun_kreator)) > 100);
        QCOMPARE(QColor(captionInk(w->znajdz)), QColor(Qt::black));

        const QStringList problems = test::fitProblems(w.get());
        // The pictures are saved before the check, so they are there to look at when a text does
        // not fit.
        test::saveGrabs(w.get(), QStringLiteral("kalendarium_fraza_wpisywana"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The window as a user first sees it, within the small screen: at its design size, or as much
    // wider as this platform's font needs for the month's counts.
    void looksRight()
    {
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        QVERIFY(w->width() <= 1366 && w->height() <= 740);
        // expandedTo takes the larger value for width and height separately: a hint of 1000 by 500
        // would give 1000 by 565.
        QCOMPARE(w->size(), QSize(963, 565).expandedTo(w->minimumSizeHint()));
        // The height may not grow beyond the design, so only the width is left to follow the font.
        QVERIFY(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 565);
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            w->grab().save(out + QStringLiteral("/kalendarium.png"));
    }
};

int runCalendarTests(int argc, char** argv)
{
    // The return value is the number of failures, which main() adds to those of the other classes.
    CalendarTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kalendarium.moc"
