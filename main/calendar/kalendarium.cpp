/*
 * Holds the calendar's rules and its database access, with no window code. The readers bind the
 * unit's id and a period or phrase to the statements in sqltext and turn the rows into notes.
 * monthGrid lays a month's dates and notes out as cell texts, which cellDay and cellHasNote can
 * read back, so the dash after the day number is a shared format. Writes run inside
 * sql::unitOfWork, and saveNote ends by reading the stored row back through loadNote. The
 * remaining functions check typed input and work out dates.
 */
#include "main/calendar/kalendarium.h"

#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

namespace vorn::calendar {

namespace sqltext {
const QString monthNotes = QStringLiteral("SELECT Data, Notatka FROM Kalendarium WHERE NIP_ID = :nip AND Rok = :rok "
    "AND Data BETWEEN :od AND :do ORDER BY Data");
const QString noteYears = QStringLiteral("SELECT DISTINCT Rok FROM Kalendarium WHERE NIP_ID = :nip ORDER BY Rok");
const QString phraseNotes = QStringLiteral("SELECT Data, Notatka FROM Kalendarium WHERE NIP_ID = :nip AND Rok = :rok "
    "AND Notatka LIKE :fraza ORDER BY Data");
// The comparison is strict, so the note of the given day is not found again, and with no filter on
// Rok the search runs on into later years.
const QString nextNote = QStringLiteral("SELECT Data, Notatka FROM Kalendarium WHERE NIP_ID = :nip AND Data > :data "
    "ORDER BY Data LIMIT 1");
const QString yearNotes = QStringLiteral("SELECT Data, Notatka FROM Kalendarium WHERE NIP_ID = :nip AND Rok = :rok "
    "ORDER BY Data");
const QString loadNote = QStringLiteral("SELECT Notatka, Priorytet, Czy_przypominaj FROM Kalendarium "
    "WHERE NIP_ID = :nip AND Data = :data");
const QString yearCount = QStringLiteral("SELECT COUNT(*) FROM Kalendarium WHERE NIP_ID = :nip AND Rok = :rok");
const QString monthCount = QStringLiteral("SELECT COUNT(*) FROM Kalendarium WHERE NIP_ID = :nip AND Rok = :rok AND Data BETWEEN :od AND :do");
const QString deleteNote = QStringLiteral("DELETE FROM Kalendarium WHERE NIP_ID = :nip AND Data = :data");
// Strictly less: the given year's own notes stay, as today's do in the next statement.
const QString deleteOlderYears = QStringLiteral("DELETE FROM Kalendarium WHERE NIP_ID = :nip AND Rok < :rok");
const QString deletePastDays = QStringLiteral("DELETE FROM Kalendarium WHERE NIP_ID = :nip AND Data < :dzis");
} // namespace sqltext

namespace {

// This list and foundMonths differ in October alone, so each window must keep to its own.
const char* const calendarMonths[12] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",     "MAJ",      "CZERWIEC",
                                        "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIETRNIK", "LISTOPAD", "GRUDZIEŃ"};
const char* const foundMonths[12] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
                                     "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
const char* const weekdays[7] = {" - [PONIEDZIAŁEK]", " - [WTOREK]", " - [ŚRODA]",    " - [CZWARTEK]",
                                 " - [PIĄTEK]",       " - [SOBOTA]", " - [NIEDZIELA]"};

const QString nipKey = QStringLiteral(":nip");

QString monthFirst(const QString& year, int month)
{
    return year + QStringLiteral("-%1-01").arg(month, 2, 10, QLatin1Char('0'));
}

// Every month ends at 31 here: month 2 of 2024 gives "2024-02-31", which is no real date but an
// upper bound for BETWEEN. In text order it stands after "2024-02-29" and before "2024-03-01".
QString monthLast(const QString& year, int month)
{
    return year + QStringLiteral("-%1-31").arg(month, 2, 10, QLatin1Char('0'));
}

// The calendar's readers expect both columns to hold values.
QList<Note> readNotes(sql::Query& q)
{
    QList<Note> out;
    while (q.next()) {
        // One NULL refuses the whole list; toString would otherwise turn it into an empty text
        // without a sign.
        if (q.value(0).isNull() || q.value(1).isNull())
            throw sql::DbError(QStringLiteral("Nieprawidłowa wartość NULL w notatce kalendarza"));
        out.append({q.value(0).toString(), q.value(1).toString()});
    }
    return out;
}

// A typed phrase matches itself only: its own % and _ are no wildcards.
QString containsPattern(const QString& phrase)
{
    QString escaped = phrase;
    // The backslash must be doubled first, or those added for % and _ would be doubled too.
    // "50%_a" becomes "%50\%\_a%", with the backslash as MySQL's default escape character in LIKE.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

QString calendarMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(calendarMonths[month - 1]) : QString();
}

QString foundMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(foundMonths[month - 1]) : QString();
}

QString weekdaySuffix(int column)
{
    return column >= 0 && column < 7 ? QString::fromUtf8(weekdays[column]) : QString();
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    // 2024 gives 29 and 1900 gives 28, as a century year is a leap year only when 400 divides it.
    // A month outside 1 to 12 falls to the default of 31.
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

QString cellText(const QString& dayNumber, const QString* note)
{
    QString cell = QLatin1Char(' ') + dayNumber;
    // A null pointer means no note, while an empty note still adds the dash: " 7" against " 7-".
    // "Dentist" gives " 7-Dentist".
    if (note)
        cell += QLatin1Char('-') + note->left(11);
    return cell;
}

MonthGrid monthGrid(int year, int month, const QStringList& dates, const QStringList& notes)
{
    MonthGrid grid;
    // The year and month must form a real date: an invalid QDate has day of week 0, which would
    // make the column -1.
    QDate day(year, month, 1);
    int row = 0;
    for (int d = 1, n = daysInMonth(year, month); d <= n; ++d, day = day.addDays(1)) {
        const int column = day.dayOfWeek() - 1;
        // Dates are matched as text, so the list must hold them in this very form. If notes is
        // shorter than dates, value gives an empty text and the cell still shows its dash.
        const qsizetype i = dates.indexOf(day.toString(QStringLiteral("yyyy-MM-dd")));
        const QString note = i >= 0 ? notes.value(i) : QString();
        grid.cells[row][column] = cellText(QString::number(d), i >= 0 ? &note : nullptr);
        // Sunday ends a row. September 2024 starts on a Sunday, so the 1st fills row 0, column 6,
        // the 2nd opens row 1, and the 30th, a Monday, lands in row 5, the last of the six.
        if (column == 6)
            ++row;
    }
    return grid;
}

int cellDay(const QString& cell)
{
    // Only the part before the first dash counts, so dashes in the note do no harm: " 7-10-12
    // visit" gives 7. An empty cell gives 0 because toInt fails on it.
    return cell.section(QLatin1Char('-'), 0, 0).trimmed().toInt();
}

bool cellHasNote(const QString& cell)
{
    return cell.contains(QLatin1Char('-'));
}

QList<Note> monthNotes(QSqlDatabase db, const QString& nip, const QString& year, int month)
{
    sql::Query q(db, sqltext::monthNotes);
    q.bind({{nipKey, nip},
            {QStringLiteral(":rok"), year},
            {QStringLiteral(":od"), monthFirst(year, month)},
            {QStringLiteral(":do"), monthLast(year, month)}});
    q.exec();
    return readNotes(q);
}

int yearCount(QSqlDatabase db, const QString& nip, const QString& year)
{
    return sql::scalar(db, sqltext::yearCount,
                       {{nipKey, nip}, {QStringLiteral(":rok"), year}})
        .toInt();
}

int monthCount(QSqlDatabase db, const QString& nip, const QString& year, int month)
{
    return sql::scalar(db,
                       sqltext::monthCount,
                       {{nipKey, nip},
                        {QStringLiteral(":rok"), year},
                        {QStringLiteral(":od"), monthFirst(year, month)},
                        {QStringLiteral(":do"), monthLast(year, month)}})
        .toInt();
}

QStringList noteYears(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, sqltext::noteYears);
    q.bind(nipKey, nip).exec();
    QStringList out;
    while (q.next())
        out.append(q.text(0));
    return out;
}

QList<Note> phraseNotes(QSqlDatabase db, const QString& nip, const QString& year, const QString& phrase)
{
    sql::Query q(db, sqltext::phraseNotes);
    q.bind({{nipKey, nip}, {QStringLiteral(":rok"), year}, {QStringLiteral(":fraza"), containsPattern(phrase)}});
    q.exec();
    return readNotes(q);
}

std::optional<Note> nextNote(QSqlDatabase db, const QString& nip, const QString& afterDate)
{
    sql::Query q(db, sqltext::nextNote);
    q.bind({{nipKey, nip}, {QStringLiteral(":data"), afterDate}});
    q.exec();
    // The statement's LIMIT 1 leaves at most one row, and reading it through readNotes applies the
    // same NULL check as for the lists.
    const QList<Note> found = readNotes(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<Note> yearNotes(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqltext::yearNotes);
    q.bind({{nipKey, nip}, {QStringLiteral(":rok"), year}});
    q.exec();
    return readNotes(q);
}

NoteRow loadNote(QSqlDatabase db, const QString& nip, const QString& date)
{
    sql::Query q(db, sqltext::loadNote);
    q.bind({{nipKey, nip}, {QStringLiteral(":data"), date}});
    q.exec();
    if (!q.next())
        throw sql::DbError(QStringLiteral("Nie znaleziono notatki z dnia ") + date);
    // The check comes before the conversions, since toInt would pass a NULL priority or flag off
    // as 0.
    for (int c = 0; c < 3; ++c)
        if (q.value(c).isNull())
            throw sql::DbError(QStringLiteral("Nieprawidłowa wartość NULL w notatce z dnia ") + date);
    return {q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()};
}

QString noteTakenText()
{
    return QStringLiteral("Na ten dzień zapisano w międzyczasie notatkę na innym stanowisku.\r\n"
                          "Ta notatka nie została zapisana");
}

NoteRow saveNote(QSqlDatabase db, const QString& nip, const QString& date, bool isNew, const NoteRow& note,
                 const NoteRow& shown)
{
    // The trimmed date serves the insert, the update and the reading back alike, so all three
    // address the same row.
    const QString day = date.trimmed();
    sql::Changes changes;
    // Each field pairs the value first shown with the value held now. Only the branch for a stored
    // note uses the result; a new note writes all its columns.
    changes.field(QStringLiteral("Notatka"), shown.Notatka, note.Notatka)
        .field(QStringLiteral("Czy_przypominaj"), shown.Czy_przypominaj, note.Czy_przypominaj)
        .field(QStringLiteral("Priorytet"), shown.Priorytet, note.Priorytet);
    try {
        return sql::unitOfWork(db, [&] {
            // Rok is taken from the date itself, "2024-03-15" giving "2024", and the year queries
            // depend on the two agreeing.
            if (isNew) {
                sql::execute(db,
                             QStringLiteral("INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok, Czy_przypominaj, "
                                            "Priorytet) VALUES (:nip, :data, :notatka, :rok, :przyp, :prio)"),
                             {{nipKey, nip},
                              {QStringLiteral(":data"), day},
                              {QStringLiteral(":notatka"), note.Notatka},
                              {QStringLiteral(":rok"), day.left(4)},
                              {QStringLiteral(":przyp"), note.Czy_przypominaj},
                              {QStringLiteral(":prio"), note.Priorytet}});
            } else {
                const QString key = QStringLiteral("NIP_ID = :nip AND Data = :data");
                changes.updateRow(db, QStringLiteral("Kalendarium"), key,
                                  {{nipKey, nip}, {QStringLiteral(":data"), day}},
                                  QStringLiteral("Wybrana notatka została usunięta z bazy"));
            }
            // Reading inside the same unit of work returns the row with the columns this save left
            // alone, so a value changed elsewhere reaches the caller as well.
            return loadNote(db, nip, day);
        });
    } catch (const sql::DbError& e) {
        // The unit's one note of the day (its unique key) was written by another installation.
        if (isNew && e.code() == sql::codes::DuplicateKey)
            throw sql::DbError(noteTakenText());
        // Other errors go on unchanged, among them the one for a note deleted in the meantime.
        throw;
    }
}

int deleteNote(QSqlDatabase db, const QString& nip, const QString& date)
{
    // The lambda's row count becomes the result; 0 means the unit had no note on that date.
    return sql::unitOfWork(db, [&] {
        return sql::execute(db, sqltext::deleteNote,
                            {{nipKey, nip}, {QStringLiteral(":data"), date}});
    });
}

int deleteOlderYears(QSqlDatabase db, const QString& nip, const QString& year)
{
    return sql::unitOfWork(db, [&] {
        return sql::execute(db, sqltext::deleteOlderYears,
                            {{nipKey, nip}, {QStringLiteral(":rok"), year}});
    });
}

int deletePastDays(QSqlDatabase db, const QString& nip, const QString& today)
{
    return sql::unitOfWork(db, [&] {
        return sql::execute(db, sqltext::deletePastDays,
                            {{nipKey, nip}, {QStringLiteral(":dzis"), today}});
    });
}

bool phraseSearchable(const QString& phrase)
{
    // Only the test for blanks trims; the placeholder must match to the letter.
    return !phrase.trimmed().isEmpty() && phrase != phrasePlaceholder;
}

TypedYear checkTypedYear(const QString& typed, const QStringList& listed)
{
    // The order decides the answer: blanks alone count as cancelling, " 2024" is wrong for its
    // five characters and "0999" for its leading zero. The list is asked last, so Duplicate is
    // given only for a well-formed year.
    if (typed.trimmed().isEmpty())
        return TypedYear::Cancelled;
    if (typed.size() != 4 || typed.at(0) == QLatin1Char('0'))
        return TypedYear::Wrong;
    // Comparing with '0' and '9' admits ASCII digits alone, where QChar::isDigit would also take
    // digits of other scripts.
    for (const QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return TypedYear::Wrong;
    if (listed.contains(typed))
        return TypedYear::Duplicate;
    return TypedYear::Accepted;
}

QDate sameDayInYear(const QDate& date, int year)
{
    // The day is limited before the date is built, because QDate(2023, 2, 29) would be invalid;
    // here it becomes the 28th. Other months have the same length in each year and keep their day.
    return QDate(year, date.month(), qMin(date.day(), daysInMonth(year, date.month())));
}

} // namespace vorn::calendar
