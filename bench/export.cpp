// The export of a long list (20,000 rows of 8 columns) to HTML and to TXT, the way the wizard runs
// it (the copy of the list, the writer with its progress window, the file), beside the database's
// own tool writing the same table: mariadb --html | iconv -t cp1250. Budget: 2 times the reference.
// Needs the private server of scripts/test: run bench/export.sh.
#include "bench/client.h"
#include "listtools/T_Export_LV.h"
#include "platform/shell/shell.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace vorn;
using namespace vorn::listtools;

namespace {

// The row count goes into the name seq_1_to_20000 in the INSERT, and the list is filled from that
// table, so both sides follow it. The column count builds the table and the captions, but the
// SELECT in main names its eight columns by hand, so a change to kColumns has to be repeated
// there.
constexpr int kRows = 20000;
constexpr int kColumns = 8;
constexpr double budgetRatio = 2.0;
constexpr int runs = 5;

using bench::median;

} // namespace

// Exits with 0 when both formats keep the budget, 1 when at least one is over it, and 2 when the
// reference command fails, since there is then nothing to compare with.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("ARDENO_HOME", home.path().toUtf8());
    // Answers true to each call without starting anything, so no program opened on the finished
    // file can add to the measured time.
    shell::setHandler([](const shell::Call&) { return std::optional<bool>(true); });

    // The table, and the list filled from it, so both sides write the same texts.
    test::ScratchDatabase& scratch = test::ScratchDatabase::instance();
    QSqlDatabase admin = scratch.admin();
    QStringList columns, values;
    for (int c = 1; c <= kColumns; ++c) {
        columns << QStringLiteral("Kolumna_%1 VARCHAR(60)").arg(c);
        // The text mixes Polish letters with <, > and &, so both sides have to convert the
        // encoding and escape for HTML. Column 2 of row 7 reads: Żółć 7 <2> & Łódź.
        values << QStringLiteral("CONCAT('Żółć ', seq, ' <%1> & Łódź')").arg(c);
    }
    // A run that ended with code 2 skips the DROP at the end of main, so its table may still be
    // here.
    sql::execute(admin, QStringLiteral("DROP TABLE IF EXISTS Bench_export"));
    sql::execute(admin, QStringLiteral("CREATE TABLE Bench_export (id INT PRIMARY KEY, %1)").arg(columns.join(", ")));
    // seq_1_to_N is a virtual table of MariaDB's sequence engine that yields the numbers 1 to N.
    // The joined texts hold no place marker of their own, so the second arg meets only %2.
    sql::execute(admin, QStringLiteral("INSERT INTO Bench_export SELECT seq, %1 FROM seq_1_to_%2")
                            .arg(values.join(", "))
                            .arg(kRows));
    const QString select = QStringLiteral("SELECT Kolumna_1, Kolumna_2, Kolumna_3, Kolumna_4, Kolumna_5, Kolumna_6, "
                                          "Kolumna_7, Kolumna_8 FROM Bench_export ORDER BY id");
    QTreeWidget list;
    QStringList captions;
    for (int c = 1; c <= kColumns; ++c)
        captions << QStringLiteral("Kolumna_%1").arg(c);
    list.setHeaderLabels(captions);
    QList<QTreeWidgetItem*> items;
    QSqlQuery q(admin);
    // Rows are read once from first to last, so the driver need not keep the earlier ones.
    q.setForwardOnly(true);
    q.exec(select);
    while (q.next()) {
        QStringList texts;
        for (int c = 0; c < kColumns; ++c)
            texts << q.value(c).toString();
        items << new QTreeWidgetItem(texts);
    }
    // The items are made without a parent and handed over in one call, which spares the tree
    // 20,000 separate insertions; from here the list owns them.
    list.addTopLevelItems(items);

    // The reference: the client's HTML of the table, in Windows-1250, into a file.
    const QString reference = home.filePath(QStringLiteral("reference.htm"));
    // The statement stands in double quotes for the shell, which works as long as it holds no
    // double quote, dollar sign or backtick. The redirection empties the file on each run, so the
    // size printed later is that of one run.
    const QString command =
        QStringLiteral("mariadb --no-defaults --default-character-set=utf8mb4 --socket='%1' -uroot --html -e \"%2\" %3 "
                       "| iconv -f utf-8 -t cp1250 > '%4'")
            .arg(qEnvironmentVariable("VORN_TEST_DB_SOCKET"), select, scratch.name(), reference);
    QList<double> referenceMs;
    for (int i = 0; i < runs; ++i) {
        QProcess shell;
        QElapsedTimer t;
        // Started before the shell, so the reference time includes the start of sh, mariadb and
        // iconv.
        t.start();
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        shell.waitForFinished(60000);
        referenceMs << t.nsecsElapsed() / 1e6;
        if (shell.exitCode() != 0) {
            std::fprintf(stderr, "the reference failed: %s\n", shell.readAllStandardError().constData());
            return 2;
        }
    }
    const double ref = median(referenceMs);
    std::printf("%d rows x %d columns (median of %d runs)\n", kRows, kColumns, runs);
    std::printf("  mariadb --html | iconv : %7.1f ms, %lld bytes\n", ref,
                static_cast<long long>(QFileInfo(reference).size()));

    bool over = false;
    // Each tuple holds the format, the file name and the title. Only the titles go beyond ASCII,
    // hence fromUtf8 for them and fromLatin1 for the rest.
    for (const auto& [format, file, title] :
         {std::tuple{"HTML", "report.htm", "Lista członków"}, std::tuple{"TXT", "report.txt", "Lista członków^ * "}}) {
        const QString target = home.filePath(QString::fromLatin1(file));
        QList<double> programMs;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            {
                // The inner block ends before the clock is read, so building and destroying the
                // exporter count as well as Drukuj.
                TExportuj_Liste exporter(list, QStringLiteral("open"), target, QString::fromLatin1(format),
                                         QString::fromUtf8(title), QString(), true, true);
                exporter.Drukuj();
            }
            programMs << t.nsecsElapsed() / 1e6;
        }
        const double ms = median(programMs);
        const bench::Ratio r = bench::ratio(ms, ref, budgetRatio);
        // Once set, the flag stays set: a TXT run within budget cannot hide an HTML run over it.
        over = over || !r.within();
        std::printf("  exporter %-4s          : %7.1f ms, %lld bytes, ratio %.2f (budget %.1f) -> %s\n", format, ms,
                    static_cast<long long>(QFileInfo(target).size()), r.value, r.budget, r.verdict());
    }
    sql::execute(admin, QStringLiteral("DROP TABLE Bench_export"));
    return over ? 1 : 0;
}
