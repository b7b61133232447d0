/*
 * Reads, checks, saves, deletes and prints a unit's competitions, kept in Zawody with their
 * participants in Zawody_czlonkowie. For the list, zawodyQuery builds a statement, readZawody runs
 * it and listRow turns each record into display text. For the card, refusal and saveZawody both
 * start from zawodyChanges, which compares the edited values with those last shown, so an update
 * touches only what the user altered. Times travel as text with minutes before the decimal sign
 * and seconds after it; Oblicz_czasy turns them into seconds to add them. A save ends by reading
 * the row back in the same unit of work, so the caller gets what the database holds.
 */
#include "main/competitions/zawody.h"

#include "main/core/printout.h"
#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <cmath>
#include <optional>

namespace vorn::competitions {
namespace {

// Must stay spelled like the placeholder written out in the SQL texts below, which name it
// literally.
const QString nipParam = QStringLiteral(":NIP_ID");

// A time's text as whole seconds: the whole part minutes, the two decimals seconds (60 and more
// carry into the minutes).
std::optional<qint64> seconds(const QString& text)
{
    const std::optional<double> n = text::readNumber(text);
    if (!n)
        return std::nullopt;
    // Rounding comes before the split because binary fractions fall short: 1.15 * 100 is slightly
    // under 115, and cutting it off would lose a second. Here 1,15 gives 115, so 1 * 60 + 15 = 75
    // seconds, and 0,75 gives 75 seconds as well.
    const qint64 hundredths = std::llround(std::fabs(*n) * 100.0);
    const qint64 s = (hundredths / 100) * 60 + hundredths % 100;
    // The sign was taken off before the split and covers minutes and seconds together: -1,30 is
    // -90 seconds.
    return *n < 0 ? -s : s;
}

// The reverse of seconds(), always with two digits of seconds: 65 becomes "1,05", since "1,5"
// would read back as one minute fifty. The sign is written apart because the minutes of a total
// such as -30 are 0 and would lose it; the result is "-0,30".
QString minutesText(qint64 total)
{
    const qint64 a = total < 0 ? -total : total;
    return (total < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 60) + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 60, 2, 10, QLatin1Char('0'));
}

// The flag decides, not the value: storedTime writes 1.00 for an unticked box, and that filler
// must not appear as a real time. A NULL flag reads as 0 and so counts as unticked.
QString timeCell(int flag, const QVariant& value)
{
    return flag == 1 ? text::formatNumber(QStringLiteral("#0.00"), value.toDouble()) : nieDotyczy;
}

// Ends in "AND ", so every use has to append a condition. listRow reads these columns by position;
// a column added or moved here needs the same change there.
const QString listColumns = QStringLiteral(
    "SELECT id, Data_zawodow, Szczebel, Grupa, Miejsce, Czy_sztafeta, Czas_sztafeta, Czy_bojowe, "
    "Czas_bojowe, P_karne, SUMA_czasow, Miasto_zawodow FROM Zawody WHERE NIP_ID = :NIP_ID AND ");

// A row of the page's list from a query over listColumns.
ZawodyRow listRow(const sql::Query& q)
{
    ZawodyRow r;
    r.id = QString::number(q.value(0).toInt());
    r.Data_zawodow = q.text(1);
    r.Szczebel = q.text(2);
    r.Grupa = q.text(3);
    r.Miejsce = q.text(4);
    r.sztafeta = timeCell(q.value(5).toInt(), q.value(6));
    r.bojowe = timeCell(q.value(7).toInt(), q.value(8));
    r.P_karne = q.value(9).isNull() ? QStringLiteral("0") : QString::number(q.value(9).toInt());
    r.suma = text::formatNumber(QStringLiteral("#0.00"), q.value(10).toDouble());
    r.Miasto_zawodow = q.text(11);
    return r;
}

// Gives the sum in the form the column takes, with a point whatever the locale: "3,38" becomes
// "3.38". Empty or unreadable text becomes "0.00".
QString storedSum(const QString& shown)
{
    return QString::number(text::readNumber(shown.trimmed()).value_or(0.0), 'f', 2);
}

// The times and their sum are DECIMAL(8,2).
bool fits(const QString& stored)
{
    // Tests the text already rounded to two decimals, which is what would be written: 999999,996
    // arrives as "1000000.00" and does not fit. The limit holds for negative numbers too.
    return std::fabs(stored.toDouble()) <= 999999.99;
}

// A number of this user's beyond its column is refused before anything is written.
QString fitting(const QString& field, const QString& stored)
{
    // The text comes back unchanged, so bindCard can wrap a value where it binds it; the update in
    // saveZawody calls this for the exception alone. The field is the label the user sees in the
    // message.
    if (!fits(stored))
        throw sql::DbError(QStringLiteral("Pole: [") + field +
                           QStringLiteral("] nie może przekraczać 999999,99"));
    return stored;
}

} // namespace

// Times are compared in their stored form, so retyping "2,5" as "2,50" is no change. Unticking a
// box that held 2,30 changes two columns, the flag to 0 and the time from 2.30 to 1.00, because
// storedTime ignores the text of an unticked box.
sql::Changes zawodyChanges(const Zawody& shown, const Zawody& z)
{
    // Only what the user changed since the card read the row; the place, the penalty and the
    // remarks are read-only on the card.
    sql::Changes changes;
    changes.field(QStringLiteral("Miasto_zawodow"), shown.Miasto_zawodow, z.Miasto_zawodow)
        .field(QStringLiteral("Data_zawodow"), shown.Data_zawodow, z.Data_zawodow)
        .field(QStringLiteral("Szczebel"), shown.Szczebel, z.Szczebel)
        .field(QStringLiteral("Grupa"), shown.Grupa, z.Grupa)
        .field(QStringLiteral("Czy_sztafeta"), shown.Czy_sztafeta ? 1 : 0, z.Czy_sztafeta ? 1 : 0)
        .field(QStringLiteral("Czas_sztafeta"), storedTime(shown.Czy_sztafeta, shown.Czas_sztafeta),
               storedTime(z.Czy_sztafeta, z.Czas_sztafeta))
        .field(QStringLiteral("Czy_bojowe"), shown.Czy_bojowe ? 1 : 0, z.Czy_bojowe ? 1 : 0)
        .field(QStringLiteral("Czas_bojowe"), storedTime(shown.Czy_bojowe, shown.Czas_bojowe),
               storedTime(z.Czy_bojowe, z.Czas_bojowe))
        .field(QStringLiteral("M"), shown.M, z.M)
        .field(QStringLiteral("K"), shown.K, z.K)
        .field(QStringLiteral("C"), shown.C, z.C)
        .field(QStringLiteral("D"), shown.D, z.D);
    return changes;
}

Refusal refusal(const Zawody& shown, const Zawody& z, bool inserting)
{
    const QStringList written = zawodyChanges(shown, z).changedColumns();
    // An insert writes the whole card, so there every check applies whatever differs from the
    // shown values.
    const auto writes = [&](const char* column) { return inserting || written.contains(QString::fromLatin1(column)); };
    if (writes("Miasto_zawodow") && z.Miasto_zawodow.trimmed().isEmpty())
        return Refusal::Town;
    // The flag has to be asked about as well as the time. Ticking a box over an empty edit leaves
    // the stored time at 1.00 before and after, so Czas_sztafeta does not count as changed and
    // only Czy_sztafeta reveals the missing time.
    if (z.Czy_sztafeta && (writes("Czy_sztafeta") || writes("Czas_sztafeta")) && !text::readNumber(z.Czas_sztafeta))
        return Refusal::Relay;
    if (z.Czy_bojowe && (writes("Czy_bojowe") || writes("Czas_bojowe")) && !text::readNumber(z.Czas_bojowe))
        return Refusal::Drill;
    return Refusal::None;
}

namespace {

// Shared by the two points where an update can find its row gone: the locking read and the update
// itself.
QString lostRow()
{
    return QStringLiteral("Wybrane zawody zostały usunięte z bazy");
}

// Every column of the card, as an insert writes them.
void bindCard(sql::Query& q, const Zawody& z)
{
    // The caller still has to bind :NIP_ID, :id, :Rok and :Data_rej. fitting throws while this
    // list is being built, so a number too large stops the save before the insert runs. The sum is
    // taken from the card as shown, whereas an update computes it anew.
    q.bind({{QStringLiteral(":Miasto_zawodow"), z.Miasto_zawodow},
            {QStringLiteral(":Data_zawodow"), z.Data_zawodow},
            {QStringLiteral(":Szczebel"), z.Szczebel},
            {QStringLiteral(":Grupa"), z.Grupa},
            {QStringLiteral(":Czy_sztafeta"), z.Czy_sztafeta ? 1 : 0},
            {QStringLiteral(":Czas_sztafeta"),
             fitting(QStringLiteral("Czas sztafety"), storedTime(z.Czy_sztafeta, z.Czas_sztafeta))},
            {QStringLiteral(":Czy_bojowe"), z.Czy_bojowe ? 1 : 0},
            {QStringLiteral(":Czas_bojowe"),
             fitting(QStringLiteral("Czas ćwiczeń bojowych"), storedTime(z.Czy_bojowe, z.Czas_bojowe))},
            {QStringLiteral(":M"), z.M},
            {QStringLiteral(":K"), z.K},
            {QStringLiteral(":C"), z.C},
            {QStringLiteral(":D"), z.D},
            {QStringLiteral(":SUMA_czasow"),
             fitting(QStringLiteral("Całościowo"), storedSum(z.SUMA_czasow))}});
    // These three are the columns zawodyChanges leaves out, so in this code only an insert writes
    // them.
    q.bind({{QStringLiteral(":Miejsce"), z.Miejsce},
            {QStringLiteral(":Uwagi"), z.Uwagi},
            {QStringLiteral(":P_karne"), storedPenalty(z.P_karne)}});
}

} // namespace

// Adds in whole seconds so that seconds carry into minutes: 2,45 and 1,30 with a penalty of 2 give
// 165 + 90 + 120 = 375, shown as "6,15".
QString Oblicz_czasy(const Czasy& c)
{
    qint64 total = 0;
    if (c.sztafeta && c.bojowe) {
        // With both boxes ticked an unreadable time counts as 0 and the other still gives a sum,
        // unlike the single time below.
        total = seconds(c.sztafetaText).value_or(0) + seconds(c.bojoweText).value_or(0);
    } else if (c.sztafeta || c.bojowe) {
        const std::optional<qint64> s = seconds(c.sztafeta ? c.sztafetaText : c.bojoweText);
        // Adding the penalty to a sum that already holds it would count it twice.
        if (!s)
            return c.shownSum;
        total = *s;
    } else {
        return QStringLiteral("0");
    }
    bool ok = false;
    // Penalty text that is not a whole number, such as "" or "1,5", adds nothing. The product is
    // taken in 64 bits, as a large penalty times 60 can pass the range of int.
    const int karne = c.karneText.trimmed().toInt(&ok);
    if (ok)
        total += qint64(karne) * 60;
    return minutesText(total);
}

QStringList ZawodyRow::cells() const
{
    // This is the order of the list's columns, not of the query's: each flag and its time have
    // become one cell, and the id leads.
    return {id, Data_zawodow, Szczebel, Grupa, Miejsce, sztafeta, bojowe, P_karne, suma, Miasto_zawodow};
}

// The values must match the placeholders of the chosen text one for one, so each branch returns
// both together. The year branch filters by the stored Rok, the other two by the date alone.
Statement zawodyQuery(const QString& nip, const ZawodyFilter& filter)
{
    const QString head = listColumns;
    // The id orders the competitions of one day, so a row the card moves finds the place a load gives it.
    const QString order = QStringLiteral(" ORDER BY Data_zawodow, id");
    if (!filter.period)
        return {head + QStringLiteral("Rok = :Rok") + order, {{nipParam, nip}, {QStringLiteral(":Rok"), filter.rok}}};
    // A period of a single day needs one placeholder, so :do is neither written nor bound here.
    if (filter.from == filter.to)
        return {head + QStringLiteral("Data_zawodow = :od") + order,
                {{nipParam, nip}, {QStringLiteral(":od"), filter.from}}};
    // BETWEEN includes both end dates and finds nothing when the first is later than the second.
    return {head + QStringLiteral("Data_zawodow BETWEEN :od AND :do") + order,
            {{nipParam, nip}, {QStringLiteral(":od"), filter.from}, {QStringLiteral(":do"), filter.to}}};
}

void readZawody(QSqlDatabase db, const Statement& query, const std::function<void(const ZawodyRow&, int count)>& row)
{
    sql::Query q(db, query.text);
    for (const auto& [name, value] : query.values)
        q.bind(name, value);
    q.exec();
    // Taken once before the first row, so each call gets the same total; Qt reports -1 where a
    // driver cannot tell the size. With no rows the callback does not run at all, and the caller
    // learns nothing from it.
    const int count = q.raw().size();
    while (q.next())
        row(listRow(q), count);
}

bool addTown(QStringList& towns, QSet<QString>& listed, const ZawodyRow& row)
{
    // Towns are compared after trimming but otherwise exactly, so "Kielce " and "Kielce" are one
    // town while a difference in case makes two.
    const QString town = row.Miasto_zawodow.trimmed();
    if (listed.contains(town))
        return false;
    // Set and list have to grow together; a town put into only one of them would be listed twice
    // or not at all.
    listed.insert(town);
    towns.append(town);
    return true;
}

QString readUwagi(QSqlDatabase db, const QString& nip, int id)
{
    const QVariant v = sql::scalar(db, QStringLiteral("SELECT Uwagi FROM Zawody WHERE NIP_ID = :NIP_ID AND id = :id"),
                                   {{nipParam, nip}, {QStringLiteral(":id"), id}});
    // A missing row yields an invalid QVariant, which also counts as null, so one test covers both
    // cases.
    return v.isNull() ? QString() : v.toString();
}

// The four columns stand in the order of Uczestnik's fields, because readUczestnicy fills the
// struct by position.
QString participantsQuery()
{
    return QStringLiteral("SELECT Id, id_czlonek, Nazwisko_Imie, Urodzony FROM Zawody_czlonkowie "
                          "WHERE NIP_ID = :NIP_ID AND ID_zaw = :id ORDER BY Id");
}

QList<Uczestnik> readUczestnicy(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(db, participantsQuery());
    q.bind({{nipParam, nip}, {QStringLiteral(":id"), id}}).exec();
    QList<Uczestnik> out;
    while (q.next())
        out.append({q.text(0), q.text(1), q.text(2), q.text(3)});
    return out;
}

// rowId is the key of the participant's row, not the member's number in id_czlonek.
void deleteUczestnik(QSqlDatabase db, const QString& nip, int rowId)
{
    sql::execute(db, QStringLiteral("DELETE FROM Zawody_czlonkowie WHERE NIP_ID = :NIP_ID AND Id = :Id"),
                 {{nipParam, nip}, {QStringLiteral(":Id"), rowId}});
}

void deleteUczestnicy(QSqlDatabase db, const QString& nip, int id)
{
    sql::execute(db, QStringLiteral("DELETE FROM Zawody_czlonkowie WHERE NIP_ID = :NIP_ID AND ID_zaw = :id"),
                 {{nipParam, nip}, {QStringLiteral(":id"), id}});
}

bool memberExists(QSqlDatabase db, const QString& nip, int memberId)
{
    // The query selects a constant, so a valid result means only that a row was found; its value
    // is of no interest.
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM Czlonkowie WHERE NIP_ID = :NIP_ID AND id = :id"),
                       {{nipParam, nip}, {QStringLiteral(":id"), memberId}})
        .isValid();
}

// The fixed two decimals give equal times equal text, which zawodyChanges relies on: "2,5" is
// stored as "2.50". A ticked time that cannot be read also falls back to "1.00", so refusal has to
// run first to catch it.
QString storedTime(bool ticked, const QString& text)
{
    const std::optional<double> n = ticked ? text::readNumber(text) : std::nullopt;
    return QString::number(n.value_or(1.0), 'f', 2);
}

// Text that is not a whole number gives 0 too, in line with Oblicz_czasy, which adds nothing for
// it.
int storedPenalty(const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : text.trimmed().toInt();
}

int nextZawodyId(QSqlDatabase db)
{
    return sql::nextId(db, QStringLiteral("Zawody"));
}

SavedZawody saveZawody(QSqlDatabase db, const QString& nip, const Zawody& z, const Zawody& shown, bool inserting,
                       const QList<Uczestnik>& nowi, const QDate& today)
{
    return sql::unitOfWork(db, [&] {
        // Both start from the card and are settled by the branch taken: an insert replaces the id,
        // an update the year. The participants and the final read use them afterwards.
        int id = z.id;
        QString rok = z.Rok;
        const QString keyCondition = QStringLiteral("NIP_ID = :NIP_ID AND id = :id");
        if (inserting) {
            // Asked for again here although the card already shows an id, as another save may have
            // used that one since. The card's z.id is ignored on insert, and callers must go on
            // with the id in the result.
            id = nextZawodyId(db);
            sql::Query q(db, QStringLiteral(
                                 "INSERT INTO Zawody (NIP_ID, id, Rok, Data_rej, Miasto_zawodow, Miejsce, Data_zawodow, "
                                 "Szczebel, Grupa, Czy_sztafeta, Czas_sztafeta, Czy_bojowe, Czas_bojowe, M, K, C, D, "
                                 "Uwagi, SUMA_czasow, P_karne) VALUES (:NIP_ID, :id, :Rok, :Data_rej, :Miasto_zawodow, "
                                 ":Miejsce, :Data_zawodow, :Szczebel, :Grupa, :Czy_sztafeta, :Czas_sztafeta, "
                                 ":Czy_bojowe, :Czas_bojowe, :M, :K, :C, :D, :Uwagi, :SUMA_czasow, :P_karne)"));
            bindCard(q, z);
            q.bind({{nipParam, nip},
                    {QStringLiteral(":id"), id},
                    {QStringLiteral(":Rok"), z.Rok},
                    {QStringLiteral(":Data_rej"), text::dateText(today)}});
            q.exec();
        } else {
            const QList<sql::Binding> key{{nipParam, nip}, {QStringLiteral(":id"), id}};
            // Held until the commit: the sum follows the times and the penalty the row holds.
            sql::Query cur(db, QStringLiteral("SELECT Rok, Czy_sztafeta, Czas_sztafeta, Czy_bojowe, Czas_bojowe, P_karne, "
                                              "SUMA_czasow FROM Zawody WHERE ") +
                                   keyCondition + QStringLiteral(" FOR UPDATE"));
            cur.bind({{nipParam, nip}, {QStringLiteral(":id"), id}}).exec();
            // Checked even when no column differs, so participants are not added to a competition
            // that has been deleted.
            if (!cur.next())
                throw sql::DbError(lostRow());
            // New participants take the year of the stored row, which the card's own copy need not
            // match.
            rok = cur.text(0);
            sql::Changes changes = zawodyChanges(shown, z);
            // Only a time this user changed is checked; one stored by another installation stays.
            const std::pair<const char*, const char*> times[] = {{"Czas_sztafeta", "Czas sztafety"},
                                                                 {"Czas_bojowe", "Czas ćwiczeń bojowych"}};
            // Only the exception matters here, so the returned text is dropped. The labels contain
            // Polish letters and are read as UTF-8; the column names are plain ASCII.
            for (const auto& [column, field] : times)
                if (changes.changed(QString::fromLatin1(column)))
                    fitting(QString::fromUtf8(field), changes.value(QString::fromLatin1(column), {}).toString());
            // With nothing changed the stored sum stays as it is, while new participants are still
            // inserted below.
            if (changes.any()) {
                // Gives a column as the row will hold it after this update: the user's new value
                // where there is one, otherwise the value just read under the lock.
                const auto now = [&](const char* column) {
                    const QString name = QString::fromLatin1(column);
                    return changes.value(name, cur.value(name));
                };
                const auto time = [&](const char* flag, const char* column) {
                    return now(flag).toInt() == 1 ? text::formatNumber(QStringLiteral("#0.00"), now(column).toDouble())
                                                  : QString();
                };
                // The penalty comes from the locked row, not from the card, because the card
                // cannot change it.
                const QVariant karne = cur.value(QStringLiteral("P_karne"));
                // If the row holds 2.10 and 3.20, both ticked, with a penalty of 1, and the user
                // sets the first time to 2,50, the sum is 170 + 200 + 60 = 430 seconds, so "7,10",
                // stored as 7.10.
                const QString sum = Oblicz_czasy(
                    {now("Czy_sztafeta").toInt() == 1, time("Czy_sztafeta", "Czas_sztafeta"), now("Czy_bojowe").toInt() == 1,
                     time("Czy_bojowe", "Czas_bojowe"), karne.isNull() ? QStringLiteral("0") : QString::number(karne.toInt()),
                     text::formatNumber(QStringLiteral("#0.00"), cur.value(QStringLiteral("SUMA_czasow")).toDouble())});
                // A sum its column cannot hold stays as stored: it comes of times the card shows
                // read-only, and a time this user did change is checked above.
                if (const QString total = storedSum(sum); fits(total))
                    changes.alongside(QStringLiteral("SUMA_czasow"), total);
                changes.updateRow(db, QStringLiteral("Zawody"), keyCondition, key, lostRow());
            }
        }
        // Runs for inserts and updates alike; the participants carry the competition's final id
        // and year.
        for (const Uczestnik& u : nowi) {
            sql::execute(db,
                         QStringLiteral("INSERT INTO Zawody_czlonkowie (NIP_ID, ID_zaw, id_czlonek, Nazwisko_Imie, "
                                        "Urodzony, Data_rej, Rok) VALUES (:NIP_ID, :ID_zaw, :id_czlonek, "
                                        ":Nazwisko_Imie, :Urodzony, :Data_rej, :Rok)"),
                         {{nipParam, nip},
                          {QStringLiteral(":ID_zaw"), id},
                          {QStringLiteral(":id_czlonek"), u.id_czlonek.toInt()},
                          {QStringLiteral(":Nazwisko_Imie"), u.Nazwisko_Imie},
                          {QStringLiteral(":Urodzony"), u.Urodzony},
                          {QStringLiteral(":Data_rej"), text::dateText(today)},
                          {QStringLiteral(":Rok"), rok}});
        }
        SavedZawody saved;
        saved.id = id;
        // Read back after the writes and before the commit, so the result includes the rounded
        // times, the new sum and the Ids the new participants received.
        sql::Query q(db, listColumns + QStringLiteral("id = :id"));
        q.bind({{nipParam, nip}, {QStringLiteral(":id"), id}}).exec();
        if (q.next()) {
            saved.row = listRow(q);
            saved.uwagi = readUwagi(db, nip, id);
            saved.uczestnicy = readUczestnicy(db, nip, id);
        }
        return saved;
    });
}

void deleteZawody(QSqlDatabase db, const QString& nip, int id)
{
    sql::unitOfWork(db, [&] {
        // The participants point to the competition through ID_zaw and go first. Sharing one unit
        // of work keeps them if the second delete fails.
        deleteUczestnicy(db, nip, id);
        sql::execute(db, QStringLiteral("DELETE FROM Zawody WHERE NIP_ID = :NIP_ID AND id = :id"),
                     {{nipParam, nip}, {QStringLiteral(":id"), id}});
    });
}

core::Printout zawodyPrintout(const QString& logoData, const ZawodyArkusz& a)
{
    // Every text taken from the sheet passes through this, so characters such as < or & in a name
    // or remark print as themselves and do not break the table.
    const auto esc = [](const QString& s) { return text::htmlEscape(s); };
    core::Printout page(logoData);
    page.add(QStringLiteral("<div align=left><b><i><h3><u>Współzawodnictwo - Zawody</u></h3></i></b></div>"));
    page.add(QStringLiteral("<b><i><font size=2 color=gray>Główne informacje...</font></i></b><br>"));
    page.add(QStringLiteral(
        "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=85% class=\"b1\">"));
    // Used for the two times only; any other empty value prints as an empty cell.
    const auto orBrak = [](const QString& s) { return s.isEmpty() ? QStringLiteral("Brak danych") : s; };
    const QPair<QString, QString> rows[] = {
        {QStringLiteral("Data zawodów:"), a.data},
        {QStringLiteral("Miejsce:"), a.miasto},
        {QStringLiteral("Szczebel:"), a.szczebel},
        {QStringLiteral("Grupa - Drużyna:"), a.grupa},
        {QStringLiteral("Zajęte miejsce:"), a.miejsce},
        {QStringLiteral("Sztafeta - Uzyskany czas:"), orBrak(a.sztafeta)},
        {QStringLiteral("Ćwiczenia bojowe - Uzyskany czas:"), orBrak(a.bojowe)},
        {QStringLiteral("Punkty karne:"), a.karne},
        {QStringLiteral("Całkowity czas:"), a.suma}};
    for (const auto& [label, value] : rows)
        page.add(QStringLiteral("<tr><td width=35% class=\"b1\"><font size=3>") + label +
                 QStringLiteral("</font></td><td width=65% class=\"b1\"><font size=3><b>") + esc(value) +
                 QStringLiteral("</b></font></td></tr>"));
    page.add(QStringLiteral("</table><br>"));
    // Without participants the heading is left out together with the table.
    if (!a.uczestnicy.isEmpty()) {
        page.add(QStringLiteral("<p><b><i><font size=2 color=gray>Uczestnicy zawodów</font></i></b><br>"));
        page.add(QStringLiteral(
            "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=70% class=\"b1\">"));
        page.add(QStringLiteral("<tr bgcolor=\"#E6E6E6\"><td class=\"b1\"><font size=3><b>LP</b></font></td>"
                                "<td class=\"b1\"><font size=3><b>Nazwisko imię</b></font></td>"
                                "<td class=\"b1\"><font size=3><b>Urodzony(a)</b></font></td></tr>"));
        // A running number within this printout, starting at 1; it has no link to the stored Id.
        int lp = 0;
        for (const Uczestnik& u : a.uczestnicy)
            page.add(QStringLiteral("<tr><td class=\"b1\"><font size=3>") + QString::number(++lp) +
                     QStringLiteral("</font></td><td class=\"b1\"><font size=3>") + esc(u.Nazwisko_Imie) +
                     QStringLiteral("</font></td><td class=\"b1\"><font size=3>") + esc(u.Urodzony) +
                     QStringLiteral("</font></td></tr>"));
        page.add(QStringLiteral("</table><br>"));
    }
    if (!a.uwagi.isEmpty()) {
        // The remarks are split first, escaped line by line and only then joined with <br>.
        // Escaping the joined text would print the tags as words, and bare line breaks would
        // collapse into spaces in HTML.
        QStringList lines = a.uwagi.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = esc(line);
        page.add(QStringLiteral("<p><b><i><font size=2 color=gray>Uwagi</font></i></b><br>"));
        page.add(QStringLiteral("<font size=2>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</font>"));
    }
    page.end();
    return page;
}

} // namespace vorn::competitions
