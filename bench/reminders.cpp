// The desktop reminders of one unit (Szukaj_przypomnien on the desktop's panel) among 100,000 members,
// 100,000 items and 100,000 notes of 1,000 units, the median of runs, beside the mariadb client
// running the same six statements. Needs the private server of scripts/test: run it through
// bench/with_server.sh bench_reminders.
#include "bench/client.h"
#include "main/core/pulpit.h"
#include "main/reminders/przypomnienia.h"
#include "main/reminders/pulpit_przypomnienia.h"
#include "platform/sql/query.h"
#include "tests/support/main/unit_context.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <cstdio>

using namespace vorn;

namespace {

constexpr double budgetRatio = 1.5; // times the client running the same six statements
constexpr int runs = 9;

// The six statements of the search with the unit and the day written in.
QString clientText(const QString& nip, const QString& today)
{
    QStringList statements;
    for (int kod : {reminders::Lekarskie, reminders::Psychologiczne, reminders::Uprawnienia, reminders::Przeglad})
        statements << reminders::zapytaniePulpitu(*reminders::rodzaj(kod));
    statements << reminders::zapytanieNotatekPulpitu << reminders::zapytaniePulpitu(*reminders::rodzaj(reminders::OC));
    QString all;
    for (QString s : statements)
        all += s.replace(QStringLiteral(":nip"), QLatin1Char('\'') + nip + QLatin1Char('\''))
                   .replace(QStringLiteral(":dzis"), QLatin1Char('\'') + today + QLatin1Char('\'')) +
               QStringLiteral(";\n");
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::UnitContext fx;
    QSqlDatabase admin = test::ScratchDatabase::instance().admin();
    const QString today = test::fixtureDay(0);
    const sql::Bindings values{{QStringLiteral(":a"), test::unitA}, {QStringLiteral(":dzis"), today}};
    // Unit A is one of the thousand; due dates spread from 60 days back to 60 days ahead.
    const QString nip = QStringLiteral("IF(seq % 1000 = 0, :a, LPAD(seq % 1000, 10, '0'))");
    const auto day = [](const char* shift) {
        return QStringLiteral("DATE_FORMAT(DATE_ADD(:dzis, INTERVAL %1 DAY), '%Y-%m-%d')").arg(QLatin1String(shift));
    };
    QElapsedTimer filling;
    filling.start();
    sql::execute(admin,
                 QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie, Data_badania_lekarskie, "
                                "Przypominaj_bad_lekarskie, Data_bad_przycholog, Przypominaj_bad_psycholog, D_uprawnienia, "
                                "ma_uprawnienia) SELECT seq, %1, CONCAT('Nazwisko', seq), 'Jan', %2, seq % 2, %3, "
                                "seq % 3 = 0, %4, seq % 4 = 0 FROM seq_1_to_100000")
                     .arg(nip, day("(CAST(seq AS SIGNED) DIV 7) % 121 - 60"), day("(CAST(seq AS SIGNED) DIV 11) % 121 - 60"), day("(CAST(seq AS SIGNED) DIV 13) % 121 - 60")),
                 values);
    sql::execute(admin,
                 QStringLiteral("INSERT INTO Sprzety (id, NIP_ID, Nazwa, Model, Przeglad_do, Przypominaj_przeglad, OC_do, "
                                "Przypominaj_OC) SELECT seq, %1, CONCAT('Sprzęt ', seq), 'M', %2, seq % 2, %3, seq % 3 = 0 "
                                "FROM seq_1_to_100000")
                     .arg(nip, day("(CAST(seq AS SIGNED) DIV 7) % 121 - 60"), day("(CAST(seq AS SIGNED) DIV 11) % 121 - 60")),
                 values);
    // A hundred notes a unit, one a day.
    sql::execute(admin,
                 QStringLiteral("INSERT INTO Kalendarium (NIP_ID, Data, Notatka, Rok, Czy_przypominaj, Priorytet) "
                                "SELECT %1, %2, 'Zebranie', '2026', (seq DIV 1000) % 2, 0 FROM seq_0_to_99999")
                     .arg(nip, day("CAST(seq AS SIGNED) DIV 1000 - 50")),
                 values);
    sql::execute(admin, QStringLiteral("ANALYZE TABLE Czlonkowie, Sprzety, Kalendarium"));
    std::printf("filled 100,000 members, 100,000 items and 100,000 notes of 1,000 units in %.1f s\n",
                filling.elapsed() / 1000.0);

    core::TA_Pulpit page;
    reminders::Pulpit_przypomnienia panel(fx.ctx, &page);
    QList<double> program;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        panel.Szukaj_przypomnien();
        program << t.nsecsElapsed() / 1e6;
    }
    int rows = 0;
    const double c = bench::median(bench::clientFetchMs(clientText(test::unitA, today), runs, rows));
    const double p = bench::median(program);
    const bench::Ratio r = bench::ratio(p, c, budgetRatio);
    std::printf("reminders: program %7.1f ms (%d desktop rows, \"%s\"), mariadb client %7.1f ms (%d rows, process start "
                "included), ratio %.2f (budget %.1f) -> %s\n",
                p, panel.Lista_przypom->topLevelItemCount(), qPrintable(panel.Panel_przyp_nag->text()), c, rows,
                r.value, r.budget, r.verdict());
    return r.within() ? 0 : 1;
}
