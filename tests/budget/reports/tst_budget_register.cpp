// The order register: the template filled through LibreOffice into tmp_obj/Rejestr.xls, read back
// here as CSV through LibreOffice as well.
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/reports/register_budget_reports.h"
#include "budget/reports/rejestr.h"
#include "platform/office/conversion.h"
#include "platform/office/office.h"
#include "tests/budget/core/fixture.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vorn;
using namespace vorn::budget;
using vorn::test::budzet::BudgetFixture;

namespace {

// Runs the order register's export against a fixture's program folder and reads the finished
// workbook back as CSV to compare it cell by cell. initTestCase converts the .fods source once
// into template_; prepare copies that into a test's folder beside a stale register, and the tests
// then call Rejestr_zamowien, by name through the registry or directly. What counts as the result
// is the recorded messages, the recorded shell calls and the file left at plikRejestru. The tests
// built on prepare skip when calc_ is false, while the last one points office at a program path
// that does not exist and so does not depend on calc_.
const QStringList captions{
    QStringLiteral("Lp."),
    QStringLiteral("Przedmiot zamówienia"),
    QStringLiteral("Szacunkowa wartość netto [zł]"),
    QStringLiteral("Rodzaj zamówienia (dostawa, usługa, robota budowlana)"),
    QStringLiteral("Wykonawca"),
    QStringLiteral("Wartość zamówienia netto [zł]"),
    QStringLiteral("Wartość zamówienia brutto [zł]"),
    QStringLiteral("Data zakupu lub płatności"),
};
// Kept as text because the read-back yields every cell as a string.
const QStringList columnNumbers{"1", "2", "3", "4", "5", "6", "7", "8"};

// Splits CSV text character by character; quoted tells whether a comma or line break is data or a
// separator. The input "a ""b"", c",5 gives the two cells a "b", c and 5. Empty text gives no
// rows.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the closing one: taken singly, the first
            // quote would end the quoted part and the second reopen it, and the quote itself would
            // be lost.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF ends one row, not two; without the skip the LF would add a row holding a
            // single empty cell.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    // Keeps a last row that has no line break after it. When the text ends with a break both cell
    // and row are empty here, and no extra row appears.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

// The first sheet of a workbook as LibreOffice reads it, eight columns a row.
QList<QStringList> readBack(const QString& workbook)
{
    // The folder vanishes when the function returns, so the CSV is read completely before that.
    QTemporaryDir out;
    office::Job job;
    job.input = workbook;
    // 44 and 34 are the character codes of the comma and the double quote, the two marks parseCsv
    // looks for, and 76 selects UTF-8, which matches fromUtf8 below.
    job.filter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");
    job.outDir = out.path();
    const office::Result r = office::convert(job);
    // A failed conversion gives an empty list, which the caller's check for at least five rows
    // turns into a test failure before any row is indexed.
    if (!r.ok) {
        qWarning() << "read back failed:" << r.error;
        return {};
    }
    QFile f(r.output);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows = parseCsv(QString::fromUtf8(f.readAll()));
    // Short rows are padded, so cells can be indexed and whole rows compared. Longer rows are not
    // cut, so a stray ninth column still fails a comparison.
    for (QStringList& row : rows)
        while (row.size() < 8)
            row << QString();
    return rows;
}

// The rows are picked for their edge cases: the second holds quotes and commas inside cells, the
// third has no seller and no date. The dates do not ascend, 2018-03-01 standing before 2018-01-15,
// so an export that sorted by date would be noticed.
RejestrZamowien trzyWiersze()
{
    RejestrZamowien r;
    r.tytul = QStringLiteral("Rejestr zamówień o wartości do kwoty 10 000 euro za okres: Rok 2018");
    r.grupa = QStringLiteral("4 - Wydatki bieżące");
    r.podgrupa = QStringLiteral("4210 - Zakup materiałów i wyposażenia");
    r.wiersze = {
        {1, QStringLiteral("Paliwo do GBA"), QStringLiteral("1 000,00"), QStringLiteral("Orlen S.A."),
         QStringLiteral("1 230,00"), QStringLiteral("2018-03-01")},
        {2, QStringLiteral("Węże \"W-52\", prądownice"), QStringLiteral("250,50"),
         QStringLiteral("Hurtownia Strażak, Łódź"), QStringLiteral("308,12"), QStringLiteral("2018-01-15")},
        {3, QStringLiteral("Umundurowanie"), QStringLiteral("0,00"), QString(), QStringLiteral("0,00"),
         QString()},
    };
    return r;
}

// Compares the first eight bytes with the signature of an OLE compound file, the container of the
// binary .xls format. A missing or shorter file gives false.
bool isExcel97(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

} // namespace

class TstBudgetRegister : public QObject
{
    Q_OBJECT

    bool calc_ = false;
    // Holds the converted template for the life of the test object, because prepare copies from it
    // again for each run.
    QTemporaryDir templates_;
    QString template_;

    // A program folder with the template and an older register in tmp_obj.
    void prepare(const BudgetFixture& fx, bool withTemplate) const
    {
        // QFile::copy does not overwrite, so the folder must not have a template yet. A failing
        // QVERIFY here returns from prepare alone, with the failure recorded.
        if (withTemplate)
            QVERIFY(QFile::copy(template_, fx.folder.file(szablonRejestru)));
        QDir().mkpath(fx.folder.file(QStringLiteral("tmp_obj")));
        // This text has no OLE signature, so a later isExcel97 on the same path shows that the
        // stale file was replaced.
        fx.folder.writeFile(plikRejestru, "stary rejestr");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Needed because one test reaches the export by its name in the registry.
        register_budget_reports();
        // Asked once for the whole class; without Calc no template is made, and the tests that
        // need one skip.
        calc_ = office::support().excel;
        if (!calc_)
            return;
        // The template as the set-up makes it from its source.
        office::Job job;
        // With the variable unset the path starts at the root, and the conversion's error is
        // reported below.
        job.input = qEnvironmentVariable("VORN_SOURCE_DIR") + QStringLiteral("/budget/reports/Rejestr_zamowien.fods");
        job.filter = QStringLiteral("xls:MS Excel 97");
        job.outDir = templates_.path();
        const office::Result r = office::convert(job);
        QVERIFY2(r.ok, qPrintable(r.error));
        template_ = r.output;
        // Ties the converted file's name to szablonRejestru, the name under which prepare places
        // the copy.
        QCOMPARE(QFileInfo(template_).fileName(), szablonRejestru);
    }

    // The register's rows from sheet row 6 in the order given; rows 4 and 5 keep the template's
    // captions, column 4 stays empty. Meanwhile the event loop runs and the owner's gauge follows.
    // A register the desktop cannot open says so.
    void fillsTheTemplateAndOpensIt_data()
    {
        // The second data row combines two cases, an empty row list and a failed opening, in a
        // single conversion.
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<bool>("opens");
        QTest::newRow("three rows") << true << true;
        QTest::newRow("no rows, the desktop fails") << false << false;
    }
    void fillsTheTemplateAndOpensIt()
    {
        if (!calc_)
            QSKIP("LibreOffice Calc (soffice) is not installed");
        QFETCH(bool, withRows);
        QFETCH(bool, opens);
        BudgetFixture fx;
        prepare(fx, true);
        // The recorder notes the call either way; this sets only the outcome it reports.
        fx.shell.setResult(opens);
        RejestrZamowien rejestr = trzyWiersze();
        if (!withRows) {
            rejestr.wiersze.clear();
            rejestr.tytul = QStringLiteral("Rejestr zamówień o wartości do kwoty 10 000 euro za okres: LUTY 2018");
        }
        BudgetContext context(nullptr, QStringLiteral("fx_rejestr"));
        QWidget owner;
        auto* gauge = new QProgressBar(&owner);
        // The owner is the one thing passed to the export, so the gauge can be reached just as its
        // child, by this object name.
        gauge->setObjectName(QStringLiteral("Pasek2"));
        gauge->hide();
        owner.show();
        int highest = 0;
        // The gauge is back at 0 after the call, so its highest value has to be caught while the
        // call runs.
        connect(gauge, &QProgressBar::valueChanged, gauge, [&](int v) { highest = qMax(highest, v); });
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
        // At one tick in 20 ms, the ten ticks required below mean about 200 ms of running event
        // loop. An export that blocked the loop would leave the count near zero.
        ticker.start(20);

        // Called by name and signature through the registry, which covers the registration as well
        // as the export.
        QVERIFY(registry().call<Rejestr>(names::Rejestr_zamowien, context, &owner, rejestr));
        ticker.stop();

        if (opens) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
        } else {
            QCOMPARE(fx.messages.messages().size(), 1);
            QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd otwierania..."));
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Nie udało się otworzyć pliku:\n%1\nSprawdź, czy jest zainstalowany program do "
                                    "plików tego typu.")
                         .arg(QDir::toNativeSeparators(fx.folder.file(plikRejestru))));
        }
        const QString target = fx.folder.file(plikRejestru);
        // Exactly one attempt in both cases: a failed opening is reported and not tried again.
        QCOMPARE(fx.shell.calls().size(), 1);
        QCOMPARE(fx.shell.calls().at(0).verb, QStringLiteral("open"));
        QCOMPARE(fx.shell.calls().at(0).target, target);
        QVERIFY(isExcel97(target));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        // Three rows must drive the gauge to 3; with no rows it never rises above 0.
        QCOMPARE(highest, int(rejestr.wiersze.size()));
        QVERIFY(gauge->isHidden());
        // A new QProgressBar has the value -1, so 0 shows that the export used the gauge and then
        // put it back.
        QCOMPARE(gauge->value(), 0);

        const QList<QStringList> sheet = readBack(target);
        QVERIFY(sheet.size() >= 5);
        QCOMPARE(sheet.at(0).at(0), rejestr.tytul);
        QCOMPARE(sheet.at(1).at(0), rejestr.grupa);
        QCOMPARE(sheet.at(2).at(0), rejestr.podgrupa);
        // The three headings fill the first column alone; the other seven cells must be empty.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(sheet.at(row).mid(1), QStringList(7, QString()));
        QCOMPARE(sheet.at(3), captions);
        QCOMPARE(sheet.at(4), columnNumbers);
        // The exact count also rules out leftover template rows: three orders give eight rows,
        // none gives five.
        QCOMPARE(sheet.size(), 5 + int(rejestr.wiersze.size()));
        for (int i = 0; i < rejestr.wiersze.size(); ++i) {
            const RejestrZamowien::Wiersz& w = rejestr.wiersze.at(i);
            // List index 5 + i is sheet row 6 + i. The net amount is expected twice, in the third
            // and the sixth column: the second order gives 250,50 in both and 308,12 in the
            // seventh.
            QCOMPARE(sheet.at(5 + i), (QStringList{QString::number(w.lp), w.przeznaczenie, w.netto, QString(),
                                                   w.sprzedawca, w.netto, w.brutto, w.data}));
        }
    }

    // Without the program folder's template, or when the copy cannot be written, the copy message;
    // nothing is filled or opened.
    void aFailedCopyStops_data()
    {
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("no template") << false << false;
        QTest::newRow("the copy cannot be written") << true << true;
    }
    void aFailedCopyStops()
    {
        if (!calc_)
            QSKIP("LibreOffice Calc (soffice) is not installed");
        QFETCH(bool, withTemplate);
        QFETCH(bool, folderInTheWay);
        BudgetFixture fx;
        prepare(fx, withTemplate);
        const QString target = fx.folder.file(plikRejestru);
        if (folderInTheWay) {
            QVERIFY(QFile::remove(target));
            // Writing a file inside turns the target path into a folder that is not empty, so no
            // file can be created under that name.
            fx.folder.writeFile(plikRejestru + QStringLiteral("/inny.txt"), "nie ruszać");
        }
        BudgetContext context(nullptr, QStringLiteral("fx_rejestr"));
        Rejestr_zamowien(context, nullptr, trzyWiersze());
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(fx.messages.last().box, ui::Message::Box::Komunikat);
        QCOMPARE(fx.messages.last().kind, 1);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Kopiowa nie..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Nie udało się skopiować szablonu rozliczenia do katalogu tymczasowego"));
        QVERIFY(fx.shell.calls().isEmpty());
        // Asks for a file rather than for existence, since in the second case a folder stands
        // there. In the first case it shows that the stale register is gone although there was no
        // template to copy.
        QCOMPARE(QFileInfo(target).isFile(), false);
        // A folder of that name is not ours to delete.
        QCOMPARE(QFile::exists(target + QStringLiteral("/inny.txt")), folderInTheWay);
    }

    // Without Calc the no-Excel message; the old register is gone all the same.
    void withoutTheSuiteTheNoExcelMessage()
    {
        BudgetFixture fx;
        // Plain text is enough as a template here, because no conversion can run.
        fx.folder.writeFile(szablonRejestru, "szablon");
        fx.folder.writeFile(plikRejestru, "stary rejestr");
        office::setProgram(QStringLiteral("/nonexistent/soffice"));
        // The program path applies to the whole process, so it is put back even when a failing
        // check returns early.
        const auto restore = qScopeGuard([] { office::setProgram(QString()); });
        BudgetContext context(nullptr, QStringLiteral("fx_rejestr"));
        Rejestr_zamowien(context, nullptr, trzyWiersze());
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(fx.messages.last().box, ui::Message::Box::Komunikat);
        QCOMPARE(fx.messages.last().kind, 2);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Brak MS Excel..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Nie można wyeksportować rejestru zamówień!\r\n"
                                                         "Brak zainstalowanej aplikacji Microsoft Excel"));
        QVERIFY(fx.shell.calls().isEmpty());
        QVERIFY(!QFile::exists(fx.folder.file(plikRejestru)));
    }
};

QTEST_MAIN(TstBudgetRegister)
#include "tst_budget_register.moc"
