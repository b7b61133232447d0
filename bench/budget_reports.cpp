// The budget statistics and reports over 200,000 entries of one account's year (and 50,000 of another
// account): the groups of the year, all years and the group report, each beside the mariadb client
// running the same statements. Needs a private server: run it through
// bench/with_server.sh bench_budget_reports.
#include "bench/client.h"
#include "budget/reports/raporty.h"
#include "budget/reports/statystyki.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int runs = 7;
constexpr int head = 7;

// The statements with the account's values written in, for the client.
QString clientText(const QList<const char*>& statements)
{
    QString all;
    for (const char* statement : statements) {
        QString s = QString::fromLatin1(statement);
        s.replace(QStringLiteral(":head"), QString::number(head));
        s.replace(QStringLiteral(":rok"), QStringLiteral("2026"));
        s.replace(QStringLiteral(":grupa"), QStringLiteral("4"));
        all += s + QStringLiteral(";\n");
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();
    QElapsedTimer fill;
    fill.start();
    // Our account: the 24 subgroups planned in each of five years; the other account the same.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, Opis_Grupa, PGrupa, Opis_PGrupa, Kwota) "
        "SELECT (h.seq * 10 + y.seq) * 100 + p.id, h.seq, 2020 + y.seq, p.id_grupy, 'grupa', p.Kod, p.Opis, "
        "1000 + p.Kod FROM seq_7_to_9_step_2 h, seq_2_to_6 y, Budzet_PGrupy p"));
    // 200,000 entries of our year, spread over its plan lines; 50,000 of the other account.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Jednostka, "
        "Przeznaczenie, Sprzedawca, Faktura, Data_sprzedazy, Brutto) "
        "SELECT s.seq, f.id, s.seq, 7, f.Grupa, f.PGrupa, 2026, 'OSP Zielona', 'Paliwo', 'Orlen S.A.', "
        "CONCAT('FV/', s.seq), '2026-03-15', (s.seq % 1000) / 10 FROM seq_1_to_200000 s "
        "JOIN Budzet_Firmy f ON f.Head_ID = 7 AND f.Rok_budzet = 2026 "
        "AND f.id = (7 * 10 + 6) * 100 + 1 + s.seq % 24"));
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Brutto) "
        "SELECT 200000 + seq, 0, seq, 9, 4, 4210, 2026, 1 FROM seq_1_to_50000"));
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz"));
    std::printf("filled %d plan lines and %d entries in %.1f s\n",
                sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Budzet_Firmy")).toInt(),
                sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Budzet_szcz")).toInt(), fill.elapsed() / 1000.0);

    QSqlDatabase db = scratch.connect(QStringLiteral("bench"));
    const QString rok = QStringLiteral("2026");
    using namespace budget::statements;
    struct Case
    {
        const char* title;
        std::function<void()> work;
        QList<const char*> statements;
    };
    const QList<Case> cases{
        {"groups of the year",
         [&] { budget::widokGrup(budget::porownanieGrup(db, head, rok), QString()); },
         {planGrup, wykonanieGrup}},
        {"all years", [&] { budget::widokLat(budget::porownanieLat(db, head), QString()); }, {planLat, wykonanieLat}},
        {"group report",
         [&] {
             budget::bajtyRaportu(budget::raportGrupy(QString(), QStringLiteral("Gmina"), QStringLiteral("4 - grupa"),
                                                      budget::pozycjeGrupy(db, head, rok, 4)));
         },
         {pozycjeGrupy}},
    };
    bool within = true;
    for (const Case& c : cases) {
        const double program = bench::programMs(c.work, runs);
        int rows = 0;
        const double client = bench::median(bench::clientFetchMs(clientText(c.statements), runs, rows));
        const bench::Ratio r = bench::ratio(program, client, budgetRatio);
        std::printf("%-20s program %7.1f ms, mariadb client %7.1f ms (process start included, %d rows), ratio %.2f "
                    "(budget %.1f) -> %s\n",
                    c.title, program, client, rows, r.value, r.budget, r.verdict());
        within = within && r.within();
    }
    return within ? 0 : 1;
}
