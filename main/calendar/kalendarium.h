#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::calendar {

// One note of the unit as the calendar lists it.
struct Note
{
    QString Data; // "yyyy-mm-dd"
    QString Notatka;
};

// The whole row the note editor loads.
struct NoteRow
{
    QString Notatka;
    int Priorytet = 0;
    int Czy_przypominaj = 0;
};

inline constexpr int gridColumns = 7;
inline constexpr int gridRows = 6;
// The editor refuses typing beyond this many characters.
inline constexpr int noteLimit = 502;

// The capital month names of the calendar's month list (October misspelt as the list has it) and of
// the found-notes window, 1..12.
QString calendarMonthName(int month);
QString foundMonthName(int month);
// The day suffix of the editor's title by grid column, Monday 0.
QString weekdaySuffix(int column);

int daysInMonth(int year, int month);

// Texts of the 6 x 7 cells of one month, Monday first: "" outside the month, " d" for a day, " d-" and
// the first 11 characters of its note for a day with one (the first entry of the date in `dates`).
struct MonthGrid
{
    QString cells[gridRows][gridColumns];
};
MonthGrid monthGrid(int year, int month, const QStringList& dates, const QStringList& notes);
QString cellText(const QString& dayNumber, const QString* note);
// The day number a cell shows (0 for an empty cell), and whether it shows a note.
int cellDay(const QString& cell);
bool cellHasNote(const QString& cell);

// Readers and writers of the unit's notes; every statement filters by the unit.
QList<Note> monthNotes(QSqlDatabase db, const QString& nip, const QString& year, int month);
int yearCount(QSqlDatabase db, const QString& nip, const QString& year);
int monthCount(QSqlDatabase db, const QString& nip, const QString& year, int month);
QStringList noteYears(QSqlDatabase db, const QString& nip);
QList<Note> phraseNotes(QSqlDatabase db, const QString& nip, const QString& year, const QString& phrase);
std::optional<Note> nextNote(QSqlDatabase db, const QString& nip, const QString& afterDate);
QList<Note> yearNotes(QSqlDatabase db, const QString& nip, const QString& year);
// Throws DbError when the day has no note or one of its values is NULL.
NoteRow loadNote(QSqlDatabase db, const QString& nip, const QString& date);
// A new note (the day showed none) or a change of the day's note; answers the note as stored. A
// new note for a day that got one meanwhile on another installation is refused (DbError, nothing
// written): the editor never showed that note, so it writes nothing over it. A change writes only
// the values that differ from `shown`, what the editor showed after its load, and nothing when none
// does; a note deleted meanwhile throws DbError with nothing stored.
NoteRow saveNote(QSqlDatabase db, const QString& nip, const QString& date, bool isNew, const NoteRow& note,
                 const NoteRow& shown);
// The refusal of a new note for a day that already has one.
QString noteTakenText();
// The one-note delete: the unit's note of that date. Returns the rows deleted.
int deleteNote(QSqlDatabase db, const QString& nip, const QString& date);
// The wizard: notes of years before `year`, or of days before `today`.
int deleteOlderYears(QSqlDatabase db, const QString& nip, const QString& year);
int deletePastDays(QSqlDatabase db, const QString& nip, const QString& today);

// The readers' and deletes' statements, for the checks of their plans.
namespace sqltext {
extern const QString monthNotes, yearCount, monthCount, noteYears, phraseNotes, nextNote, yearNotes, loadNote,
    deleteNote, deleteOlderYears, deletePastDays;
}

// The phrase starts a search: not blank and not the edit's placeholder.
inline const QString phrasePlaceholder = QStringLiteral("Wpisz frazę...");
bool phraseSearchable(const QString& phrase);

// "Inny rok...": what the typed text asks for.
enum class TypedYear { Cancelled, Wrong, Duplicate, Accepted };
TypedYear checkTypedYear(const QString& typed, const QStringList& listed);
// The same day and month in another year; 29 February in a common year is the 28th.
QDate sameDayInYear(const QDate& date, int year);

} // namespace vorn::calendar
