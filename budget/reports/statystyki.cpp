/*
 * Reads plan and execution sums from the database and turns them into the table texts and chart
 * points of the statistics views. For groups and years, sumy runs one statement for the plan and
 * one for the execution, porownanie joins them in memory by key, and widokPorownania formats the
 * result. For the plan lines of one group a single joined statement reads both, and widokPodgrup
 * formats them. Amounts stay whole grosze until the view is built; the view functions work on the
 * lists alone and touch no database.
 */
#include "budget/reports/statystyki.h"

#include "budget/core/kwoty.h"
#include "budget/core/znaki.h"
#include "platform/sql/query.h"

#include <QHash>

namespace vorn::budget {

namespace statements {
// Scaling before the cast keeps the grosze: a sum of 1234.56 comes back as 123456.
const char* const planGrup = "SELECT Grupa, CAST(SUM(Kwota) * 100 AS SIGNED) FROM Budzet_Firmy "
                             "WHERE Head_ID = :head AND Rok_budzet = :rok GROUP BY Grupa ORDER BY Grupa";
// Needs no ORDER BY, as its rows go into a hash; the plan statement sets the order.
const char* const wykonanieGrup = "SELECT Grupa, CAST(SUM(Brutto) * 100 AS SIGNED) FROM Budzet_szcz "
                                  "WHERE Head_ID = :head AND Rok_budzet = :rok GROUP BY Grupa";
const char* const planLat = "SELECT Rok_budzet, CAST(SUM(Kwota) * 100 AS SIGNED) FROM Budzet_Firmy "
                            "WHERE Head_ID = :head GROUP BY Rok_budzet ORDER BY Rok_budzet";
const char* const wykonanieLat = "SELECT Rok_budzet, CAST(SUM(Brutto) * 100 AS SIGNED) FROM Budzet_szcz "
                                 "WHERE Head_ID = :head GROUP BY Rok_budzet";
// A line's entries are those booked against it, as the budget list counts them.
const char* const pozycjeGrupy =
    "SELECT f.id, f.PGrupa, f.Opis_PGrupa, CAST(f.Kwota * 100 AS SIGNED), COUNT(s.id), "
    "CAST(COALESCE(SUM(s.Brutto), 0) * 100 AS SIGNED) FROM Budzet_Firmy f "
    "LEFT JOIN Budzet_szcz s ON s.id_b = f.id "
    "WHERE f.Head_ID = :head AND f.Rok_budzet = :rok AND f.Grupa = :grupa "
    "GROUP BY f.id, f.PGrupa, f.Opis_PGrupa, f.Kwota ORDER BY f.PGrupa, f.id";
} // namespace statements

namespace {

// Latin-1 is enough while the statements are plain ASCII; a letter such as "ł" in the SQL would be
// garbled.
QString s(const char* statement)
{
    return QString::fromLatin1(statement);
}

int rokValue(const QString& rok)
{
    // No plan line has year 0: an empty year reads nothing.
    return rok.trimmed().toInt();
}

// Sums per key of one statement, in the statement's order.
QList<QPair<int, qint64>> sumy(QSqlDatabase db, const char* statement, sql::Bindings values)
{
    sql::Query q(db, s(statement));
    q.bind(values).exec();
    QList<QPair<int, qint64>> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toLongLong()});
    return out;
}

// The plan decides which keys appear and in what order. Plan (1, 10000), (2, 5000) with execution
// (1, 2500), (3, 700) gives (1, 10000, 2500) and (2, 5000, 0); key 3 is dropped.
QList<Porownanie> porownanie(const QList<QPair<int, qint64>>& plan, const QList<QPair<int, qint64>>& wykonano)
{
    QHash<int, qint64> done;
    for (const auto& [kod, suma] : wykonano)
        done.insert(kod, suma);
    QList<Porownanie> out;
    for (const auto& [kod, suma] : plan)
        out.append({kod, suma, done.value(kod, 0)});
    return out;
}

QString procentText(double procent, const QString& mask)
{
    return liczbaText(procent, mask) + QStringLiteral(" %");
}

WidokStatystyki widokPorownania(const QList<Porownanie>& rows, const QString& pierwsza, Qt::Alignment procent,
                                const QString& panel, const QString& naglowek)
{
    WidokStatystyki w;
    w.kolumny = {{pierwsza, 100, Qt::AlignLeft},
                 {QStringLiteral("Budżet"), 150, Qt::AlignRight},
                 {QStringLiteral("Wykonano"), 150, Qt::AlignRight},
                 {QStringLiteral("(%) wykonania"), 150, procent}};
    w.Panel4 = panel;
    // The table rows and both chart series are filled in step, so one index means the same key in
    // each. A plan of 20000 with 5000 executed shows 25 per cent. The panel text keeps a trailing
    // ", " after the last code.
    for (const Porownanie& r : rows) {
        w.wiersze.append({QString::number(r.kod), kwotaText(r.plan), kwotaText(r.wykonano),
                          procentText(r.procent(), QStringLiteral("##0.00"))});
        w.plan.append(r.plan);
        w.wykonano.append(r.wykonano);
        w.Panel4 += QString::number(r.kod) + QStringLiteral(", ");
    }
    w.tytul = naglowek;
    return w;
}

} // namespace

QList<Porownanie> porownanieGrup(QSqlDatabase db, int head, const QString& rok)
{
    // Both statements share these bindings, so a placeholder added to one has to be added to the
    // other.
    const sql::Bindings values{{QStringLiteral(":head"), head}, {QStringLiteral(":rok"), rokValue(rok)}};
    return porownanie(sumy(db, statements::planGrup, values), sumy(db, statements::wykonanieGrup, values));
}

QList<Porownanie> porownanieLat(QSqlDatabase db, int head)
{
    const sql::Bindings values{{QStringLiteral(":head"), head}};
    return porownanie(sumy(db, statements::planLat, values), sumy(db, statements::wykonanieLat, values));
}

// Entries are tied to a line by id_b, not by their own group code as in porownanieGrup. The left
// join keeps a line without entries, with count 0 and sum 0.
QList<PozycjaGrupy> pozycjeGrupy(QSqlDatabase db, int head, const QString& rok, int grupa)
{
    sql::Query q(db, s(statements::pozycjeGrupy));
    q.bind({{QStringLiteral(":head"), head},
            {QStringLiteral(":rok"), rokValue(rok)},
            {QStringLiteral(":grupa"), grupa}})
        .exec();
    QList<PozycjaGrupy> out;
    while (q.next()) {
        PozycjaGrupy p;
        p.id = q.value(0).toInt();
        p.PGrupa = q.value(1).toInt();
        p.Opis_PGrupa = q.text(2);
        p.Kwota = q.value(3).toLongLong();
        p.figury = figuryPozycji(q.value(4).toInt(), q.value(5).toLongLong(), p.Kwota);
        out.append(p);
    }
    return out;
}

// "12 - Biuro" gives 12. Text without a number before the hyphen, or starting with a hyphen, gives
// 0, so 0 cannot be told apart from a real code 0.
int kodGrupy(const QString& item)
{
    QString code = item.section(QLatin1Char('-'), 0, 0);
    code.remove(QLatin1Char('-'));
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? value : 0;
}

WidokStatystyki widokGrup(const QList<Porownanie>& rows, const QString& naglowek)
{
    return widokPorownania(rows, QStringLiteral("Grupa"), Qt::AlignHCenter, QStringLiteral("Grupy budżetowe: "),
                           naglowek);
}

WidokStatystyki widokLat(const QList<Porownanie>& rows, const QString& naglowek)
{
    return widokPorownania(rows, QStringLiteral("Rok"), Qt::AlignRight, QStringLiteral("Lata budżetowe: "),
                           naglowek);
}

// Takes the percentage and balance ready from the line's figures instead of computing them as the
// other two views do. Group 5 with subgroups 1 and 2 gives the title "Grupa [5]" and the panel
// text "Grupa [5]: 1, 2, ".
WidokStatystyki widokPodgrup(const QList<PozycjaGrupy>& rows, int grupa)
{
    WidokStatystyki w;
    w.kolumny = {{QStringLiteral("Klasyfikacja"), 80, Qt::AlignLeft},
                 {QStringLiteral("Zadanie"), 270, Qt::AlignLeft},
                 {QStringLiteral("Budżet"), 120, Qt::AlignRight},
                 {QStringLiteral("Wykonano"), 120, Qt::AlignRight},
                 {QStringLiteral("Saldo"), 120, Qt::AlignRight},
                 {QStringLiteral("(%) wykonania"), 120, Qt::AlignHCenter}};
    w.tytul = QStringLiteral("Grupa [") + QString::number(grupa) + QLatin1Char(']');
    w.Panel4 = w.tytul + QStringLiteral(": ");
    for (const PozycjaGrupy& p : rows) {
        w.wiersze.append({QString::number(p.PGrupa), Popraw_polskie_znaki(p.Opis_PGrupa), kwotaText(p.Kwota),
                          kwotaText(p.figury.wykonano), kwotaText(p.figury.saldo),
                          procentText(p.figury.procent, QStringLiteral("0.00"))});
        w.plan.append(p.Kwota);
        w.wykonano.append(p.figury.wykonano);
        w.Panel4 += QString::number(p.PGrupa) + QStringLiteral(", ");
    }
    return w;
}

QString etykietaPunktu(qint64 grosze)
{
    // Passes its own mask, so changing the default format of kwotaText leaves the chart labels as
    // they are.
    return kwotaText(grosze, QStringLiteral("# ### #00.00"));
}

} // namespace vorn::budget
