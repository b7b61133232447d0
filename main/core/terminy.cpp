/*
 * Carries dates between stored texts and date pickers, and words the reminder panels and expiry
 * labels of the cards. setPickerDate and pickerDate are a pair: one writes the picker's minimum
 * for "no date", the other reads it back as an invalid date. A reminder goes from the stored flag
 * through reminderState to showReminder, and reminderFlag turns the state back into a flag for the
 * save. expiryLabel takes today as an argument, so its result depends on its arguments alone.
 */
#include "main/core/terminy.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/wyglad.h"
#include "platform/base/clock.h"
#include "platform/text/dates.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

namespace vorn::core {
namespace {

const QColor expiredColour(Qt::red);
const QColor pendingColour(0, 0, 128); // navy

// The minimum that stands for "no date" is 14 September 1752: a blank picker's calendar would
// open there. It opens on today's month instead, with nothing picked until the user picks. The
// calendar is made only when the user opens it (a press or a key on the picker), so filling a card
// makes none.
class BlankPickerCalendar : public QObject
{
public:
    // The picker is the parent and deletes this filter with itself, so picker_ stays valid for the
    // filter's whole life.
    BlankPickerCalendar(QDateEdit* picker) : QObject(picker), picker_(picker) { picker->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // calendarWidget() makes the calendar when there is none, so it is asked for only at the
        // first press or key; after that calendar_ is set and this branch is skipped.
        if (watched == picker_ && !calendar_ && picker_->calendarPopup() &&
            (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
            calendar_ = picker_->calendarWidget();
            // The filter sees the press before the picker does, so it already watches the calendar
            // when the popup first shows.
            calendar_->installEventFilter(this);
        } else if (watched == calendar_ && type == QEvent::Show && picker_->date() == picker_->minimumDate()) {
            // The popup selects the picker's date as it opens: the page turns after that.
            QMetaObject::invokeMethod(
                calendar_,
                [calendar = calendar_] {
                    const QDate today = clock::today();
                    // Turning the page leaves the selected date alone, so the picker still stands
                    // at its minimum, which means "no date".
                    calendar->setCurrentPage(today.year(), today.month());
                },
                Qt::QueuedConnection);
        }
        // False lets the event go on to its widget; true would swallow the press that opens the
        // popup.
        return false;
    }

private:
    QDateEdit* picker_;
    QCalendarWidget* calendar_ = nullptr;
};

void watchBlankCalendar(QDateEdit* picker)
{
    static const char* const watched = "vorn_blank_calendar";
    // Cards fill the same picker again and again; the property keeps it to one filter for each
    // picker.
    if (picker->property(watched).toBool())
        return;
    picker->setProperty(watched, true);
    new BlankPickerCalendar(picker);
}

} // namespace

void setPickerDate(QDateEdit* picker, const QDate& date)
{
    watchBlankCalendar(picker);
    // The signals are not held here, so a fill that changes the date fires dateChanged, unlike
    // offerStoredDay.
    picker->setDate(date.isValid() ? date : picker->minimumDate());
}

QDate offerStoredDay(QDateEdit* picker, const QString& stored)
{
    const QDate day = dateFromText(stored);
    const QSignalBlocker block(picker);
    // For an empty text the picker shows today while the returned day is invalid; the caller needs
    // that result to tell an offer from a stored day.
    picker->setDate(day.isValid() ? day : clock::today());
    return day;
}

QDate pickerDate(const QDateEdit* picker)
{
    const QDate d = picker->date();
    return d == picker->minimumDate() ? QDate() : d;
}

QDate dateFromText(const QString& text)
{
    return text::parseDate(Normalizuj_date(text));
}

Reminder reminderState(bool remindersOn, int storedFlag)
{
    if (!remindersOn)
        return Reminder::NieUstawiono;
    // Only 1 counts as "TAK"; a stored 2 or -1 shows as "NIE".
    return storedFlag == 1 ? Reminder::Tak : Reminder::Nie;
}

int reminderFlag(Reminder state, int storedFlag)
{
    switch (state) {
    case Reminder::Tak:
        return 1;
    case Reminder::Nie:
        return 0;
    case Reminder::NieUstawiono:
        break;
    }
    // With reminders off a stored 2 is returned as 2; with them on the same flag shows "NIE" and
    // is returned as 0.
    return storedFlag;
}

QString reminderText(Reminder state)
{
    switch (state) {
    case Reminder::Tak:
        return QStringLiteral("<- Przypominaj - TAK");
    case Reminder::Nie:
        return QStringLiteral("<- Przypominaj - NIE");
    case Reminder::NieUstawiono:
        break;
    }
    return QStringLiteral("Nie ustawiono...");
}

QColor reminderColour(Reminder state)
{
    switch (state) {
    case Reminder::Tak:
        return QColor(0, 128, 0); // green
    case Reminder::Nie:
        return QColor(128, 0, 0); // maroon
    case Reminder::NieUstawiono:
        break;
    }
    return QColor(128, 128, 128); // grey
}

void showReminder(QLabel* panel, Reminder state)
{
    panel->setText(reminderText(state));
    panel->setFrameShadow(state == Reminder::Tak ? QFrame::Sunken : QFrame::Raised);
    setTextColour(panel, reminderColour(state));
}

ExpiryLabel expiryLabel(Expiry which, const QDate& date, const QDate& today)
{
    if (!date.isValid())
        return {};
    const qint64 days = today.daysTo(date);
    // A date that is today gives 0 days and still counts as pending.
    const bool expired = days < 0;
    // The minus sign is part of the expired head, so the number goes without one: three days past
    // gives days = -3, n = "3" and a label ending in "[-3] dni".
    const QString n = QString::number(expired ? -days : days);
    struct Texts
    {
        const char* expiredHead;
        const char* pendingHead;
    };
    Texts t{};
    switch (which) {
    case Expiry::EntitlementOnActivation:
        t = {"Wygasłe uprawnienie [-", "Uprawnienie wygasa za: "};
        break;
    case Expiry::EntitlementChanged:
        t = {"Wygasłe uprawnienia [-", "Uprawnienia wygasną za: "};
        break;
    case Expiry::MedicalOnActivation:
        t = {"Wygasłe Bad. Lekarskie [-", "Bad. Lekarskie za: "};
        break;
    case Expiry::MedicalChanged:
        t = {"Wygasłe Bad. lekarskie [-", "Bad. lekarskie za: "};
        break;
    case Expiry::Psychological:
        t = {"Wygasłe Bad. Psychologiczne [-", "Bad. Psychologiczne za: "};
        break;
    }
    if (expired)
        return {QString::fromUtf8(t.expiredHead) + n + QStringLiteral("] dni"), expiredColour};
    return {QString::fromUtf8(t.pendingHead) + n + QStringLiteral(" dni"), pendingColour};
}

} // namespace vorn::core
