// The picker's load of a unit of 2,000 members among 1,000,000 with 500 of them excluded, beside the
// mariadb client fetching the same rows. Needs the private server of scripts/test: run it as
// bench/members_page.sh bench_picker.
#include "main/core/context.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/records/akcje_rozne.h"
#include "platform/sql/query.h"
#include "bench/client.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client fetching the same rows
constexpr int runs = 7;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();

    // 500 units of 2,000 members each.
    QElapsedTimer fill;
    fill.start();
    sql::execute(admin, QStringLiteral(
        "INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, data_urodzenia, Funkcja, Imie_ojca, Rodzaj, Rok) "
        "SELECT LPAD(seq % 500, 10, '0'), seq, CONCAT(ELT(1 + seq % 6, 'Nowak', 'Łukasik', 'Zięba', 'Śliwa', "
        "'Kowalski', 'Ćwik'), seq % 997), ELT(1 + seq % 4, 'Jan', 'Anna', 'Piotr', 'Żaneta'), "
        "DATE_FORMAT(DATE '1950-01-01' + INTERVAL (seq % 20000) DAY, '%Y-%m-%d'), 'Strażak', 'Marek', 'Czynny', "
        "2000 + seq % 26 FROM seq_1_to_1000000"));
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Czlonkowie"));
    std::printf("filled 1,000,000 members in %.1f s\n", fill.elapsed() / 1000.0);

    const QString unit = QStringLiteral("0000000042");
    test::ProgramFolder folder;
    core::MainContext ctx;
    ctx.openShared();
    ctx.setActiveUnit(unit, core::UnitData{});

    // The caller's list holds 500 of the unit's members already.
    QTreeWidget target;
    target.setColumnCount(6);
    QList<int> excluded;
    for (int i = 0; i < 500; ++i) {
        const int id = 42 + 500 * (i * 3);
        excluded << id;
        new QTreeWidgetItem(&target, {QString(), QString::number(id)});
    }

    QList<double> pickerMs;
    int shown = 0;
    for (int i = 0; i < runs; ++i) {
        records::TF_Akcje_rozne picker(ctx, nullptr, &target);
        picker.flaga = QStringLiteral("U");
        picker.excluded = records::listedIds(target);
        picker.resize(600, 420);
        QElapsedTimer t;
        t.start();
        picker.show(); // loads when shown
        QApplication::processEvents(); // the list drawn
        pickerMs << t.nsecsElapsed() / 1e6;
        shown = picker.Lista->topLevelItemCount();
    }

    // The client: the same statement with the values in place of its parameters.
    QString statement = records::pickerStatement(records::PickerMode::Members, int(excluded.size()));
    for (int i = int(excluded.size()) - 1; i >= 0; --i)
        statement.replace(QStringLiteral(":x%1").arg(i), QString::number(excluded[i]));
    statement.replace(QStringLiteral(":nip"), QStringLiteral("'") + unit + QStringLiteral("'"));
    int clientRows = 0;
    const QList<double> clientMs = bench::clientFetchMs(statement, runs, clientRows);

    const double picker50 = bench::median(pickerMs);
    const double client50 = bench::median(clientMs);
    std::printf("unit of 2,000 members among 1,000,000, 500 excluded (median of %d runs)\n", runs);
    std::printf("  picker load       : %7.1f ms for %d rows (fastest %.1f ms)\n", picker50, shown,
                *std::min_element(pickerMs.cbegin(), pickerMs.cend()));
    std::printf("  mariadb client    : %7.1f ms for %d rows (process start included)\n", client50, clientRows);
    const bench::Ratio r = bench::ratio(picker50, client50, budgetRatio);
    std::printf("  ratio             : %7.2f (budget %.1f) -> %s\n", r.value, r.budget, r.verdict());
    return r.within() ? 0 : 1;
}
