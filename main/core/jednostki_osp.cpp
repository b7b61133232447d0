/*
 * Reads the units of a head account and carries out the switch to another active unit. The switch
 * has two halves: readUnitChoice gathers everything from the shared database into a UnitChoice,
 * and applyUnitChoice then puts that choice into the context without a query of its own. A read
 * that throws or finds no row therefore leaves the context untouched. The list and the switch
 * share one column list and one row conversion, so a row reads the same in both.
 */
#include "main/core/jednostki_osp.h"
#include "main/core/archiwa.h"
#include "main/core/names.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"

#include <QSet>

namespace vorn::core {
namespace {

const QString unitColumns = QStringLiteral("SELECT NIP_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail FROM Jednostka_OSP ");

// Columns are fetched by name, so each name used here must stay in unitColumns, in whatever order.
// The text of a NULL is "", so the two flags are what tells a NULL from a stored empty string.
UnitRow rowOf(const sql::Query& q)
{
    UnitRow r;
    r.NIP_ID_null = q.isNull(QStringLiteral("NIP_ID"));
    r.NIP_ID = q.text(QStringLiteral("NIP_ID"));
    r.Nazwa = Popraw_polskie_znaki(q.text(QStringLiteral("Nazwa")).trimmed());
    r.Adres = q.text(QStringLiteral("Adres"));
    r.Kod = q.text(QStringLiteral("Kod"));
    r.Miasto = Popraw_polskie_znaki(q.text(QStringLiteral("Miasto")).trimmed());
    r.NIP = q.text(QStringLiteral("NIP"));
    r.e_mail_null = q.isNull(QStringLiteral("e_mail"));
    r.e_mail = q.text(QStringLiteral("e_mail"));
    return r;
}

} // namespace

namespace statements {
QString unitsOfHead() { return unitColumns + QStringLiteral("WHERE HEAD_ID = :HEAD_ID ORDER BY Nazwa"); }
QString unit() { return unitColumns + QStringLiteral("WHERE NIP_ID = :NIP_ID"); }
} // namespace statements

QList<UnitRow> readUnits(QSqlDatabase shared, const QString& headId)
{
    sql::Query q(shared, statements::unitsOfHead());
    q.bind(QStringLiteral(":HEAD_ID"), headId.trimmed()).exec();
    QList<UnitRow> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

// The first of several rows with one NIP_ID wins, so the result depends on the order of the input:
// ids A, NULL, B, A give A, B. An empty NIP_ID that is not NULL counts as an id and is listed
// once.
QList<UnitRow> listedUnits(const QList<UnitRow>& rows)
{
    QList<UnitRow> out;
    QSet<QString> seen;
    for (const UnitRow& r : rows) {
        if (r.NIP_ID_null || seen.contains(r.NIP_ID))
            continue;
        seen.insert(r.NIP_ID);
        out << r;
    }
    return out;
}

// An id of "0" counts as no account, just like a blank one; " 0 " is trimmed to the same.
bool headAccountKnown(const QString& headId)
{
    const QString h = headId.trimmed();
    return !h.isEmpty() && h != QLatin1String("0");
}

QString unitCountText(int count) { return QStringLiteral("W sumie Jednostek OSP: ") + QString::number(count); }

std::optional<UnitChoice> readUnitChoice(QSqlDatabase shared, const QString& nipId, const QString& headId,
                                         const QString& keepWojewodztwo)
{
    sql::Query q(shared, statements::unit());
    q.bind(QStringLiteral(":NIP_ID"), nipId).exec();
    if (!q.next())
        return std::nullopt;
    const UnitRow row = rowOf(q);

    UnitChoice choice;
    choice.NIP_ID = nipId;
    choice.data.nazwa = row.Nazwa;
    choice.data.adres = row.Adres;
    choice.data.miasto = row.Miasto;
    choice.data.kod = row.Kod;
    choice.data.NIP = row.NIP;
    // The unit's query has no voivodeship column, so the caller's value is carried over into the
    // new data.
    choice.data.Wojewodztwo = keepWojewodztwo;
    choice.data.mail = row.e_mail.trimmed();
    // A unit without its own address is reached through its head account's.
    if (choice.data.mail.isEmpty() && headAccountKnown(headId)) {
        choice.data.mail = sql::scalar(shared, QStringLiteral("SELECT e_mail FROM Jednostki_Head WHERE id = :id"),
                                       {{QStringLiteral(":id"), headId.trimmed()}})
                               .toString()
                               .trimmed();
    }

    // Duplicates are judged after trimming: "2019" and "2019 " become one entry, at the place of
    // the first.
    for (const QString& stored : archiveYears(shared, nipId)) {
        const QString rok = stored.trimmed();
        if (!choice.years.contains(rok))
            choice.years << rok;
    }
    return choice;
}

namespace {
// The registers that keep the previous unit's rows on their pages.
const Routine<void(MainContext&)>* const clearers[] = {&names::Wyczysc_lista_czlonek, &names::Wyczysc_Lista_sprzet,
                                                       &names::Wyczysc_Lista_akcji, &names::Wyczysc_Lista_zawody};
} // namespace

// Built once from the same array applyUnitChoice walks, so the names given here and the routines
// run there cannot drift apart.
const QStringList& unitListClearers()
{
    static const QStringList all = [] {
        QStringList list;
        for (const auto* clearer : clearers)
            list << clearer->name();
        return list;
    }();
    return all;
}

// The clearers run while the previous unit is still active. The years and the flag are set before
// setActiveUnit, so whatever reacts to the new unit finds them in place.
void applyUnitChoice(MainContext& context, const UnitChoice& choice)
{
    context.setLista(Lista::lat, {});
    context.sortLista(Lista::lat);
    for (const auto* clearer : clearers)
        registry().call(*clearer, context);
    for (const QString& rok : choice.years)
        context.addToLista(Lista::lat, rok);
    context.czy_dane_jednostki = true;
    context.setActiveUnit(choice.NIP_ID, choice.data);
}

} // namespace vorn::core
