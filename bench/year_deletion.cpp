// The deletion of one unit's year (about 5,000 rows in the thirteen per-year tables) among 1,000,000
// rows of 200 units, beside the mariadb client running the same statements, in one transaction, for
// another unit's year. Each run deletes another year; the median counts. Needs the private server of
// scripts/test: run it through bench/with_server.sh bench_year_deletion.
#include "bench/client.h"
#include "main/core/archiwa.h"
#include "platform/sql/query.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same statements
constexpr int years = 5;     // 2022 to 2026, one run each
constexpr int perYear = 385; // rows of a big unit's year in each table

// Each table's columns and values; {id} is the parent's id, which a child row repeats.
const std::pair<const char*, const char*> tables[] = {
    {"Zawody (id, NIP_ID, Rok)", "{id}, {nip}, {rok}"},
    {"Akcje (id, NIP_ID, Rok)", "{id}, {nip}, {rok}"},
    {"Zawody_czlonkowie (NIP_ID, ID_zaw, id_czlonek, Rok)", "{nip}, {id}, 1, ''"},
    {"Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Rok)", "{nip}, {id}, 1, {rok}"},
    {"Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Rok)", "{nip}, {id}, 1, ''"},
    {"Kalendarium (NIP_ID, Data, Notatka, Rok)", "{nip}, CONCAT('d', {id}), 'n', {rok}"},
    {"Czlonek_Odznaczenia (NIP_ID, id_czlonek, Rok)", "{nip}, 1, {rok}"},
    {"Czlonek_Skladki (NIP_ID, id_czlonek, Rok)", "{nip}, 1, {rok}"},
    {"Czlonek_Szkolenia (NIP_ID, id_czlonek, Rok)", "{nip}, 1, {rok}"},
    {"Czlonek_Wyposazenie (NIP_ID, id_czlonek, Rok)", "{nip}, 1, {rok}"},
    {"Sprzety_szcz (NIP_ID, id_sprzet, Rok)", "{nip}, 1, {rok}"},
    {"Sprzety_rozliczenia (NIP_ID, id_sprzet, Rok)", "{nip}, 1, {rok}"},
    {"Sprzety_Tankowania (NIP_ID, id_sprzet, rok)", "{nip}, 1, {rok}"},
};

void fill(QSqlDatabase admin, const QString& nip, const QString& rok, const QString& id, int rows)
{
    for (const auto& [into, values] : tables)
        sql::execute(admin, QStringLiteral("INSERT INTO %1 SELECT %2 FROM seq_1_to_%3")
                                .arg(QLatin1String(into),
                                     QString::fromLatin1(values)
                                         .replace(QStringLiteral("{nip}"), nip)
                                         .replace(QStringLiteral("{rok}"), rok)
                                         .replace(QStringLiteral("{id}"), id),
                                     QString::number(rows)));
}

QString unitNip(int unit)
{
    return QStringLiteral("%1").arg(unit, 10, 10, QLatin1Char('0'));
}

// The deletion's statements with the values written in, as one transaction.
QString clientText(const QString& nip, const QString& year)
{
    QString all = QStringLiteral("START TRANSACTION;\n");
    for (QString s : core::yearDeletions())
        all += s.replace(QStringLiteral(":nip"), QLatin1Char('\'') + nip + QLatin1Char('\''))
                   .replace(QStringLiteral(":rok"), QLatin1Char('\'') + year + QLatin1Char('\'')) +
               QStringLiteral(";\n");
    return all + QStringLiteral("COMMIT;\n");
}

int unitRows(QSqlDatabase db, const QString& nip)
{
    int rows = 0;
    for (const auto& table : tables) {
        sql::Query q(db, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table.first).section(QLatin1Char(' '), 0, 0) +
                             QStringLiteral(" WHERE NIP_ID = :nip"));
        q.bind(QStringLiteral(":nip"), nip).exec();
        rows += q.next() ? q.value(0).toInt() : 0;
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();
    QElapsedTimer filling;
    filling.start();
    // Units 3 to 200 share 949,000 rows over five years; units 1 and 2 hold perYear rows a table and year.
    fill(admin, QStringLiteral("LPAD(3 + seq % 198, 10, '0')"), QStringLiteral("CAST(2022 + (seq DIV 198) % 5 AS CHAR)"),
         QStringLiteral("seq"), 73000);
    for (int unit : {1, 2})
        fill(admin, QLatin1Char('\'') + unitNip(unit) + QLatin1Char('\''),
             QStringLiteral("CAST(2022 + (seq - 1) DIV %1 AS CHAR)").arg(perYear),
             QStringLiteral("%1 + seq").arg(unit * 10000000), perYear * years);
    sql::execute(admin, QStringLiteral("INSERT INTO Archiwa (NIP_ID, Rok) SELECT LPAD(1 + (seq - 1) % 200, 10, '0'), "
                                       "CAST(2022 + (seq - 1) DIV 200 AS CHAR) FROM seq_1_to_1000"));
    for (const auto& table : tables)
        sql::execute(admin, QStringLiteral("ANALYZE TABLE ") + QString::fromLatin1(table.first).section(QLatin1Char(' '), 0, 0));
    std::printf("filled %d rows of 200 units in %.1f s; one big unit's year: %d rows\n",
                (73000 + 2 * perYear * years) * int(std::size(tables)), filling.elapsed() / 1000.0,
                perYear * int(std::size(tables)));

    QSqlDatabase db = scratch.connect(QStringLiteral("bench"));
    const QString mine = unitNip(1);
    const QString theirs = unitNip(2);
    QList<double> program;
    QList<double> client;
    for (int y = 0; y < years; ++y) {
        const QString year = QString::number(2022 + y);
        QElapsedTimer t;
        t.start();
        core::deleteYear(db, mine, year);
        program << t.nsecsElapsed() / 1e6;
        int printed = 0;
        client << bench::clientFetchMs(clientText(theirs, year), 1, printed);
    }
    const int left = unitRows(db, mine) + unitRows(db, theirs);
    const double p = bench::median(program);
    const double c = bench::median(client);
    const bench::Ratio r = bench::ratio(p, c, budgetRatio);
    std::printf("year deletion: program %7.1f ms, mariadb client %7.1f ms (process start included), ratio %.2f "
                "(budget %.1f) -> %s; rows of both units left: %d\n",
                p, c, r.value, r.budget, r.verdict(), left);
    return r.within() && left == 0 ? 0 : 1;
}
