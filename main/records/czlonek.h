#pragma once
#include "main/core/zapis_wiersza.h"
#include "platform/sql/changes.h"

#include <optional>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

namespace vorn::records {

// The member groups in the order of the card's list.
QStringList memberGroups();
// The position of a group in that list, -1 for any other text.
int groupIndex(const QString& grupa);

// One row of Czlonkowie as the member card reads and writes it. Unset texts are "", never NULL.
struct Member
{
    int id = 0;
    QString Nazwisko;
    QString Imie;
    QString Imie2;
    QString Imie_ojca;
    QString Rodzaj;
    QString Grupa;
    QString data_urodzenia;
    QString Miejsce_urodzenia;
    QString PESEL;
    QString NIP;
    QString Seria_dowod_od;
    QString Adres;
    QString Kod;
    QString Miasto;
    QString tel_kom;
    QString tel_stac;
    QString e_mail;
    QString Data_rozpoczecia_sluzby;
    QString Data_konca_sluzby;
    QString Data_badania_lekarskie;
    QString Data_bad_przycholog;
    int Przypominaj_bad_lekarskie = 0;
    int Przypominaj_bad_psycholog = 0;
    QString Funkcja;
    QString Uwagi;
    QString Ost_Edit; // read only: the update writes the moment of the save
    QString Prawo_jazdy;
    int ma_uprawnienia = 0;
    QString D_uprawnienia;
    QString Nr_zaswiadczenia;
    int Przypominaj_uprawnienia = 0;
};

// The card's read of one member of the unit, by its key.
QString memberReadStatement();
// The member of this unit with this id; nothing when no such row exists (deleted meanwhile, or
// another unit's). Throws DbError.
std::optional<Member> readMember(QSqlDatabase db, const QString& nip, int id);

// The id the next new member would get (largest id of all units + 1). Throws DbError.
int nextMemberId(QSqlDatabase db);

// Those of the card's changeable values (kind, group, the dates, the entitlement) that differ from
// what the card showed after its read (`shown`): what an update writes.
sql::Changes memberChanges(const Member& shown, const Member& member);
// Writes the memberChanges() over the unit's row, in one unit of work, with Ost_Edit set to `now`; every other column keeps what the row holds, whoever wrote it. Nothing
// changed writes nothing. Answers the row as it stands then, read in the same unit of work, with
// what another installation changed meanwhile. Throws DbError; also when the unit has no member with
// that id, so a lost row is never reported as saved.
Member updateMember(QSqlDatabase db, const QString& nip, const Member& shown, const Member& member,
                    const QDateTime& now);
// Inserts a new member of the unit in one unit of work; its id is taken inside it, just before the
// insert, and returned. Data_rej and Rok come from `today`. Throws DbError.
int insertMember(QSqlDatabase db, const QString& nip, const Member& member, const QDate& today);

// The fields a save requires, by the card's control names.
enum class RequiredField { nazwisko, Imie, cmb_rodzaj, funkcja };

struct Validation
{
    bool badEmail = false;
    QList<RequiredField> empty; // in the card's order
    bool ok() const { return !badEmail && empty.isEmpty(); }
};
// An address is acceptable when it is empty after trimming or holds an "@".
bool acceptableEmail(const QString& address);
// The checks of a save, on the fields it writes only (every field of a new member, the changed
// ones of a stored member): a stored value another program left empty or wrong stops no save of
// what this user changed.
Validation validateMember(const Member& member,
                          const core::WrittenColumns& written = core::WrittenColumns::everything());

// The stored values of the card's controls.
// PESEL: the mask's text, "" while it holds only blanks.
QString peselValue(const QString& maskText);
// The end of service only while "Zakończył służbę" is ticked.
QString endOfServiceValue(bool ticked, const QString& dateText);
// The entitlement's date only while its box is ticked; a ticked box without a date stores "".
QString entitlementDateValue(bool ticked, const QString& dateText);

// The members list's icon for a group: 69 (man) for entries 0 and 2, 70 (woman) for 1 and 3, -1
// (leave the icon) for any other.
int groupIcon(const QString& grupa);

// What a saved card writes into its row of the members list, after the id column: surname, first
// name, function, kind, service start, seniority, e-mail.
struct MemberListRow
{
    QString id;
    QString Nazwisko;
    QString Imie;
    QString Funkcja;
    QString Rodzaj;
    QString Data_rozpoczecia_sluzby;
    QString staz;
    QString e_mail;
    int icon = -1;
};
// The row's cells by column position, as the members list lays them out. A new row also gets its
// caption (the id) and an empty last cell.
void fillListRow(QTreeWidgetItem& item, const MemberListRow& row, bool newRow);

} // namespace vorn::records
