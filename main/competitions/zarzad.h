#pragma once
#include "platform/sql/changes.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::core {
class Printout;
}

namespace vorn::competitions {

// The fifteen roles in the order of the printout: the ten of the board, then the five of the audit
// committee. The columns of Zarzad and Zarzad_szcz, and the labels the printout gives them.
QStringList roleColumns();
QStringList roleLabels();
inline constexpr int boardRoles = 10;
inline constexpr int roleCount = 15;

// The board as its edits hold it: the fifteen roles in that order and the note.
struct Sklad
{
    QStringList role = QStringList(roleCount, QString());
    QString Uwagi;
};

struct Zarzad
{
    int id = 0;
    Sklad sklad;
};
// The unit's board row (the first when there are several); nothing when it has none. Throws DbError.
std::optional<Zarzad> readZarzad(QSqlDatabase db, const QString& nip);

// One term of the list: its board, its start and its end ("---" for the open term).
struct Okres
{
    QString id_zarzad;
    QString Data_od;
    QString Data_do;
    bool open() const { return Data_do == QLatin1String("---"); }
};
inline const QString openTerm = QStringLiteral("---");
QString termsQuery();
QList<Okres> readOkresy(QSqlDatabase db, const QString& nip);

// A term's snapshot: the row's own id, the roles, the note and the dates.
struct Kadencja
{
    int id = 0;
    Sklad sklad;
    QString Data_od;
    QString Data_do;
};
std::optional<Kadencja> readKadencja(QSqlDatabase db, const QString& nip, int idZarzad);

// The roles (trimmed) and the note whose value differs from `shown`: what an update of the board writes.
sql::Changes zarzadChanges(const Sklad& shown, const Sklad& sklad);
// The save of the page, in one unit of work. With staryId set the open term of that board closes
// today first and the unit's board row goes. With idZarzad set the unit's board row is updated: only
// the roles and the note whose value differs from `shown` (what the page showed after its read or its
// last save); a row gone meanwhile is an error. Otherwise a new board replaces the unit's row and
// opens its term on dataOd. Roles are stored trimmed. Gives the board as stored after the save (a new
// board's new id), read in its unit of work. Throws DbError, and then nothing is written.
Zarzad saveZarzad(QSqlDatabase db, const QString& nip, const Sklad& sklad, const Sklad& shown,
                  const QString& staryId, const QString& idZarzad, const QDate& dataOd, const QDate& today);

// Deletes the unit's term rows of that board. Throws DbError.
void deleteKadencja(QSqlDatabase db, const QString& nip, int idZarzad);
// A date as the row held it when the dialog showed it (none for a text that is no date) and as it
// stands at the change: the day the user set, else the one shown.
struct DateChange
{
    QDate shown;
    QDate now;
};
// What a change of a term's dates leaves: the term as stored after it (as it stands when refused), its
// end "---" for the open term.
struct ZmianaDat
{
    enum Wynik { Zapisano, Usunieto, KoniecPrzedPoczatkiem };
    Wynik wynik = Zapisano;
    QString Data_od;
    QString Data_do;
};
// The term's dates: the start, and the end of a closed term (none for the open one), each written
// only when it differs from what was shown, in one unit of work. The term as it stands then, with
// these changes applied, must not end before it starts (a text that is no date bounds nothing):
// otherwise nothing is written. A change that writes nothing refuses nothing. Usunieto when the
// unit has no such term (deleted meanwhile). Throws DbError.
ZmianaDat zmienDaty(QSqlDatabase db, const QString& nip, int idZarzad, const DateChange& od,
                    const std::optional<DateChange>& doDnia);

// "zarzad.htm": the heading, the board and the committee.
core::Printout zarzadPrintout(const QString& logoData, const QString& heading, const Sklad& sklad);

} // namespace vorn::competitions
