// The cards' shared rules: the expiry labels beside the due dates, the reminder panels, and the
// stored forms of notes and dates.
#include "main/core/notatki.h"
#include "main/core/terminy.h"
#include "tests.h"
#include "tests/support/datepicker.h"
#include "tests/support/seams.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QtTest>

using namespace vorn;
using core::Expiry;
using core::Reminder;

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH carry a row's values; the
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(vorn::core::Expiry)
Q_DECLARE_METATYPE(vorn::core::Reminder)

namespace {

// The expiry labels count from it.
const QDate today(2026, 6, 15);

} // namespace

// Qt Test pairs a slot ending in _data with the test it is named after and runs that test once per
// row. Renaming one of a pair means renaming the other, and each QFETCH must repeat a column's
// name and type exactly.
class TstTerminy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expiryLabels_data()
    {
        QTest::addColumn<Expiry>("which");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expired");
        // offset is the number of days from today to the expiry date, so -1 stands for 2026-06-14.
        // The day of expiry itself still counts as valid: offset 0 gets the "za: 0 dni" wording
        // and not the expired one.
        QTest::newRow("medical yesterday")
            << Expiry::MedicalOnActivation << -1 << "Wygasłe Bad. Lekarskie [-1] dni" << true;
        QTest::newRow("medical today")
            << Expiry::MedicalOnActivation << 0 << "Bad. Lekarskie za: 0 dni" << false;
        QTest::newRow("medical in 30 days")
            << Expiry::MedicalOnActivation << 30 << "Bad. Lekarskie za: 30 dni" << false;
        // This kind writes "lekarskie" with a small letter where the one above has a capital. The
        // texts are compared exactly, so the two kinds need their own rows.
        QTest::newRow("medical changed, yesterday")
            << Expiry::MedicalChanged << -1 << "Wygasłe Bad. lekarskie [-1] dni" << true;
        QTest::newRow("medical changed, in 30 days")
            << Expiry::MedicalChanged << 30 << "Bad. lekarskie za: 30 dni" << false;
        QTest::newRow("psychological yesterday")
            << Expiry::Psychological << -1 << "Wygasłe Bad. Psychologiczne [-1] dni" << true;
        QTest::newRow("psychological today")
            << Expiry::Psychological << 0 << "Bad. Psychologiczne za: 0 dni" << false;
        QTest::newRow("entitlement a year ago")
            << Expiry::EntitlementOnActivation << -365 << "Wygasłe uprawnienie [-365] dni" << true;
        QTest::newRow("entitlement today")
            << Expiry::EntitlementOnActivation << 0 << "Uprawnienie wygasa za: 0 dni" << false;
        QTest::newRow("entitlement changed, yesterday")
            << Expiry::EntitlementChanged << -1 << "Wygasłe uprawnienia [-1] dni" << true;
        QTest::newRow("entitlement changed, in 30 days")
            << Expiry::EntitlementChanged << 30 << "Uprawnienia wygasną za: 30 dni" << false;
    }
    void expiryLabels()
    {
        QFETCH(Expiry, which);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(bool, expired);
        // today is passed in, so the label does not depend on the machine's clock. An offset of 30
        // makes the expiry 2026-07-15, which the label must turn back into 30 days.
        const core::ExpiryLabel l = core::expiryLabel(which, today.addDays(offset), today);
        QCOMPARE(l.text, text);
        QCOMPARE(l.colour, expired ? QColor(Qt::red) : QColor(0, 0, 128));
        QVERIFY(core::expiryLabel(which, QDate(), today).text.isEmpty());
    }

    void reminderPanels_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("stored");
        QTest::addColumn<Reminder>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved");
        QTest::newRow("on, 1") << true << 1 << Reminder::Tak << "<- Przypominaj - TAK" << 1;
        QTest::newRow("on, 0") << true << 0 << Reminder::Nie << "<- Przypominaj - NIE" << 0;
        // While the reminder is on, a stored value other than 1 reads as NIE and is written back
        // as 0, so a 2 does not survive a save.
        QTest::newRow("on, any other value") << true << 2 << Reminder::Nie << "<- Przypominaj - NIE" << 0;
        QTest::newRow("off keeps 1") << false << 1 << Reminder::NieUstawiono << "Nie ustawiono..." << 1;
        QTest::newRow("off keeps 0") << false << 0 << Reminder::NieUstawiono << "Nie ustawiono..." << 0;
    }
    void reminderPanels()
    {
        QFETCH(bool, on);
        QFETCH(int, stored);
        QFETCH(Reminder, state);
        QFETCH(QString, text);
        QFETCH(int, saved);
        QCOMPARE(core::reminderState(on, stored), state);
        QCOMPARE(core::reminderText(state), text);
        // The stored value is passed again because NieUstawiono holds no answer of its own: off
        // with 1 must give 1 back.
        QCOMPARE(core::reminderFlag(state, stored), saved);
    }

    // A picker that shows no date opens its calendar on today's month, picks nothing by itself,
    // and one that shows a date opens on that date's month.
    void blankPickerCalendarOpensOnToday_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("page");
        QTest::newRow("no date") << QDate() << today;
        QTest::newRow("a stored date") << QDate(2019, 2, 3) << QDate(2019, 2, 3);
    }
    void blankPickerCalendarOpensOnToday()
    {
        QFETCH(QDate, shown);
        QFETCH(QDate, page);
        // The blank row expects June 2026, which holds on any machine because the clock is pinned
        // before the picker is set up and opened.
        test::PinnedClock clock(QDateTime(today, QTime(9, 0)));
        QDateEdit picker;
        picker.setCalendarPopup(true);
        // Qt shows this text in place of the minimum date. An empty string would switch that off,
        // so the text is a single space.
        picker.setSpecialValueText(QStringLiteral(" "));
        core::setPickerDate(&picker, shown);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The drop-down arrow at the picker's right edge, as the user opens the calendar.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 6, picker.height() / 2));
        QCalendarWidget* calendar = picker.calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QTRY_COMPARE(calendar->yearShown(), page.year());
        QTRY_COMPARE(calendar->monthShown(), page.month());
        // Opening the calendar must not fill in a date: in the blank row the picker still reads
        // back as a null QDate.
        QCOMPARE(core::pickerDate(&picker), shown);
        calendar->window()->close();
    }

    // The day the picker already shows counts as picked once the user chooses it; a date the
    // program sets does not.
    void aPickOfTheShownDayIsReported_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("offset");
        QTest::newRow("today clicked") << today << int(test::Pick::Click) << 0;
        QTest::newRow("today with Return") << today << int(test::Pick::Return) << 0;
        QTest::newRow("another day clicked") << today << int(test::Pick::Click) << 3;
        QTest::newRow("blank, today clicked") << QDate() << int(test::Pick::Click) << 0;
    }
    void aPickOfTheShownDayIsReported()
    {
        QFETCH(QDate, shown);
        QFETCH(int, how);
        QFETCH(int, offset);
        test::PinnedClock clock(QDateTime(today, QTime(9, 0)));
        QDateEdit picker;
        picker.setCalendarPopup(true);
        picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        core::setPickerDate(&picker, shown);
        QList<QDate> picks;
        core::onDayPicked(&picker, [&] { picks.append(picker.date()); });
        // Both sets happen with the handler already connected: the date goes to 10 June and then
        // to the shown value, and neither change may be reported.
        picker.setDate(today.addDays(-5));
        core::setPickerDate(&picker, shown);
        QVERIFY(picks.isEmpty());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        test::pickDay(&picker, today.addDays(offset), test::Pick(how));
        // Comparing the whole list also catches a pick reported twice. For "another day clicked"
        // it must hold just 2026-06-18.
        QCOMPARE(picks, QList<QDate>{today.addDays(offset)});
    }

    void aTypedDateCountsOnceConfirmed()
    {
        QDateEdit picker;
        picker.setCalendarPopup(true);
        picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        core::setPickerDate(&picker, today);
        int picks = 0;
        core::onDayPicked(&picker, [&] { ++picks; });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.setFocus();
        // Leaving the field without typing picks nothing.
        QTest::keyClick(&picker, Qt::Key_Return);
        QCOMPARE(picks, 0);
        // The same day typed over its own digits (selected: at the start of a full section the field
        // refuses digits, and a refused key picks nothing).
        picker.setSelectedSection(QDateTimeEdit::DaySection);
        // Typing 15 over 15 leaves the date as it was, so a change of date cannot be what reports
        // the pick; digits and Return together must count once.
        QTest::keyClicks(&picker, QString::number(today.day()));
        QTest::keyClick(&picker, Qt::Key_Return);
        QCOMPARE(picks, 1);
        QCOMPARE(picker.date(), today);
    }

    void valueRules()
    {
        // Notes are stored with CRLF line ends and shown with LF; a line end at the close of the
        // text is converted too, not dropped.
        QCOMPARE(core::notesValue(QStringLiteral("a\nb\n")), QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(core::notesText(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
        // The text is read as day, month, year, so 05.03 is 5 March. Empty or unreadable text
        // gives an invalid date rather than a guess.
        QCOMPARE(core::dateFromText(QStringLiteral("05.03.2014")), QDate(2014, 3, 5));
        QVERIFY(!core::dateFromText(QString()).isValid());
        QVERIFY(!core::dateFromText(QStringLiteral("nie data")).isValid());
    }
};

// Calls qExec directly, with no main of its own, so that one program can run several test classes;
// the result is 0 when all tests passed.
int runTerminyTests(int argc, char** argv)
{
    TstTerminy t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_terminy.moc"
