#pragma once
#include "main/core/zapis_wiersza.h"
#include "platform/sql/changes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vorn::core {
class Printout;
}

namespace vorn::competitions {

// --- Times -----------------------------------------------------------------------------------------

// What the card's time fields hold when the sum is computed.
struct Czasy
{
    bool sztafeta = false;
    QString sztafetaText;
    bool bojowe = false;
    QString bojoweText;
    QString karneText;
    QString shownSum; // what suma_czasow shows before
};
// The sum the card shows. Times are minutes with the seconds as two decimals and add as such
// (1,59 + 1,59 = 3,58; 0,75 stands for 1,15); penalty points add whole minutes. No box ticked shows
// "0" and ignores the penalty; a single ticked time that is no number leaves the shown sum as it
// was.
QString Oblicz_czasy(const Czasy& czasy);

// --- The competition --------------------------------------------------------------------------------

// One row of the page's list, as the list shows it (columns 0 to 9).
struct ZawodyRow
{
    QString id;
    QString Data_zawodow;
    QString Szczebel;
    QString Grupa;
    QString Miejsce;
    QString sztafeta; // "#0.00" or "Nie dotyczy"
    QString bojowe;
    QString P_karne;
    QString suma;
    QString Miasto_zawodow;
    QStringList cells() const;
};
inline const QString nieDotyczy = QStringLiteral("Nie dotyczy");

// The page's filter: the working year by Rok, or a period of competition dates (any Rok).
struct ZawodyFilter
{
    bool period = false;
    QString rok;
    QString from; // "yyyy-mm-dd"
    QString to;
};
struct Statement
{
    QString text;
    QList<QPair<QString, QVariant>> values;
};
Statement zawodyQuery(const QString& nip, const ZawodyFilter& filter);
// Runs the page's query, handing each row on as it is read, with the number of rows the query found;
// throws DbError (the rows before stay handed on).
void readZawody(QSqlDatabase db, const Statement& query, const std::function<void(const ZawodyRow&, int count)>& row);
// Adds the row's trimmed town to the known towns when they do not hold it yet; true when added.
// `listed` holds the same towns as `towns`, so a long load asks a set, not the list, each row.
bool addTown(QStringList& towns, QSet<QString>& listed, const ZawodyRow& row);

// The remarks of the unit's competition; "" for NULL or no row. Throws DbError.
QString readUwagi(QSqlDatabase db, const QString& nip, int id);

// A participant as the card's list holds it: the stored row's Id ("" while not stored), the
// member, the copied name and birth date.
struct Uczestnik
{
    QString Id;
    QString id_czlonek;
    QString Nazwisko_Imie;
    QString Urodzony;
};
QString participantsQuery();
QList<Uczestnik> readUczestnicy(QSqlDatabase db, const QString& nip, int id);
// Deletes one stored participant of the unit, on its own. Throws DbError.
void deleteUczestnik(QSqlDatabase db, const QString& nip, int rowId);
// Deletes every participant of the unit's competition. Throws DbError.
void deleteUczestnicy(QSqlDatabase db, const QString& nip, int id);
// Whether the unit still has the member. Throws DbError.
bool memberExists(QSqlDatabase db, const QString& nip, int memberId);

// The card's values as a save writes them.
struct Zawody
{
    int id = 0;
    QString Rok;
    QString Miasto_zawodow;
    QString Miejsce;
    QString Data_zawodow;
    QString Szczebel;
    QString Grupa;
    bool Czy_sztafeta = false;
    QString Czas_sztafeta; // the edit's text
    bool Czy_bojowe = false;
    QString Czas_bojowe;
    int M = 0, K = 0, C = 0, D = 0;
    QString Uwagi;
    QString SUMA_czasow;
    QString P_karne;
};
// A time as stored: the edit's number while its box is ticked, else 1 (two decimals as text).
QString storedTime(bool ticked, const QString& text);
// The penalty as stored: the trimmed text as an integer, 0 when empty.
int storedPenalty(const QString& text);

// What the card's checks refuse before a save writes: the first value of the row the save would make
// hold that cannot stand. The town is checked where the save writes it. A time is checked while its
// box is ticked and the save writes the box or the time: ticking a box makes its time part of the
// row, so an empty or unreadable time is refused though its own text did not change. A value this
// user left as it was, whose meaning no change of theirs altered, is never refused.
enum class Refusal
{
    None,
    Town,
    Relay,
    Drill
};
Refusal refusal(const Zawody& shown, const Zawody& zawody, bool inserting);

// Those of the card's values its user can change (the town, date, level, group, the times with their
// boxes, the counts) that differ from `shown`: what an update writes.
sql::Changes zawodyChanges(const Zawody& shown, const Zawody& zawody);

// What a save leaves: the competition's id, its row as the page's list shows it (no id when the row
// is gone), and the remarks and participants the card shows beside it, read in the save's unit of work.
struct SavedZawody
{
    int id = 0;
    ZawodyRow row;
    QString uwagi;
    QList<Uczestnik> uczestnicy;
};
// Saves the row and inserts the participants not yet stored, with the competition's Rok, all in one
// unit of work. Inserting writes every column with a fresh id. An update writes only the columns
// whose value differs from `shown` (the card right after its read or its last save), and beside them
// the sum of times from the flags, times and penalty the row holds then with these changes applied
// (left as stored when its column cannot hold it); nothing when nothing differs. Only what this user
// changed is checked against its column. Throws DbError, and then nothing is written; also when the
// row to update no longer exists.
SavedZawody saveZawody(QSqlDatabase db, const QString& nip, const Zawody& zawody, const Zawody& shown, bool inserting,
                       const QList<Uczestnik>& nowi, const QDate& today);
// The id a new card shows: the largest id of all units + 1. Throws DbError.
int nextZawodyId(QSqlDatabase db);

// Deletes the unit's competition with its participants in one unit of work. Throws DbError.
void deleteZawody(QSqlDatabase db, const QString& nip, int id);

// --- The printout -----------------------------------------------------------------------------------

// What the card shows, as the printout lists it.
struct ZawodyArkusz
{
    QString data;
    QString miasto;
    QString szczebel;
    QString grupa;
    QString miejsce;
    QString sztafeta;
    QString bojowe;
    QString karne;
    QString suma;
    QList<Uczestnik> uczestnicy;
    QString uwagi; // lines joined by "\n"
};
core::Printout zawodyPrintout(const QString& logoData, const ZawodyArkusz& arkusz);

} // namespace vorn::competitions
