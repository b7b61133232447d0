// The name days of the local file: every day holds names, the calendar shows the chosen day's
// names one per line under the heading or the user's own text, and the day-text editor writes it.
#include "main/calendar/imieniny.h"
#include "main/calendar/register_calendar.h"
#include "main/calendar/rmF_Imieniny_edit.h"
#include "main/core/registry.h"
#include "notes_fixture.h"
#include "platform/sql/query.h"
#include "platform/ui/messages.h"
#include "tests.h"
#include "tests/support/datepicker.h"

#include <QtTest>
#include <memory>

using namespace vorn;
using namespace calendar_test;
using calendar::TF_Imieniny_edit;

namespace {

// Changes a day that is already in the table: an UPDATE adds no row, so an unknown key would
// change nothing. Keys carry no year but keep the leading dash, as in "-06-05". Null names leave
// the stored names alone, while the user's text is written on every call.
void setDay(core::MainContext& ctx, const QString& key, const QVariant& userText, const QString& names = QString())
{
    sql::execute(ctx.Polacz(), QStringLiteral("UPDATE Imieniny SET Urudzeni = :t WHERE Data = :k"),
                 {{QStringLiteral(":t"), userText}, {QStringLiteral(":k"), key}});
    if (!names.isNull())
        sql::execute(ctx.Polacz(), QStringLiteral("UPDATE Imieniny SET Kogo_Imieniny = :n WHERE Data = :k"),
                     {{QStringLiteral(":n"), names}, {QStringLiteral(":k"), key}});
}

} // namespace

class NameDayTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row too, so each calendar opened below loads the same notes.
    void init() { addTwoUnitsNotes(); }
    void cleanupTestCase() { clearNotes(); }

    void everyDayHoldsNames()
    {
        // 366 is the number of days in a leap year: keys have no year, so 29 February needs its
        // own row. The second count shows that a new context starts without any text of the user,
        // which editorCancels relies on when it expects an empty day.
        test::UnitContext fx;
        QCOMPARE(sql::scalar(fx.ctx.Polacz(), QStringLiteral("SELECT COUNT(*) FROM Imieniny WHERE Kogo_Imieniny <> ''")).toInt(),
                 366);
        QCOMPARE(sql::scalar(fx.ctx.Polacz(), QStringLiteral("SELECT COUNT(*) FROM Imieniny WHERE Urudzeni IS NOT NULL")).toInt(),
                 0);
    }

    void wellKnownDays_data()
    {
        // A row lists names that must be among the day's names, not the full list for that day.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("New Year") << "-01-01" << QStringList{"Mieczysław"};
        QTest::newRow("Valentine") << "-02-14" << QStringList{"Walenty"};
        QTest::newRow("leap day") << "-02-29" << QStringList{"Roman"};
        QTest::newRow("Joseph") << "-03-19" << QStringList{"Józef"};
        QTest::newRow("George and Adalbert") << "-04-23" << QStringList{"Jerzy", "Wojciech"};
        QTest::newRow("Florian, the firemen's patron") << "-05-04" << QStringList{"Florian"};
        QTest::newRow("John") << "-06-24" << QStringList{"Jan"};
        QTest::newRow("Peter and Paul") << "-06-29" << QStringList{"Piotr", "Paweł"};
        QTest::newRow("Anne") << "-07-26" << QStringList{"Anna"};
        QTest::newRow("Martin") << "-11-11" << QStringList{"Marcin"};
        QTest::newRow("Andrew") << "-11-30" << QStringList{"Andrzej"};
        QTest::newRow("Barbara") << "-12-04" << QStringList{"Barbara"};
        QTest::newRow("Nicholas") << "-12-06" << QStringList{"Mikołaj"};
        QTest::newRow("Christmas Eve") << "-12-24" << QStringList{"Adam", "Ewa"};
        QTest::newRow("Sylvester") << "-12-31" << QStringList{"Sylwester"};
    }
    void wellKnownDays()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, names);
        test::UnitContext fx;
        const std::optional<calendar::NameDay> day = calendar::nameDay(fx.ctx.Polacz(), key);
        // Stops here when the day has no row, before the optional is dereferenced below.
        QVERIFY(day);
        // The names are compared as whole lines, so "Jan" is not satisfied by a longer name that
        // merely begins with it.
        const QStringList lines = calendar::nameLines(day->Kogo_Imieniny).split(u'\n');
        for (const QString& name : names)
            QVERIFY2(lines.contains(name), qPrintable(day->Kogo_Imieniny));
    }

    // The calendar's first display: today's names and the heading with today's date.
    void firstDisplay()
    {
        test::UnitContext fx;
        auto w = openCalendar(fx.ctx);
        // The fixture's today is 15 June 2026, and no day has been chosen yet.
        QCOMPARE(w->wazne->text(), QStringLiteral("Imieniny - 2026-06-15"));
        QCOMPARE(w->wazne->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("Wit\nJolanta\nWitold"));
    }

    void chosenDay_data()
    {
        QTest::addColumn<QVariant>("userText");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("lines");
        // Navy marks the standard heading and red the user's own text, so the colour tells which
        // of the two is shown.
        const QColor navy(0, 0, 128), red(Qt::red);
        QTest::newRow("no text of the user") << QVariant() << QString() << "Imieniny - 2026-06-05" << navy
                                             << "Bonifacy\nWalter\nWaleria";
        QTest::newRow("the user's text") << QVariant(QStringLiteral("Urodziny prezesa")) << QString()
                                         << "Urodziny prezesa" << red << "Bonifacy\nWalter\nWaleria";
        // An empty string is stored here, not NULL, and the heading must still fall back to the
        // standard one.
        QTest::newRow("an emptied text") << QVariant(QString()) << QString() << "Imieniny - 2026-06-05" << navy
                                         << "Bonifacy\nWalter\nWaleria";
        // The blank after the second comma must not reach the output: "Jan,Anna, Piotr" gives
        // three lines, the last being "Piotr" and not " Piotr".
        QTest::newRow("commas with and without blanks") << QVariant() << QStringLiteral("Jan,Anna, Piotr")
                                                        << "Imieniny - 2026-06-05" << navy << "Jan\nAnna\nPiotr";
    }
    void chosenDay()
    {
        QFETCH(QVariant, userText);
        QFETCH(QString, names);
        QFETCH(QString, heading);
        QFETCH(QColor, colour);
        QFETCH(QString, lines);
        test::UnitContext fx;
        // The row is changed before the window opens, so whatever the window reads is already the
        // new text.
        setDay(fx.ctx, QStringLiteral("-06-05"), userText, names);
        auto w = openCalendar(fx.ctx);
        // June 2026 begins on a Monday, so row 0, column 4 is Friday the 5th, the day changed
        // above.
        w->SG1->setCurrentCell(0, 4);
        QCOMPARE(w->wazne->text(), heading);
        QCOMPARE(w->wazne->palette().color(QPalette::WindowText), colour);
        QCOMPARE(w->Memo1->toPlainText(), lines);
    }

    // Opened from the menu: the picker's day loads, another day loads its own text, the edit takes 30
    // characters, Enter saves the day and closes.
    void editorWritesTheDay()
    {
        test::UnitContext fx;
        // Registers the calendar's entries, so that the editor can be opened by its menu name
        // further down.
        calendar::register_calendar();
        setDay(fx.ctx, QStringLiteral("-06-15"), QStringLiteral("  Dzień strażaka  "));
        setDay(fx.ctx, QStringLiteral("-06-16"), QStringLiteral("Zbiórka"));
        const QString typed = QStringLiteral("Zebranie sprawozdawczo-wyborcze w remizie");
        // A failed check inside the lambda only leaves the lambda, so this flag shows the outer
        // test that the steps were reached up to the save.
        bool driven = false;
        fx.modals.expect(QStringLiteral("TF_Imieniny_edit"), [&](QDialog* d) {
            auto* e = qobject_cast<TF_Imieniny_edit*>(d);
            QVERIFY(e);
            QCOMPARE(e->data->date(), QDate(2026, 6, 15));
            // The load runs from a timer, so the text is waited for. The stored blanks round it
            // are not shown.
            QTRY_COMPARE(e->edytor->text(), QStringLiteral("Dzień strażaka"));
            test::pickDay(e->data, QDate(2026, 6, 16));
            QTRY_COMPARE(e->edytor->text(), QStringLiteral("Zbiórka"));
            QCOMPARE(e->id, QStringLiteral("-06-16"));
            // Without this the typed letters would join the loaded "Zbiórka".
            e->edytor->clear();
            // Characters go in one at a time, as from a keyboard. The text has 41 of them, and the
            // 30 that fit end in "sprawozdawczo-wyborcz".
            for (const QChar ch : typed)
                QTest::sendKeyEvent(QTest::Click, e->edytor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QCOMPARE(e->edytor->text(), typed.left(30));
            QTest::keyClick(e->edytor, Qt::Key_Return);
            driven = true;
            QVERIFY(!e->isVisible());
        });
        // Returns only after the dialog has closed, which is why its steps were handed to the
        // modal driver beforehand.
        QVERIFY(core::registry().open(QStringLiteral("EdytorImieninKalendarium1Click"), fx.ctx, nullptr));
        QVERIFY(driven);
        QVERIFY(fx.modals.problems().isEmpty());
        QCOMPARE(calendar::dayText(fx.ctx.Polacz(), QStringLiteral("-06-16")), typed.left(30));
        // The other day was loaded but never saved. Its row still has the blanks; dayText gives
        // the text without them.
        QCOMPARE(calendar::dayText(fx.ctx.Polacz(), QStringLiteral("-06-15")), QStringLiteral("Dzień strażaka"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        core::registry().clear();
    }

    // "Zapisz" with the text left as loaded writes nothing: a day with no text keeps none, a stored
    // text keeps its blanks.
    void anUntouchedTextStaysAsStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        // An invalid variant stands for NULL in the column, as distinct from the empty string in
        // the next row.
        QTest::newRow("no text") << QVariant();
        QTest::newRow("an empty text") << QVariant(QString());
        QTest::newRow("a text with blanks round it") << QVariant(QStringLiteral("  Dzień strażaka  "));
    }
    void anUntouchedTextStaysAsStored()
    {
        QFETCH(QVariant, stored);
        test::UnitContext fx;
        if (stored.isValid())
            setDay(fx.ctx, QStringLiteral("-06-15"), stored);
        else
            sql::execute(fx.ctx.Polacz(), QStringLiteral("UPDATE Imieniny SET Urudzeni = NULL WHERE Data = '-06-15'"));
        // Reads the column itself, because dayText strips the blanks that this test has to see.
        const auto raw = [&] {
            return sql::scalar(fx.ctx.Polacz(), QStringLiteral("SELECT Urudzeni FROM Imieniny WHERE Data = '-06-15'"));
        };
        const QVariant before = raw();
        // Checks the preparation first: only the "no text" row may start as NULL, and the empty
        // text must really be stored as a value.
        QCOMPARE(before.isNull(), !stored.isValid());
        TF_Imieniny_edit e(fx.ctx);
        e.show();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        // Saving is tried only after the load has ended, so the edit holds the stored text and not
        // its initial state.
        QTRY_VERIFY(!e.Timer1->isActive());
        // Focus leaves the field and comes back without a change to the text, so that merely
        // passing through is not taken for an edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::mouseClick(e.Zapisz, Qt::LeftButton);
        QVERIFY(!e.isVisible());
        const QVariant after = raw();
        // Null state and text are compared separately, because NULL and an empty string both turn
        // into an empty text.
        QCOMPARE(after.isNull(), before.isNull());
        QCOMPARE(after.toString(), before.toString());
    }

    // The day's load ends while a message box is up: its hourglass goes with it, none is left once the
    // box has closed; a window closed before its load leaves none either.
    void aLoadEndedUnderABoxLeavesNoHourglass()
    {
        test::UnitContext fx;
        setDay(fx.ctx, QStringLiteral("-06-15"), QStringLiteral("Dzień strażaka"));
        // Held by pointer so that the window can be destroyed at a chosen moment, with a load
        // still pending.
        auto e = std::make_unique<TF_Imieniny_edit>(fx.ctx);
        e->show();
        QVERIFY(e->Timer1->isActive());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        bool loadedUnderTheBox = false;
        // The callback runs while the box is open and keeps events going for up to ten seconds, so
        // the load's timer can fire underneath it.
        fx.messages.answerNext(int(QMessageBox::Ok), [&] {
            loadedUnderTheBox = QTest::qWaitFor([&] { return !e->Timer1->isActive(); }, 10000);
        });
        ui::messageBox(e.get(), QStringLiteral("Komunikat..."), QStringLiteral("Inne okno"), QMessageBox::Information);
        QVERIFY(loadedUnderTheBox);
        QCOMPARE(e->edytor->text(), QStringLiteral("Dzień strażaka"));
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // Starts the load anew, with its timer and hourglass, so that the window can be destroyed
        // in the middle of it.
        e->dataChange(); // another day picked
        QVERIFY(e->Timer1->isActive());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        e.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void editorCancels()
    {
        test::UnitContext fx;
        TF_Imieniny_edit e(fx.ctx);
        e.show();
        // Waiting matters: a load that ended later would replace the text set next, and the cancel
        // would prove nothing.
        QTRY_VERIFY(!e.Timer1->isActive());
        e.edytor->setText(QStringLiteral("Nie zapisuj"));
        QTest::keyClick(&e, Qt::Key_Escape);
        QVERIFY(!e.isVisible());
        QCOMPARE(calendar::dayText(fx.ctx.Polacz(), QStringLiteral("-06-15")), QString());
        // A picture is saved only when this variable names a folder; otherwise the test ends here.
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            e.grab().save(out + QStringLiteral("/imieniny_edit.png"));
    }
};

int runNameDayTests(int argc, char** argv)
{
    // qExec returns the number of failures, which main() adds to the total.
    NameDayTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_imieniny.moc"
