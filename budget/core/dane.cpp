/*
 * Runs the module's read statements and turns their rows into plain values: names, years, groups,
 * subgroups, units, suggestions and yearly sums. Nothing is kept between calls, and the caller
 * supplies the connection each time. Money leaves the database multiplied by 100, so the code
 * handles whole grosze. Descriptions pass through Zmien_znaki on the way out, while the suggestion
 * texts stay as stored.
 */
#include "budget/core/dane.h"

#include "budget/core/znaki.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"

namespace vorn::budget {

namespace statements {
// Should an account have several rows here, the one with the lowest id gives the name.
const char* const nazwaKonta = "SELECT Nazwa FROM Jednostki_Head WHERE Head_ID = :head ORDER BY id LIMIT 1";
const char* const lata =
    "SELECT DISTINCT Rok_budzet FROM Budzet_Firmy WHERE Head_ID = :head ORDER BY Rok_budzet";
// The amount is a subselect, so a subgroup without a plan line still comes out, with a NULL
// amount. Of several lines for the same subgroup the one with the lowest id counts.
const char* const podgrupy =
    "SELECT p.Kod, p.Opis, (SELECT CAST(f.Kwota * 100 AS SIGNED) FROM Budzet_Firmy f WHERE f.Head_ID = :head "
    "AND f.Rok_budzet = :rok AND f.Grupa = :grupa AND f.PGrupa = p.Kod ORDER BY f.id LIMIT 1) AS Kwota "
    "FROM Budzet_PGrupy p WHERE p.id_grupy = :grupa ORDER BY p.Kod";
const char* const jednostki =
    "SELECT DISTINCT NIP_ID, Nazwa FROM Jednostka_OSP WHERE HEAD_ID = :head ORDER BY Nazwa, NIP_ID";
const char* const przeznaczenie =
    "SELECT DISTINCT Przeznaczenie FROM Budzet_szcz WHERE Head_ID = :head ORDER BY Przeznaczenie";
const char* const sprzedawca =
    "SELECT DISTINCT Sprzedawca FROM Budzet_szcz WHERE Head_ID = :head ORDER BY Sprzedawca";
// SUM over no rows is NULL; COALESCE turns it into 0. A sum of 12.34 comes out as 1234.
const char* const plan = "SELECT CAST(COALESCE(SUM(Kwota), 0) * 100 AS SIGNED) FROM Budzet_Firmy WHERE "
                         "Head_ID = :head AND Rok_budzet = :rok";
const char* const wykonano = "SELECT CAST(COALESCE(SUM(Brutto), 0) * 100 AS SIGNED) FROM Budzet_szcz WHERE "
                             "Head_ID = :head AND Rok_budzet = :rok";
} // namespace statements

namespace {
QString s(const char* statement)
{
    return QString::fromLatin1(statement);
}
} // namespace

QString czytajNazweKonta(QSqlDatabase db, int head)
{
    sql::Query q(db, s(statements::nazwaKonta));
    q.bind(QStringLiteral(":head"), head).exec();
    return q.next() ? q.text(0) : QString();
}

QStringList czytajLata(QSqlDatabase db, int head)
{
    sql::Query q(db, s(statements::lata));
    q.bind(QStringLiteral(":head"), head).exec();
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

QList<Grupa> czytajGrupy(QSqlDatabase db)
{
    sql::Query q(db, QStringLiteral("SELECT Kod, Opis FROM Budzet_grupy ORDER BY Kod"));
    q.exec();
    QList<Grupa> out;
    while (q.next())
        out.append({q.value(0).toInt(), Zmien_znaki(q.text(1))});
    return out;
}

QString grupaText(const Grupa& g)
{
    return QString::number(g.Kod) + QStringLiteral(" - ") + g.Opis;
}

QList<Podgrupa> czytajPodgrupy(QSqlDatabase db, int head, const QString& rok, int grupa)
{
    sql::Query q(db, s(statements::podgrupy));
    // Without a year the amounts are not asked for: no plan line has year 0.
    q.bind({{QStringLiteral(":head"), head},
            {QStringLiteral(":rok"), rok.trimmed().isEmpty() ? 0 : rok.trimmed().toInt()},
            {QStringLiteral(":grupa"), grupa}})
        .exec();
    QList<Podgrupa> out;
    while (q.next()) {
        // kwota starts empty and is set only for a non-NULL amount, which keeps a planned 0 apart
        // from a missing line.
        Podgrupa p{q.value(0).toInt(), Zmien_znaki(q.text(1)), std::nullopt};
        if (!q.value(2).isNull())
            p.kwota = q.value(2).toLongLong();
        out.append(p);
    }
    return out;
}

QStringList czytajJednostki(QSqlDatabase db, int head)
{
    sql::Query q(db, s(statements::jednostki));
    q.bind(QStringLiteral(":head"), head).exec();
    QStringList out;
    while (q.next())
        out << q.text(0) + QLatin1Char('*') + Zmien_znaki(q.text(1));
    return out;
}

QStringList czytajPodpowiedzi(QSqlDatabase db, int head, Podpowiedz which)
{
    sql::Query q(db,
                 s(which == Podpowiedz::Przeznaczenie ? statements::przeznaczenie : statements::sprzedawca));
    q.bind(QStringLiteral(":head"), head).exec();
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

// The list grows while it is searched, so repeats within values are dropped as well: "Papier" and
// "papier" added to an empty list leave "Papier". A kept text goes in untrimmed.
void dodajPodpowiedzi(QStringList& list, const QStringList& values)
{
    for (const QString& v : values)
        if (!v.trimmed().isEmpty() && !list.contains(v, Qt::CaseInsensitive))
            list << v;
}

// The two sums come from separate statements bound alike. With plan 200000 and wykonano 50000
// procent() gives 25.
Statystyka czytajStatystyke(QSqlDatabase db, int head, const QString& rok)
{
    Statystyka out;
    const sql::Bindings values{{QStringLiteral(":head"), head},
                               {QStringLiteral(":rok"), rok.trimmed().toInt()}};
    out.plan = sql::scalar(db, s(statements::plan), values).toLongLong();
    out.wykonano = sql::scalar(db, s(statements::wykonano), values).toLongLong();
    return out;
}

// The row is looked for by id and account together, so a row that now belongs to another account
// counts as gone.
void wymagajWiersza(QSqlDatabase db, int changed, const QString& table, int id, int head, const QString& gone)
{
    sql::requireRow(std::move(db), changed, table, QStringLiteral("id = :id AND Head_ID = :head"),
                    {{QStringLiteral(":id"), id}, {QStringLiteral(":head"), head}}, gone);
}

} // namespace vorn::budget
