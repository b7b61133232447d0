/*
 * Runs the queries of the statistics and shapes their rows into the lists, totals and texts that
 * the windows show. Each query function takes its SQL from one table by name, binds the unit and
 * its other limits, and collects the rows. Monthly results share one helper that yields twelve
 * places, and summed times share one conversion that carries minutes into hours. Several loops
 * depend on the ordering written in their statement, so the SQL and the loop reading it must be
 * changed together.
 */
#include "main/statistics/statystyki.h"

#include "platform/sql/query.h"

#include <QHash>
#include <functional>
#include <stdexcept>

namespace vorn::statistics {
namespace {

// Every statement of the statistics, by name; a month of a date column is read by the server, and an
// empty date has none.
const QHash<QString, QString>& statements()
{
    // Two notions of year are used here. Some statements compare the year of the departure date
    // with a number, others compare the Rok column with the text passed in. An action whose date
    // and Rok disagree therefore counts under different years in different statistics.
    static const QHash<QString, QString> t{
        {QStringLiteral("wyjazdy_rok"), QStringLiteral("SELECT COUNT(id) AS n, SUM(Suma_Godzin) AS g, SUM(Suma_Minut) AS m FROM Akcje WHERE NIP_ID = :nip AND YEAR(NULLIF(Data_wyjazdu, '')) = :year")},
        {QStringLiteral("lata"), QStringLiteral("SELECT Rok FROM Archiwa WHERE NIP_ID = :nip ORDER BY id")},
        {QStringLiteral("akcje_miesiecznie"), QStringLiteral("SELECT MONTH(NULLIF(Data_wyjazdu, '')) AS mies, COUNT(id) AS suma FROM Akcje WHERE NIP_ID = :nip AND YEAR(NULLIF(Data_wyjazdu, '')) = :year GROUP BY mies")},
        {QStringLiteral("rodzaje"), QStringLiteral("SELECT Rodzaj_akcji, COUNT(id) AS ilosc FROM Akcje WHERE NIP_ID = :nip AND Rok = :year GROUP BY Rodzaj_akcji ORDER BY ilosc DESC, Rodzaj_akcji")},
        {QStringLiteral("godziny"), QStringLiteral("SELECT MONTH(NULLIF(Data_wyjazdu, '')) AS mies, SUM(Suma_Godzin) AS suma_G, SUM(Suma_Minut) AS suma_m FROM Akcje WHERE NIP_ID = :nip AND Rok = :year GROUP BY mies")},
        {QStringLiteral("zawody"), QStringLiteral("SELECT MONTH(NULLIF(Data_zawodow, '')) AS mies, COUNT(id) AS ilosc FROM Zawody WHERE NIP_ID = :nip AND Rok = :year GROUP BY mies")},
        {QStringLiteral("miasta"), QStringLiteral("SELECT Miasto FROM Akcje WHERE NIP_ID = :nip AND Rok = :year ORDER BY Miasto DESC")},
        {QStringLiteral("zawody_lata"), QStringLiteral("SELECT Rok, COUNT(id) AS ilosc FROM Zawody WHERE NIP_ID = :nip GROUP BY Rok")},
        {QStringLiteral("akcje_lata"), QStringLiteral("SELECT Rok, COUNT(id) AS Policz, SUM(Suma_Godzin) AS SG, SUM(Suma_Minut) AS SM FROM Akcje WHERE NIP_ID = :nip GROUP BY Rok ORDER BY Rok")},
        {QStringLiteral("slupki"), QStringLiteral("SELECT MONTH(NULLIF(Data_wyjazdu, '')) AS mies, COUNT(id) AS Ilosc FROM Akcje WHERE NIP_ID = :nip AND Rok = :year GROUP BY mies")},
        {QStringLiteral("akcje_miesiaca"), QStringLiteral("SELECT id, Data_wyjazdu, Lokalizacja, Rodzaj_akcji, Adres_zdarzenia, Miasto, Suma_Godzin, Suma_Minut, Uczestnikow, Sprzetow FROM Akcje WHERE NIP_ID = :nip AND Rok = :year AND MONTH(NULLIF(Data_wyjazdu, '')) = :month ORDER BY Data_wyjazdu")},
        {QStringLiteral("udzialy_SP"), QStringLiteral("SELECT p.id_akcji, p.Rok, a.Rodzaj_akcji FROM Akcje_sprzety p LEFT JOIN Akcje a ON a.id = p.id_akcji AND a.Rok = p.Rok AND a.NIP_ID = p.NIP_ID WHERE p.NIP_ID = :nip AND p.id_sprzet = :id ORDER BY p.Rok, p.id_akcji")},
        {QStringLiteral("udzialy_CZ"), QStringLiteral("SELECT p.id_akcji, p.Rok, a.Rodzaj_akcji FROM Akcje_czlonkowie p LEFT JOIN Akcje a ON a.id = p.id_akcji AND a.Rok = p.Rok AND a.NIP_ID = p.NIP_ID WHERE p.NIP_ID = :nip AND p.id_czlonek = :id ORDER BY p.Rok, p.id_akcji")},
        {QStringLiteral("szczegoly"), QStringLiteral("SELECT Rodzaj_akcji, Lokalizacja, Dowodca, Suma_Godzin, Suma_Minut, Adres_zdarzenia, Miasto, Uczestnikow, Sprzetow FROM Akcje WHERE NIP_ID = :nip AND id = :id AND Rok = :year")},
        {QStringLiteral("wyjazdy_miesiac"), QStringLiteral("SELECT COUNT(id) AS n, SUM(Suma_Godzin) AS g, SUM(Suma_Minut) AS m FROM Akcje WHERE NIP_ID = :nip AND YEAR(NULLIF(Data_wyjazdu, '')) = :year AND MONTH(NULLIF(Data_wyjazdu, '')) = :month")},
    };
    return t;
}

QString sqlText(const char* name) { return statements().value(QString::fromLatin1(name)); }

} // namespace

// An unknown name gives a null string, not an error.
QString statementText(const QString& name) { return statements().value(name); }

namespace {

// Surrounding blanks are accepted, and text that is no number becomes 0.
int yearNumber(const QString& year) { return year.trimmed().toInt(); }

// Twelve values from rows of a month number and a value; rows without a month are left out.
template <class Value> QList<Value> byMonth(sql::Query& q, Value empty, const std::function<Value(sql::Query&)>& value)
{
    // The statements group by month, so a month has at most one row and plain assignment is
    // enough. Month 3 lands at index 2, and months without a row keep the `empty` value, so the
    // result has twelve entries even for an empty year.
    QList<Value> months(12, empty);
    while (q.next()) {
        const int m = q.toInt(QStringLiteral("mies"));
        if (m >= 1 && m <= 12)
            months[m - 1] = value(q);
    }
    return months;
}

} // namespace

// Hours and minutes are summed separately by the server, so the minutes can exceed 59: 5 hours and
// 135 minutes become 7 hours and 15 minutes.
Czas Czas::carried(qint64 hours, qint64 minutes)
{
    Czas c;
    c.godz = int(hours + minutes / 60);
    c.min = int(minutes % 60);
    return c;
}

QString Wyjazdy::iloscText() const { return QStringLiteral("Wyjazdów: ") + QString::number(ilosc); }

QString Wyjazdy::czasText() const
{
    return QString::number(czas.godz) + QStringLiteral(" godz; ") + QString::number(czas.min) + QStringLiteral(" min");
}

// Month 0 stands for the whole year. The same test picks the statement and decides whether :month
// is bound, since only the monthly statement has that placeholder.
Wyjazdy wyjazdy(QSqlDatabase db, const QString& nip, const QString& year, int month)
{
    sql::Query q(db, sqlText(month ? "wyjazdy_miesiac" : "wyjazdy_rok"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), yearNumber(year)}});
    if (month)
        q.bind(QStringLiteral(":month"), month);
    q.exec();
    Wyjazdy w;
    // A count without grouping returns one row even when nothing matches. Its sums are then null
    // and convert to 0, which gives zero departures and zero time.
    if (q.next()) {
        w.ilosc = q.toInt(QStringLiteral("n"));
        w.czas = Czas::carried(q.value(QStringLiteral("g")).toLongLong(), q.value(QStringLiteral("m")).toLongLong());
    }
    return w;
}

// Years keep the order of their archive records, and a repeated year stays at its first place.
QStringList lataJednostki(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, sqlText("lata"));
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList years;
    while (q.next()) {
        const QString year = q.text(0);
        if (!years.contains(year))
            years << year;
    }
    return years;
}

// A number outside 1 to 12 gives an empty string.
QString rzymski(int month)
{
    static const char* const numerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(numerals[month - 1]) : QString();
}

// The year is bound as a number here because the statement compares it with YEAR() of the
// departure date; the other monthly functions bind the text for Rok.
Miesiace akcjeMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("akcje_miesiecznie"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), yearNumber(year)}}).exec();
    return byMonth<double>(q, 0.0, [](sql::Query& r) { return double(r.toInt(QStringLiteral("suma"))); });
}

// The statement delivers the most frequent kind first and breaks ties by name, and the list keeps
// that order.
QList<Ilosc> rodzajeAkcji(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("rodzaje"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}}).exec();
    QList<Ilosc> kinds;
    while (q.next())
        kinds.append({q.text(0), q.toInt(QStringLiteral("ilosc"))});
    return kinds;
}

Miesiace godzinyMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("godziny"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}}).exec();
    // The month's minutes are carried into hours before the time is turned into one decimal number
    // for the chart.
    return byMonth<double>(q, 0.0, [](sql::Query& r) {
        return Czas::carried(r.value(QStringLiteral("suma_G")).toLongLong(), r.value(QStringLiteral("suma_m")).toLongLong())
            .decimal();
    });
}

Miesiace zawodyMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("zawody"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}}).exec();
    return byMonth<double>(q, 0.0, [](sql::Query& r) { return double(r.toInt(QStringLiteral("ilosc"))); });
}

QList<Ilosc> miejscowosci(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("miasta"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}}).exec();
    QList<Ilosc> towns;
    // Maps a town to its position in `towns`. Positions stay valid because the list only grows at
    // its end. Names are trimmed first, so "Wola" and "Wola " count as one town, while a
    // difference in letter case keeps them apart.
    QHash<QString, qsizetype> index;
    while (q.next()) {
        const QString town = q.text(0).trimmed();
        const auto it = index.constFind(town);
        if (it != index.constEnd()) {
            ++towns[*it].ilosc;
        } else {
            index.insert(town, towns.size());
            towns.append({town, 1});
        }
    }
    return towns;
}

QList<Rocznie> wedlugLat(QSqlDatabase db, const QString& nip)
{
    // Competitions are read first so that each year of actions can look up its count below. The
    // years listed come from the actions alone; a year with competitions but no actions gets no
    // entry.
    QHash<QString, int> competitions;
    sql::Query z(db, sqlText("zawody_lata"));
    z.bind(QStringLiteral(":nip"), nip).exec();
    while (z.next())
        competitions.insert(z.text(0), z.toInt(QStringLiteral("ilosc")));

    sql::Query q(db, sqlText("akcje_lata"));
    q.bind(QStringLiteral(":nip"), nip).exec();
    QList<Rocznie> years;
    while (q.next()) {
        const QString year = q.text(0);
        if (year.trimmed().isEmpty())
            continue;
        Rocznie r;
        r.rok = year;
        r.akcje = q.toInt(QStringLiteral("Policz"));
        r.godziny = Czas::carried(q.value(QStringLiteral("SG")).toLongLong(), q.value(QStringLiteral("SM")).toLongLong())
                        .decimal();
        // The lookup uses the year's text exactly as read, and a year without competitions gets 0.
        r.zawody = competitions.value(year);
        years.append(r);
    }
    return years;
}

QList<int> akcjeWMiesiacach(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, sqlText("slupki"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}}).exec();
    return byMonth<int>(q, 0, [](sql::Query& r) { return r.toInt(QStringLiteral("Ilosc")); });
}

// Scales a bar to about 300 for the largest count, in steps of 10 above a base of 4. With count 5
// and largest 10 the target is 150, which makes 15 steps and a height of 154; the largest itself
// gets 304. A count of zero or less, or no positive largest, gives the bare base of 4.
int wysokoscSlupka(int count, int largest)
{
    if (count <= 0 || largest <= 0)
        return 4;
    // Adding half of `largest` rounds the division to the nearest whole number, and 300LL keeps
    // the product from overflowing an int.
    const int target = int((300LL * count + largest / 2) / largest);
    // Steps are rounded up and are at least one, so 1 out of 1000, whose target is 0, still gets
    // 14 and differs from an empty month.
    int steps = qMax(1, (target - 4 + 9) / 10);
    return 4 + 10 * steps;
}

QList<AkcjaMiesiaca> akcjeMiesiaca(QSqlDatabase db, const QString& nip, const QString& year, int month)
{
    sql::Query q(db, sqlText("akcje_miesiaca"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":year"), year}, {QStringLiteral(":month"), month}}).exec();
    QList<AkcjaMiesiaca> rows;
    // Reads a column as an integer and writes it back as text, because the row holds its figures
    // as strings. In the row below, column 3, the kind, goes before column 2, the location, so the
    // indexes are deliberately out of sequence.
    const auto number = [&](const char* column) { return QString::number(q.toInt(QString::fromLatin1(column))); };
    while (q.next())
        rows.append({q.text(0), q.text(1), q.text(3), q.text(2), q.text(4), q.text(5), number("Suma_Godzin"),
                     number("Suma_Minut"), number("Uczestnikow"), number("Sprzetow")});
    return rows;
}

StatystykaWyjazdow statystykaWyjazdow(QSqlDatabase db, const QString& nip, const QString& typ, int id)
{
    // Only "SP" selects the equipment table; any other value reads the members' table. Both
    // statements return the same three columns, so one loop serves both.
    const bool item = typ == QStringLiteral("SP");
    sql::Query q(db, sqlText(item ? "udzialy_SP" : "udzialy_CZ"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    StatystykaWyjazdow s;
    QHash<QString, qsizetype> kinds;
    while (q.next()) {
        Udzial u;
        u.id_akcji = q.value(0).toInt();
        u.rok = q.text(1).toInt();
        // The left join keeps a participation whose action is not found. Its kind is then null and
        // is marked "!", which keeps it apart from an action whose kind is merely empty.
        u.typ = q.value(2).isNull() ? QStringLiteral("!") : q.text(2);
        s.udzialy.append(u);
        // Kinds are counted by their first 29 characters, so longer ones that agree that far share
        // one entry. The participation stored above keeps the full text.
        const QString kind = u.typ.left(29);
        const auto it = kinds.constFind(kind);
        if (it != kinds.constEnd()) {
            ++s.typy[*it].ilosc;
        } else {
            kinds.insert(kind, s.typy.size());
            s.typy.append({kind, 1});
        }
        const QString year = q.text(1);
        // Comparing with the last entry alone is enough because the rows come ordered by year.
        // Rows of 2021, 2021 and 2022 give two entries, counting 2 and 1. In another order a year
        // could appear twice.
        if (s.lata.isEmpty() || s.lata.last().rok != year)
            s.lata.append({year, 0});
        ++s.lata.last().ilosc;
        ++s.suma;
    }
    return s;
}

int ikonaRodzaju(const QString& kind)
{
    static const QHash<QString, int> icons{{QStringLiteral("pożar"), 61},
                                           {QStringLiteral("wypadek drogowy"), 48},
                                           {QStringLiteral("akcja powodziowa"), 63},
                                           {QStringLiteral("ratownictwo chemiczne"), 62},
                                           {QStringLiteral("fałszywy alarm"), 31},
                                           {QStringLiteral("miejscowe zagrożenie"), 27},
                                           {QStringLiteral("ćwiczenia"), 24}};
    // The keys are lower case, so the kind is lowered before the lookup: "Pożar" finds 61. A kind
    // not in the table gets 1.
    return icons.value(kind.toLower(), 1);
}

// The action is matched by unit, id and year together. When none matches this throws instead of
// returning an empty record, so callers must be ready for the exception.
SzczegolyAkcji szczegolyAkcji(QSqlDatabase db, const QString& nip, int id, const QString& year)
{
    sql::Query q(db, sqlText("szczegoly"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}, {QStringLiteral(":year"), year}}).exec();
    if (!q.next())
        throw std::runtime_error("no such action");
    SzczegolyAkcji s;
    s.rodzaj = q.text(0);
    s.miejsce = q.text(1);
    s.dowodca = q.text(2);
    s.czas = q.text(3) + QStringLiteral(" godz, ") + q.text(4) + QStringLiteral(" min");
    s.adres = q.text(5);
    s.miasto = q.text(6);
    s.uczestnikow = q.text(7);
    s.sprzetow = q.text(8);
    return s;
}

} // namespace vorn::statistics
