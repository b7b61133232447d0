#include "main/core/terminy.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/wyglad.h"
#include "platform/text/dates.h"

#include <QDateEdit>
#include <QLabel>

namespace vorn::core {
namespace {

const QColor expiredColour(Qt::red);
const QColor pendingColour(0, 0, 128); // navy

} // namespace

void setPickerDate(QDateEdit* picker, const QDate& date)
{
    picker->setDate(date.isValid() ? date : picker->minimumDate());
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
    const bool expired = days < 0;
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
