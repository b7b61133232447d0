/*
 * Reads, saves, deletes and prints the call-outs kept in the Akcje table, with their participants
 * in Akcje_czlonkowie and their equipment in Akcje_sprzety. A save checks lengths and numbers
 * first, then in one unit of work inserts or locks the action's row, adds the new list rows,
 * writes the changed fields with freshly derived counts and duration, and reads the result back
 * for the caller. Times travel as text and become a duration through one chain from readTimeField
 * to splitMinutes, which the save also applies to the stored times. The printout works from values
 * handed to it and reads no database.
 */
#include "main/actions/akcja.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/core/terminy.h"
#include "platform/base/clock.h"
#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"

#include <QVariantMap>
#include <stdexcept>
#include <utility>

namespace vorn::actions {
namespace {

// Blank or non-numeric text sets ok to false and gives 0. Since 0 is also a valid number, callers
// have to test ok and not the result.
int toNumber(const QString& text, bool* ok)
{
    return text.trimmed().toInt(ok);
}

// Turns a NULL column into a null QString explicitly, so that the notes of an action can be told
// to be NULL by isNull().
QString nullable(const sql::Query& q, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return q.isNull(name) ? QString() : q.text(name);
}

// The stored count of an action's rows follows a delete in the same unit of work.
int deleteRow(QSqlDatabase db, const QString& nip, int actionId, int rowId, const QString& table,
              const QString& countColumn)
{
    return sql::unitOfWork(db, [&] {
        // Table and column names cannot be bound as parameters, so they are placed in the text
        // with arg() and pass through checkedIdentifier first. Values go through bindings.
        const QString t = sql::checkedIdentifier(table);
        // The action's row first, as a save holds it: a count taken beside a save sees its rows.
        sql::scalar(db, QStringLiteral("SELECT id FROM Akcje WHERE NIP_ID = :nip AND id = :id FOR UPDATE"),
                    {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), actionId}});
        sql::execute(db, QStringLiteral("DELETE FROM %1 WHERE NIP_ID = :nip AND id = :id").arg(t),
                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), rowId}});
        // Counted from the table after the delete, not taken as the old count minus one. Of three
        // rows one delete leaves 2, and a repeated delete of the same row finds nothing to remove
        // and gives 2 again.
        const int left = sql::scalar(db,
                                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP_ID = :nip AND id_akcji = :a")
                                         .arg(t),
                                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":a"), actionId}})
                             .toInt();
        sql::execute(db,
                     QStringLiteral("UPDATE Akcje SET %1 = :n WHERE NIP_ID = :nip AND id = :id")
                         .arg(sql::checkedIdentifier(countColumn)),
                     {{QStringLiteral(":n"), left}, {QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), actionId}});
        // The caller gets the same number that was just written to the action's row.
        return left;
    });
}

// Hours "2" and minutes "5" give "Godz.:2 Min.:5"; the parts are trimmed but not padded with
// zeros.
QString durationCell(const ActionValues& v)
{
    return QStringLiteral("Godz.:") + v.godz.trimmed() + QLatin1Char(' ') + QStringLiteral("Min.:") + v.min.trimmed();
}

// Text from the database or the card goes through this before it joins the printout's markup.
// Without it a name holding < or & would be read as HTML.
QString h(const QString& text)
{
    return text::htmlEscape(text);
}

} // namespace

// From 23:50 on one day to 00:20 on the next: 86400 + (1200 - 85800) = 1800 seconds, so 30
// minutes. Both days must be valid, because daysTo gives 0 for an invalid one and the result would
// look like a call-out within one day; computeDuration checks this.
qint64 durationMinutes(const QDate& departureDay, const QTime& departureTime, const QDate& arrivalDay,
                       const QTime& arrivalTime)
{
    // Whole days and seconds, no clock or time zone: a change of summer time does not count.
    const qint64 seconds = departureDay.daysTo(arrivalDay) * 86400 +
                           (arrivalTime.msecsSinceStartOfDay() - departureTime.msecsSinceStartOfDay()) / 1000;
    // An arrival at or before the departure counts as no time, so the result is not negative and
    // splitMinutes needs no sign handling.
    if (seconds <= 0)
        return 0;
    // Adding 59 before the integer division rounds a started minute up: 60 seconds give 119 / 60 =
    // 1, and 61 seconds give 120 / 60 = 2.
    return (seconds + 59) / 60;
}

// 135 minutes become 2 hours and 15 minutes. The hours are not cut at 24, so a call-out of two
// full days gives 48 hours.
Duration splitMinutes(qint64 minutes)
{
    return Duration{minutes / 60, int(minutes % 60)};
}

namespace {

// The outcome of splitting a time text before its range is checked; whether the numbers form a
// time of day is decided in readTimeField.
struct TimeParts
{
    bool numbers = false; // both parts are integers
    // -1 lies outside the hours and minutes of a day, so a text without a colon cannot pass for
    // midnight.
    int hours = -1;
    int minutes = -1;
};

// The hours before the colon and the two characters after it, each trimmed: "07:55:00", a time with
// seconds as another program stores it, reads as 07:55.
TimeParts timeParts(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    TimeParts t;
    bool okHours = false;
    bool okMinutes = false;
    t.hours = toNumber(text.left(colon), &okHours);
    // Fewer than two characters are accepted too: "7:5" is 7 hours and 5 minutes, while "07:"
    // leaves an empty part, which is no number.
    t.minutes = toNumber(text.mid(colon + 1, 2), &okMinutes);
    // A part that failed to parse now holds 0 and no longer -1, so this flag has to be read before
    // the values are used.
    t.numbers = okHours && okMinutes;
    return t;
}

} // namespace

// Tests the form and not the range: "25:70" is true here, although readTimeField throws for it.
bool timeFieldHoldsNumbers(const QString& text)
{
    return timeParts(text).numbers;
}

// There are three outcomes: no value when nothing was entered, a time from 00:00 to 23:59, or a
// runtime_error that quotes the text when it is something else.
std::optional<QTime> readTimeField(const QString& text)
{
    // These forms mean that nothing was entered. They have to be caught before the parsing below,
    // which would find no numbers in them and throw.
    if (text == emptyTime || text.trimmed() == QLatin1String(":") || text.trimmed().isEmpty())
        return std::nullopt;
    const TimeParts t = timeParts(text);
    const int hours = t.hours;
    const int minutes = t.minutes;
    if (!t.numbers || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw std::runtime_error(
            (QStringLiteral("'") + text + QStringLiteral("' nie jest poprawną godziną")).toStdString());
    // Seconds are dropped, so "07:55:40" becomes 07:55:00 and two times read here differ by whole
    // minutes.
    return QTime(hours, minutes);
}

// No value means that one of the four parts is missing; a text that is no time of day throws
// through readTimeField. From 22:30 to 01:15 on the next day is 165 minutes, returned as 2 hours
// and 45 minutes.
std::optional<Duration> computeDuration(const QDate& departureDay, const QString& departureTime,
                                        const QDate& arrivalDay, const QString& arrivalTime)
{
    // Tested before either time is parsed, so a missing date or an empty time ends with no
    // duration even when the other time is a text that readTimeField would throw for.
    if (arrivalTime == emptyTime || departureTime == emptyTime || !departureDay.isValid() || !arrivalDay.isValid())
        return std::nullopt;
    const std::optional<QTime> from = readTimeField(departureTime);
    const std::optional<QTime> to = readTimeField(arrivalTime);
    // A blank text or a lone colon that differs from emptyTime passes the first test and is caught
    // here.
    if (!from || !to)
        return std::nullopt;
    return splitMinutes(durationMinutes(departureDay, *from, arrivalDay, *to));
}

// An empty optional means that no action with this id exists under this NIP_ID. Dates and times
// stay as stored text, so a value that is no valid date still reaches the caller unchanged.
std::optional<StoredAction> readAction(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(db, QStringLiteral("SELECT Nr_ewidencyjny_akcji, Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, "
                                    "Godz_przyjazdu, Dowodca, Adres_zdarzenia, Uwagi, Ost_Edit, Suma_Godzin, Suma_Minut "
                                    "FROM Akcje "
                                    "WHERE NIP_ID = :nip AND id = :id"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    if (!q.next())
        return std::nullopt;
    StoredAction a;
    a.Nr_ewidencyjny_akcji = nullable(q, "Nr_ewidencyjny_akcji");
    a.Data_wyjazdu = q.text(QStringLiteral("Data_wyjazdu"));
    a.Godz_wyjazdu = q.text(QStringLiteral("Godz_wyjazdu"));
    a.Data_przyjazdu = q.text(QStringLiteral("Data_przyjazdu"));
    a.Godz_przyjazdu = q.text(QStringLiteral("Godz_przyjazdu"));
    a.Dowodca = q.text(QStringLiteral("Dowodca"));
    a.Adres_zdarzenia = q.text(QStringLiteral("Adres_zdarzenia"));
    a.Uwagi = nullable(q, "Uwagi");
    a.Ost_Edit = nullable(q, "Ost_Edit");
    a.Suma_Godzin = q.text(QStringLiteral("Suma_Godzin"));
    a.Suma_Minut = q.text(QStringLiteral("Suma_Minut"));
    return a;
}

// Cells are taken by position, so the order of the SELECT and the order of Uczestnik's members
// must change together. The father's name is not selected, so rows read here come without it.
QList<Uczestnik> readParticipants(QSqlDatabase db, const QString& nip, int actionId)
{
    sql::Query q(db, QStringLiteral("SELECT id, id_czlonek, Nazwisko_Imie, Urodzony, Funkcja FROM Akcje_czlonkowie "
                                    "WHERE NIP_ID = :nip AND id_akcji = :a"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":a"), actionId}}).exec();
    QList<Uczestnik> rows;
    while (q.next())
        rows.append(Uczestnik{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), QString()});
    return rows;
}

// Positional like readParticipants: the selected columns fill the members of Sprzet in the same
// order.
QList<Sprzet> readEquipment(QSqlDatabase db, const QString& nip, int actionId)
{
    sql::Query q(db, QStringLiteral("SELECT id, id_sprzet, Nazwa, Typ, Model, Nr_rejestracyjny FROM Akcje_sprzety "
                                    "WHERE NIP_ID = :nip AND id_akcji = :a"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":a"), actionId}}).exec();
    QList<Sprzet> rows;
    while (q.next())
        rows.append(Sprzet{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)});
    return rows;
}

// Shares its signature with deleteEquipment, so the card can pass either one as the function that
// deletes a stored row. Returns how many participants are left.
int deleteParticipant(QSqlDatabase db, const QString& nip, int actionId, int rowId)
{
    return deleteRow(db, nip, actionId, rowId, QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Uczestnikow"));
}

// Table and count column have to match: with Uczestnikow here, the number of equipment rows would
// overwrite the number of participants.
int deleteEquipment(QSqlDatabase db, const QString& nip, int actionId, int rowId)
{
    return deleteRow(db, nip, actionId, rowId, QStringLiteral("Akcje_sprzety"), QStringLiteral("Sprzetow"));
}

// Years of the two days that are not yet known, without repeats. With 2023 known, a departure on
// 2023-12-31 and an arrival on 2024-01-01 give just 2024.
QStringList missingYears(const QStringList& known, const QDate& departure, const QDate& arrival)
{
    QStringList years;
    for (const QDate& d : {departure, arrival}) {
        // The first four characters are taken as the year, so this relies on dateText putting the
        // year first. An empty text adds nothing.
        const QString year = text::dateText(d).left(4);
        // The look into years keeps a call-out that begins and ends in the same new year from
        // listing it twice.
        if (!year.isEmpty() && !known.contains(year) && !years.contains(year))
            years.append(year);
    }
    return years;
}

namespace {

// Runs on the connection the save writes with, so rows inserted earlier in the same unit of work
// are counted before they are committed.
int countRows(QSqlDatabase db, const QString& table, const QString& nip, int actionId)
{
    return sql::scalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP_ID = :nip AND id_akcji = :a")
                           .arg(sql::checkedIdentifier(table)),
                       {{QStringLiteral(":nip"), nip}, {QStringLiteral(":a"), actionId}})
        .toInt();
}

// The action's row as the page and the card show it, with its lists.
void readStored(QSqlDatabase db, const QString& nip, SaveResult& result)
{
    // result.id must be set before the call; it selects both the row and its lists.
    sql::Query q(db, QStringLiteral("SELECT Rodzaj_akcji, Lokalizacja, Miasto, Adres_zdarzenia, Dowodca, Data_wyjazdu, "
                                    "Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, Suma_Godzin, Suma_Minut, "
                                    "Uczestnikow, Sprzetow, Nr_ewidencyjny_akcji, Uwagi, Ost_Edit FROM Akcje "
                                    "WHERE NIP_ID = :nip AND id = :id"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), result.id}}).exec();
    // With no row the result goes back as it came: found is not set and the lists are not filled.
    if (!q.next())
        return;
    // The values are read by position and the notes by name. A column inserted in the middle of
    // the SELECT would shift the positions, so new ones belong after Sprzetow.
    ActionValues& v = result.stored;
    v.Rodzaj_akcji = q.text(0);
    v.Lokalizacja = q.text(1);
    v.Miasto = q.text(2);
    v.Adres_zdarzenia = q.text(3);
    v.Dowodca = q.text(4);
    // The two days are kept twice, as the stored text and as parsed dates, because a QDate cannot
    // carry a text that is no date.
    result.departureText = q.text(5);
    result.arrivalText = q.text(7);
    v.Data_wyjazdu = core::dateFromText(q.text(5));
    v.Godz_wyjazdu = q.text(6);
    v.Data_przyjazdu = core::dateFromText(q.text(7));
    v.Godz_przyjazdu = q.text(8);
    v.godz = q.text(9);
    v.min = q.text(10);
    v.Uczestnikow = q.value(11).toInt();
    v.Sprzetow = q.value(12).toInt();
    result.Nr_ewidencyjny_akcji = nullable(q, "Nr_ewidencyjny_akcji");
    result.Uwagi = nullable(q, "Uwagi");
    result.Ost_Edit = nullable(q, "Ost_Edit");
    result.participants = readParticipants(db, nip, result.id);
    result.equipment = readEquipment(db, nip, result.id);
    // Set after the lists have been read, so a true value stands for a complete result.
    result.found = true;
}

// One message for both the locking read and the update of a save.
const QString goneText = QStringLiteral("Akcja - wyjazd nie istnieje już w bazie danych (została usunięta)");

// Texts the card composes or copies from another register (the town in upper case, the picked rows'
// cells) are refused before anything is written when their column cannot hold them.
void requireFits(const QString& field, const QString& value, int length)
{
    // A text exactly at the limit passes. size() counts UTF-16 units and not bytes, so a Polish
    // letter counts as one.
    if (value.size() > length)
        throw sql::DbError(QStringLiteral("Pole: [") + field +
                           QStringLiteral("] może mieć najwyżej %1 znaków: ").arg(length) + value.left(40) +
                           QStringLiteral("..."));
}

// What an update writes of the user's: the fields changed since the card read the row. The event
// place, the two times and the address are read-only on the card.
sql::Changes userChanges(const SaveRequest& r)
{
    const ActionValues& shown = r.shown;
    const ActionValues& v = r.values;
    sql::Changes changes;
    // A field equal in both sets is left out of the update, so another user's edit of it stays in
    // place. Days are compared as the text that gets written. The town is compared in upper case,
    // the form a save stores, so a difference in case alone is no change.
    changes.field(QStringLiteral("Rodzaj_akcji"), shown.Rodzaj_akcji, v.Rodzaj_akcji)
        .field(QStringLiteral("Data_wyjazdu"), text::dateText(shown.Data_wyjazdu), text::dateText(v.Data_wyjazdu))
        .field(QStringLiteral("Data_przyjazdu"), text::dateText(shown.Data_przyjazdu), text::dateText(v.Data_przyjazdu))
        .field(QStringLiteral("Dowodca"), shown.Dowodca, v.Dowodca)
        .field(QStringLiteral("Miasto"), shown.Miasto.toUpper(), v.Miasto.toUpper());
    return changes;
}

} // namespace

core::WrittenColumns writtenColumns(const SaveRequest& request)
{
    if (request.isNew)
        return core::WrittenColumns::everything();
    // Uses the same comparison as saveAction, so a check built on this list looks at the fields
    // the save will write. The counts, the duration and the last edit are added later and are not
    // listed.
    return {false, userChanges(request).changedColumns()};
}

namespace {

// Only what the save writes: a stored value this user did not change (a town another program kept
// in lower case, a long event place) never stops the save of what they did change.
void requireFits(const SaveRequest& r, const sql::Changes& changes)
{
    const ActionValues& v = r.values;
    const struct
    {
        // Must be spelled as in userChanges, since changed() is asked by this name; with another
        // spelling an update would go without the length check for that field.
        const char* column;
        QString field;
        QString value;
        int length;
    } columns[] = {
        {"Rodzaj_akcji", QStringLiteral("Rodzaj interwencji"), v.Rodzaj_akcji, 150},
        {"Lokalizacja", QStringLiteral("Miejsce zdarzenia"), v.Lokalizacja, 250},
        {"Miasto", QStringLiteral("Miejscowość"), v.Miasto.toUpper(), 100},
        {"Adres_zdarzenia", QStringLiteral("Adres zdarzenia"), v.Adres_zdarzenia, 255},
        {"Dowodca", QStringLiteral("Dowódca"), v.Dowodca, 150},
        {"Godz_wyjazdu", QStringLiteral("Godz wyjazdu"), v.Godz_wyjazdu, 8},
        {"Godz_przyjazdu", QStringLiteral("Godz przyjazdu"), v.Godz_przyjazdu, 8},
    };
    // The event place, the address and the two times are not among the user's changes, so their
    // lengths matter for a new action only.
    for (const auto& c : columns)
        if (r.isNew || changes.changed(QString::fromLatin1(c.column)))
            requireFits(c.field, c.value, c.length);
    // New rows are inserted for a new and for a stored action alike, so they are checked whichever
    // fields changed.
    for (const Uczestnik& u : r.newParticipants) {
        requireFits(QStringLiteral("Nazwisko Imię"), u.Nazwisko_Imie, 100);
        requireFits(QStringLiteral("Urodzony(a)"), u.Urodzony, 10);
        requireFits(QStringLiteral("Funkcja w jednostce"), u.Funkcja, 150);
        requireFits(QStringLiteral("Imię ojca"), u.Imie_ojca, 50);
    }
    for (const Sprzet& e : r.newEquipment) {
        requireFits(QStringLiteral("Nazwa sprzętu"), e.Nazwa, 255);
        requireFits(QStringLiteral("Typ"), e.Typ, 50);
        requireFits(QStringLiteral("Model"), e.Model, 50);
        requireFits(QStringLiteral("Nr rejestracyjny"), e.Nr_rejestracyjny, 30);
    }
}

// The duration of the moments as stored; none while one is missing or is no day or time of day, so
// the stored duration stays.
std::optional<Duration> storedDuration(const QDate& departureDay, const QString& departureTime,
                                       const QDate& arrivalDay, const QString& arrivalTime)
{
    // A stored time such as "24:10" makes computeDuration throw. Uncaught, it would stop the save
    // of unrelated fields, and the times cannot be edited on the card.
    try {
        return computeDuration(departureDay, departureTime, arrivalDay, arrivalTime);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

} // namespace

// Errors leave as exceptions, those about length or a non-numeric duration before the unit of work
// begins. For a stored action request.shown must hold the values the card last read or saved,
// because the update is worked out from the difference.
SaveResult saveAction(const core::MainContext& context, const SaveRequest& request)
{
    QSqlDatabase db = context.Polacz_mysql();
    const QString nip = context.NIP_ID();
    const ActionValues& v = request.values;
    bool okHours = false;
    bool okMinutes = false;
    const int hours = toNumber(v.godz, &okHours);
    const int minutes = toNumber(v.min, &okMinutes);
    // A new action has nothing to compare with, so its change set stays empty and requireFits goes
    // by isNew instead.
    const sql::Changes edited = request.isNew ? sql::Changes() : userChanges(request);
    requireFits(request, edited);
    // An update takes its duration from the row, not from these fields.
    if (request.isNew && (!okHours || !okMinutes))
        throw sql::DbError(QStringLiteral("Czas trwania akcji nie jest liczbą: '") + v.godz + QStringLiteral("' godz, '") +
                           v.min + QStringLiteral("' min"));
    const QString departure = text::dateText(v.Data_wyjazdu);
    const QString arrival = text::dateText(v.Data_przyjazdu);
    const QString today = text::dateText(clock::today());

    return sql::unitOfWork(db, [&] {
        // Built inside the unit, so the caller receives ids and stored values only when no step
        // has thrown.
        SaveResult result;
        for (const QString& y : request.years)
            core::Dodaj_rok_archiwum(context, y);

        const QList<sql::Binding> key{{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), request.id}};
        // Shared by the locking read and the update, so that both address the same row.
        const QString keyCondition = QStringLiteral("NIP_ID = :nip AND id = :id");
        // What the row holds now, held until the commit, so the duration follows the stored times.
        QVariantMap stored;
        // A copy, because the derived columns are added to it further down while edited keeps just
        // the user's fields.
        sql::Changes changes = edited;
        const auto day = [&](const QString& column) {
            // Takes the user's new day if that column changed, otherwise the stored one. If
            // another installation moved the departure to 3 May and this user moves the arrival to
            // 5 May, the duration runs from the 3rd to the 5th.
            return core::dateFromText(changes.value(column, stored.value(column)).toString());
        };
        // The year of the departure the rows belong to: as stored, with this user's day.
        QString year = departure.left(4);
        if (request.isNew) {
            try {
                result.id = sql::nextId(db, QStringLiteral("Akcje"));
            } catch (const sql::DbError& e) {
                // A separate type lets the caller tell a failure to obtain an id from a failure of
                // the insert itself.
                throw IdReadError(e);
            }
            // The register number, the remarks and the last edit are not listed, so the new row
            // takes the defaults of those columns.
            sql::Query q(db, QStringLiteral(
                                 "INSERT INTO Akcje (NIP_ID, id, Rok, Data_rej, Rodzaj_akcji, Lokalizacja, Miasto, "
                                 "Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, Adres_zdarzenia, Dowodca, "
                                 "Suma_Godzin, Suma_Minut, Uczestnikow, Sprzetow) VALUES (:nip, :id, :rok, :rej, :rodzaj, "
                                 ":lok, :miasto, :dw, :gw, :dp, :gp, :adres, :dowodca, :sg, :sm, :ucz, :sprz)"));
            q.bind({{QStringLiteral(":nip"), nip},
                    {QStringLiteral(":rodzaj"), v.Rodzaj_akcji},
                    {QStringLiteral(":lok"), v.Lokalizacja},
                    {QStringLiteral(":miasto"), v.Miasto.toUpper()},
                    {QStringLiteral(":dw"), departure},
                    {QStringLiteral(":gw"), v.Godz_wyjazdu},
                    {QStringLiteral(":dp"), arrival},
                    {QStringLiteral(":gp"), v.Godz_przyjazdu},
                    {QStringLiteral(":adres"), v.Adres_zdarzenia},
                    {QStringLiteral(":dowodca"), v.Dowodca},
                    {QStringLiteral(":sg"), hours},
                    {QStringLiteral(":sm"), minutes},
                    // A new action's rows are all among the new ones.
                    {QStringLiteral(":ucz"), int(request.newParticipants.size())},
                    {QStringLiteral(":sprz"), int(request.newEquipment.size())},
                    {QStringLiteral(":id"), result.id},
                    {QStringLiteral(":rok"), year},
                    {QStringLiteral(":rej"), today}});
            q.exec();
        } else {
            result.id = request.id;
            sql::Query q(db, QStringLiteral("SELECT Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu FROM Akcje "
                                            "WHERE ") +
                                 keyCondition + QStringLiteral(" FOR UPDATE"));
            q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), request.id}}).exec();
            // Thrown before the list rows are inserted; otherwise they could be stored for an
            // action that no longer exists.
            if (!q.next())
                throw sql::DbError(goneText);
            for (const char* c : {"Data_wyjazdu", "Godz_wyjazdu", "Data_przyjazdu", "Godz_przyjazdu"})
                stored.insert(QString::fromLatin1(c), q.text(QString::fromLatin1(c)));
            // Replaces the year of the card's own departure day, which may be out of date when the
            // user left that day alone and another installation moved it.
            year = text::dateText(day(QStringLiteral("Data_wyjazdu"))).left(4);
        }

        for (const Uczestnik& u : request.newParticipants) {
            sql::Query q(db, QStringLiteral("INSERT INTO Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Nazwisko_Imie, "
                                            "Rok, Data_rej, Urodzony, Funkcja, Imie_ojca) VALUES (:nip, :a, :c, :n, :rok, "
                                            ":rej, :ur, :f, :o)"));
            q.bind({{QStringLiteral(":nip"), nip},
                    {QStringLiteral(":a"), result.id},
                    {QStringLiteral(":c"), u.id_czlonek},
                    {QStringLiteral(":n"), u.Nazwisko_Imie},
                    {QStringLiteral(":rok"), year},
                    {QStringLiteral(":rej"), today},
                    {QStringLiteral(":ur"), u.Urodzony},
                    {QStringLiteral(":f"), u.Funkcja},
                    {QStringLiteral(":o"), u.Imie_ojca}});
            q.exec();
            // Ids are appended in the order of request.newParticipants, so the caller can match
            // them to its rows by position. The id is read right after the insert, from the query
            // that made it.
            result.participantIds.append(q.lastInsertId().toInt());
        }
        for (const Sprzet& s : request.newEquipment) {
            sql::Query q(db, QStringLiteral("INSERT INTO Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Nazwa, Typ, Model, "
                                            "Nr_rejestracyjny, Rok, Data_rej) VALUES (:nip, :a, :s, :n, :t, :m, :nr, :rok, "
                                            ":rej)"));
            q.bind({{QStringLiteral(":nip"), nip},
                    {QStringLiteral(":a"), result.id},
                    {QStringLiteral(":s"), s.id_sprzet},
                    {QStringLiteral(":n"), s.Nazwa},
                    {QStringLiteral(":t"), s.Typ},
                    {QStringLiteral(":m"), s.Model},
                    {QStringLiteral(":nr"), s.Nr_rejestracyjny},
                    {QStringLiteral(":rok"), year},
                    {QStringLiteral(":rej"), today}});
            q.exec();
            // The same rule of order holds here for request.newEquipment.
            result.equipmentIds.append(q.lastInsertId().toInt());
        }

        if (!request.isNew) {
            const bool rowsAdded = !request.newParticipants.isEmpty() || !request.newEquipment.isEmpty();
            // With no field changed and no row added, the action's row is not updated and its last
            // edit stays as it was.
            if (changes.any() || rowsAdded) {
                // The counts and the duration as the rows hold them now, another installation's
                // deletes and times included.
                QList<sql::Binding> derived{
                    {QStringLiteral("Ost_Edit"),
                     text::dateText(clock::now().date()) + QLatin1Char(' ') + text::timeText(clock::now().time())},
                    {QStringLiteral("Uczestnikow"), countRows(db, QStringLiteral("Akcje_czlonkowie"), nip, result.id)},
                    {QStringLiteral("Sprzetow"), countRows(db, QStringLiteral("Akcje_sprzety"), nip, result.id)}};
                // Without a duration the two sums are not added to derived, so the update leaves
                // those columns out. The times come from the locked row and the days from day().
                if (const std::optional<Duration> d = storedDuration(
                        day(QStringLiteral("Data_wyjazdu")), stored.value(QStringLiteral("Godz_wyjazdu")).toString(),
                        day(QStringLiteral("Data_przyjazdu")), stored.value(QStringLiteral("Godz_przyjazdu")).toString())) {
                    derived.append({QStringLiteral("Suma_Godzin"), d->godz});
                    derived.append({QStringLiteral("Suma_Minut"), d->min});
                }
                // Rows added with no field changed: the counts and the moment follow them, each
                // written as against nothing shown.
                const bool alone = !changes.any();
                // alone is fixed before the loop because the first field() call makes the change
                // set non-empty. Testing any() on each round would send the remaining columns to
                // alongside().
                for (const sql::Binding& b : derived)
                    alone ? changes.field(b.first, QVariant(), b.second) : changes.alongside(b.first, b.second);
                changes.updateRow(db, QStringLiteral("Akcje"), keyCondition, key, goneText);
            }
        }
        // Read before the unit ends, while the row is still held, so the caller sees the state
        // this save left and not a later one.
        readStored(db, nip, result);
        return result;
    });
}

// Compares in lower case, so "Pożar" gives 61 just as "pożar" does; new entries must therefore be
// written in lower case. A kind outside the list gives 1.
int kindIcon(const QString& kind)
{
    static const QList<QPair<QString, int>> icons{
        {QStringLiteral("pożar"), 61},
        {QStringLiteral("wypadek drogowy"), 48},
        {QStringLiteral("akcja powodziowa"), 63},
        {QStringLiteral("ratownictwo chemiczne"), 62},
        {QStringLiteral("fałszywy alarm"), 30},
        {QStringLiteral("miejscowe zagrożenie"), 27},
        {QStringLiteral("ćwiczenia"), 24},
    };
    const QString lower = kind.toLower();
    for (const auto& [text, icon] : icons)
        if (lower == text)
            return icon;
    return 1;
}

int kindIconByPosition(int position)
{
    static const int icons[] = {60, 47, 62, 61, 30, 27, 24};
    // Positions count from 0. A value outside the array, such as the -1 a Qt combo box reports for
    // no selection, gives 31. The bound 7 has to grow with the array, or an added icon stays out
    // of reach.
    return position >= 0 && position < 7 ? icons[position] : 31;
}

// Builds the list row from the given values without a query. The counts are shown as v holds them,
// so they must be up to date before the call.
ActionListRow savedListRow(const ActionValues& v, int id)
{
    ActionListRow row;
    row.id = QString::number(id);
    row.Rodzaj_akcji = v.Rodzaj_akcji;
    row.wyjazd = text::dateText(v.Data_wyjazdu) + QStringLiteral("; ") + v.Godz_wyjazdu;
    row.przyjazd = text::dateText(v.Data_przyjazdu) + QStringLiteral("; ") + v.Godz_przyjazdu;
    row.czas = durationCell(v);
    row.Lokalizacja = v.Lokalizacja;
    // Upper case as the save stores it, so the list shows the stored form even when the values
    // come straight from the card.
    row.Miasto = v.Miasto.toUpper();
    row.Adres = v.Adres_zdarzenia;
    row.Uczestnikow = QString::number(v.Uczestnikow);
    row.Sprzetow = QString::number(v.Sprzetow);
    return row;
}

// Assembles the page from top to bottom: heading, basic data, participants, equipment. The order
// of the add() calls is the order on paper.
core::Printout actionPrintout(const PrintoutData& d, const QString& logoData)
{
    core::Printout page(logoData);
    const QString departure = text::dateText(d.Data_wyjazdu);
    const QString arrival = text::dateText(d.Data_przyjazdu);
    // Inserts the value as markup, so text must be passed through h() first. The gap between day
    // and time is itself made of HTML entities and must not be escaped.
    const auto row = [&page](const QString& label, const QString& value) {
        page.add(QStringLiteral("<tr><td width=30% ><font size=3>&nbsp;&nbsp;") + label +
                 QStringLiteral("</font></td><td width=75% ><font size=3><b>") + value +
                 QStringLiteral("</b></font></td></tr>"));
    };
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    QString tail;
    // Hard spaces put after each count. That line is aligned to the right of the page while the
    // tables are centred at 80% width, so the spaces move the number in from the edge.
    for (int i = 0; i < 26; ++i)
        tail += QStringLiteral("&nbsp;");

    page.add(QStringLiteral("<div align=left><b><h3><u>Akcja - Wyjazd w dniu: ") + departure +
             QStringLiteral("</u></h3></b></div><br>"));
    page.add(QStringLiteral("<b><i><font size=2 color=gray>Dane podstawowe...</font></i></b><br>"));
    page.add(QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=80% align=center>"));
    // A blank register number drops its whole line, as a blank address does below; the other lines
    // are printed even with an empty value.
    if (!d.Nr_ewidencyjny_akcji.trimmed().isEmpty())
        row(QStringLiteral("Nr ewidencyjny akcji:"), h(d.Nr_ewidencyjny_akcji));
    row(QStringLiteral("Rodzaj akcji:"), h(d.Rodzaj_akcji));
    row(QStringLiteral("Miejsce zdarzenia:"), h(d.Lokalizacja));
    row(QStringLiteral("Miejscowość:"), h(d.Miasto));
    if (!d.Adres_zdarzenia.trimmed().isEmpty())
        row(QStringLiteral("Adres zdarzenia:"), h(d.Adres_zdarzenia));
    row(QStringLiteral("Data, godz wyjazdu: :"), departure + gap + h(d.Godz_wyjazdu));
    row(QStringLiteral("Data, godz przyjazdu: :"), arrival + gap + h(d.Godz_przyjazdu));
    row(QStringLiteral("Dowódca:"), h(d.Dowodca));
    row(QStringLiteral("Czas trwania akcji:"),
        h(d.godz) + QStringLiteral(" godz ") + h(d.min) + QStringLiteral(" min"));
    page.add(QStringLiteral("</table><br>"));

    // A bordered list: its header on grey, one numbered row per entry, its count below.
    const auto table = [&](const QList<std::pair<QString, QString>>& header, const QList<QStringList>& rows,
                           const QString& countLabel) {
        page.add(QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=80% align=center class=\"b1\">"));
        QString head = QStringLiteral("<tr bgcolor=\"#CECECE\">");
        // Captions and attributes go in unescaped, so they have to be fixed texts as in the two
        // calls below.
        for (const auto& [caption, attributes] : header)
            head += QStringLiteral("<td class=\"b1\" ") + attributes + QLatin1Char('>') + caption + QStringLiteral("</td>");
        page.add(head + QStringLiteral("</tr>"));
        int n = 0;
        for (const QStringList& cells : rows) {
            // n numbers the rows and is also the total printed below, so the two agree. The number
            // is added here, which is why each row passes one cell fewer than the header has
            // captions.
            QString line = QStringLiteral("<tr><td class=\"b1\">") + QString::number(++n) + QStringLiteral("</td>");
            // The first cell, the name, is left aligned and the others are centred. Cells are
            // escaped here, so rows must hold plain text; escaping them earlier would make an
            // ampersand show up as its entity.
            for (int c = 0; c < cells.size(); ++c)
                line += (c == 0 ? QStringLiteral("<td class=\"b1\">") : QStringLiteral("<td class=\"b1\" align=center>")) +
                        h(cells[c]) + QStringLiteral("</td>");
            page.add(line + QStringLiteral("</tr>"));
        }
        page.add(QStringLiteral("</table>"));
        page.add(QStringLiteral("<div align=right><font size=1>") + countLabel + QString::number(n) + tail +
                 QStringLiteral("</font></div><br>"));
    };

    // Without participants the heading and the table are both left out and a line break takes
    // their place.
    if (!d.uczestnicy.isEmpty()) {
        page.add(QStringLiteral("<b><i><font size=2 color=gray>Uczestnicy akcji...</font></i></b><br>"));
        QList<QStringList> rows;
        for (const Uczestnik& u : d.uczestnicy)
            rows.append({u.Nazwisko_Imie, u.Urodzony, u.Funkcja});
        table({{QStringLiteral("LP"), QStringLiteral("width=5%")},
               {QStringLiteral("Nazwisko Imię"), QStringLiteral("width=45%")},
               {QStringLiteral("Urodzony(a)"), QStringLiteral("width=10% align=center")},
               {QStringLiteral("Funkcja"), QStringLiteral("width=45% align=center")}},
              rows, QStringLiteral("W sumie uczestników: "));
    } else {
        page.add(QStringLiteral("<br>"));
    }

    // An action without equipment simply ends after the previous section.
    if (!d.sprzety.isEmpty()) {
        page.add(QStringLiteral("<br><b><i><font size=2 color=gray>Lista wykorzystanych sprzętów...</font></i></b><br>"));
        QList<QStringList> rows;
        for (const Sprzet& s : d.sprzety)
            rows.append({s.Nazwa, s.Typ, s.Model, s.Nr_rejestracyjny});
        table({{QStringLiteral("LP"), QStringLiteral("width=5%")},
               {QStringLiteral("Nazwa sprzętu"), QStringLiteral("width=30%")},
               {QStringLiteral("Typ sprzętu"), QStringLiteral("width=25% align=center")},
               {QStringLiteral("Model"), QStringLiteral("width=20% align=center")},
               {QStringLiteral("Nr rejestracyjny"), QStringLiteral("width=20% align=center")}},
              rows, QStringLiteral("W sumie sprzętów: "));
    }
    page.end();
    return page;
}

} // namespace vorn::actions
