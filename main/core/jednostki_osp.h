#pragma once
#include "main/core/context.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::core {

// A row of Jednostka_OSP as the unit list reads it; names and towns already repaired.
struct UnitRow
{
    QString NIP_ID;
    bool NIP_ID_null = false;
    QString Nazwa;
    QString Adres;
    QString Kod;
    QString Miasto;
    QString NIP;          // "" when NULL
    QString e_mail;       // "" when NULL
    bool e_mail_null = false;
};

// Every unit row of the head account (its id compared as text), by name.
QList<UnitRow> readUnits(QSqlDatabase shared, const QString& headId);
// The rows the list shows: none without a NIP_ID, and each NIP_ID once (its first row by name).
QList<UnitRow> listedUnits(const QList<UnitRow>& rows);

// Whether the list may be loaded at all: a head account is known.
bool headAccountKnown(const QString& headId);

// "W sumie Jednostek OSP: " and the count.
QString unitCountText(int count);

// Everything the switch to a unit needs, read before anything of the active unit changes.
struct UnitChoice
{
    QString NIP_ID;
    UnitData data;
    QStringList years; // its Archiwa years, in the order they were added
};

// Reads the chosen unit, its years and, for a unit without an e-mail address, the head account's
// address. None when the unit's row is gone. Throws DbError; nothing changes then.
std::optional<UnitChoice> readUnitChoice(QSqlDatabase shared, const QString& nipId, const QString& headId,
                                         const QString& keepWojewodztwo);

// The statements the two readers run, for the index checks: the head account's units (:HEAD_ID) and
// one unit (:NIP_ID); its years are read by archiveYears().
namespace statements {
QString unitsOfHead();
QString unit();
} // namespace statements

// The names of the registers' routines that empty their pages' lists when the active unit changes.
const QStringList& unitListClearers();

// Makes the chosen unit the active one: the registers' lists emptied, the years list sorted and
// filled, then the unit with its data (the banner follows), all from one successful read.
void applyUnitChoice(MainContext& context, const UnitChoice& choice);

} // namespace vorn::core
