/*
 * Builds the members list's SELECTs, runs them and shapes their rows for display. The filter
 * functions pass their condition and bound value to make, which puts the unit's condition in
 * front; readMembers then runs the finished MemberQuery and hands rows to a callback one at a
 * time. From the loaded rows come the display rows, the list of names and the growing list of
 * towns. Deleting a member goes through its own statements, run together in one unit of work.
 */
#include "main/records/czlonkowie_lista.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/listview.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"

#include <QSet>

namespace vorn::records {
namespace {

// The column order is a contract with readMembers, which reads by position: 0 is id, 8 is Miasto.
// The text ends inside the WHERE, so a condition added to it has to begin with " AND".
const QString selectMembers = QStringLiteral(
    "SELECT id, Nazwisko, Imie, e_mail, Funkcja, Rodzaj, Data_rozpoczecia_sluzby, Grupa, Miasto "
    "FROM Czlonkowie WHERE NIP_ID = :nip");
const QString bySurname = QStringLiteral(" ORDER BY Nazwisko");
const QString bySurnameAndName = QStringLiteral(" ORDER BY Nazwisko, Imie");

// Binds :nip first and joins the three pieces of text as they are; what the user typed travels in
// `values` and never becomes part of the statement.
MemberQuery make(const QString& nip, const QString& condition, const QString& order,
                 QList<QPair<QString, QVariant>> values = {})
{
    values.prepend({QStringLiteral(":nip"), nip});
    return {selectMembers + condition + order, values};
}

} // namespace

MemberQuery allMembers(const QString& nip)
{
    return make(nip, QString(), bySurname);
}

// "Kow" is bound as "Kow%"; an empty text becomes "%", which matches any surname that is not NULL.
MemberQuery membersBySurname(const QString& nip, const QString& typed)
{
    return make(nip, QStringLiteral(" AND Nazwisko LIKE :nazwisko"), bySurname,
                {{QStringLiteral(":nazwisko"), typed + QLatin1Char('%')}});
}

// Both ends of BETWEEN are included. A `from` later than `to` is not swapped, so such a range
// finds nothing.
MemberQuery membersByServiceStart(const QString& nip, const QDate& from, const QDate& to)
{
    if (from == to)
        return make(nip, QStringLiteral(" AND Data_rozpoczecia_sluzby = :data"), bySurname,
                    {{QStringLiteral(":data"), text::dateText(from)}});
    return make(nip, QStringLiteral(" AND Data_rozpoczecia_sluzby BETWEEN :od AND :do"), bySurname,
                {{QStringLiteral(":od"), text::dateText(from)}, {QStringLiteral(":do"), text::dateText(to)}});
}

MemberQuery membersByKind(const QString& nip, const QString& kind)
{
    return make(nip, QStringLiteral(" AND Rodzaj = :rodzaj"), bySurname, {{QStringLiteral(":rodzaj"), kind}});
}

MemberQuery membersByGroup(const QString& nip, const QString& group)
{
    return make(nip, QStringLiteral(" AND Grupa = :grupa"), bySurname, {{QStringLiteral(":grupa"), group}});
}

// "All" is matched exactly; any other text is taken as a surname prefix.
MemberQuery membersByLetter(const QString& nip, const QString& letter)
{
    MemberQuery query = letter == QLatin1String("All")
                            ? make(nip, QString(), bySurnameAndName)
                            : make(nip, QStringLiteral(" AND Nazwisko LIKE :litera"), bySurnameAndName,
                                   {{QStringLiteral(":litera"), letter + QLatin1Char('%')}});
    // Tells the holder of the query that ties on the surname are ordered by first name, the same
    // flag memberBefore takes.
    query.byFirstName = true;
    return query;
}

// A strict "less than": rows that compare equal give false both ways round, so neither stands
// before the other.
bool memberBefore(const QString& surnameA, const QString& nameA, const QString& surnameB, const QString& nameB,
                  bool byFirstName)
{
    const int surnames = listview::compareCollated(surnameA, surnameB);
    if (surnames != 0 || !byFirstName)
        return surnames < 0;
    return listview::compareCollated(nameA, nameB) < 0;
}

void readMembers(QSqlDatabase db, const MemberQuery& query,
                 const std::function<void(const MemberRow&, int count)>& row)
{
    sql::Query q(db, query.statement);
    for (const auto& [name, value] : query.values)
        q.bind(name, value);
    q.exec();
    // Taken once before the first row, so each call of `row` gets the same total.
    const int count = q.raw().size();
    // The values fill MemberRow by position, so its fields, these indexes and the columns of
    // selectMembers must change together.
    while (q.next())
        row({q.value(0).toInt(), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7), q.text(8)},
            count);
}

// The test is case-sensitive and looks at the first character alone: "m" or an empty group gives
// 70.
int memberIcon(const QString& grupa)
{
    return grupa.startsWith(QLatin1Char('M')) || grupa.startsWith(QLatin1Char('C')) ? 69 : 70;
}

// Filled by position, in the field order of MemberListRow. Kind, date and e-mail pass through as
// stored.
MemberListRow pageRow(const MemberRow& row)
{
    return {QString::number(row.id),
            core::Popraw_polskie_znaki(row.Nazwisko),
            core::Popraw_polskie_znaki(row.Imie),
            core::Popraw_polskie_znaki(row.Funkcja),
            row.Rodzaj,
            row.Data_rozpoczecia_sluzby,
            core::Wiek_slownie(QString(), row.Data_rozpoczecia_sluzby),
            row.e_mail,
            memberIcon(row.Grupa)};
}

QString listName(const QString& nazwisko, const QString& imie)
{
    return nazwisko + QLatin1Char(' ') + imie;
}

// Keeps the order of first appearance; the set answers whether a name was seen, as the list alone
// would need a search per row.
QStringList loadedNames(const QList<MemberRow>& rows)
{
    QStringList names;
    QSet<QString> seen;
    for (const MemberRow& r : rows) {
        const QString name = listName(r.Nazwisko, r.Imie);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

QStringList townsAfterLoad(const QStringList& known, const QList<MemberRow>& rows)
{
    QStringList towns = known;
    // Starts with the known towns and grows with the loop, so a town met again in the same load is
    // found too.
    QSet<QString> listed(known.cbegin(), known.cend());
    for (const MemberRow& r : rows) {
        if (listed.contains(r.Miasto.trimmed()))
            continue;
        towns.append(r.Miasto);
        listed.insert(r.Miasto);
    }
    return towns;
}

// The table names come from the fixed list here, which is why they may be put into the text; the
// unit and the id stay bound parameters.
QStringList deleteStatements()
{
    QStringList statements;
    for (const char* table : {"Czlonek_Odznaczenia", "Czlonek_Skladki", "Czlonek_Szkolenia", "Czlonek_Wyposazenie"})
        statements << QStringLiteral("DELETE FROM %1 WHERE NIP_ID = :nip AND id_czlonek = :id")
                          .arg(QString::fromLatin1(table));
    statements << QStringLiteral("DELETE FROM Czlonkowie WHERE NIP_ID = :nip AND id = :id");
    return statements;
}

// Each statement gets the same two values, so a statement added to the list must use both :nip and
// :id.
void deleteMember(QSqlDatabase db, const QString& nip, int id)
{
    const QStringList statements = deleteStatements();
    sql::unitOfWork(db, [&] {
        for (const QString& statement : statements)
            sql::execute(db, statement, {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}});
    });
}

} // namespace vorn::records
