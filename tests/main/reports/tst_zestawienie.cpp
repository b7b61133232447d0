// The annual summary over two units on the real server: the golden page of a small year (a member and
// an item without actions, a kind outside the dictionary and one in other letters, a participant
// whose action is gone, no competitions), the competitions' section, the year list, and each output
// through the seams, with and without LibreOffice.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Zestawienie_roczne.h"
#include "main/reports/register_reports.h"
#include "main/reports/zestawienie.h"
#include "platform/office/office.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/olefile.h"

#include "report_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace vorn::reports;
using namespace reports_files;
using test::unitA;
using test::unitB;

namespace {

// Writes one action, with the year cut from the first four characters of the date, so Rok and
// Data_wyjazdu agree. The place carries the id in angle brackets, which tells the rows apart on
// the page and makes it prove its escaping at once.
void action(const QString& nip, int id, const QString& kind, const QString& date, const QString& address,
            const QString& town, int hours, int minutes)
{
    test::insertRow(QStringLiteral("Akcje"), {{"id", id},
                                             {"NIP_ID", nip},
                                             {"Rok", date.left(4)},
                                             {"Rodzaj_akcji", kind},
                                             {"Lokalizacja", QStringLiteral("Las <%1>").arg(id)},
                                             {"Adres_zdarzenia", address},
                                             {"Miasto", town},
                                             {"Data_wyjazdu", date},
                                             {"Godz_wyjazdu", QStringLiteral("10:05")},
                                             {"Suma_Godzin", hours},
                                             {"Suma_Minut", minutes}});
}

// Ties a member or an item to an action: key names the column that takes id, id_czlonek in
// Akcje_czlonkowie and id_sprzet in Akcje_sprzety. The year is stored apart from the action's own,
// so a participation in another year's action has to pass it, as the 2025 row in fillYear does.
void row(const QString& table, const QString& nip, int actionId, const char* key, int id, const QString& year = "2026")
{
    test::insertRow(table, {{"NIP_ID", nip}, {"id_akcji", actionId}, {QString::fromLatin1(key), id}, {"Rok", year}});
}

// Unit A in 2026: "Kowalski Jan" (1) in actions 101 and 102 and in a gone action 999, "Nowak Anna" (2)
// in none; "GBA" "Star" (10) in 101, "Pompa" without a model (11) in none. Actions: 103 "pożar " on
// 1 February, 101 "Pożar" on 5 March (1 h 30 min each), 102 "Powódź" (outside the dictionary, no
// street) on 1 April, 0 h 120 min. Unit B has its own action, member and competition in 2026.
void fillYear()
{
    // The same fixed ids are written before each test, so the old rows must go first. Archiwa is
    // not in this list: a test that changes the years has to put them back itself.
    test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie"), QStringLiteral("Sprzety"), QStringLiteral("Akcje"),
                                             QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety"),
                                             QStringLiteral("Zawody")});
    test::insertRow(QStringLiteral("Czlonkowie"), {{"id", 1}, {"NIP_ID", unitA}, {"Nazwisko", "Kowalski"}, {"Imie", "Jan"}});
    test::insertRow(QStringLiteral("Czlonkowie"), {{"id", 2}, {"NIP_ID", unitA}, {"Nazwisko", "Nowak"}, {"Imie", "Anna"}});
    test::insertRow(QStringLiteral("Czlonkowie"), {{"id", 4}, {"NIP_ID", unitB}, {"Nazwisko", "Obcy"}, {"Imie", "Piotr"}});
    test::insertRow(QStringLiteral("Sprzety"), {{"id", 10}, {"NIP_ID", unitA}, {"Nazwa", "GBA"}, {"Model", "Star"}});
    test::insertRow(QStringLiteral("Sprzety"), {{"id", 11}, {"NIP_ID", unitA}, {"Nazwa", "Pompa"}, {"Model", QVariant()}});
    // Written in id order, not in date order: 103 departs in February and 101 in March, so the
    // page must list 103 first.
    action(unitA, 101, QStringLiteral("Pożar"), QStringLiteral("2026-03-05"), QStringLiteral("ul. Polna 3"), QStringLiteral("Łąka"), 1, 30);
    // A street of one space counts as none, so the page shows the town alone, without a comma. The
    // 120 minutes are there for the sum: with the 1 h 30 min of action 101 they make 210 minutes,
    // shown as 3 h 30 min in the member's row.
    action(unitA, 102, QStringLiteral("Powódź"), QStringLiteral("2026-04-01"), QStringLiteral(" "), QStringLiteral("Górki"), 0, 120);
    action(unitA, 103, QStringLiteral("pożar "), QStringLiteral("2026-02-01"), QStringLiteral("ul. Krótka 1"), QStringLiteral("Łąka"), 1, 30);
    action(unitA, 104, QStringLiteral("Pożar"), QStringLiteral("2025-06-01"), QStringLiteral("ul. Stara 1"), QStringLiteral("Łąka"), 3, 0);
    action(unitB, 201, QStringLiteral("Pożar"), QStringLiteral("2026-03-06"), QStringLiteral("ul. Obca 1"), QStringLiteral("Górki"), 5, 0);
    row(QStringLiteral("Akcje_czlonkowie"), unitA, 101, "id_czlonek", 1);
    row(QStringLiteral("Akcje_czlonkowie"), unitA, 102, "id_czlonek", 1);
    // No row in Akcje has the id 999. The member's expected count stays 2 and his time 3 h 30 min,
    // so a participation without its action adds nothing.
    row(QStringLiteral("Akcje_czlonkowie"), unitA, 999, "id_czlonek", 1);
    row(QStringLiteral("Akcje_czlonkowie"), unitA, 104, "id_czlonek", 2, QStringLiteral("2025"));
    row(QStringLiteral("Akcje_czlonkowie"), unitB, 201, "id_czlonek", 4);
    row(QStringLiteral("Akcje_sprzety"), unitA, 101, "id_sprzet", 10);
    test::insertRow(QStringLiteral("Zawody"), {{"id", 1}, {"NIP_ID", unitB}, {"Rok", "2026"}, {"Data_zawodow", "2026-05-05"},
                                              {"Miasto_zawodow", "Górki"}, {"Szczebel", "Gminny"}});
}

// Expected header cell. The non-breaking space is added before the optional div goes round the
// caption, so it ends up inside the div; LP is the one caption without it.
QString head(const char* width, const char* caption, const char* align = nullptr)
{
    QString content = QString::fromUtf8(caption);
    if (content != QLatin1String("LP"))
        content.prepend(QStringLiteral("&nbsp;"));
    if (align)
        content = QStringLiteral("<div align=%1>%2</div>").arg(QLatin1String(align), content);
    return QStringLiteral("<td width=%1 class=\"b1\"><font size=2><b>%2</b></font></td>").arg(QLatin1String(width), content);
}

QString lp(int n) { return QStringLiteral("<td class=\"b1\"><font size=2><div align=center>%1</div></font></td>").arg(n); }

// Expected data cell. The text goes in as it is, so the caller passes it already escaped and with
// its own inner spaces. A null width leaves the attribute out: the members' rows carry 22, 22 and
// 50 percent, the actions' and items' rows none.
QString td(const QString& text, const char* width = nullptr)
{
    return QStringLiteral("<td%1 class=\"b1\"><font size=2>&nbsp;%2</font></td>")
        .arg(width ? QStringLiteral(" width=") + QLatin1String(width) : QString(), text);
}

const QString table = QStringLiteral("<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">");
const QString actionHeader = QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", "LP") + head("22%", "Data godz wyjazdu", "center") +
                             head("30%", "Rodzaj akcji") + head("43%", "Adres zdarzenia", "left") + QStringLiteral("</tr>");

// The whole page expected for the rows of fillYear in 2026; a change to those rows has to be
// matched here. Only the head comes from the program's own core::printoutHead, so the comparison
// is about what follows it.
QString yearPage(const QString& logo)
{
    const QStringList lines{
        core::printoutHead(logo),
        QStringLiteral("<br>"),
        QStringLiteral("<div align=center><H3><b><u>Zestawienie z działalności Jednostki: OSP Zielona Łąka&nbsp;za rok: 2026</u></b></h3></div><br>"),
        QStringLiteral("<div align=left><b><i><h4>Akcje - wyjazdy</h4></i></b></div>"),
        QStringLiteral("<br>"),
        QStringLiteral("<div align=center><H5><b>Rodzaj akcji: Pożar</b></H5></div>"),
        table,
        actionHeader,
        QStringLiteral("<tr>") + lp(1) + td("2026-02-01&nbsp;10:05") + td("Las &lt;103&gt;") + td("ul. Krótka 1,&nbsp;Łąka") + "</tr>",
        QStringLiteral("<tr>") + lp(2) + td("2026-03-05&nbsp;10:05") + td("Las &lt;101&gt;") + td("ul. Polna 3,&nbsp;Łąka") + "</tr>",
        QStringLiteral("</table><br>"),
        QStringLiteral("<div align=center><H5><b>Rodzaj akcji: Powódź</b></H5></div>"),
        table,
        actionHeader,
        QStringLiteral("<tr>") + lp(1) + td("2026-04-01&nbsp;10:05") + td("Las &lt;102&gt;") + td("Górki") + "</tr>",
        QStringLiteral("</table><br>"),
        QStringLiteral("<div align=left><b><i><h4>Ilości - czasy członków OSP</h4></i></b></div>"),
        table,
        QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", "LP") + head("45%", "Nazwisko Imię", "left") +
            head("25%", "Czas działań", "center") + head("25%", "Ilości wyjazdów", "center") + "</tr>",
        QStringLiteral("<tr>") + lp(1) + td("Kowalski&nbsp;Jan", "22%") + td("3 godz, 30 min", "22%") + td("2", "50%") + "</tr>",
        QStringLiteral("<tr>") + lp(2) + td("Nowak&nbsp;Anna", "22%") + td("0 godz, 0 min", "22%") + td("0", "50%") + "</tr>",
        QStringLiteral("</table><br>"),
        QStringLiteral("<div align=left><b><i><h4>Użycie sprzętów - samochodów</h4></i></b></div>"),
        table,
        QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", "LP") + head("45%", "Nazwa sprzętu", "left") +
            head("25%", "Łączny czas pracy", "center") + head("25%", "Użyto razy", "center") + "</tr>",
        QStringLiteral("<tr>") + lp(1) + td("GBA&nbsp;Star") + td("1 godz, 30 min") + td("1") + "</tr>",
        QStringLiteral("<tr>") + lp(2) + td("Pompa&nbsp;") + td("0 godz, 0 min") + td("0") + "</tr>",
        QStringLiteral("</table><br>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // Every line ends in CR LF, the last one too, and the join alone would leave that one out.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

// The context fx is built once and serves every test; the window w is made anew by open() and
// dropped after each test. Since init renews only the rows of fillYear, the messages and the
// shell's calls, a test that changes the context or Archiwa has to restore it.
class TestSummary : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    std::unique_ptr<TF_Zestawienie_roczne> w;

    // A second call in one test replaces the window, and the new one reads the years and the
    // working year afresh. It is shown because later checks use isVisible, which is false for a
    // child of a hidden window.
    TF_Zestawienie_roczne* open()
    {
        w = std::make_unique<TF_Zestawienie_roczne>(fx->ctx);
        w->show();
        return w.get();
    }

    void chooseExport(int choice)
    {
        w->r_export->click();
        w->cmb_ex->setCurrentIndex(choice);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        fx = std::make_unique<test::UnitContext>();
        // A fixed print date keeps the golden page the same on every day the test runs.
        fx->ctx.Logo_data = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");
        register_reports();
    }

    void init()
    {
        fillYear();
        fx->messages.clear();
        fx->shell.clear();
    }

    // Runs after a failed test as well, so the program path set in
    // withoutWordTheWebPageIsOfferedAndNothingMade does not reach the next one.
    void cleanup()
    {
        w.reset();
        office::setProgram(QString());
    }

    void goldenPageOfASmallYear()
    {
        open();
        QCOMPARE(w->cmb->currentText(), QStringLiteral("2026"));
        w->Generuj->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(", ")));
        const QString path = tmpObj(QStringLiteral("roczne_zes.htm"));
        // Comparing the whole list proves a single call: the page is printed once and not opened
        // besides.
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("print ") + path});
        QCOMPARE(pageText(QStringLiteral("roczne_zes.htm")), yearPage(fx->ctx.Logo_data));
        QCOMPARE(w->et->text(), QStringLiteral("Operacja: Zakończono"));
        QVERIFY(!w->Pasek->isVisible() && !w->pasek4->isVisible());
    }

    // Calls summaryCompetitions and summaryPage directly, without a window. The June competition
    // has the lower id and is written first, so the expected numbering, May before June, cannot
    // come from the ids or the order of insertion.
    void competitionsAndAnUnnamedUnit()
    {
        test::insertRow(QStringLiteral("Zawody"), {{"id", 2}, {"NIP_ID", unitA}, {"Rok", "2026"}, {"Data_zawodow", "2026-06-01"},
                                                  {"Miasto_zawodow", "Łąka & Górki"}, {"Szczebel", "Powiatowy"}, {"Miejsce", "1"},
                                                  {"SUMA_czasow", "62.50"}, {"P_karne", QVariant()}});
        test::insertRow(QStringLiteral("Zawody"), {{"id", 3}, {"NIP_ID", unitA}, {"Rok", "2026"}, {"Data_zawodow", "2026-05-01"},
                                                  {"Miasto_zawodow", "Górki"}, {"Szczebel", "Gminny"}, {"Miejsce", "3"},
                                                  {"SUMA_czasow", "70.49"}, {"P_karne", 5}});
        const QList<SummaryCompetition> c = summaryCompetitions(fx->ctx.Polacz_mysql(), unitA, QStringLiteral("2026"));
        QCOMPARE(c.size(), 2);
        // The other three lists are empty, and the unit's name is two spaces, which has to count
        // as no name: the heading then loses both the colon and the name.
        const QString page = summaryPage({{}, {}, {}, c}, QString(), QStringLiteral("  "), QStringLiteral("2026")).text();
        QVERIFY(page.contains(QStringLiteral("Zestawienie z działalności Jednostki OSP za rok: 2026</u>")));
        QVERIFY(page.contains(QStringLiteral("<h4>Współzawodnictwa</h4>")));
        QVERIFY(page.contains(QStringLiteral("<tr>") + lp(1) + td("2026-05-01") + td("Górki") + td("Gminny") + td("3") + td("70") +
                              td("5") + "</tr>"));
        // Times are shown in whole numbers: 62.50 becomes 63, while 70.49 above becomes 70. The
        // null penalty is shown as 0, and the ampersand in the town arrives escaped.
        QVERIFY(page.contains(QStringLiteral("<tr>") + lp(2) + td("2026-06-01") + td("Łąka &amp; Górki") + td("Powiatowy") +
                              td("1") + td("63") + td("0") + "</tr>"));
        // Nothing to list: no members', items' or kinds' sections.
        QVERIFY(!page.contains(QStringLiteral("Ilości - czasy")));
        QVERIFY(!page.contains(QStringLiteral("Rodzaj akcji:")));
    }

    // The years come from Archiwa. The repeated 2024 must show once and unit B's 2019 not at all,
    // in ascending order whatever the order of the rows.
    void yearsOfTheUnitSorted()
    {
        test::ScratchDatabase::instance().clear({QStringLiteral("Archiwa")});
        for (const char* year : {"2026", "2024", "2025", "2024"})
            test::insertRow(QStringLiteral("Archiwa"), {{"Rok", year}, {"NIP_ID", unitA}});
        test::insertRow(QStringLiteral("Archiwa"), {{"Rok", "2019"}, {"NIP_ID", unitB}});
        open();
        QStringList years;
        for (int i = 0; i < w->cmb->count(); ++i)
            years << w->cmb->itemText(i);
        QCOMPARE(years, (QStringList{"2024", "2025", "2026"}));
        QCOMPARE(w->cmb->currentText(), QStringLiteral("2026"));
        // 2030 has no row in Archiwa, so the window falls back to the first year of the list,
        // 2024.
        fx->ctx.setRok_roboczy(QStringLiteral("2030"));
        open();
        QCOMPARE(w->cmb->currentText(), QStringLiteral("2024"));
        // The context and Archiwa outlive this test and init renews neither, so the working year
        // and one 2026 row for each unit go back; the golden page's test needs 2026 in the list.
        fx->ctx.setRok_roboczy(QStringLiteral("2026"));
        test::ScratchDatabase::instance().clear({QStringLiteral("Archiwa")});
        for (const QString& nip : {unitA, unitB})
            test::insertRow(QStringLiteral("Archiwa"), {{"Rok", "2026"}, {"NIP_ID", nip}});
    }

    // The call column holds the verb and the bare file name; outputs() splits them at the first
    // space and turns the name into a path with tmpObj.
    void outputs_data()
    {
        QTest::addColumn<int>("choice"); // -1 print, 0 Word, 1 web page
        QTest::addColumn<bool>("desktopOpens"); // the desktop has a program for the file
        QTest::addColumn<QString>("call");
        QTest::newRow("print") << -1 << true << QStringLiteral("print roczne_zes.htm");
        QTest::newRow("web page") << 1 << true << QStringLiteral("open roczne_zes.htm");
        QTest::newRow("Word") << 0 << true << QStringLiteral("open roczne_zes_doc.doc");
        QTest::newRow("web page, no program for it") << 1 << false << QStringLiteral("open roczne_zes.htm");
        QTest::newRow("Word, no program for it") << 0 << false << QStringLiteral("open roczne_zes_doc.doc");
    }

    void outputs()
    {
        QFETCH(int, choice);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, call);
        if (choice == 0 && !writerRuns())
            QSKIP("soffice (Writer) is not installed");
        fx->shell.setResult(desktopOpens);
        // The shell is shared by all tests, and a failing check returns from the function at once;
        // the guard puts the result back on that way out too.
        const auto restore = qScopeGuard([this] { fx->shell.setResult(true); });
        bool hourglassAtTheBox = false;
        // The callback looks at the cursor while the box is up. A look after the click would come
        // too late, since the hourglass must be gone by then in any case.
        fx->messages.answerNext(int(QMessageBox::Ok),
                                [&] { hourglassAtTheBox = QApplication::overrideCursor() != nullptr; });
        open();
        if (choice >= 0)
            chooseExport(choice);
        w->Generuj->click();
        const QString file = tmpObj(call.section(QLatin1Char(' '), 1));
        if (desktopOpens) {
            QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(", ")));
        } else {
            // The file stays where the box says, and the box comes with the normal cursor.
            QCOMPARE(fx->messages.messages().size(), 1);
            QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd otwierania..."));
            QVERIFY2(fx->messages.last().text.contains(QDir::toNativeSeparators(file)), qPrintable(fx->messages.last().text));
            QVERIFY(!hourglassAtTheBox);
            QVERIFY(QFile::exists(file));
        }
        // Whatever the outcome, each hourglass that was set has been taken off again, or the whole
        // application would keep it.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const QString verb = call.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(callsOf(fx->shell), QStringList{verb + QLatin1Char(' ') + file});
        // Every choice writes the same page.
        QCOMPARE(pageText(QStringLiteral("roczne_zes.htm")), yearPage(fx->ctx.Logo_data));
        // A binary Word file is an OLE container with a stream of this name, so a web page merely
        // renamed to .doc would fail here.
        if (choice == 0)
            QVERIFY(test::oleStreams(tmpObj(QStringLiteral("roczne_zes_doc.doc"))).contains(QStringLiteral("WordDocument")));
    }

    void withoutWordTheWebPageIsOfferedAndNothingMade()
    {
        // With a path that does not exist the export finds no program to make the Word file. It
        // stays set for the printing part below, until cleanup.
        office::setProgram(QStringLiteral("/nonexistent/soffice"));
        // An earlier test may have left the page in the temporary folder, and the check below that
        // nothing was made would then fail.
        QFile::remove(tmpObj(QStringLiteral("roczne_zes.htm")));
        open();
        w->r_export->click();
        QCOMPARE(w->cmb_ex->currentText(), QStringLiteral("Microsoft Word (*.doc)"));
        w->Generuj->click();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Komunikat..."));
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("Nie możesz eksportować do MS Word, ponieważ nie masz zainstalowanej aplikacji Microsoft Word"));
        // The refusal moves the list to the web page but stops there: no shell call, no page on
        // disk, and the progress text still at step 0.
        QCOMPARE(w->cmb_ex->currentText(), QStringLiteral("Strona WWW (*.html)"));
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(!QFile::exists(tmpObj(QStringLiteral("roczne_zes.htm"))));
        QCOMPARE(w->et->text(), QStringLiteral("Operacja: 0 z 4"));

        // Printing after the export list was shown asks for no Word.
        fx->messages.clear();
        w->r_druk->click();
        QVERIFY(!w->cmb_ex->isVisible());
        w->Generuj->click();
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("print ") + tmpObj(QStringLiteral("roczne_zes.htm"))});
    }

    void openerChecksConnectionAndUnit()
    {
        expectOpener(*fx, QStringLiteral("ZestawienieClick"), QStringLiteral("TF_Zestawienie_roczne"));
    }

    // Every caption whole, also once the export's format list shows beside its choice.
    void looksRight_data()
    {
        QTest::addColumn<bool>("toExport");
        QTest::newRow("printing") << false;
        QTest::newRow("export with its format list") << true;
    }
    void looksRight()
    {
        QFETCH(bool, toExport);
        open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (toExport) {
            QTest::mouseClick(w->r_export, Qt::LeftButton);
            QVERIFY(w->cmb_ex->isVisible());
        }
        // Lets the layout take in the format list that has just appeared before the picture is
        // taken.
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("zestawienie_roczne_%1").arg(int(toExport))));
        const QStringList problems = test::fitProblems(w.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestSummary)
#include "tst_zestawienie.moc"
