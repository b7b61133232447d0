#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vorn::reports {

struct AccountUnit
{
    QString NIP_ID;
    QString nazwa; // letters repaired
};
// The head account's units by their stored names; throws DbError.
QList<AccountUnit> accountUnits(QSqlDatabase db, const QString& headId);
// The statement accountUnits runs; binds :head.
QString unitsStatement();

// What the statistics count, as the options r1..r4 of the window.
enum class Licznik { Akcje, Zawody, Czlonkowie, Sprzety };
// The unit's rows of the option's table; actions and competitions of one year unless the year is
// empty. Throws DbError.
int countRows(QSqlDatabase db, Licznik what, const QString& nip, const QString& year);
// The statement countRows runs: binds :nip, and :rok when counting by year.
QString countStatement(Licznik what, bool byYear);
// "Akcji: ", "Zawodów: ", "Członków: ", "Sprzętów: ".
QString countPrefix(Licznik what);

} // namespace vorn::reports
