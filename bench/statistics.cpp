// The statistics of one unit among 500,000 actions of 1,000 units over five years: the desktop figures,
// statistics 1, 2 and 5 and the yearly bars' load, each beside the mariadb client running the same
// statements. Needs the private server of scripts/test: run it through bench/statistics.sh.
#include "bench/client.h"
#include "main/statistics/statystyki.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int runs = 7;
// Matches LPAD(seq % 1000, 10, '0') of the fill, so this unit owns the rows with seq 42, 1042,
// 2042 and so on: 500 actions, 100 in each of the five years.
const QString unit = QStringLiteral("0000000042");

using bench::median;

// The named statements with the unit's values written in, one client run for all of them.
QString clientText(const QStringList& names)
{
    QString all;
    for (const QString& name : names) {
        // The text carries named placeholders that are bound in the program; for the client they
        // are replaced by literals in this copy.
        QString s = statistics::statementText(name);
        s.replace(QStringLiteral(":nip"), QStringLiteral("'") + unit + QStringLiteral("'"));
        // A statement that contains YEAR( gets the year as a bare number, the others get it as a
        // quoted string.
        s.replace(QStringLiteral(":year"), s.contains(QStringLiteral("YEAR(")) ? QStringLiteral("2026") : QStringLiteral("'2026'"));
        s.replace(QStringLiteral(":month"), QStringLiteral("6"));
        all += s + QStringLiteral(";\n");
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt finds its SQL driver plugins through the application object, so it must exist before the
    // first connection.
    QCoreApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();
    QElapsedTimer fill;
    fill.start();
    // The values are computed from seq, so repeated runs measure the same data. Row 1042 goes to
    // unit 0000000042 in 2023, dated 2023-11-07, with 2 hours and 22 minutes. The day stops at 28,
    // which keeps the date valid in February too.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Akcje (id, NIP_ID, Rok, Data_wyjazdu, Rodzaj_akcji, Miasto, Suma_Godzin, Suma_Minut) "
        "SELECT seq, LPAD(seq % 1000, 10, '0'), 2022 + (seq DIV 1000) % 5, CONCAT(2022 + (seq DIV 1000) % 5, '-', "
        "LPAD(1 + seq % 12, 2, '0'), '-', LPAD(1 + seq % 28, 2, '0')), ELT(1 + seq % 4, 'Pożar', 'Miejscowe zagrożenie', "
        "'Ćwiczenia', 'Wypadek drogowy'), ELT(1 + seq % 3, 'Kraków', 'Wieliczka', 'Skawina'), seq % 4, seq % 60 "
        "FROM seq_1_to_500000"));
    // 1000 is a multiple of 5, so a unit's rows here share one year: unit 42 has 20 of them, all
    // in 2024.
    sql::execute(admin, QStringLiteral("INSERT INTO Zawody (id, NIP_ID, Rok, Data_zawodow) SELECT seq, "
                                       "LPAD(seq % 1000, 10, '0'), 2022 + seq % 5, CONCAT(2022 + seq % 5, '-05-05') "
                                       "FROM seq_1_to_20000"));
    // Refreshes the optimiser's statistics after the bulk inserts, so that the query plans rest on
    // the filled sizes.
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Akcje, Zawody"));
    std::printf("filled 500,000 actions of 1,000 units in %.1f s\n", fill.elapsed() / 1000.0);

    QSqlDatabase db = scratch.connect(QStringLiteral("bench"));
    const QString year = QStringLiteral("2026");
    struct Case
    {
        const char* title;
        std::function<void()> work;
        QStringList statements;
    };
    // The names in statements must stand for the queries that work runs, or the ratio compares
    // unlike loads. The lambdas hold db and year by reference, so they may run only while main's
    // locals live.
    const QList<Case> cases{
        {"desktop figures",
         [&] {
             statistics::wyjazdy(db, unit, year, 6);
             statistics::wyjazdy(db, unit, year);
         },
         {QStringLiteral("wyjazdy_miesiac"), QStringLiteral("wyjazdy_rok")}},
        {"statistic 1",
         [&] {
             statistics::akcjeMiesiecznie(db, unit, year);
             statistics::rodzajeAkcji(db, unit, year);
         },
         {QStringLiteral("akcje_miesiecznie"), QStringLiteral("rodzaje")}},
        {"statistic 2", [&] { statistics::godzinyMiesiecznie(db, unit, year); }, {QStringLiteral("godziny")}},
        {"statistic 5", [&] { statistics::wedlugLat(db, unit); },
         {QStringLiteral("zawody_lata"), QStringLiteral("akcje_lata")}},
        {"yearly bars' load", [&] { statistics::akcjeWMiesiacach(db, unit, year); }, {QStringLiteral("slupki")}},
    };
    bool within = true;
    for (const Case& c : cases) {
        const double program = bench::programMs(c.work, runs);
        int rows = 0; // only the time counts here
        const double client = median(bench::clientFetchMs(clientText(c.statements), runs, rows));
        const bench::Ratio r = bench::ratio(program, client, budgetRatio);
        std::printf("%-18s program %7.1f ms, mariadb client %7.1f ms (process start included), ratio %.2f (budget %.1f) -> %s\n",
                    c.title, program, client, r.value, r.budget, r.verdict());
        // A miss is remembered while the remaining cases still run and print; a single one makes
        // the exit code 1.
        within = within && r.within();
    }
    return within ? 0 : 1;
}
