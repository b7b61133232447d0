#pragma once
#include "platform/ui/daypick.h"

#include <QColor>
#include <QDate>
#include <QString>

class QDateEdit;
class QLabel;

namespace vorn::core {

// Date pickers that can show no date: their minimum stands for "none".
void setPickerDate(QDateEdit* picker, const QDate& date);
QDate pickerDate(const QDateEdit* picker);
// A pick of the day a picker only offers is the user's choice too (platform/ui).
using ui::onDayPicked;
// Shows a stored date text on a picker that offers today where the row holds no date (an empty
// text, or one that is no date), its signals held so the fill counts as no change of the user's.
// Returns the stored day, invalid where today is only offered.
QDate offerStoredDay(QDateEdit* picker, const QString& stored);
// A stored or typed date text as a date; invalid for "" or a text that is no date.
QDate dateFromText(const QString& text);

// The cards' reminder panels: what they show follows the stored flag while reminders are on.
enum class Reminder { Tak, Nie, NieUstawiono };
Reminder reminderState(bool remindersOn, int storedFlag);
// The flag a save writes: 1 for "TAK", 0 for "NIE"; a panel that shows no choice ("Nie
// ustawiono...", reminders off) keeps the stored flag.
int reminderFlag(Reminder state, int storedFlag);
QString reminderText(Reminder state);
QColor reminderColour(Reminder state);
// A reminder panel showing the state: its text and colour, pressed in for "TAK".
void showReminder(QLabel* panel, Reminder state);

// The expiry labels beside the member card's due dates.
enum class Expiry {
    EntitlementOnActivation,
    EntitlementChanged,
    MedicalOnActivation,
    MedicalChanged,
    Psychological,
};
struct ExpiryLabel
{
    QString text;
    QColor colour;
};
// Whole days between the date and today: red with a minus sign once the date has passed, navy
// otherwise; empty for no date.
ExpiryLabel expiryLabel(Expiry which, const QDate& date, const QDate& today);

} // namespace vorn::core
