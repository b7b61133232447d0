/*
 * Supplies the account statistics: the units under a head account and the number of rows a unit
 * has in one of four tables. The statement functions hold the SQL text, and accountUnits and
 * countRows bind the values and read the results.
 */
#include "main/reports/globalne.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "platform/sql/query.h"

namespace vorn::reports {

QString unitsStatement()
{
    return QStringLiteral("SELECT Nazwa, NIP_ID FROM Jednostka_OSP WHERE HEAD_ID = :head ORDER BY Nazwa");
}

QList<AccountUnit> accountUnits(QSqlDatabase db, const QString& headId)
{
    // A head id that is not a number is bound as 0, as toInt gives on failure.
    sql::Query q(db, unitsStatement());
    q.bind(QStringLiteral(":head"), headId.toInt()).exec();
    QList<AccountUnit> units;
    // The name is selected first but stored second, hence the swapped column numbers.
    while (q.next())
        units.append({q.text(1), core::Popraw_polskie_znaki(q.text(0))});
    return units;
}

QString countStatement(Licznik what, bool byYear)
{
    // The table comes from the option, never from input.
    QString statement;
    switch (what) {
    case Licznik::Akcje: statement = QStringLiteral("SELECT COUNT(id) FROM Akcje WHERE NIP_ID = :nip"); break;
    case Licznik::Zawody: statement = QStringLiteral("SELECT COUNT(id) FROM Zawody WHERE NIP_ID = :nip"); break;
    case Licznik::Czlonkowie: statement = QStringLiteral("SELECT COUNT(id) FROM Czlonkowie WHERE NIP_ID = :nip"); break;
    case Licznik::Sprzety: statement = QStringLiteral("SELECT COUNT(id) FROM Sprzety WHERE NIP_ID = :nip"); break;
    }
    if (byYear)
        statement += QStringLiteral(" AND Rok = :rok");
    return statement;
}

int countRows(QSqlDatabase db, Licznik what, const QString& nip, const QString& year)
{
    // Members and equipment are counted in full even when a year is given. The same flag shapes
    // the statement and decides the binding, so :rok is bound exactly when the text contains it.
    const bool byYear = (what == Licznik::Akcje || what == Licznik::Zawody) && !year.isEmpty();
    sql::Query q(db, countStatement(what, byYear));
    q.bind(QStringLiteral(":nip"), nip);
    if (byYear)
        q.bind(QStringLiteral(":rok"), year);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

QString countPrefix(Licznik what)
{
    switch (what) {
    case Licznik::Akcje: return QStringLiteral("Akcji: ");
    case Licznik::Zawody: return QStringLiteral("Zawodów: ");
    case Licznik::Czlonkowie: return QStringLiteral("Członków: ");
    case Licznik::Sprzety: return QStringLiteral("Sprzętów: ");
    }
    return {};
}

} // namespace vorn::reports
