#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "main/core/zapis_wiersza.h"
#include "platform/sql/error.h"

namespace vorn::core {
class MainContext;
class Printout;
} // namespace vorn::core

namespace vorn::actions {

// --- Duration ------------------------------------------------------------------------------------

// What an empty time field of the card holds.
inline const QString emptyTime = QStringLiteral("  :  ");

// Whole minutes from departure to arrival, a started minute counting as a whole one; 0 when the
// arrival is not later than the departure.
qint64 durationMinutes(const QDate& departureDay, const QTime& departureTime, const QDate& arrivalDay,
                       const QTime& arrivalTime);

struct Duration
{
    qint64 godz = 0;
    int min = 0; // 0 to 59
};
Duration splitMinutes(qint64 minutes);

// A time field's text: nothing for the empty field, else its time of day, read from the hours before
// the colon and the two characters after it (a stored "07:55:00" is 07:55). A text that is not a time
// of day (hours 0 to 23, minutes 0 to 59) throws std::runtime_error with the reason.
std::optional<QTime> readTimeField(const QString& text);
// The check on leaving a time field: both numbers are integers (each trimmed).
bool timeFieldHoldsNumbers(const QString& text);

// The duration of the card's four fields; nothing when a day is missing or a time field is empty
// (the card keeps what it shows). Throws for a time that is not a time of day.
std::optional<Duration> computeDuration(const QDate& departureDay, const QString& departureTime,
                                        const QDate& arrivalDay, const QString& arrivalTime);

// --- The action as stored ------------------------------------------------------------------------

// The columns the card reads of its action; a NULL register number, remarks or last edit is null.
struct StoredAction
{
    QString Nr_ewidencyjny_akcji;
    QString Data_wyjazdu;
    QString Godz_wyjazdu;
    QString Data_przyjazdu;
    QString Godz_przyjazdu;
    QString Dowodca;
    QString Adres_zdarzenia;
    QString Uwagi;
    QString Ost_Edit;
    QString Suma_Godzin; // the stored duration
    QString Suma_Minut;
};
// The unit's action with that id; nothing when it is gone. Throws DbError.
std::optional<StoredAction> readAction(QSqlDatabase db, const QString& nip, int id);

// One row of the card's participant list: the stored row's id, or empty for a row added since the
// card opened.
struct Uczestnik
{
    QString id;
    QString id_czlonek;
    QString Nazwisko_Imie;
    QString Urodzony;
    QString Funkcja;
    QString Imie_ojca; // only rows added through the picker carry it
};
struct Sprzet
{
    QString id;
    QString id_sprzet;
    QString Nazwa;
    QString Typ;
    QString Model;
    QString Nr_rejestracyjny;
};
// The action's rows, in the order the database returns them. Throw DbError.
QList<Uczestnik> readParticipants(QSqlDatabase db, const QString& nip, int actionId);
QList<Sprzet> readEquipment(QSqlDatabase db, const QString& nip, int actionId);

// Deletes one stored participant (equipment) row of the unit and sets the action's count to the rows
// that stay, in one unit of work; gives that count. Throws DbError, and then nothing changed.
int deleteParticipant(QSqlDatabase db, const QString& nip, int actionId, int rowId);
int deleteEquipment(QSqlDatabase db, const QString& nip, int actionId, int rowId);

// --- Saving --------------------------------------------------------------------------------------

// What a save writes, gathered from the card; a day is invalid where the row holds none and the user
// set none.
struct ActionValues
{
    QString Rodzaj_akcji;
    QString Lokalizacja;
    QString Miasto; // as typed; stored in upper case
    QString Adres_zdarzenia;
    QString Dowodca;
    QDate Data_wyjazdu;
    QString Godz_wyjazdu;
    QDate Data_przyjazdu;
    QString Godz_przyjazdu;
    QString godz; // the duration fields' texts
    QString min;
    int Uczestnikow = 0; // the rows of the lists
    int Sprzetow = 0;
};

struct SaveRequest
{
    bool isNew = false; // flaga "0"
    int id = 0;         // the stored action's id
    ActionValues values;
    // What the card showed right after it read the stored action (or after its last save): an update
    // writes only the fields that differ from it.
    ActionValues shown;
    QList<Uczestnik> newParticipants; // the rows without an id, in list order
    QList<Sprzet> newEquipment;
    QStringList years; // to register in Archiwa, in order
};
struct SaveResult
{
    int id = 0;
    QList<int> participantIds; // of newParticipants, in order
    QList<int> equipmentIds;
    // The action's row as it stands after the save, and beside it the rest the card shows of it and
    // its lists, read in the save's unit of work; found false when the row is gone.
    bool found = false;
    ActionValues stored;
    QString departureText; // the two dates as the row holds them, "" for none
    QString arrivalText;
    QString Nr_ewidencyjny_akcji; // null for NULL, as Uwagi and Ost_Edit
    QString Uwagi;
    QString Ost_Edit;
    QList<Uczestnik> participants;
    QList<Sprzet> equipment;
};

// The columns a save of the request writes of the card's fields, which its checks go by: every one
// of a new action's; of an update, those the user changed (the event place, the two times and the
// address are read-only on the card, so an update never writes them).
core::WrittenColumns writtenColumns(const SaveRequest& request);

// The years of the two dates that the unit's list of years lacks: departure first, each once.
QStringList missingYears(const QStringList& known, const QDate& departure, const QDate& arrival);

// The new action's id could not be read: the card says so in its own box, not the save's.
class IdReadError : public sql::DbError
{
public:
    explicit IdReadError(const sql::DbError& cause) : sql::DbError(cause) {}
};

// Writes the action (an insert with a new id read inside, or an update of the unit's row), its new
// participant and equipment rows and the years in one unit of work. An update writes the fields the
// user changed, and beside them the counts of the action's rows, the duration from its stored moments
// with this user's days, and Ost_Edit, all as the database holds them then; nothing when no field
// changed and no row was added. While a moment is missing or is no day or time of day, the duration
// stays as stored. Only what the save writes is checked against its column. An update that finds no
// row of the unit, or a new action's duration field that is not a number, fails like a database
// error. Throws DbError (IdReadError when the new id could not be read), and then nothing is written.
SaveResult saveAction(const core::MainContext& context, const SaveRequest& request);

// --- List rows -----------------------------------------------------------------------------------

// A row of the actions page's list, by its columns.
struct ActionListRow
{
    QString id;
    QString Rodzaj_akcji;
    int icon = 1;
    QString Nr_ewid;
    QString wyjazd;
    QString przyjazd;
    QString czas;
    QString Lokalizacja;
    QString Miasto;
    QString Adres;
    QString Uczestnikow;
    QString Sprzetow;
};

// The page's icon of a kind, by its text in lower case (1 for any other).
int kindIcon(const QString& kind);
// The icon of a row the card adds: by the kind's position in the card's list (31 for none or any
// other).
int kindIconByPosition(int position);

// The cells a save gives the page's row, as the card forms them.
ActionListRow savedListRow(const ActionValues& values, int id);

// --- Printout ------------------------------------------------------------------------------------

// What the card's printout shows, as the card holds it.
struct PrintoutData
{
    QString Nr_ewidencyjny_akcji;
    QString Rodzaj_akcji;
    QString Lokalizacja;
    QString Miasto;
    QString Adres_zdarzenia;
    QDate Data_wyjazdu;
    QString Godz_wyjazdu;
    QDate Data_przyjazdu;
    QString Godz_przyjazdu;
    QString Dowodca;
    QString godz;
    QString min;
    QList<Uczestnik> uczestnicy;
    QList<Sprzet> sprzety;
};
inline const QString printoutFile = QStringLiteral("akcja_rep.htm");
core::Printout actionPrintout(const PrintoutData& data, const QString& logoData);

} // namespace vorn::actions
