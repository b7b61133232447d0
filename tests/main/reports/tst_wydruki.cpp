// The wizard's printouts: the page of each kind as the file holds it, with and without the unit's
// block, markup in names escaped; the empty list writing no file; the file replaced; the viewer or the
// print fallback through the shell.
#include "data.h"
#include "main/core/printout.h"
#include "main/reports/Frm_Raporty.h"
#include "main/reports/wydruki.h"
#include "platform/shell/viewer.h"
#include "platform/text/html.h"
#include "tests.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using namespace vorn;
using namespace vorn::test;
using namespace reports_test;
using reports::TF_Raporty;

namespace {

// Rows are written out in full, with tag case and line ends, because the page is compared byte for
// byte. Only the table width varies: `arg` fills the `%1` and leaves the percent sign after it, so
// 70 gives `width=70%`. The other percent signs are not followed by a digit, so they stay as they
// are.
QString unitBlock(int width)
{
    return QStringLiteral("<table width=%1% border=0>\n"
                          "<tr height=\"3\"><td width=20%><font size=1><b><I>Jednostka:</I></b></font></td><td width=80%><B><font size=1>OSP Zielona Łąka</font></b></div></td></tr>\n"
                          "<tr height=\"3\"><td width=20%><font size=1><b><I>Adres:</I></b></font></td><td width=80%><B><font size=1>ul. Leśna 2</font></b></div></td></tr>\n"
                          "<tr height=\"3\"><td width=20%><font size=1><b><I>Miejscowość:</I></b></font></td><td width=80%><B><font size=1>Zielona Łąka</font></b></div></td></tr>\n"
                          "</table><br>\n")
        .arg(width);
}

// The title goes in as given, with no escaping, so a caller has to pass it in the form the page
// holds.
QString titleLine(const QString& title)
{
    return QStringLiteral("<div align=center><font size=3><b><I>") + title + QStringLiteral("</i></b></font></div><br>\n");
}

// Decorations use the 80% table and dues the 100% one. The two differ in nothing else.
const QString tableStart80 = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=80% class=\"b1\">\n");
const QString tableStart100 = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">\n");

// Puts a person's name above that person's table; like the title, it is not escaped here.
QString heading(const QString& name)
{
    return QStringLiteral("<div align=left><font size=3><b>") + name + QStringLiteral("</b></font></div>\n");
}

// Reads without text mode, so carriage returns survive for the comparison. A file that cannot be
// opened gives an empty array, the same as an empty file; callers compare with non-empty text, so
// both cases fail the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test finds the cases through the private slots, and `Q_OBJECT` in a source file needs the moc
// include at the end. Each case builds its own `UnitContext`, so nothing carries over from one to
// the next.
class TestPrintouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with `pages` by the `_data` suffix and runs `pages` once per row. Column
    // names and types must match the `QFETCH` lines there, and each row must give its values in
    // column order.
    void pages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("expected");
        // The opening of one person's group: name, centring div, table start and header row. It is
        // used once per group below.
        const QString dec1 = heading(QStringLiteral("Kowalski Jan")) + QStringLiteral("<div align=center>\n") + tableStart80 +
                             QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=75% class=\"b1\"><font size=2><b>Typ odznaczenia</b></font></td>"
                                            "<td width=25% class=\"b1\"><font size=2><b><div align=center>Data odznaczenia</div></b></font></td></tr>\n");
        // Two groups carry the same name and must stay apart: merged by name, the medal of
        // 2026-04-01 would fall between those of 2026-03-01 and 2026-05-01. The first group ends
        // with the table alone, the last also closes the div and adds a break. The third medal's
        // name holds angle brackets and an ampersand, which must reach the page as entities.
        const QString decorations =
            dec1 +
            QStringLiteral("<tr><td width=75% class=\"b1\"><font size=2>Brązowy Medal</font></td><td width=25% class=\"b1\"><font size=2><div align=center>2026-03-01</div></font></td></tr>\n"
                           "<tr><td width=75% class=\"b1\"><font size=2>Srebrny Medal</font></td><td width=25% class=\"b1\"><font size=2><div align=center>2026-05-01</div></font></td></tr>\n"
                           "</table>\n") +
            dec1 +
            QStringLiteral("<tr><td width=75% class=\"b1\"><font size=2>Złoty &lt;Medal&gt; &amp; co</font></td><td width=25% class=\"b1\"><font size=2><div align=center>2026-04-01</div></font></td></tr>\n"
                           "</table></div><br>\n");
        const QString decTitle = titleLine(QStringLiteral("Odznaczenia za okres: Cały rok: 2026"));
        // For decorations the unit's block stands before the title; for dues, below, it comes
        // after it.
        QTest::newRow("decorations with the unit") << 1 << true << unitBlock(70) + decTitle + decorations;
        QTest::newRow("decorations without the unit") << 1 << false << decTitle + decorations;

        const QString duesHeader =
            QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=60% class=\"b1\"><font size=2><b>Typ składki</b></font></td>"
                           "<td width=20% class=\"b1\"><font size=2><b><div align=center>Data składki</div></b></font></td>"
                           "<td width=20% class=\"b1\"><font size=2><b><div align=center>Kwota składki</div></b></font></td></tr>\n");
        // The amount is passed as finished text, so grouping and the decimal comma are part of
        // what is checked.
        auto duesRow = [](const char* type, const char* date, const QString& amount) {
            return QStringLiteral("<tr><td width=60% class=\"b1\"><font size=2>") + QString::fromUtf8(type) +
                   QStringLiteral("</font></td><td width=20% class=\"b1\"><font size=2><div align=center>") +
                   QString::fromUtf8(date) +
                   QStringLiteral("</div></font></td><td width=20% class=\"b1\"><font size=2><div align=center>") + amount +
                   QStringLiteral("</div></font></td></tr>\n");
        };
        // Each person's table is followed by a subtotal, and the page ends with the grand total.
        // 50,00 + 1 250,50 gives 1 300,50 for the first person; adding 30,05 for the second gives
        // 1 330,55.
        const QString dues =
            titleLine(QStringLiteral("Składki za okres: Cały rok: 2026")) + unitBlock(70) +
            heading(QStringLiteral("Kowalski Jan")) + tableStart100 + duesHeader +
            duesRow("Roczna", "2026-01-10", QStringLiteral("50,00")) +
            duesRow("Darowizna", "2026-02-10", QStringLiteral("1 250,50")) + QStringLiteral("</table>\n") +
            QStringLiteral("<div align=right><font size=2>W sumie: 1 300,50</font></div>\n") +
            heading(QStringLiteral("Nowak Anna")) + tableStart100 + duesHeader +
            duesRow("Roczna", "2026-01-15", QStringLiteral("30,05")) + QStringLiteral("</table>\n") +
            QStringLiteral("<div align=right><font size=2>W sumie: 30,05</font></div>\n"
                           "<font size=2><B><div align=right>W sumie składek: 1 330,55</div></b></font>\n"
                           "</table><br>\n");
        QTest::newRow("dues: title first, sums of shown amounts") << 3 << true << dues;

        auto label = [](const char* l, const QString& v) {
            return QStringLiteral("<tr><td width=40%><font size=2>") + QString::fromUtf8(l) +
                   QStringLiteral("</font></td><td width=60%><font size=2><b>") + v + QStringLiteral("</b></font></td></tr>\n");
        };
        auto details = [&](const QString& kind, const QString& date) {
            return QStringLiteral("<div align=left><table border=\"0\" width=60%>\n") + label("Rodzaj akcji:", kind) +
                   label("Lokalizacja:", QStringLiteral("Las")) + label("Adres:", QStringLiteral("ul. Polna 3")) +
                   label("Data-Godz wyjazdu:", date + QStringLiteral(",  10:05")) +
                   label("Data-Godz przyjazdu:", date + QStringLiteral(",  12:35")) +
                   label("Czasy:", QStringLiteral("2 godz, 30 minut")) + QStringLiteral("</table></div>\n");
        };
        // Opens both inner tables of an action, participants and equipment.
        const QString sub = QStringLiteral("<div align=center><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=70% class=\"b1\">\n");
        // The first action has both participants and equipment. The second has neither, so its
        // details run straight into the closing rule, with no captions or empty tables between
        // them.
        const QString actions =
            titleLine(QStringLiteral("Akcje za okres: Cały rok: 2026")) + details(QStringLiteral("Pożar"), QStringLiteral("2026-03-05")) +
            QStringLiteral("<div align=left><b><i><font size=1 color=gray>Uczestnicy akcji - wyjazdu</font></i></b></div>\n") + sub +
            QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=50% class=\"b1\"><font size=2><b>Nazwisko Imię</b></font></td><td width=30% class=\"b1\"><font size=2><b>Stanowisko</b></font></td><td width=30% class=\"b1\"><font size=2><b><div align=center>Urudzony</div></b></font></td></tr>\n"
                           "<tr><td width=50% class=\"b1\"><font size=2>Kowalski Jan</font></td><td width=30% class=\"b1\"><font size=2>Dowódca</font></td><td width=20% class=\"b1\"><font size=2><div align=center>1980-01-02</div></font></td></tr>\n"
                           "<tr><td width=50% class=\"b1\"><font size=2>Nowak Anna</font></td><td width=30% class=\"b1\"><font size=2>Ratownik</font></td><td width=20% class=\"b1\"><font size=2><div align=center>1980-01-02</div></font></td></tr>\n"
                           "</table>\n"
                           "<br><div align=left><b><i><font size=1 color=gray>Wykorzystane w akcji sprzęty</font></i></b></div>\n") + sub +
            QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=40% class=\"b1\"><font size=2><b>Nazwa sprzetu</b></font></td><td width=30% class=\"b1\"><font size=2><b>Model</b></font></td><td width=30% class=\"b1\"><font size=2><b><div align=center>Nr rejestracyjny</div></b></font></td></tr>\n"
                           "<tr><td width=40% class=\"b1\"><font size=2>GBA</font></td><td width=30% class=\"b1\"><font size=2>Star</font></td><td width=30% class=\"b1\"><font size=2><div align=center>KR 1</div></font></td></tr>\n"
                           "</table>\n<HR>\n") +
            details(QStringLiteral("Ćwiczenia"), QStringLiteral("2026-04-01")) + QStringLiteral("<HR>\n");
        QTest::newRow("actions: the unit's participants only, none for a bare action") << 6 << false << actions;
    }

    // Drives the form as a user would: choose the kind, go on, print, then compare the whole file
    // with the row's text.
    void pages()
    {
        QFETCH(int, kind);
        QFETCH(bool, withUnit);
        QFETCH(QString, expected);
        UnitContext unit;
        fillReports();
        // The setting goes into the context before the form is built and onto the checkbox
        // afterwards, so the two agree whichever one the form reads when printing.
        unit.ctx.czy_dane_jednostki = withUnit;
        TF_Raporty w(unit.ctx);
        w.show();
        w.ch1->setChecked(withUnit);
        w.rClick(kind);
        w.DalejClick();
        w.DrukujClick();
        const QByteArray bytes = fileBytes(unit.folder.file(QStringLiteral("tmp_obj/reports.htm")));
        QString rest = expected + QStringLiteral("</body>\n</html>\n");
        // The rows are written with bare line feeds while the file holds CRLF. Only the body is
        // converted; the head is joined afterwards, so any CRLF already in it is not turned into a
        // doubled carriage return.
        rest.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // The head and the encoding come from the program's own functions, so this case checks
        // that the file agrees with them, not what they produce.
        const QString page = core::printoutHead(unit.ctx.Logo_data) + QStringLiteral("\r\n") + rest;
        QCOMPARE(bytes, text::htmlFileBytes(page));
    }

    // An empty report writes nothing; a report replaces the last file and goes to the viewer, or
    // without it to the printer.
    void fileAndHandOver()
    {
        UnitContext unit;
        fillReports();
        const QString path = unit.folder.file(QStringLiteral("tmp_obj/reports.htm"));
        // An earlier page is planted so that an empty report can be shown to leave it untouched,
        // which a missing file could not prove.
        unit.folder.writeFile(QStringLiteral("tmp_obj/reports.htm"), "stara strona");
        TF_Raporty w(unit.ctx);
        w.r3->click();
        w.r_daty->click();
        // The range starts on 2026-12-31 and ends on 2026-01-01, so no date can fall inside it and
        // the list comes out empty.
        w.d1->setDate(QDate(2026, 12, 31));
        w.d2->setDate(QDate(2026, 1, 1));
        w.DalejClick();
        w.DrukujClick();
        QCOMPARE(unit.messages.texts(), QStringList{QStringLiteral("Nie ma czego drukować. Lista jest pusta")});
        QCOMPARE(fileBytes(path), QByteArray("stara strona"));
        // Nothing may be handed over either, or the old page would be printed as if it were the
        // new report.
        QVERIFY(unit.shell.calls().isEmpty());

        // Lifting the date limit brings the dues back, and the grand total is the same 1 330,55 as
        // in the page test. The search text is encoded like the file, since it holds a Polish
        // letter.
        w.r_wsz->click();
        w.DalejClick();
        w.DrukujClick();
        QVERIFY(fileBytes(path).contains(text::htmlFileBytes(QStringLiteral("W sumie składek: 1 330,55"))));
        // A failed `QCOMPARE` leaves the function, so checking the count first keeps `first()`
        // from running on an empty list.
        QCOMPARE(int(unit.shell.calls().size()), 1);
        QCOMPARE(unit.shell.calls().first().verb, QStringLiteral("print"));
        QCOMPARE(unit.shell.calls().first().target, path);

        // Drops the recorded print call, so the count of one and `first()` below refer to the next
        // hand-over.
        unit.shell.clear();
        // Kept as a named local so that it lives until the end of the test and is still there when
        // the print button is clicked. With it the verb changes from `print` to `start`, the
        // target becomes the viewer, and the page's path moves to the arguments.
        const test::StandInProgram viewer(unit.folder, QStringLiteral("Vexpo.exe"));
        w.DrukujClick();
        QCOMPARE(int(unit.shell.calls().size()), 1);
        QCOMPARE(unit.shell.calls().first().verb, QStringLiteral("start"));
        QCOMPARE(unit.shell.calls().first().target, shell::vexpoProgram());
        QCOMPARE(unit.shell.calls().first().arguments, QStringList{path});
    }
};

// Returns the result of `qExec`, which is zero when all cases pass and otherwise reflects the
// number of failures.
int runPrintoutTests(int argc, char** argv)
{
    TestPrintouts t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_wydruki.moc"
