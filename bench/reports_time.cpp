// The settlement of members' time and the annual summary of one unit among 200 units, 100,000 members
// and 500,000 actions (three participants and a vehicle each); the unit holds 5,000 members, 200 items
// and 50,000 actions. Each report's data beside the mariadb client running the same statements.
// Needs the private server of scripts/test: run it through bench/with_server.sh bench_reports_time.
#include "bench/client.h"
#include "main/reports/rozliczenie.h"
#include "main/reports/zestawienie.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int runs = 5;
// The other units are numbered from 1 to 199, so this key cannot fall to one of them.
const QString unit = QStringLiteral("0000000000");
const QString year = QStringLiteral("2026");

// The statement with the unit's values written in, for the client.
QString withValues(QString s)
{
    // Writes the values over the placeholders as quoted text; a statement without one of them
    // stays as it is. The two days must equal the period set up in main, or the client and the
    // program would settle different ranges. No semicolon is added here: main appends it when it
    // joins the statements.
    s.replace(QStringLiteral(":nip"), QStringLiteral("'") + unit + QStringLiteral("'"));
    s.replace(QStringLiteral(":rok"), QStringLiteral("'") + year + QStringLiteral("'"));
    s.replace(QStringLiteral(":d1"), QStringLiteral("'2026-01-01'"));
    s.replace(QStringLiteral(":d2"), QStringLiteral("'2026-12-31'"));
    return s;
}

void fill(QSqlDatabase admin)
{
    // Unit 0 takes the first 5,000 members, 200 items and 50,000 actions; 199 other units share the rest.
    const QString other = QStringLiteral("LPAD(1 + (seq - %1) % 199, 10, '0')");
    // The number given to other is the first id outside the measured unit, so counting starts at
    // unit 1: member 5001 goes to 0000000001, 5199 to 0000000199, and 5200 to 0000000001 again. IF
    // works out that branch only for ids above the limit, so the difference does not fall below
    // zero.
    sql::execute(admin, QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie, Imie_ojca, data_urodzenia) "
                                       "SELECT seq, IF(seq <= 5000, '%1', %2), CONCAT('Nazwisko', seq % 3000), "
                                       "ELT(1 + seq % 4, 'Jan', 'Anna', 'Piotr', 'Ewa'), 'Adam', '1980-01-02' "
                                       "FROM seq_1_to_100000").arg(unit, other.arg(5001)));
    // 4180 is 200 items for the measured unit plus 20 for each of the 199 others. The vehicles
    // inserted below count on these 20. Names repeat after 50 items, so the measured unit has four
    // items of each name.
    sql::execute(admin, QStringLiteral("INSERT INTO Sprzety (id, NIP_ID, Nazwa, Model) SELECT seq, IF(seq <= 200, '%1', %2), "
                                       "CONCAT('Sprzęt ', seq % 50), 'Model' FROM seq_1_to_4180").arg(unit, other.arg(201)));
    // Has to come before the participants and the vehicles, which select their rows from Akcje.
    // The remainder by 5 spreads the actions over 2022 to 2026, so 10,000 of the unit's 50,000
    // fall in the year that is measured.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Akcje (id, NIP_ID, Rok, Data_wyjazdu, Godz_wyjazdu, Rodzaj_akcji, Lokalizacja, Adres_zdarzenia, Miasto, "
        "Suma_Godzin, Suma_Minut) SELECT seq, IF(seq <= 50000, '%1', %2), 2022 + seq % 5, CONCAT(2022 + seq % 5, '-', "
        "LPAD(1 + seq % 12, 2, '0'), '-', LPAD(1 + seq % 28, 2, '0')), '10:05', ELT(1 + seq % 4, 'Pożar', "
        "'Miejscowe zagrożenie', 'Ćwiczenia', 'Wypadek drogowy'), 'Las', 'ul. Polna 3', 'Kraków', seq % 4, seq % 60 "
        "FROM seq_1_to_500000").arg(unit, other.arg(50001)));
    // Three members and one vehicle of the action's own unit.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Nazwisko_Imie, Rok) "
        "SELECT a.NIP_ID, a.id, IF(a.id <= 50000, 1 + (a.id * 7 + k.seq * 1013) % 5000, "
        "5001 + (a.id - 50001) % 199 + 199 * ((a.id + k.seq) % 477)), 'Nazwisko Imię', a.Rok "
        "FROM Akcje a JOIN seq_1_to_3 k"));
    // For the other units the item is computed so that it belongs to the unit of the action.
    // Action 50201 is of unit 1 + 200 % 199 = 2 and gets item 201 + 1 + 199 * 1 = 401, whose owner
    // is also 1 + 200 % 199 = 2. The highest result is 201 + 198 + 199 * 19 = 4180, the last item
    // inserted.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Nazwa, Rok) "
        "SELECT NIP_ID, id, IF(id <= 50000, 1 + id % 200, 201 + (id - 50001) % 199 + 199 * (id % 20)), 'GBA', Rok FROM Akcje"));
    // Each unit gets 100 competitions, the measured one the first 100, of which 20 fall in 2026.
    sql::execute(admin, QStringLiteral("INSERT INTO Zawody (id, NIP_ID, Rok, Data_zawodow, Miasto_zawodow) SELECT seq, "
                                       "IF(seq <= 100, '%1', %2), 2022 + seq % 5, CONCAT(2022 + seq % 5, '-05-05'), 'Kraków' "
                                       "FROM seq_1_to_20000").arg(unit, other.arg(101)));
    // Comes after all the inserts, so that the optimizer's statistics describe the full tables.
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Czlonkowie, Sprzety, Akcje, Akcje_czlonkowie, Akcje_sprzety, Zawody"));
}

} // namespace

// Exits with 0 when both reports keep the budget and with 1 when one of them is over it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QElapsedTimer filling;
    filling.start();
    fill(scratch.admin());
    std::printf("filled 100,000 members, 500,000 actions with 1,500,000 participants and 500,000 vehicles in %.1f s\n",
                filling.elapsed() / 1000.0);

    QSqlDatabase db = scratch.connect(QStringLiteral("bench"));
    // The whole year given as two days and not as a month; withValues writes the same two days for
    // the client.
    reports::SettlementPeriod working;
    working.month = false;
    working.d1 = QDate(2026, 1, 1);
    working.d2 = QDate(2026, 12, 31);
    // Three of the four kinds of action that fill writes; Wypadek drogowy is not in the list.
    const QStringList kinds{QStringLiteral("Pożar"), QStringLiteral("Miejscowe zagrożenie"), QStringLiteral("Ćwiczenia")};
    // Both counters are filled by the lambdas through references, so they are declared before the
    // cases and read after the loop.
    int entries = 0;
    int rowsOut = 0;
    struct Case
    {
        const char* title;
        std::function<void()> work;
        QStringList statements;
    };
    // The summary makes four calls in the program but is set against six statements, because the
    // uses are a statement of their own, once with true and once with false.
    const QList<Case> cases{
        {"settlement (year as a range)",
         [&] { entries = int(reports::settle(db, unit, working).size()); },
         {reports::settlementStatement(-1)}},
        {"annual summary, 4 steps",
         [&] {
             // Reset at each run, so the figure printed at the end is the total of one run and not
             // the sum of all five.
             rowsOut = 0;
             for (const reports::SummaryKind& k : reports::summaryActions(db, unit, year, kinds))
                 rowsOut += int(k.actions.size());
             rowsOut += int(reports::summaryMembers(db, unit, year).size());
             rowsOut += int(reports::summaryItems(db, unit, year).size());
             rowsOut += int(reports::summaryCompetitions(db, unit, year).size());
         },
         {reports::summaryActionsStatement(), reports::summaryUsesStatement(true), reports::summaryMembersStatement(),
          reports::summaryUsesStatement(false), reports::summaryItemsStatement(), reports::summaryCompetitionsStatement()}},
    };
    bool within = true;
    for (const Case& c : cases) {
        const double program = bench::programMs(c.work, runs);
        // Joins the case's statements into a single script for the client, outside the program's
        // measured time.
        QString text;
        for (const QString& s : c.statements)
            text += withValues(s) + QStringLiteral(";\n");
        int clientRows = 0;
        const double client = bench::median(bench::clientFetchMs(text, runs, clientRows));
        const bench::Ratio r = bench::ratio(program, client, budgetRatio);
        std::printf("%-30s program %7.1f ms, mariadb client %7.1f ms (%d rows, process start included), ratio %.2f "
                    "(budget %.1f) -> %s\n",
                    c.title, program, client, clientRows, r.value, r.budget, r.verdict());
        within = within && r.within();
    }
    // Printed after the loop, since the counters get their values only when the cases run. A zero
    // here would mean that a report was timed on no data.
    std::printf("settlement entries %d, summary rows %d\n", entries, rowsOut);
    return within ? 0 : 1;
}
