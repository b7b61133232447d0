// The report data of a big unit among 200 units with 100,000 members and 500,000 actions (three
// participants and a vehicle each; the big unit holds 5,000 members and 50,000 actions over five
// years): dues and actions of its year, the level of training, and the counts over all units of the
// account, each the median of runs beside the mariadb client running the same statements. Needs the
// private server of scripts/test: run it through bench/with_server.sh bench_reports.
#include "bench/client.h"
#include "main/reports/globalne.h"
#include "main/reports/raporty.h"
#include "platform/sql/query.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int runs = 5;
// Unit 1 of the 200. The owner function gives it the first ids and keeps the other units' keys
// apart from it.
const QString big = QStringLiteral("0000000001");
const QString year = QStringLiteral("2026");
// Written as HEAD_ID into all 200 units, so the reports over the whole account reach each of them.
const QString head = QStringLiteral("7");

// Makes a statement the client can run by writing the values over the placeholders. With the big
// unit, :nip becomes '0000000001', :rok becomes '2026' and :head becomes a bare 7; a placeholder
// that does not occur changes nothing. The closing semicolon lets callers join several results
// into one script. The replacement is plain text, so it would also hit a longer name that begins
// with one of these three.
QString written(QString statement, const QString& nip)
{
    return statement.replace(QStringLiteral(":nip"), QLatin1Char('\'') + nip + QLatin1Char('\''))
               .replace(QStringLiteral(":rok"), QLatin1Char('\'') + year + QLatin1Char('\''))
               .replace(QStringLiteral(":head"), head) +
           QStringLiteral(";\n");
}

// The owner of a member or an action by its id: the big unit's ids come first.
QString owner(const char* id, int bigShare)
{
    // Ids up to bigShare go to the big unit, the others to units 2 to 200. With a share of 5000,
    // id 5000 gives 0000000001, while id 5001 gives 2 + 5001 % 199 = 28, so 0000000028. The id is
    // used twice inside larger expressions, so a compound one must come in its own parentheses.
    // The space in "% 199" keeps arg from reading it as a place marker.
    return QStringLiteral("IF(%1 <= %2, '%3', LPAD(2 + %1 % 199, 10, '0'))").arg(QLatin1String(id), QString::number(bigShare), big);
}

// Builds all statements first and then runs them in the order of the array. ANALYZE has to stay
// last, so that the statistics cover the filled tables.
void fill(QSqlDatabase admin)
{
    const QString member = owner("seq", 5000);
    // Tables with several rows per member fold the row number back to a member id and take the
    // owner from that id. Row 105,000 gives 1 + 104,999 % 100,000 = 5000, still a member of the
    // big unit. The same folded expression fills id_czlonek in the dues and trainings, so the row
    // and its member agree on the unit.
    const QString memberOfRow = owner("(1 + (seq - 1) % 100000)", 5000);
    const QString action = owner("seq", 50000);
    // The same folding for the participants: rows 1, 500,001 and 1,000,001 all belong to action 1,
    // which gives each action three. Their year is computed from the folded id too, so it equals
    // the year of the action.
    const QString actionOfRow = owner("(1 + (seq - 1) % 500000)", 50000);
    const QString statements[] = {
        QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa) SELECT LPAD(seq, 10, '0'), %1, "
                       "CONCAT('OSP ', seq) FROM seq_1_to_200").arg(head),
        QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie) SELECT seq, %1, CONCAT('Nazwisko', seq % 997), "
                       "'Jan' FROM seq_1_to_100000").arg(member),
        // Two dues a member, one in each of the last two years.
        QStringLiteral("INSERT INTO Czlonek_Skladki (NIP_ID, id_czlonek, Typ, Data_skladki, Kwota, Rok) SELECT %1, "
                       "1 + (seq - 1) % 100000, 'Roczna', CONCAT(IF(seq <= 100000, '2026', '2025'), '-03-', "
                       "LPAD(1 + seq % 28, 2, '0')), 1250.50, IF(seq <= 100000, '2026', '2025') FROM seq_1_to_200000")
            .arg(memberOfRow),
        // Three trainings a member.
        QStringLiteral("INSERT INTO Czlonek_Szkolenia (NIP_ID, id_czlonek, Typ_szkolenia, id_typ_szkolenia, Wynik, Rok) "
                       "SELECT %1, 1 + (seq - 1) % 100000, 'Szkolenie', seq % 12, 'zal.', '2026' FROM seq_1_to_300000")
            .arg(memberOfRow),
        QStringLiteral("INSERT INTO Akcje (id, NIP_ID, Rok, Rodzaj_akcji, Lokalizacja, Adres_zdarzenia, Data_wyjazdu, "
                       "Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, Suma_Godzin, Suma_Minut) SELECT seq, %1, "
                       "2022 + seq % 5, 'Pożar', 'Las', 'ul. Polna 3', CONCAT(2022 + seq % 5, '-', LPAD(1 + seq % 12, 2, '0'), "
                       "'-', LPAD(1 + seq % 28, 2, '0')), '10:05', CONCAT(2022 + seq % 5, '-', LPAD(1 + seq % 12, 2, '0'), "
                       "'-', LPAD(1 + seq % 28, 2, '0')), '12:10', 2, 5 FROM seq_1_to_500000")
            .arg(action),
        QStringLiteral("INSERT INTO Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Nazwisko_Imie, Funkcja, Urodzony, Rok) "
                       "SELECT %1, 1 + (seq - 1) % 500000, seq % 5000, CONCAT('Nazwisko', seq % 997, ' Jan'), 'Ratownik', "
                       "'1980-01-01', 2022 + (1 + (seq - 1) % 500000) % 5 FROM seq_1_to_1500000")
            .arg(actionOfRow),
        QStringLiteral("INSERT INTO Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Nazwa, Model, Nr_rejestracyjny, Rok) "
                       "SELECT %1, seq, seq % 50, 'GBA', 'Star', 'KR 12345', 2022 + seq % 5 FROM seq_1_to_500000")
            .arg(action),
        QStringLiteral("INSERT INTO Zawody (id, NIP_ID, Rok) SELECT seq, LPAD(1 + seq % 200, 10, '0'), 2022 + seq % 5 "
                       "FROM seq_1_to_20000"),
        QStringLiteral("INSERT INTO Sprzety (id, NIP_ID, Nazwa) SELECT seq, LPAD(1 + seq % 200, 10, '0'), 'GBA' "
                       "FROM seq_1_to_50000"),
        QStringLiteral("ANALYZE TABLE Jednostka_OSP, Czlonkowie, Czlonek_Skladki, Czlonek_Szkolenia, Akcje, "
                       "Akcje_czlonkowie, Akcje_sprzety, Zawody, Sprzety"),
    };
    for (const QString& s : statements)
        sql::execute(admin, s);
}

// The units of the account and one count each, as the window's generation reads them.
int globalCounts(QSqlDatabase db, reports::Licznik what, const QString& countYear)
{
    // Goes through the account's units one by one with a separate count for each, the same
    // sequence of work that globalText writes out for the client. An empty countYear is passed by
    // the cases that count without a year.
    int sum = 0;
    for (const reports::AccountUnit& unit : reports::accountUnits(db, head))
        sum += reports::countRows(db, what, unit.NIP_ID, countYear);
    return sum;
}

// The script for the client that matches globalCounts: the list of units, then one count for each
// unit. The keys are padded to ten digits, 42 giving 0000000042, just as LPAD made them in fill.
// The limit of 200 repeats the number of units inserted there, and the two must change together.
QString globalText(reports::Licznik what, bool byYear)
{
    QString all = written(reports::unitsStatement(), QString());
    for (int unit = 1; unit <= 200; ++unit)
        all += written(reports::countStatement(what, byYear), QStringLiteral("%1").arg(unit, 10, 10, QLatin1Char('0')));
    return all;
}

} // namespace

// Exits with 0 when every case keeps the budget and with 1 otherwise. The reports are read as
// plain data, so an application object without a user interface is enough.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QElapsedTimer filling;
    filling.start();
    fill(scratch.admin());
    std::printf("filled 100,000 members, 500,000 actions, 1,500,000 participants, 500,000 vehicles of 200 units in %.1f s\n",
                filling.elapsed() / 1000.0);

    // The reports read through a connection of their own, apart from the administrator's that
    // filled the tables.
    QSqlDatabase db = scratch.connect(QStringLiteral("bench"));
    namespace st = reports::statements;
    using reports::Licznik;
    // Runs one report of the big unit for the fixed year and returns how many rows came back. It
    // holds db by reference, as the lambdas in the cases do, so db must outlive them.
    const auto kind = [&](int k) {
        reports::ReportChoice choice;
        choice.kind = k;
        choice.year = year;
        return int(reports::reportRows(db, big, choice).size());
    };
    // Pairs a piece of the program's work with the statements the client runs for the same data.
    // The ratio means something only while both ask for the same thing, so a report that gains or
    // loses a statement needs its text changed here too.
    struct Case
    {
        const char* title;
        std::function<int()> work; // the rows it made
        QString statements;
    };
    // The client's texts are put together here, before any clock starts. Members and equipment are
    // counted without a year, so their text is built with byYear false to match the empty year
    // given to globalCounts.
    const QList<Case> cases{
        {"dues of the year", [&] { return kind(reports::Skladki); }, written(st::memberReport(reports::Skladki, true, 0), big)},
        {"actions of the year", [&] { return kind(reports::Akcje); },
         written(st::periodMembers(true), big) + written(st::periodEquipment(true), big) + written(st::actions(true), big)},
        {"level of training", [&] { return kind(reports::Wyszkolenie); },
         written(st::unitTrainings(), big) + written(st::trainedMembers(), big)},
        {"all units: actions of the year", [&] { return globalCounts(db, Licznik::Akcje, year); },
         globalText(Licznik::Akcje, true)},
        {"all units: competitions of the year", [&] { return globalCounts(db, Licznik::Zawody, year); },
         globalText(Licznik::Zawody, true)},
        {"all units: members", [&] { return globalCounts(db, Licznik::Czlonkowie, QString()); },
         globalText(Licznik::Czlonkowie, false)},
        {"all units: equipment", [&] { return globalCounts(db, Licznik::Sprzety, QString()); },
         globalText(Licznik::Sprzety, false)},
    };
    bool within = true;
    for (const Case& c : cases) {
        QList<double> ms;
        // Keeps the count of the last run. It is printed next to the client's number of lines, so
        // that a case which reads nothing shows up in the output.
        int made = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            made = c.work();
            ms << t.nsecsElapsed() / 1e6;
        }
        int printed = 0;
        const double client = bench::median(bench::clientFetchMs(c.statements, runs, printed));
        const double program = bench::median(ms);
        const bench::Ratio r = bench::ratio(program, client, budgetRatio);
        std::printf("%-36s program %7.1f ms (%d), mariadb client %7.1f ms (%d lines, process start included), "
                    "ratio %.2f (budget %.1f) -> %s\n",
                    c.title, program, made, client, printed, r.value, r.budget, r.verdict());
        // One case over the budget settles the exit code, yet the remaining cases still run and
        // print their figures.
        within = within && r.within();
    }
    return within ? 0 : 1;
}
