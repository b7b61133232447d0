// The calendar of one unit among 1,000,000 notes (1,000 units, three years): the month load, the
// phrase search and "Pokaż wszystkie" with the found-notes window filled, beside the mariadb client
// running the same statements. Needs the private server of scripts/test: run bench/calendar.sh.
#include "bench/client.h"
#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/calendar/kalendarium.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

using namespace vorn;

namespace {

// The bound is inclusive: against a client median of 40 ms, a program time of 60 ms still passes.
constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int runs = 7;
using bench::median;

// The median of the work in milliseconds. Events are handled before the clock is read, so
// repainting counts, and so does everything the work builds and destroys.
double timed(const std::function<void()>& work)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        QApplication::processEvents();
        ms << t.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

// The statement as the client gets it: each parameter replaced by its quoted value.
QString literal(QString statement, const QList<QPair<QString, QString>>& values)
{
    // A name is replaced at every place it stands, so a statement may use the same parameter
    // twice. The values get quotes but no escaping and must not contain any.
    for (const auto& [name, value] : values)
        statement.replace(name, QLatin1Char('\'') + value + QLatin1Char('\''));
    return statement;
}

// The median is -1 when a run fails, and report() then gets an infinite ratio and returns false.
// rows is overwritten by each call.
double client(const QString& statement, int* rows)
{
    return median(bench::clientFetchMs(statement, runs, *rows));
}

bool report(const char* what, double program, double reference, int rows)
{
    const bench::Ratio r = bench::ratio(program, reference, budgetRatio);
    std::printf("  %-18s: %7.1f ms   mariadb client %7.1f ms for %d rows   ratio %.2f (budget %.1f) -> %s\n", what,
                program, reference, rows, r.value, r.budget, r.verdict());
    return r.within();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();

    QElapsedTimer fill;
    fill.start();
    // Each unit gets one note a day for 1,000 days, from 2025-01-01 to 2027-09-27: the remainder
    // of seq is the unit, the quotient the day. Unit 42 thus has 365 notes in 2026, 30 of them in
    // June. The text changes with the day in a cycle of five, so 73 notes of that year hold
    // "zarządu".
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok, Czy_przypominaj, Priorytet) "
        "SELECT LPAD(seq % 1000, 10, '0'), DATE_FORMAT(DATE '2025-01-01' + INTERVAL (seq DIV 1000) DAY, '%Y-%m-%d'), "
        "CONCAT(ELT(1 + (seq DIV 1000) % 5, 'Zebranie zarządu', 'Ćwiczenia', 'Przegląd sprzętu', 'Szkolenie', 'Dyżur'), ' ', seq), "
        "DATE_FORMAT(DATE '2025-01-01' + INTERVAL (seq DIV 1000) DAY, '%Y'), seq % 2, seq % 2 FROM seq_0_to_999999"));
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Kalendarium"));
    std::printf("filled 1,000,000 notes in %.1f s\n", fill.elapsed() / 1000.0);

    test::UnitContext fx;
    const QString unit = QStringLiteral("0000000042");
    // Only the unit's number changes; the context gets its own unit data back.
    fx.ctx.setActiveUnit(unit, fx.ctx.unit());
    calendar::TF_Kalendarium window(fx.ctx);
    // The global points at a window on the stack, so it is cleared before main returns and the
    // window is destroyed.
    calendar::F_Kalendarium = &window;
    window.show();
    // The first painting is done here, outside the timed runs.
    QApplication::processEvents();
    window.cmb_miesiace->setCurrentRow(5);
    window.Data->setDate(QDate(2026, 6, 1));

    const QString year = QStringLiteral("2026");
    const QString phrase = QStringLiteral("zarządu");
    int found = 0;
    const double month = timed([&] { window.Data->setDate(QDate(2026, 6, 1)); window.LadujClick(); });
    // A new list window is built and destroyed in every run, as part of the measured time. Its row
    // count is taken out before it goes.
    const auto fillFound = [&](const QList<calendar::Note>& notes) {
        calendar::TF_Kalendarium_fraza list(fx.ctx, &window);
        list.Wypelnij(notes);
        found = list.Lista->topLevelItemCount();
    };
    const double search = timed([&] { fillFound(calendar::phraseNotes(fx.ctx.Polacz_mysql(), unit, year, phrase)); });
    // The next timing writes to found again, so the count of the phrase search is kept here.
    const int foundPhrase = found;
    const double all = timed([&] { fillFound(calendar::yearNotes(fx.ctx.Polacz_mysql(), unit, year)); });
    const int foundAll = found;

    int rows = 0;
    using namespace calendar::sqltext;
    // One client process runs all three statements, joined by semicolons, and rows counts the
    // lines printed by the three together.
    const double monthClient = client(
        literal(monthNotes, {{":nip", unit}, {":rok", year}, {":od", "2026-06-01"}, {":do", "2026-06-31"}}) +
            QLatin1Char(';') + literal(yearCount, {{":nip", unit}, {":rok", year}}) + QLatin1Char(';') +
            literal(monthCount, {{":nip", unit}, {":rok", year}, {":od", "2026-06-01"}, {":do", "2026-06-31"}}),
        &rows);
    std::printf("one unit of %d notes in 2026 among 1,000,000 (median of %d runs)\n", foundAll, runs);
    bool ok = report("month load", month, monthClient, rows);
    // phraseNotes is here the statement text from sqltext, not the function calendar::phraseNotes
    // that was timed above. The phrase gets its wildcards here, as %zarządu%.
    const double searchClient =
        client(literal(phraseNotes, {{":nip", unit}, {":rok", year}, {":fraza", "%" + phrase + "%"}}), &rows);
    // report() stands before the &&, so its line is printed even when an earlier case was over
    // budget.
    ok = report("phrase search", search, searchClient, rows) && ok;
    std::printf("  (%d notes found)\n", foundPhrase);
    const double allClient = client(literal(yearNotes, {{":nip", unit}, {":rok", year}}), &rows);
    ok = report("Pokaż wszystkie", all, allClient, rows) && ok;
    calendar::F_Kalendarium = nullptr;
    return ok ? 0 : 1;
}
