/*
 * Turns a filter into one statement with bound values, runs it for an account's year, and judges
 * and words the figures that come back. Amounts leave the database multiplied by 100 and stay
 * whole grosze in qint64, so sums and comparisons are exact; only percentages and cell sorting use
 * double. sprawdzWartosc reads codes and amounts the same way as zapytanieListy, so what it
 * refuses in modes 0, 1 and 3 is what would select no rows. Nothing is kept between calls.
 */
#include "budget/plans/lista.h"

#include "budget/core/kwoty.h"
#include "budget/core/znaki.h"
#include "budget/plans/plan.h"
#include "budget/plans/wpis.h"
#include "platform/sql/query.h"
#include "platform/text/numbers.h"

#include <optional>

namespace vorn::budget {

namespace statements {
// Summed apart from the entries: joined to them, a plan line with three entries would add its
// Kwota three times. A sum of 12.34 comes back as 1234.
const char* const figuryGrupPlan = "SELECT Grupa, CAST(SUM(Kwota) * 100 AS SIGNED) FROM Budzet_Firmy "
                             "WHERE Head_ID = :h AND Rok_budzet = :r GROUP BY Grupa";
// Entries count here by their own account, year and group columns, whereas zapytanieListy reaches
// them through id_b.
const char* const figuryGrupWykonanie = "SELECT Grupa, CAST(SUM(Brutto) * 100 AS SIGNED) FROM Budzet_szcz "
                                  "WHERE Head_ID = :h AND Rok_budzet = :r GROUP BY Grupa";
} // namespace statements

namespace {

// The typed amount as the server's decimal text, exact to the grosz, read as the entry window reads
// an amount whatever the computer's separators. One beyond every column's amount compares as such.
std::optional<QString> wpisanaKwota(const QString& typed)
{
    const text::NumberFit fit = text::moneyFit(typed.trimmed());
    if (fit == text::NumberFit::NotNumber)
        return std::nullopt;
    if (fit == text::NumberFit::TooLarge) {
        // One grosz past the largest column amount, with the typed sign kept, so a comparison
        // still has its natural answer: "less than" a huge number finds the lines, "equal to" it
        // finds none.
        const qint64 beyond = text::largestColumnCents + 1;
        return kwotaSql(typed.trimmed().startsWith(QLatin1Char('-')) ? -beyond : beyond);
    }
    // Dereferenced without a test: czytajKwote must read whatever moneyFit has let through, so the
    // two have to accept the same forms.
    return kwotaSql(*czytajKwote(typed));
}

} // namespace

ZapytanieListy zapytanieListy(int head, int rok, const FiltrListy& filtr)
{
    ZapytanieListy z;
    // The LEFT JOIN keeps lines that have no entries; COUNT(s.id) skips their nulls and gives 0,
    // and COALESCE turns their missing sum into 0.
    z.sql = QStringLiteral(
        "SELECT f.id, f.Grupa, f.Opis_Grupa, f.PGrupa, f.Opis_PGrupa, CAST(f.Kwota * 100 AS SIGNED), "
        "COUNT(s.id), CAST(COALESCE(SUM(s.Brutto), 0) * 100 AS SIGNED) "
        "FROM Budzet_Firmy f LEFT JOIN Budzet_szcz s ON s.id_b = f.id "
        "WHERE f.Head_ID = :h AND f.Rok_budzet = :r");
    z.wartosci = {{QStringLiteral(":h"), head}, {QStringLiteral(":r"), rok}};
    const QString v = filtr.wartosc.trimmed();
    // A value that cannot match (no number where one is compared) gives no rows rather than a guess.
    const auto add = [&z](const char* condition, const std::optional<QVariant>& value) {
        // The refused value leaves no :v in the text, so none is bound. At most one condition is
        // added per statement, which lets them share that name.
        if (!value) {
            z.sql += QLatin1String(" AND 1 = 0");
            return;
        }
        z.sql += QLatin1String(condition);
        z.wartosci.append({QStringLiteral(":v"), *value});
    };
    const std::optional<QVariant> none;
    if (filtr.rodzaj == FiltrListy::Rodzaj::Litera) {
        add(" AND f.Opis_PGrupa LIKE :v", QVariant(filtr.litera + QLatin1Char('%')));
    } else if (filtr.rodzaj == FiltrListy::Rodzaj::Szukaj) {
        bool ok = false;
        switch (filtr.tryb) {
        case 0: {
            const int code = v.toInt(&ok);
            add(" AND f.Grupa = :v", ok ? std::optional<QVariant>(code) : none);
            break;
        }
        case 1: {
            const int code = v.toInt(&ok);
            add(" AND f.PGrupa = :v", ok ? std::optional<QVariant>(code) : none);
            break;
        }
        case 2: {
            // For "pal" these give %pal%, pal%, %pal and pal, in the order of precyzja; a
            // precision out of range falls back to the first.
            static const char* const patterns[] = {"%%1%", "%1%", "%%1", "%1"};
            const int p = filtr.precyzja >= 0 && filtr.precyzja < 4 ? filtr.precyzja : 0;
            add(" AND f.Opis_PGrupa LIKE :v", QVariant(QString::fromLatin1(patterns[p]).arg(v)));
            break;
        }
        case 3: {
            // The order is that of precyzja, so a new comparison must keep the existing positions;
            // out of range means equality.
            static const char* const comparisons[] = {" AND f.Kwota = :v", " AND f.Kwota <= :v",
                                                      " AND f.Kwota >= :v", " AND f.Kwota < :v",
                                                      " AND f.Kwota > :v"};
            const int p = filtr.precyzja >= 0 && filtr.precyzja < 5 ? filtr.precyzja : 0;
            const std::optional<QString> amount = wpisanaKwota(v);
            add(comparisons[p], amount ? std::optional<QVariant>(*amount) : none);
            break;
        }
        case 4: {
            const int nr = v.toInt(&ok);
            // A subquery, because a condition on the joined s would also cut the count and the sum
            // down to the matching entry. This way the line found keeps its full totals.
            add(" AND EXISTS (SELECT 1 FROM Budzet_szcz e WHERE e.id_b = f.id AND e.Nr_Ewidencji = :v)",
                ok ? std::optional<QVariant>(nr) : none);
            break;
        }
        // An unknown mode, such as the default -1, adds no condition and lists the whole year.
        default:
            break;
        }
    }
    // Appended last, since the conditions above belong to the WHERE clause. Each plain column of
    // the SELECT is named, as strict grouping on the server requires.
    z.sql += QStringLiteral(" GROUP BY f.id, f.Grupa, f.Opis_Grupa, f.PGrupa, f.Opis_PGrupa, f.Kwota "
                            "ORDER BY f.Grupa, f.PGrupa");
    return z;
}

QList<WierszListy> czytajListe(QSqlDatabase db, int head, int rok, const FiltrListy& filtr)
{
    const ZapytanieListy z = zapytanieListy(head, rok, filtr);
    sql::Query q(db, z.sql);
    for (const auto& [name, value] : z.wartosci)
        q.bind(name, value);
    q.exec();
    QList<WierszListy> rows;
    while (q.next()) {
        WierszListy w;
        // Columns are read by position, so this order must follow the SELECT list in
        // zapytanieListy.
        w.id = q.value(0).toInt();
        w.Grupa = q.value(1).toInt();
        w.Opis_Grupa = Zmien_znaki(q.text(2));
        w.PGrupa = q.value(3).toInt();
        w.Opis_PGrupa = Zmien_znaki(q.text(4));
        w.kwota = q.value(5).toLongLong();
        w.pozycji = q.value(6).toInt();
        w.wykonano = q.value(7).toLongLong();
        rows.append(w);
    }
    return rows;
}

QHash<int, FiguryGrupy> czytajFiguryGrup(QSqlDatabase db, int head, int rok)
{
    // operator[] creates a group at its first mention with both figures 0, so the two results
    // merge whichever side a group appears on. One with entries but no plan gets plan 0, and
    // procent() then gives 0 rather than dividing by it.
    QHash<int, FiguryGrupy> out;
    {
        sql::Query q(db, QString::fromLatin1(statements::figuryGrupPlan));
        q.bind({{QStringLiteral(":h"), head}, {QStringLiteral(":r"), rok}}).exec();
        while (q.next())
            out[q.value(0).toInt()].plan = q.value(1).toLongLong();
    }
    sql::Query q(db, QString::fromLatin1(statements::figuryGrupWykonanie));
    q.bind({{QStringLiteral(":h"), head}, {QStringLiteral(":r"), rok}}).exec();
    while (q.next())
        out[q.value(0).toInt()].wykonano = q.value(1).toLongLong();
    return out;
}

BladWartosci sprawdzWartosc(int tryb, const QString& wartosc)
{
    const QString v = wartosc.trimmed();
    bool ok = false;
    if (tryb == 0 || tryb == 1) {
        // "3000000000" does not fit an int and ends as ZaDuza, "abc" as Calkowita.
        v.toInt(&ok);
        if (ok)
            return BladWartosci::Brak;
        // A code beyond what the column holds is a whole number all the same.
        return text::numberFit(false, v, std::numeric_limits<int>::max()) == text::NumberFit::TooLarge
                   ? BladWartosci::ZaDuza
                   : BladWartosci::Calkowita;
    }
    if (tryb == 3)
        return wpisanaKwota(v) ? BladWartosci::Brak : BladWartosci::Kwota;
    // Descriptions may be any text, even empty. Mode 4 is not checked here either: a register
    // number that is no integer simply finds no rows.
    return BladWartosci::Brak;
}

QString bladWartosciText(BladWartosci blad, int tryb)
{
    switch (blad) {
    case BladWartosci::ZaDuza:
        // The mode matters for this message alone: 1 names the subgroup code, anything else the
        // group code.
        return text::wholeTooLargeText(tryb == 1 ? QStringLiteral("Kod - klasyfikacji Podgrupy")
                                                 : QStringLiteral("Kod - klasyfikacji Grupy"),
                                       std::numeric_limits<int>::max());
    case BladWartosci::Calkowita:
        return QStringLiteral(
            "Uruchomiono wyszukiwanie wdług grupy budżetowej! W pisz w polu liczbę całkowitą");
    case BladWartosci::Kwota:
        return QStringLiteral(
            "Uruchomiono wyszukiwanie wdług kwoty! W pisz w polu liczbę całkowitą lub rzeczywistą");
    case BladWartosci::Brak:
        break;
    }
    return {};
}

QColor kolorWiersza(qint64 plan, qint64 wykonano)
{
    // The order of the tests decides. With a plan of 10000 grosze, 10001 is red, 10000 purple, 1
    // to 9999 green and 0 black. Equal amounts with no positive plan pass the second test and end
    // black in the third.
    if (wykonano > plan)
        return QColor(0xFF, 0x00, 0x00);
    if (wykonano == plan && plan > 0)
        return QColor(0x80, 0x00, 0x80);
    if (wykonano >= plan || wykonano <= 0)
        return QColor(Qt::black);
    return QColor(0x00, 0x80, 0x00);
}

std::optional<double> wartoscKomorki(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    t.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

int porownajKomorki(const QString& a, const QString& b, const QLocale& locale)
{
    const std::optional<double> x = wartoscKomorki(a, locale);
    const std::optional<double> y = wartoscKomorki(b, locale);
    // By value "9" comes before "10", which text order would reverse. If either cell is empty or
    // no number, both are compared as text.
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return QString::compare(a, b, Qt::CaseInsensitive);
}

QString stopkaGrupy(const FiguryGrupy& g)
{
    // A plan of 10000 grosze with 2500 executed shows 25 percent.
    return QStringLiteral("Budżet: [") + kwotaText(g.plan) + QStringLiteral("]  Wykonano: [") +
           liczbaText(g.procent(), QStringLiteral("##0.00")) + QStringLiteral(" %]");
}

QString statusListy(const QString& rok, qint64 wykonano, qint64 plan)
{
    // The balance goes negative once more is executed than planned: 10000 less 12500 is -2500
    // grosze. The executed sum comes before the plan here, the reverse of kolorWiersza, and the
    // compiler cannot notice a swap.
    return QStringLiteral("Rok: [") + rok + QStringLiteral("]  Wykonano: [") + kwotaText(wykonano) +
           QStringLiteral("]   Saldo: [") + kwotaText(plan - wykonano) + QStringLiteral("]   Budżet: [") +
           kwotaText(plan) + QStringLiteral("]");
}

QString tytulEksportu(bool panelOtwarty, int tryb, const QString& wartosc, const QString& rok)
{
    if (!panelOtwarty)
        return QStringLiteral("Budżet szczegóły: ") + rok;
    switch (tryb) {
    case 0:
    case 1:
        return QStringLiteral("Budżet szczegóły. Według kodu: ") + wartosc;
    case 2:
        return QStringLiteral("Budżet szczegóły. Według opisu : ") + wartosc;
    case 3:
        return QStringLiteral("Budżet szczegóły. Według kwoty: ") + wartosc;
    // With the panel open, modes without a wording of their own, such as 4, give an empty title;
    // the year is used only while it is closed.
    default:
        return QString();
    }
}

} // namespace vorn::budget
