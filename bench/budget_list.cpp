// The budget list of one account's year (about 150 lines in three groups, a few thousand entries)
// among 200,000 entries of many accounts and years: the page's whole load beside the mariadb client
// fetching the same lines with their entry counts and sums. Needs the private server of scripts/test:
// run it through bench/budget_list.sh.
#include "bench/client.h"
#include "budget/core/context.h"
#include "budget/plans/A_Lista.h"
#include "budget/plans/lista.h"
#include "platform/sql/query.h"
#include "tests/budget/core/fixture.h"

#include <QApplication>
#include <cstdio>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client fetching the same lines
constexpr int runs = 7;
constexpr int head = 7;
constexpr int year = 2026;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    test::budzet::BudgetFixture fixture;
    test::budzet::clearBudget();
    QSqlDatabase admin = test::ScratchDatabase::instance().admin();
    QElapsedTimer fill;
    fill.start();
    // 6,000 lines of 40 accounts over seven years; the bench account's year is lines 1..150 (groups 3, 4, 6).
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Data_rej, Grupa, Opis_Grupa, PGrupa, Opis_PGrupa, Kwota) "
        "SELECT seq, IF(seq <= 150, 7, 100 + seq % 40), IF(seq <= 150, 2026, 2020 + seq % 7), '2026-01-02', "
        "ELT(1 + seq % 3, 3, 4, 6), ELT(1 + seq % 3, 'Świadczenia', 'Wydatki bieżące', 'Wydatki majątkowe'), "
        "seq, CONCAT('Podgrupa - ', seq), 1000 + seq FROM seq_1_to_6000"));
    // 200,000 entries; every 60th belongs to the bench account's year (about 3,300).
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Brutto) "
        "SELECT seq, IF(seq % 60 = 0, 1 + seq % 150, 151 + seq % 5850), seq, 0, 0, 0, 0, (seq % 500) / 10 "
        "FROM seq_1_to_200000"));
    sql::execute(admin, QStringLiteral("UPDATE Budzet_szcz s JOIN Budzet_Firmy f ON f.id = s.id_b SET s.Head_ID = "
                                       "f.Head_ID, s.Grupa = f.Grupa, s.PGrupa = f.PGrupa, s.Rok_budzet = f.Rok_budzet"));
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz"));
    const int entries = sql::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Budzet_szcz WHERE Head_ID = 7 AND "
                                                          "Rok_budzet = 2026")).toInt();
    std::printf("filled 6,000 lines and 200,000 entries (%d of the year) in %.1f s\n", entries,
                fill.elapsed() / 1000.0);

    budget::BudgetContext ctx(nullptr, QStringLiteral("bench_lista"));
    ctx.Head_ID = QString::number(head);
    ctx.setRok(QString::number(year));
    budget::TA_Lista page(ctx);
    page.resize(1200, 700);
    page.show();
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        page.Odswiez_Liste_budzetowa(QString());
        ms << t.nsecsElapsed() / 1e6;
    }
    const double program = bench::median(ms);
    {
        QList<double> q;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            budget::czytajListe(ctx.Polacz(), head, year, budget::FiltrListy());
            q << t.nsecsElapsed() / 1e6;
        }
        std::printf("statement alone %.1f ms\n", bench::median(q));
    }
    const int shown = page.Lista_budzety->topLevelItemCount();

    QString statement = budget::zapytanieListy(head, year, budget::FiltrListy()).sql;
    statement.replace(QStringLiteral(":h"), QString::number(head));
    statement.replace(QStringLiteral(":r"), QString::number(year));
    int rows = 0;
    const double client = bench::median(bench::clientFetchMs(statement, runs, rows));
    const bench::Ratio r = bench::ratio(program, client, budgetRatio);
    std::printf("budget list (%d lines; client %d rows): program %.1f ms, mariadb client %.1f ms (process start "
                "included), ratio %.2f (budget %.1f) -> %s\n",
                shown, rows, program, client, r.value, r.budget, r.verdict());
    return r.within() && shown == 150 && rows == 150 ? 0 : 1;
}
