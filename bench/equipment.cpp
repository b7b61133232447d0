// The equipment page's loads of a unit of 500 items among 100,000 of 200 units, and the fuel log of an
// item of 2,000 fuellings among 200,000, each beside the mariadb client fetching the same rows. Needs
// the private server of scripts/test (see bench/equipment.sh).
#include "bench/client.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/equipment/A_Sprzet.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/register_equipment.h"
#include "main/records/register_records.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

// Each of the six reports is held to this on its own: against a client at 10 ms, 15 ms passes and
// 16 ms does not.
constexpr double budgetRatio = 1.5; // times the client fetching the same rows
constexpr int runs = 7;

using bench::median;

// Returns the median in milliseconds. The work has to be repeatable, since it runs seven times on
// the same page or window.
double timed(const std::function<void()>& work)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        QApplication::processEvents(); // drawn
        ms << t.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

// The statement with its parameters spliced as literals: only for the client's reference run.
QPair<double, int> client(QString statement, const QList<QPair<QString, QString>>& values)
{
    // The quoted value takes the place of the name wherever it stands. A number that should stay
    // unquoted has to be written in before the call, as is done for :typ.
    for (const auto& [name, value] : values)
        statement.replace(name, QLatin1Char('\'') + value + QLatin1Char('\''));
    int rows = 0;
    // Time and row count go back as one pair, so a call can stand as an argument of report()
    // beside timed() without depending on which is evaluated first.
    const double ms = median(bench::clientFetchMs(statement, runs, rows));
    return {ms, rows};
}

// The reference is the client's median and its row count. A median of -1, from a failed run, makes
// the ratio infinite and the result false.
bool report(const char* what, double ms, QPair<double, int> reference)
{
    const bench::Ratio r = bench::ratio(ms, reference.first, budgetRatio);
    std::printf("  %-28s %7.1f ms | mariadb client %7.1f ms for %d rows | ratio %.2f (budget %.1f) -> %s\n", what, ms,
                reference.first, reference.second, r.value, r.budget, r.verdict());
    return r.within();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Line buffering shows each result as soon as it is printed, even into a pipe. It has to be
    // set before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();
    // Unit 42 gets the ids 42, 242, 442 and so on, 500 in all. Of these 166 have Typ 1, and 167
    // are named "Kask", the only name here that begins with K.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Sprzety (NIP_ID, id, Typ, Nazwa, Model, Nr_rejestracyjny, Stan, Samochod) SELECT "
        "LPAD(seq % 200, 10, '0'), seq, seq % 3, CONCAT(ELT(1 + seq % 6, 'Kask', 'Łódź', 'Star', 'Pompa', 'Żuraw', "
        "'Agregat'), ' ', seq), 'M', CONCAT('KR', seq), 'W użyciu', NULL FROM seq_1_to_100000"));
    // Unit and item are both seq % 100, so item 42 belongs to unit 42. Its 2,000 fuellings fall on
    // 25 dates, 80 on each; three of them, 2024-03-22, 2024-06-30 and 2024-10-08, are in 2024,
    // which makes 240 for that year.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Sprzety_Tankowania (NIP_ID, id_sprzet, Data, Nr_faktury, Kto_pobral, Ilosc, rok) SELECT "
        "LPAD(seq % 100, 10, '0'), seq % 100, DATE_FORMAT(DATE '2020-01-01' + INTERVAL (seq % 2500) DAY, '%Y-%m-%d'), "
        "'F', 'Nowak Jan', 10, '2026' FROM seq_1_to_200000"));
    // Follows the same pattern with a quarter of the rows: 20 settlements of item 42 on each date,
    // so 60 in 2024.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Sprzety_rozliczenia (NIP_ID, id_sprzet, Data, Ilosc_km, Suma, Rok) SELECT LPAD(seq % 100, 10, '0'), "
        "seq % 100, DATE_FORMAT(DATE '2020-01-01' + INTERVAL (seq % 2500) DAY, '%Y-%m-%d'), 10, 3, '2026' "
        "FROM seq_1_to_50000"));
    // All three tables were filled in bulk, so their statistics are renewed before anything is
    // timed.
    for (const char* t : {"Sprzety", "Sprzety_Tankowania", "Sprzety_rozliczenia"})
        sql::execute(admin, QStringLiteral("ANALYZE TABLE ") + QString::fromLatin1(t));

    const QString unit = QStringLiteral("0000000042");
    test::ProgramFolder folder;
    test::ShellRecorder shell;
    // The registry is filled before the main window is built, with the records and the equipment
    // only.
    core::registry().clear();
    records::register_records();
    equipment::register_equipment();
    auto* main = new core::TForm1();
    Form1 = main;
    main->show();
    // Gives the event loop up to five seconds to finish the start; exit code 2 keeps this failure
    // apart from a missed budget.
    if (!QTest::qWaitFor([main] { return main->context().start_przerwany; }, 5000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 2;
    }
    core::MainContext& ctx = main->context();
    ctx.setActiveUnit(unit, core::UnitData{});
    equipment::A_Sprzet* page = equipment::equipmentPage();
    bool ok = true;

    std::printf("unit of 500 items among 100,000 of 200 units (median of %d runs)\n", runs);
    const QList<QPair<QString, QString>> unitOnly{{QStringLiteral(":nip"), unit}};
    // With &= the right side is evaluated even when ok is already false, so every case is measured
    // and printed.
    ok &= report("Zaladuj_sprzet all", timed([&] { page->Zaladuj_sprzet(3); }),
                 client(equipment::equipmentList(unit, 3).statement, unitOnly));
    QString kind = equipment::equipmentList(unit, 1).statement;
    // Written in as a bare number, because client() would put it in quotes and make it text.
    kind.replace(QStringLiteral(":typ"), QStringLiteral("1"));
    ok &= report("Zaladuj_sprzet one kind", timed([&] { page->Zaladuj_sprzet(1); }), client(kind, unitOnly));
    // The letter is chosen outside the timed work and must be the one given to the client's
    // statement below.
    page->Lista_alf_sp->setCurrentRow(12); // "K"
    ok &= report("Zaladuj_sprzet letter K", timed([&] { page->Zaladuj_sprzet(4); }),
                 client(equipment::equipmentList(unit, 4, QStringLiteral("K")).statement,
                        {{QStringLiteral(":nip"), unit}, {QStringLiteral(":litera"), QStringLiteral("K%")}}));

    // Item 42 of unit 42: 2,000 fuellings and 500 settlements; a year is 2024.
    const equipment::FuelLogItem item{42, QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("Star"),
                                      QStringLiteral("M"), QStringLiteral("KR42"), QString(), QString(), false};
    equipment::TF_Tankowania_sp window(ctx);
    window.Rozruch->setText(QStringLiteral("1"));
    window.urzadzenie_specjalne->setText(QStringLiteral("2"));
    window.Praca_na_postoju->setText(QStringLiteral("3"));
    // The same bounds as in the year list below; the window and the client have to search the same
    // days.
    window.DH1->setDate(QDate(2024, 1, 1));
    window.DH2->setDate(QDate(2024, 12, 31));
    const QList<QPair<QString, QString>> year{{QStringLiteral(":nip"), unit}, {QStringLiteral(":id"), QStringLiteral("42")},
                                              {QStringLiteral(":od"), QStringLiteral("2024-01-01")},
                                              {QStringLiteral(":do"), QStringLiteral("2024-12-31")}};
    std::printf("item of 2,000 fuellings among 200,000 (median of %d runs)\n", runs);
    ok &= report("fuel log opening", timed([&] { window.fill(item); }),
                 client(equipment::newestFuellingStatement(),
                        {{QStringLiteral(":nip"), unit}, {QStringLiteral(":id"), QStringLiteral("42")}}));
    // The handlers are called directly, so the time covers the search and the filling of the
    // window, without a simulated click.
    ok &= report("history of a year", timed([&] { window.Szukaj_hClick(); }),
                 client(equipment::historyStatement(), year));
    ok &= report("road card of a year", timed([&] { window.Szukaj_rClick(); }),
                 client(equipment::settlementsStatement(), year));
    std::printf("  (history rows found: %s)\n", qPrintable(window.wpisy_h->text()));
    delete main;
    core::registry().clear();
    // One case over budget, or one failed client run, is enough for exit code 1.
    return ok ? 0 : 1;
}
