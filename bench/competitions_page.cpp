// The competitions page's load of one unit's 500 competitions of the working year, and of its 2,500
// over a five-year period of dates, among 100,000 competitions of 1,000 units, beside the mariadb
// client fetching the same rows. Needs the private server of scripts/test: run it through
// bench/competitions_page.sh.
#include "bench/client.h"
#include "main/competitions/A_Zawody.h"
#include "main/competitions/register_competitions.h"
#include "main/competitions/zawody.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QDateEdit>
#include <QStackedWidget>
#include <QTest>
#include <cstdio>

using namespace vorn;

namespace {

// Applies to both cases alike: if the client needs 30 ms, the page has to be done within 45 ms.
constexpr double budgetRatio = 1.5; // times the client fetching the same rows
constexpr int runs = 7;
// Must equal the number written into the INSERT below, since that is how the first 2,500 rows
// become this unit's.
const QString unit = QStringLiteral("0000000042");

using bench::median;

// The client: the page's statement with its values written in.
QString clientStatement(const competitions::Statement& s)
{
    QString text = s.text;
    // Plain text replacement in the order of the list: a name that is the beginning of another
    // would have to follow it, and a value must hold no quotes.
    for (const auto& [name, value] : s.values)
        text.replace(name, QLatin1Char('\'') + value.toString() + QLatin1Char('\''));
    return text;
}

// The times are medians in milliseconds, with client at -1 after a failed run; the counts tell
// whether both sides saw the same rows.
struct Figures
{
    double page = 0;
    double client = 0;
    int rows = 0;
    int clientRows = 0;
};

// Times the page as its controls stand at the call, so the caller sets the year or the period
// first. The client runs only after all the page's runs, so the two do not compete for the server.
Figures measure(core::TForm1* main, competitions::A_Zawody* page)
{
    Figures f;
    QList<double> pageMs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        page->Zaladuj_Zawody(main->Progress());
        QApplication::processEvents(); // the list drawn
        pageMs << t.nsecsElapsed() / 1e6;
    }
    f.rows = page->count();
    // The filter is read from the page itself, so the client's statement follows the controls
    // without a second copy of the dates.
    const QString statement = clientStatement(competitions::zawodyQuery(unit, page->filter()));
    f.page = median(pageMs);
    f.client = median(bench::clientFetchMs(statement, runs, f.clientRows));
    return f;
}

// Prints one case and returns whether it kept to the budget. A client time of -1 gives an infinite
// ratio and so false.
bool report(const char* what, const Figures& f)
{
    const bench::Ratio r = bench::ratio(f.page, f.client, budgetRatio);
    std::printf("%s\n", what);
    std::printf("  competitions page load : %7.1f ms for %d rows\n", f.page, f.rows);
    std::printf("  mariadb client         : %7.1f ms for %d rows (process start included)\n", f.client, f.clientRows);
    std::printf("  ratio page / client    : %7.2f (budget %.1f) -> %s\n", r.value, r.budget, r.verdict());
    return r.within();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();

    // The unit's 2,500 (500 a year, 2022 to 2026) and 97,500 of 999 other units.
    QElapsedTimer fill;
    fill.start();
    // The year and the date come from the same seq % 5, so they agree: row 4 is of 2026 and dated
    // 2026-01-05. The day of the year stays within 1 to 365, which keeps a date from running over
    // into the next year. The other units are numbered 100 to 1098 and cannot meet unit 42. Every
    // seventh row has NULL in P_karne.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Zawody (id, NIP_ID, Rok, Data_rej, Miasto_zawodow, Miejsce, Data_zawodow, Szczebel, Grupa, "
        "Czy_sztafeta, Czas_sztafeta, Czy_bojowe, Czas_bojowe, Uwagi, SUMA_czasow, P_karne) "
        "SELECT seq, IF(seq <= 2500, '0000000042', LPAD(100 + seq % 999, 10, '0')), 2022 + seq % 5, '2026-01-02', "
        "ELT(1 + seq % 5, 'Kraków', 'Wieliczka', 'Skawina', 'Bochnia', 'Myślenice'), ELT(1 + seq % 3, 'I', 'II', 'III'), "
        "DATE_FORMAT(MAKEDATE(2022 + seq % 5, 1 + seq % 365), '%Y-%m-%d'), "
        "ELT(1 + seq % 5, 'Gminny', 'Powiatowy', 'Wojewódzki', 'Krajowy', 'Międzynarodowy'), "
        "ELT(1 + seq % 3, 'Czynny', 'Honorowy', 'MDP'), seq % 2, 1.45, 1, 2.30, 'Uwagi', 9.15, IF(seq % 7 = 0, NULL, seq % 9) "
        "FROM seq_1_to_100000"));
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Zawody"));
    std::printf("filled 100,000 competitions in %.1f s\n", fill.elapsed() / 1000.0);

    test::ProgramFolder folder;
    core::registry().clear();
    competitions::register_competitions();
    auto* main = new core::TForm1();
    Form1 = main;
    main->show();
    // Events are handled while waiting, for at most five seconds; without a started window there
    // is nothing to measure, and the exit code is 2.
    if (!QTest::qWaitFor([main] { return main->context().start_przerwany; }, 5000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 2;
    }
    // The unit and the year are set before the page is brought up, and both decide which rows it
    // loads.
    main->context().setActiveUnit(unit, core::UnitData{});
    main->context().setRok_roboczy(QStringLiteral("2026"));
    main->PC1()->setCurrentIndex(core::A_Zawody);
    competitions::A_Zawody* page = competitions::zawodyPage();

    // The year comes first, with the page as it opened: the lines below switch it to dates and
    // nothing switches it back.
    const Figures year = measure(main, page);
    page->r_zawody_wg_dat->setChecked(true);
    // The period covers all five filled years, so all 2,500 rows of the unit fall within it.
    page->d_zawody_od->setDate(QDate(2022, 1, 1));
    page->d_zawody_do->setDate(QDate(2026, 12, 31));
    const Figures period = measure(main, page);

    std::printf("one unit among 100,000 competitions of 1,000 units (median of %d runs)\n", runs);
    const bool within = report("the working year 2026", year);
    // Called apart from the && below, so the period is reported even when the year was over
    // budget.
    const bool periodWithin = report("the period 2022-01-01 to 2026-12-31", period);
    // Widgets must be destroyed before the QApplication, which ends with main.
    delete main;
    core::registry().clear();
    return within && periodWithin ? 0 : 1;
}
