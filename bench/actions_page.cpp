// The actions page's load of one unit's working year and of a two-year period, among 200,000 actions
// of 500 units, beside the mariadb client fetching the same rows. Needs the private server of
// scripts/test: run it with the VORN_TEST_DB_* environment that script exports (bench/actions_page.sh).
#include "bench/client.h"
#include "main/actions/A_Akcje.h"
#include "main/actions/akcje_lista.h"
#include "main/actions/register_actions.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTest>
#include <cstdio>

using namespace vorn;

namespace {

// With a client median of 20 ms the page may take up to 30 ms; a ratio of exactly 1.5 still
// passes.
constexpr double budgetRatio = 1.5; // times the client fetching the same rows
// An odd count gives the median a true middle: of seven sorted times it is the fourth, so a single
// slow first run does not decide the result.
constexpr int runs = 7;

using bench::median;

// The statement with its values written in, for the client.
QString clientText(const actions::ActionQuery& q)
{
    QString s = q.statement;
    // Each name is replaced wherever it occurs, in list order, so a name that begins another one
    // has to come after it. The values are quoted but not escaped, so they must hold no quotes
    // themselves.
    for (const auto& v : q.values)
        s.replace(v.first, QStringLiteral("'") + v.second.toString() + QStringLiteral("'"));
    return s;
}

// Median times in milliseconds and the row counts of both sides. A failed client run leaves client
// at -1, which makes the ratio infinite and fails the case.
struct Timing
{
    double page;
    double client;
    int rows;
    int clientRows;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();

    QElapsedTimer fill;
    fill.start();
    // The remainder of seq picks the unit and its quotient the year, so each unit gets 50 actions
    // in each year from 2020 to 2027. Row 3042 goes to unit 42 (3042 % 500) in 2026 (2020 + 6),
    // dated 2026-07-19. Days stop at 28, so the date exists in February too.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Akcje (id, NIP_ID, Rok, Data_rej, Rodzaj_akcji, Lokalizacja, Miasto, Adres_zdarzenia, "
        "Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, Dowodca, Suma_Godzin, Suma_Minut, Uczestnikow, "
        "Sprzetow) SELECT seq, LPAD(seq % 500, 10, '0'), 2020 + (seq DIV 500) % 8, '2020-01-01', ELT(1 + seq % 4, 'Pożar', "
        "'Miejscowe zagrożenie', 'Ćwiczenia', 'Wypadek drogowy'), CONCAT('Miejsce ', seq % 97), ELT(1 + seq % 3, "
        "'Kraków', 'Wieliczka', 'Skawina'), CONCAT('ul. Polna ', seq % 50), CONCAT(2020 + (seq DIV 500) % 8, '-', "
        "LPAD(1 + seq % 12, 2, '0'), '-', LPAD(1 + seq % 28, 2, '0')), '10:00', CONCAT(2020 + (seq DIV 500) % 8, '-', "
        "LPAD(1 + seq % 12, 2, '0'), '-', LPAD(1 + seq % 28, 2, '0')), '11:30', 'Nowak Jan', 1, 30, 5, 2 "
        "FROM seq_1_to_200000"));
    // Refreshes the optimizer's statistics after the bulk insert, so that both sides are planned
    // for the filled table.
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Akcje"));
    std::printf("filled 200,000 actions in %.1f s\n", fill.elapsed() / 1000.0);

    const QString unit = QStringLiteral("0000000042");
    test::ProgramFolder folder;
    core::registry().clear();
    actions::register_actions();
    auto* main = new core::TForm1();
    Form1 = main;
    main->show();
    // The wait runs the event loop, in which the window goes on starting after show(). Exit code 2
    // tells a failed start from a load over its budget, which gives 1.
    if (!QTest::qWaitFor([main] { return main->context().start_przerwany; }, 5000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 2;
    }
    main->context().setActiveUnit(unit, core::UnitData{});
    // Must be the same year as the client's filter below, or the two sides would load different
    // rows.
    main->context().setRok_roboczy(QStringLiteral("2026"));
    main->PC1()->setCurrentIndex(core::A_Akcje);
    actions::A_Akcje* page = actions::actionsPage();

    const auto measure = [&](bool period) {
        // The controls are set before the timer starts, so whatever their change signals set off
        // is not counted.
        page->r_akcje_daty->setChecked(period);
        page->d_akcje_od->setDate(QDate(2025, 1, 1));
        page->d_akcje_do->setDate(QDate(2026, 12, 31));
        QList<double> pageMs;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            page->Zaladuj_Akcje(main->Progress());
            // Handling the pending events inside the timed span counts the repaint as part of the
            // load.
            QApplication::processEvents();
            pageMs << t.nsecsElapsed() / 1e6;
        }
        // Repeats by hand what the controls were set to. Unit 42 has 50 actions in 2026 and 100 in
        // the two-year period.
        actions::PageFilter f;
        f.period = period;
        f.from = QDate(2025, 1, 1);
        f.to = QDate(2026, 12, 31);
        f.year = QStringLiteral("2026");
        int clientRows = 0;
        const QList<double> clientMs =
            bench::clientFetchMs(clientText(actions::actionsByFilter(unit, f)), runs, clientRows);
        return Timing{median(pageMs), median(clientMs), page->count(), clientRows};
    };

    bool within = true;
    for (const bool period : {false, true}) {
        const Timing t = measure(period);
        std::printf("%s: %d actions of one unit among 200,000 (median of %d runs)\n",
                    period ? "period 2025-01-01 to 2026-12-31" : "working year 2026", t.rows, runs);
        std::printf("  actions page load : %7.1f ms\n", t.page);
        const bench::Ratio r = bench::ratio(t.page, t.client, budgetRatio);
        std::printf("  mariadb client    : %7.1f ms for %d rows (process start included)\n", t.client, t.clientRows);
        std::printf("  ratio             : %7.2f (budget %.1f) -> %s\n", r.value, r.budget, r.verdict());
        within = within && r.within();
    }
    // The window has to go while the QApplication still exists, and it goes before the registry it
    // was started with is emptied.
    delete main;
    core::registry().clear();
    return within ? 0 : 1;
}
