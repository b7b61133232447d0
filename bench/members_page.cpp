// The members page's load of one unit of 500 members among 1,000,000, from the click on "Odśwież" to
// the list painted, beside the mariadb client fetching the same rows. Budget: 1.3 times the client.
// Needs the private server of scripts/test: run bench/members_page.sh.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/A_czlonek.h"
#include "main/records/czlonkowie_lista.h"
#include "main/records/register_records.h"
#include "platform/sql/query.h"
#include "bench/client.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.3;
constexpr int runs = 9;

// Notes when the list's viewport has been painted.
class PaintWatch : public QObject
{
public:
    // Raised by the filter and lowered by main before each click; the wait in main ends on it.
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        // False lets the event go on to the viewport. The filter sees the event before the
        // viewport does, but the drawing is finished by the time processEvents returns to main, so
        // it is part of the measured time.
        return false;
    }
};

} // namespace

// Exits with 0 within the budget, 1 over it, and 2 when the main window does not start in time.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();

    // 2,000 units of 500 members each.
    QElapsedTimer fill;
    fill.start();
    // The remainder by 2000 picks the unit, so unit 0000000042 gets members 42, 2042, 4042 and so
    // on, 500 in all. Its ids lie 2,000 apart, spread over the whole table and not in one block.
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, Funkcja, Rodzaj, Grupa, Data_rozpoczecia_sluzby, "
        "Miasto, e_mail, Rok) SELECT LPAD(seq % 2000, 10, '0'), seq, CONCAT(ELT(1 + seq % 6, 'Nowak', 'Łukasik', "
        "'Zięba', 'Śliwa', 'Kowalski', 'Ćwik'), seq % 997), ELT(1 + seq % 4, 'Jan', 'Anna', 'Piotr', 'Żaneta'), "
        "'Strażak', ELT(1 + seq % 3, 'Czynny', 'Honorowy', 'MDP'), ELT(1 + seq % 4, 'Mężczyzna', 'Kobieta', "
        "'Chłopiec', 'Dziewczyna'), DATE_FORMAT(DATE '1990-01-01' + INTERVAL (seq % 12000) DAY, '%Y-%m-%d'), "
        "ELT(1 + seq % 5, 'Kraków', 'Wieliczka', 'Skawina', 'Bochnia', 'Myślenice'), "
        "CONCAT('czlonek', seq, '@example.pl'), 2000 + seq % 26 FROM seq_1_to_1000000"));
    // Refreshes the table's statistics after the bulk insert, so the optimizer chooses its plans
    // by the million rows now there.
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Czlonkowie"));
    std::printf("filled 1,000,000 members in %.1f s\n", fill.elapsed() / 1000.0);

    const QString unit = QStringLiteral("0000000042");
    test::ProgramFolder folder;
    // Emptied first, so that the registry holds just what register_records adds when the window is
    // built.
    core::registry().clear();
    records::register_records();
    auto* main = new core::TForm1();
    Form1 = main;
    main->show();
    // qWaitFor keeps handling events while it polls the flag, so the window's start can go on;
    // after 5 seconds without it the run gives up.
    if (!QTest::qWaitFor([main] { return main->context().start_przerwany; }, 5000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 2;
    }
    // The unit is set before the page is brought to the front, so the page meets its unit already
    // chosen.
    main->context().setActiveUnit(unit, core::UnitData{});
    main->PC1()->setCurrentIndex(core::A_czlonek);
    records::A_czlonek* page = records::membersPage();

    // A fixed size keeps the number of visible rows, and with it the cost of painting, the same
    // from run to run.
    main->resize(1366, 740);
    QWidget* refresh = page->findChild<QWidget*>(QStringLiteral("Odswiez_czlonek"));
    PaintWatch watch;
    // An item view draws its rows on the viewport, so the paint events have to be caught there and
    // not on the list itself.
    page->lista_czlonek->viewport()->installEventFilter(&watch);
    // Works off the events left by the page change and the resize, which would otherwise fall into
    // the first measurement.
    QApplication::processEvents();
    QList<double> pageMs;
    for (int i = 0; i < runs; ++i) {
        watch.painted = false;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(refresh, Qt::LeftButton);
        // The click may return before anything is drawn, so events are handled until the paint
        // arrives. After 10 seconds the loop stops, and a list that does not repaint gives a time
        // of about 10,000 ms instead of a hang.
        while (!watch.painted && t.elapsed() < 10000)
            QApplication::processEvents();
        pageMs << t.nsecsElapsed() / 1e6;
    }
    const int shown = page->count();

    // The client: the same statement with the unit's key in place of its parameter.
    const records::MemberQuery query = records::allMembers(unit);
    QString statement = query.statement;
    // The key consists of digits only, so plain quotes are enough: :nip becomes '0000000042'.
    statement.replace(QStringLiteral(":nip"), QStringLiteral("'") + unit + QStringLiteral("'"));
    int clientRows = 0;
    const QList<double> clientMs = bench::clientFetchMs(statement, runs, clientRows);

    const double page50 = bench::median(pageMs);
    const double client50 = bench::median(clientMs);
    const bench::Ratio r = bench::ratio(page50, client50, budgetRatio);
    std::printf("unit of %d members among 1,000,000 (median of %d runs)\n", shown, runs);
    std::printf("  mariadb client    : %7.1f ms for %d rows (process start included)\n", client50, clientRows);
    std::printf("  members page      : %7.1f ms from the click to the list painted (fastest %.1f ms)\n", page50,
                *std::min_element(pageMs.cbegin(), pageMs.cend()));
    std::printf("  ratio             : %7.2f (budget %.1f) -> %s\n", r.value, r.budget, r.verdict());
    // The window goes first, while the registry its pages came from is still filled.
    delete main;
    core::registry().clear();
    return r.within() ? 0 : 1;
}
