// The note editor: the typing limit, the empty note, the save and delete of one unit's day (another
// unit's note of that day stays), a new note refused when another workstation was faster, the
// calendar showing the note as stored, the reminder flag, the opening from the reminders and the
// rebuild of the reminders.
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/calendar/register_calendar.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "notes_fixture.h"
#include "platform/sql/query.h"
#include "tests.h"
#include "tests/support/database.h"
#include "tests/support/textfields.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QtTest>

using namespace vorn;
using namespace calendar_test;
using calendar::TF_Nowa_notatka;

namespace {

// An editor as the calendar opens it for a cell, shown (its activation ran).
std::unique_ptr<TF_Nowa_notatka> openEditor(core::MainContext& ctx, const QString& date, bool hasNote,
                                            const QString& column = QStringLiteral("4"),
                                            const QString& row = QStringLiteral("0"))
{
    // The caller owns the editor; the global F_Nowa_notatka gets only a bare pointer to it. All
    // fields are set ahead of show(), because showing runs the activation and the tests read the
    // title, the panel and the memo as soon as this returns.
    auto e = std::make_unique<TF_Nowa_notatka>(ctx);
    calendar::F_Nowa_notatka = e.get();
    e->Data = date;
    e->Flaga = hasNote ? QStringLiteral("1") : QStringLiteral("0");
    e->aCol = column;
    e->ARow = row;
    // The day number goes in without its leading zero: "2026-06-08" gives "08", then 8, then "8".
    e->SG_Liczba = QString::number(date.right(2).toInt());
    e->show();
    return e;
}

// Reads the flag from the table and not from the editor, so a test sees what a save left behind. A
// NULL column converts to 0 too, so a result of 0 does not tell it from a stored 0.
int storedFlag(const QString& nip, const QString& date)
{
    return test::selectRow(QStringLiteral("SELECT Czy_przypominaj FROM Kalendarium WHERE NIP_ID = :nip AND Data = :d"),
                           {{QStringLiteral(":nip"), nip}, {QStringLiteral(":d"), date}})
        .value(QStringLiteral("Czy_przypominaj"))
        .toInt();
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one that has a partner ending in _data
// with that partner's rows. The tests share the Kalendarium table, the registry and the
// F_Nowa_notatka pointer, so they have to run one after another. The class is declared in a .cpp,
// which is why the .moc include at the end is needed.
class NoteEditorTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each test function and again before each data row, so a row
        // does not depend on what the row before it saved or deleted.
        addTwoUnitsNotes();
        // The reminders library is not built here; tests that count its rebuilds offer their own.
        core::registry().offer(core::names::Szukaj_przypomnien, [](core::MainContext&) {});
    }
    // Runs once, after the last test, so the notes do not stay in the database for whatever runs
    // next.
    void cleanupTestCase() { clearNotes(); }

    // Walks over the limit one key at a time: 501 letters, then one more that just fits, then two
    // keys that must be refused, then a deletion that makes room for exactly one letter again.
    void limitTypedKeyByKey()
    {
        test::UnitContext fx;
        auto e = openEditor(fx.ctx, QStringLiteral("2026-06-08"), false);
        QTest::keyClicks(e->Memo1, QString(calendar::noteLimit - 1, u'a'));
        // The letter travels as the event's text with Qt::Key_unknown for its key. It takes two
        // bytes in UTF-8 yet must count as one character, bringing 501 to 502.
        QTest::sendKeyEvent(QTest::Click, e->Memo1, Qt::Key_unknown, QStringLiteral("ż"), Qt::NoModifier);
        QCOMPARE(e->Memo1->toPlainText().size(), calendar::noteLimit);
        QTest::keyClick(e->Memo1, Qt::Key_B);
        // Return has to be refused as well, since a line break counts as a character in
        // toPlainText().
        QTest::keyClick(e->Memo1, Qt::Key_Return);
        QCOMPARE(e->Memo1->toPlainText().size(), calendar::noteLimit);
        QVERIFY(e->Memo1->toPlainText().endsWith(u'ż'));
        // A full note must still accept editing keys. Backspace takes off the last letter, leaving
        // 501, and the next typed letter fits.
        QTest::keyClick(e->Memo1, Qt::Key_Backspace);
        QCOMPARE(e->Memo1->toPlainText().size(), calendar::noteLimit - 1);
        QTest::keyClick(e->Memo1, Qt::Key_C);
        QVERIFY(e->Memo1->toPlainText().endsWith(u'c'));
        QCOMPARE(e->Memo1->toPlainText().size(), calendar::noteLimit);
    }

    // Tab and Shift+Tab move on from the note to the editor's next or previous control, a full note
    // too, and write nothing into it.
    void tabMovesOn_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("back");
        // Two directions by three lengths make six rows. The minus binds tighter than <<, so the
        // middle length goes in as 501.
        for (const bool back : {false, true}) {
            const char* key = back ? "Shift+Tab" : "Tab";
            QTest::addRow("%s from a short note", key) << 20 << back;
            QTest::addRow("%s from a note one short of full", key) << calendar::noteLimit - 1 << back;
            QTest::addRow("%s from a full note", key) << calendar::noteLimit << back;
        }
    }
    void tabMovesOn()
    {
        QFETCH(int, length);
        QFETCH(bool, back);
        test::UnitContext fx;
        auto e = openEditor(fx.ctx, QStringLiteral("2026-06-08"), false);
        // Focus can only be checked in an active window, and activation arrives through the event
        // loop, so both waits come before the first key.
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QTRY_VERIFY(e->Memo1->hasFocus());
        // The text is typed and not set, so the row with a full note reaches 502 through the same
        // key handling that Tab then goes through.
        QTest::keyClicks(e->Memo1, QString(length, u'a'));
        const QString typed = e->Memo1->toPlainText();
        QCOMPARE(typed.size(), length);
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        if (back)
            QTest::keyClick(e->Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(e->Memo1, Qt::Key_Tab);
        // focusWidget() is null when no widget of the application has the focus, so that is ruled
        // out before now is used. The window check then makes sure the focus went to another
        // control of this editor and did not leave it.
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now && now != e->Memo1);
        QCOMPARE(now->window(), static_cast<QWidget*>(e.get()));
        QCOMPARE(e->Memo1->toPlainText(), typed);
    }

    // Pasted text is cut where it went in: what stood before and after the caret stays.
    void limitPasted_data()
    {
        // The kept length is the smaller of the pasted length and the room left: 502 - 0 = 502 of
        // 600, 502 - 100 = 402 of 600, and all 300 where 100 + 300 = 400 stays under the limit.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("kept");
        QTest::newRow("600 into an empty note") << 0 << 0 << 600 << 502;
        QTest::newRow("into the middle") << 100 << 40 << 600 << 402;
        QTest::newRow("fits") << 100 << 100 << 300 << 300;
    }
    void limitPasted()
    {
        QFETCH(int, before);
        QFETCH(int, caret);
        QFETCH(int, pasted);
        QFETCH(int, kept);
        test::UnitContext fx;
        auto e = openEditor(fx.ctx, QStringLiteral("2026-06-08"), false);
        // The old text and the pasted text use different letters, so the comparison below shows
        // where the paste was cut as well as how long the result is.
        const QString start(before, u'a');
        e->Memo1->setPlainText(start);
        // textCursor() returns a copy, so moving it has no effect on the memo until it is set
        // back.
        QTextCursor c = e->Memo1->textCursor();
        c.setPosition(caret);
        e->Memo1->setTextCursor(c);
        QGuiApplication::clipboard()->setText(QString(pasted, u'ż'));
        QTest::keyClick(e->Memo1, Qt::Key_V, Qt::ControlModifier);
        const QString text = e->Memo1->toPlainText();
        // For the row "into the middle" this is 40 old letters, 402 pasted ones and the remaining
        // 60 old ones, 502 in all. Cutting the end of the whole text instead would lose those last
        // 60.
        QCOMPARE(text, start.left(caret) + QString(kept, u'ż') + start.mid(caret));
        QVERIFY(text.size() <= calendar::noteLimit);
        // Typing after a paste obeys the same limit: a text of 502 stays at 502, while the one of
        // 400 grows to 401.
        QTest::keyClick(e->Memo1, Qt::Key_B);
        QCOMPARE(int(e->Memo1->toPlainText().size()), std::min(calendar::noteLimit, int(text.size()) + 1));
    }

    void emptyNote_data()
    {
        // Only a memo with no characters counts as empty. A single line break is content and is
        // stored as it is.
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no line at all") << "" << false;
        QTest::newRow("one line break") << "\n" << true;
    }
    void emptyNote()
    {
        QFETCH(QString, memo);
        QFETCH(bool, saved);
        test::UnitContext fx;
        Reminders reminders;
        auto e = openEditor(fx.ctx, QStringLiteral("2026-06-08"), false);
        e->Memo1->setPlainText(memo);
        e->ZapiszClick();
        QCOMPARE(noteText(test::unitA, QStringLiteral("2026-06-08")), saved ? memo : QString());
        QCOMPARE(fx.messages.texts(),
                 saved ? QStringList() : QStringList{QStringLiteral("Nie mam czego zapisać. Notatka jest pusta")});
        // A successful save closes the editor; a refused one leaves it open so that its user can
        // go on.
        QCOMPARE(e->isVisible(), !saved);
    }

    // A stored note with no text (another program's): a change of its priority alone is saved with
    // no box and the text stays as stored; a stored text its user clears is refused.
    void aStoredEmptyNote_data()
    {
        // The two rows differ in who emptied the text. It was stored empty in the first, so saving
        // it is allowed; in the second the user removed it, which gets the same refusal as an
        // empty new note.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("saved");
        QTest::newRow("stored empty, priority changed") << "" << false << true;
        QTest::newRow("stored text cleared") << "Badania lekarskie" << true << false;
    }
    void aStoredEmptyNote()
    {
        QFETCH(QString, stored);
        QFETCH(bool, clear);
        QFETCH(bool, saved);
        test::UnitContext fx;
        Reminders reminders;
        const QString day = QStringLiteral("2026-06-12");
        // The last two arguments are the reminder flag and the priority. The priority has to start
        // at 0 for the Down key below to bring the list to index 1.
        addNote(test::unitA, day, stored, 0, 0);
        auto e = openEditor(fx.ctx, day, true);
        QCOMPARE(e->Memo1->toPlainText(), stored);
        if (clear) {
            // The text is cleared with Ctrl+A and Delete, the way a user would do it, and not by
            // setting the memo from code.
            e->Memo1->setFocus();
            QTest::keyClick(e->Memo1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e->Memo1, Qt::Key_Delete);
        }
        e->cmb_prio->setFocus();
        QTest::keyClick(e->cmb_prio, Qt::Key_Down);
        QCOMPARE(e->cmb_prio->currentIndex(), 1);
        // Goes through the button itself, unlike a direct call of ZapiszClick(): a disabled button
        // would ignore the click.
        e->Zapisz->click();
        QCOMPARE(fx.messages.texts(),
                 saved ? QStringList() : QStringList{QStringLiteral("Nie mam czego zapisać. Notatka jest pusta")});
        QCOMPARE(e->isVisible(), !saved);
        // Both rows expect the stored text unchanged: in the first there was no text to change, in
        // the second the refusal keeps "Badania lekarskie" in the table.
        QCOMPARE(noteText(test::unitA, day), stored);
        // A refusal covers the whole save. The priority changed along with the cleared text stays
        // 0 and is not written on its own.
        QCOMPARE(test::selectRow(
                     QStringLiteral("SELECT Priorytet FROM Kalendarium WHERE NIP_ID = :n AND Data = :d"),
                     {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}})
                     .value(QStringLiteral("Priorytet"))
                     .toInt(),
                 saved ? 1 : 0);
    }

    // A new note, its change and its delete touch unit A's row of the day only, write back into the
    // open calendar and rebuild the reminders each time.
    void insertUpdateDelete()
    {
        test::UnitContext fx;
        Reminders reminders;
        auto w = openCalendar(fx.ctx);
        // 1 June 2026 is a Monday, so the 6th is the Saturday of the first week: row 0, column 5
        // of the calendar. The editor gets this cell because the save writes its result back
        // there.
        const QString day = QStringLiteral("2026-06-06");
        {
            // Each step has its own block, so one editor is destroyed before the next is made and
            // takes over F_Nowa_notatka.
            auto e = openEditor(fx.ctx, day, false, QStringLiteral("5"));
            QCOMPARE(e->windowTitle(), QStringLiteral("Nowa notatka..."));
            QCOMPARE(e->Panel1->text(), QStringLiteral("Nowa notatka na dzień: 2026-06-06 - [SOBOTA]"));
            // Nothing is stored for the day yet, so there is nothing to delete.
            QVERIFY(!e->usun->isEnabled());
            e->Memo1->setPlainText(QStringLiteral("Przegląd hydrantów w gminie"));
            e->cmb_prio->setCurrentIndex(1);
            e->ZapiszClick();
        }
        QCOMPARE(noteText(test::unitA, day), QStringLiteral("Przegląd hydrantów w gminie"));
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Rok, Priorytet FROM Kalendarium WHERE NIP_ID = :n AND Data = :d"),
                                 {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}})
                     .value(QStringLiteral("Priorytet"))
                     .toInt(),
                 1);
        // Unit B has a note on the same day. It would be hit if a statement selected its row by
        // the date without the unit, which is why it is checked after every step.
        QCOMPARE(noteText(test::unitB, day), QStringLiteral("Obca notatka"));
        // The cell shows the day number, a dash and the first 11 characters of the note:
        // "Przegląd" is 8, the space makes 9 and "hy" 11.
        QCOMPARE(w->cell(0, 5), QStringLiteral("6-Przegląd hy"));
        QVERIFY(w->lista_dat.contains(day));
        QCOMPARE(w->Panel_wiad->text(), QStringLiteral("Notatka na dzień: 2026-06-06"));
        QCOMPARE(reminders.calls, 1);

        {
            auto e = openEditor(fx.ctx, day, true, QStringLiteral("5"));
            QCOMPARE(e->windowTitle(), QStringLiteral("Edycja notatki..."));
            QCOMPARE(e->Memo1->toPlainText(), QStringLiteral("Przegląd hydrantów w gminie"));
            QCOMPARE(e->cmb_prio->currentIndex(), 1);
            QVERIFY(e->usun->isEnabled());
            e->Memo1->setPlainText(QStringLiteral("Przegląd przełożony"));
            e->ZapiszClick();
        }
        QCOMPARE(noteText(test::unitA, day), QStringLiteral("Przegląd przełożony"));
        QCOMPARE(noteText(test::unitB, day), QStringLiteral("Obca notatka"));
        // lista_dat and lista_notatek run in parallel: the position of a date in the first is the
        // position of its text in the second, so both have to change together.
        QCOMPARE(w->lista_notatek.at(w->lista_dat.indexOf(day)), QStringLiteral("Przegląd przełożony"));
        QCOMPARE(reminders.calls, 2);

        {
            auto e = openEditor(fx.ctx, day, true, QStringLiteral("5"));
            // The answer is queued before the call, because usunClick() asks its question and
            // waits for the reply inside it.
            fx.messages.answerNext(QMessageBox::Yes);
            e->usunClick();
            QCOMPARE(fx.messages.last().text, QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę?"));
        }
        // Asks for a null string, which is stricter than an empty one: a row left behind with an
        // empty text should not pass for a deleted note.
        QVERIFY(noteText(test::unitA, day).isNull());
        QCOMPARE(noteText(test::unitB, day), QStringLiteral("Obca notatka"));
        // With the note gone the cell goes back to the bare day number, and the day leaves the
        // list of dates.
        QCOMPARE(w->cell(0, 5), QStringLiteral("6"));
        QVERIFY(!w->lista_dat.contains(day));
        QCOMPARE(w->Panel_wiad->text(), QStringLiteral("Brak notatki..."));
        QCOMPARE(reminders.calls, 3);
        // One note added and one deleted leave unit A with the 5 it started with.
        QCOMPARE(noteCount(test::unitA), 5);
    }

    // The day showed no note when the editor opened; another workstation wrote one meanwhile. The
    // editor never showed that note, so it writes nothing over it: the save says so and stays open
    // with its text, the other note stands.
    void newNoteForADayThatGotOne()
    {
        test::UnitContext fx;
        Reminders reminders;
        auto w = openCalendar(fx.ctx);
        const QString day = QStringLiteral("2026-06-09");
        // The editor is opened as for a day without a note before the row goes in. The other order
        // would not leave it with an outdated view of the day.
        auto e = openEditor(fx.ctx, day, false);
        // Written over the admin connection, past the editor and the calendar, so neither of them
        // learns of the new row.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok) VALUES (:n, :d, 'Z innego stanowiska', '2026')"),
                     {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}});
        e->Memo1->setPlainText(QStringLiteral("Z tego stanowiska"));
        e->Zapisz->click();
        QCOMPARE(fx.messages.texts(), QStringList{calendar::noteTakenText()});
        QVERIFY(e->isVisible());
        QCOMPARE(e->Memo1->toPlainText(), QStringLiteral("Z tego stanowiska"));
        // Counts the rows as well as checking the text, since a second row for the same unit and
        // day would be just as wrong as an overwritten one.
        QCOMPARE(test::countRows(QStringLiteral("Kalendarium"), QStringLiteral("NIP_ID = :n AND Data = :d"),
                                 {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}}),
                 1);
        QCOMPARE(noteText(test::unitA, day), QStringLiteral("Z innego stanowiska"));
        // A refused save reaches neither the calendar nor the reminders: the open calendar still
        // has no note for the day, and no rebuild is counted.
        QVERIFY(!w->lista_dat.contains(day));
        QCOMPARE(reminders.calls, 0);
    }

    // After a save the calendar shows the note as stored: this user changed the priority only, so
    // another installation's new text stands and is what the calendar shows.
    void theCalendarShowsTheNoteAsStored()
    {
        test::UnitContext fx;
        Reminders reminders;
        const QString day = QStringLiteral("2026-06-12");
        // Stored before the calendar opens, so the calendar starts out with the old text and has
        // to replace it after the save.
        addNote(test::unitA, day, QStringLiteral("Badania lekarskie"));
        auto w = openCalendar(fx.ctx);
        // Both start at -1, so the check after the lookup stops the test if the day was not found
        // in the grid.
        int row = -1, column = -1;
        cellOfDay(*w, 12, &row, &column);
        QVERIFY(row >= 0 && column >= 0);
        auto e = openEditor(fx.ctx, day, true, QString::number(column), QString::number(row));
        // Runs after the editor has loaded the note, so its memo still holds "Badania lekarskie"
        // when the save comes. Writing the memo back, or showing it in the calendar, would bring
        // the old text up again.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("UPDATE Kalendarium SET Notatka = 'Badania okresowe' WHERE NIP_ID = :n AND Data = :d"),
                     {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}});
        e->cmb_prio->setCurrentIndex(1);
        e->Zapisz->click();
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(noteText(test::unitA, day), QStringLiteral("Badania okresowe"));
        // The list, the memo below the calendar and the cell are checked separately, as each holds
        // its own copy of the text. The cell again takes 11 characters: "Badania okr".
        QCOMPARE(w->lista_notatek.at(w->lista_dat.indexOf(day)), QStringLiteral("Badania okresowe"));
        QCOMPARE(w->Memo_wiad->toPlainText(), QStringLiteral("Badania okresowe"));
        QCOMPARE(w->cell(row, column), QStringLiteral("12-Badania okr"));
    }

    // The memo against its column: the note's own limit of 502 characters lies well inside the
    // column, and a note typed one character past it is stored as the memo kept it.
    void theMemoHoldsItsColumn()
    {
        test::UnitContext fx;
        Reminders reminders;
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        const int bytes = test::columnLength(admin, QStringLiteral("Kalendarium"), QStringLiteral("Notatka"));
        // Makes sure the column's length is counted in bytes, because the comparison that follows
        // sets it against characters times four: 502 * 4 = 2008 bytes.
        QVERIFY(test::columnCountsBytes(admin, QStringLiteral("Kalendarium"), QStringLiteral("Notatka")));
        // Four bytes a character at the most, in utf8mb4.
        QVERIFY(calendar::noteLimit * 4 <= bytes);
        const QString day = QStringLiteral("2026-06-08");
        auto e = openEditor(fx.ctx, day, false);
        // Types 503 characters and expects 502 to remain; the last one is dropped by the memo
        // before any save.
        QCOMPARE(int(test::typeInto(e->Memo1, calendar::noteLimit + 1).size()), calendar::noteLimit);
        e->Zapisz->click();
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(noteText(test::unitA, day), QString(calendar::noteLimit, QLatin1Char('x')));
    }

    void reminderFlag_data()
    {
        // The stored flag must come through a text change untouched in all four rows. The rebuild
        // depends on the reminders being switched on and not on the note's own flag, so a plain
        // note causes one too.
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("off, flagged note keeps its flag") << false << 1 << "Nie ustawiono Przypominania" << 0;
        QTest::newRow("off, plain note") << false << 0 << "Nie ustawiono Przypominania" << 0;
        QTest::newRow("on, flagged note") << true << 1 << " Przypominaj notatkę - TAK" << 1;
        QTest::newRow("on, plain note") << true << 0 << "Przypominaj notatkę - NIE" << 1;
    }
    void reminderFlag()
    {
        QFETCH(bool, remindersOn);
        QFETCH(int, stored);
        QFETCH(QString, panel);
        QFETCH(int, rebuilds);
        test::UnitContext fx;
        Reminders reminders;
        fx.setReminders(remindersOn, remindersOn ? 14 : 0);
        const QString day = QStringLiteral("2026-06-12");
        addNote(test::unitA, day, QStringLiteral("Badania lekarskie"), stored);
        auto e = openEditor(fx.ctx, day, true);
        // With reminders off the panel says so whatever the flag is. The text for a flagged note
        // starts with a space, which the comparison includes.
        QCOMPARE(e->przypom->text(), panel);
        e->Memo1->setPlainText(QStringLiteral("Badania lekarskie - termin"));
        e->ZapiszClick();
        // With reminders off the panel does not show the flag, yet a save must not reset it: the
        // first row still expects 1.
        QCOMPARE(storedFlag(test::unitA, day), stored);
        QCOMPARE(reminders.calls, rebuilds);
    }

    // The editor open while another installation changes the note: its save writes only what its
    // user changed, so the other's reminder flag (which this editor cannot change) and priority stand.
    void aChangeKeepsWhatAnotherInstallationWrote()
    {
        test::UnitContext fx;
        Reminders reminders;
        const QString day = QStringLiteral("2026-06-12");
        addNote(test::unitA, day, QStringLiteral("Badania lekarskie"), 1, 0);
        auto e = openEditor(fx.ctx, day, true);
        // Shows that the editor read the flag as 1 before the other change. From here on its view
        // of the flag and of the priority is out of date.
        QCOMPARE(e->przypom->text(), QStringLiteral(" Przypominaj notatkę - TAK"));
        sql::execute(
            test::ScratchDatabase::instance().admin(),
            QStringLiteral(
                "UPDATE Kalendarium SET Czy_przypominaj = 0, Priorytet = 1 WHERE NIP_ID = :n AND Data = :d"),
            {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}});
        // Only the text is changed here, so only the text may be written. A save of all fields
        // would put back the flag 1 and the priority 0 the editor had loaded, where 0 and 1 are
        // expected.
        e->Memo1->setPlainText(QStringLiteral("Badania lekarskie - termin"));
        e->Zapisz->click();
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(noteText(test::unitA, day), QStringLiteral("Badania lekarskie - termin"));
        QCOMPARE(storedFlag(test::unitA, day), 0);
        QCOMPARE(test::selectRow(
                     QStringLiteral("SELECT Priorytet FROM Kalendarium WHERE NIP_ID = :n AND Data = :d"),
                     {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}})
                     .value(QStringLiteral("Priorytet"))
                     .toInt(),
                 1);
    }

    // The note deleted by another installation while its editor was open: the save says so, stays
    // open and writes nothing back, whether or not its user changed anything.
    void aChangeOfANoteDeletedMeanwhile_data()
    {
        // The second row matters because a save with nothing to write could end quietly; it too
        // has to notice that the row is gone.
        QTest::addColumn<QString>("typed"); // "" nothing changed
        QTest::newRow("a changed note") << "Badania lekarskie - termin";
        QTest::newRow("nothing changed") << "";
    }
    void aChangeOfANoteDeletedMeanwhile()
    {
        QFETCH(QString, typed);
        test::UnitContext fx;
        Reminders reminders;
        const QString day = QStringLiteral("2026-06-12");
        addNote(test::unitA, day, QStringLiteral("Badania lekarskie"));
        auto e = openEditor(fx.ctx, day, true);
        // The row goes while the editor is open, so the save meets a note it has loaded but that
        // no longer exists.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("DELETE FROM Kalendarium WHERE NIP_ID = :n AND Data = :d"),
                     {{QStringLiteral(":n"), test::unitA}, {QStringLiteral(":d"), day}});
        if (!typed.isEmpty())
            e->Memo1->setPlainText(typed);
        e->Zapisz->click();
        QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("Wybrana notatka została usunięta z bazy")});
        QVERIFY(e->isVisible());
        // The save must not turn into an insert, which would bring back a note somebody else
        // deleted.
        QVERIFY(noteText(test::unitA, day).isNull());
        QCOMPARE(reminders.calls, 0);
    }

    // The reminders open a flagged note by its date: no day in the title, nothing to save or delete.
    void openedFromTheReminders()
    {
        test::UnitContext fx;
        // Puts the calendar's entries into the registry, among them the opener called below by
        // name. The editor is made by that opener here and not by openEditor().
        calendar::register_calendar();
        addNote(test::unitA, QStringLiteral("2026-06-22"), QStringLiteral("Przegląd gaśnic"), 1);
        bool checked = false;
        // The handler has to be in place before the call, because the editor runs as a modal
        // dialog and the call returns only once it closes. The reject() at the end closes it.
        fx.modals.expect(QStringLiteral("TF_Nowa_notatka"), [&](QDialog* d) {
            auto* e = qobject_cast<TF_Nowa_notatka*>(d);
            QVERIFY(e);
            QCOMPARE(e->windowTitle(), QStringLiteral("Edycja notatki..."));
            QCOMPARE(e->Panel1->text(), QStringLiteral("Notatka z dnia: 2026-06-22"));
            QCOMPARE(e->Memo1->toPlainText(), QStringLiteral("Przegląd gaśnic"));
            QCOMPARE(e->przypom->text(), QStringLiteral(" Przypominaj notatkę - TAK"));
            QVERIFY(!e->Zapisz->isEnabled());
            QVERIFY(!e->usun->isEnabled());
            // The buttons are both disabled and hidden; isHidden() tells that they were hidden
            // themselves, whatever the state of the window around them.
            QVERIFY(e->Zapisz->isHidden() && e->usun->isHidden());
            checked = true;
            d->reject();
        });
        // The template argument spells out the signature the entry is looked up with, so it has to
        // change together with the registered function.
        QVERIFY(core::registry().call<void(core::MainContext&, QWidget*, const QString&)>(
            QStringLiteral("TF_Nowa_notatka"), fx.ctx, nullptr, QStringLiteral("2026-06-22")));
        // A failed QVERIFY inside the handler leaves only the handler, so this flag, set after its
        // last check, shows that it ran to the end.
        QVERIFY(checked);
        QVERIFY(fx.modals.allUsed());
        QVERIFY(fx.messages.isEmpty());
        core::registry().clear();
    }

    // Checks that the smallest size the layout asks for fits into 517 by 305. A picture of the
    // editor is saved only when VORN_GRAB_DIR names a folder, so an ordinary run writes no file.
    void looksRight()
    {
        test::UnitContext fx;
        auto e = openEditor(fx.ctx, QStringLiteral("2026-06-05"), true);
        QVERIFY(e->minimumSizeHint().width() <= 517 && e->minimumSizeHint().height() <= 305);
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            e->grab().save(out + QStringLiteral("/nowa_notatka.png"));
    }
};

// Returns what qExec() returns, which is 0 when all tests passed. The editor is a widget, so the
// caller must have created a QApplication first; none is made here.
int runNoteEditorTests(int argc, char** argv)
{
    NoteEditorTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_nowa_notatka.moc"
