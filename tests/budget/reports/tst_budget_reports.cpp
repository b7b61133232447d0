// The budget reports over the scratch database and two accounts: both kinds byte for byte, the red
// rows, a subgroup without entries, the choices, the file names and their earlier variants, Vexpo or
// the printer, the Word document through LibreOffice and its failures, the opener, the fit and the
// index of the entries' statement.
#include "budget/core/registry.h"
#include "budget/reports/Frm_Raporty.h"
#include "budget/reports/raporty.h"
#include "budget/reports/register_budget_reports.h"
#include "data.h"
#include "platform/base/appdir.h"
#include "platform/office/office.h"
#include "platform/shell/viewer.h"
#include "platform/shell/printer.h"
#include "tests/support/pdf.h"
#include "tests/support/fit.h"
#include "tests/support/olefile.h"

#include <QDir>
#include <QStringEncoder>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Raporty;

namespace {

// Drives the report dialog TF_Raporty through its lists and buttons and checks what a click leaves
// behind: files in tmp_obj, messages, shell calls and, for one test, the printed PDF. One fixture
// and one context serve the whole class: initTestCase fills the scratch database, init empties the
// recorders and tmp_obj, and dialog() builds a fresh window with the choices made. Tests that add
// rows, rename a table or switch the office program undo it with a scope guard, because later
// tests read the same tables and settings. Expected pages are written as text and encoded by
// page(), so the comparison is of bytes.
QString tmp(const QString& name)
{
    return programPath(QStringLiteral("tmp_obj/") + name);
}

// Sorted by character code, so "1Raport..." comes before "Raport..." and the expected lists must
// be written in that order. A missing folder gives an empty list.
QStringList tmpFiles()
{
    QStringList files = QDir(programPath(QStringLiteral("tmp_obj"))).entryList(QDir::Files);
    files.sort();
    return files;
}

// A file that cannot be opened reads as empty, so a comparison with an expected page fails instead
// of stopping the run.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected page: the lines as written here, CR LF, Windows-1250.
QByteArray page(const QString& text)
{
    // Expected texts are written with a bare LF; a CR already in them would be doubled here.
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder encoder("windows-1250");
    QByteArray out = encoder(crlf);
    return out;
}

QStringList callsOf(const test::ShellRecorder& shell)
{
    QStringList out;
    for (const shell::Call& c : shell.calls())
        out << (c.verb + u' ' + c.target + (c.arguments.isEmpty() ? QString() : u' ' + c.arguments.join(u' ')));
    return out;
}

// The start common to both kinds of report. It shows how the account's name is written: the quotes
// become &quot;, & becomes &amp;, and the Omega, which Windows-1250 lacks, becomes its decimal
// reference &#937; (hexadecimal 3A9). Ł and ą exist in that code page and stay single bytes. The
// print date comes from the context's Logo_data.
const QString head = QStringLiteral(
    "<html>\n"
    "<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\n"
    "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
    "border-collapse: collapse;} --></STYLE></HEAD>\n"
    "<body><div align=right><font size=1 color=gray><i>Ardeno Budżet v1.2</i></font></div><div align=right><font "
    "size=1 color=black>Wydrukowano: 2026-06-15</font></div>\n"
    "\n"
    "<div align=left><b><h2><font size=2>Gmina &quot;Zielona&quot; &amp; Łąka &#937;</font></h2></b></div>\n");

} // namespace

// Qt Test calls the slots in the order declared, and init before each data row as well as before
// each plain test, so a row never sees the files or messages of the one before.
class TstBudgetReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<BudgetFixture> fx;
    // Shared by all dialogs here; its year, 2018, is the one they open with.
    std::unique_ptr<budget::BudgetContext> ctx;

    // The dialog with a group, a subgroup (0: all) and the context's year chosen.
    std::unique_ptr<TF_Raporty> dialog(int group, int subgroup = 0)
    {
        auto w = std::make_unique<TF_Raporty>(*ctx);
        w->show();
        // A negative group leaves the dialog as it opens, with no group chosen and no subgroups
        // listed.
        if (group >= 0) {
            // The group has to come first: choosing it refills the subgroup list and sets it back
            // to the first item, which would undo a subgroup chosen earlier.
            w->cmb_grupa->setCurrentIndex(group);
            w->cmb_PGrupa->setCurrentIndex(subgroup);
        }
        return w;
    }

    // Drops any program path a test has set before asking, so the answer concerns the installed
    // suite.
    static bool wordRuns()
    {
        office::setProgram(QString());
        return office::support().word;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        fx = std::make_unique<BudgetFixture>();
        fillStatistics();
        // Entry 1 as another program stored it: an escaped purpose, a repaired unit name, a date as typed.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("UPDATE Budzet_szcz SET Jednostka = :j, Przeznaczenie = :p, Data_sprzedazy = "
                                    "'15.03.2018', Faktura = 'FV/3/2018', Sprzedawca = :s WHERE id = 1"),
                     {{QStringLiteral(":j"), QStringLiteral("OSP \u00A6roda")},
                      {QStringLiteral(":p"), QStringLiteral("Paliwo <95> & olej \u00B1")},
                      {QStringLiteral(":s"), QStringLiteral("Orlen \"S.A.\"")}});
        // Made after the rows are in place, because accountContext reads the group list from the
        // database straight away.
        ctx = accountContext(QStringLiteral("fx_rap"), QStringLiteral("2018"));
        // Replaces the plain name with one holding quotes, an ampersand and a letter outside
        // Windows-1250, so each byte comparison also covers the escaping shown in head.
        ctx->setNazwa(QStringLiteral("Gmina \"Zielona\" & Łąka \u03A9"));
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of creation: the context works on the fixture's database
        // and goes before it.
        ctx.reset();
        fx.reset();
    }
    void init()
    {
        fx->messages.clear();
        fx->shell.clear();
        // Several tests compare the whole listing of the folder, so a file left from an earlier
        // run would fail them.
        QDir(programPath(QStringLiteral("tmp_obj"))).removeRecursively();
        QDir().mkpath(programPath(QStringLiteral("tmp_obj")));
    }

    // Covers the sums of one group. For 4210 the plan is 600,00 and the spending 250,00, which
    // leaves 350,00, and 250 / 600 gives 41,67 %. The other account has a plan of 777.00 and an
    // entry of 5.00 in the same year, group and subgroup; counted in, they would make it 1 377,00
    // and 255,00. Subgroup 4300 has a plan and no spending and is still listed, with 0,00 %.
    void theGroupReportByteForByte()
    {
        auto w = dialog(1);
        QCOMPARE(w->Grupa, QStringLiteral("4"));
        QCOMPARE(w->PGrupa, QString());
        w->SpeedButton1->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        // The full listing shows that plik2 is merely a name at this point: no Word file is made
        // for a plain report.
        QCOMPARE(tmpFiles(), QStringList{QStringLiteral("1Raport_4_2018.htm")});
        QCOMPARE(w->plik, tmp(QStringLiteral("1Raport_4_2018.htm")));
        QCOMPARE(w->plik2, tmp(QStringLiteral("Raport_4_2018.doc")));
        // The opening shared by the four amount cells of a row; "white-space:nowrap" is part of
        // what is compared, as it keeps an amount on one line.
        const QString cell = QStringLiteral(
            "<td width=13% class=\"b1\" style=\"white-space:nowrap; padding:0 3px\"><font size=2 color=black><div align=center>");
        const QString expected =
            head +
            "<div align=center><b><h3><I>Dział:&nbsp;4 - Wydatki bieżące jednostek budżetowych</I></h3></b></div><br>\n"
            "\n"
            "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">\n"
            "<tr bgcolor=\"#CECECE\"><td width=6% class=\"b1\"><font size=2><b><div "
            "align=center>Klasyfikacja</div></b></font></td><td width=42% class=\"b1\"><font "
            "size=2><b>&nbsp;Zadanie</b></font></td>\n"
            "<td width=13% class=\"b1\"><font size=2><b><div align=center>Budżet</div></b></font></td><td width=13% "
            "class=\"b1\"><font size=2><b><div align=center>Wykonanie<br>(wydatek)</div></b></font></td>\n"
            "<td width=13% class=\"b1\"><font size=2><b><div align=center>Pozostało</div></b></font></td><td "
            "width=13% class=\"b1\"><font size=2><b><div align=center>(%) wykonania "
            "budżetu</div></b></font></td></tr>\n"
            "<tr><td width=6% class=\"b1\"><font size=3><div align=center>&nbsp;4210</div></font></td>\n"
            "<td width=42% class=\"b1\"><font size=2><div align=left>&nbsp;Paliwo świece</div></font></td>\n" +
            cell + "600,00</div></font></td>\n" + cell + "250,00</div></font></td>\n" + cell +
            "350,00</div></font></td>\n" + cell +
            "41,67\u00A0%</div></font></td></tr>\n"
            "<tr><td width=6% class=\"b1\"><font size=3><div align=center>&nbsp;4300</div></font></td>\n"
            "<td width=42% class=\"b1\"><font size=2><div align=left>&nbsp;podgrupa</div></font></td>\n" +
            cell + "400,00</div></font></td>\n" + cell + "0,00</div></font></td>\n" + cell +
            "400,00</div></font></td>\n" + cell +
            "0,00\u00A0%</div></font></td></tr>\n"
            "</table><br>\n"
            "</body></html>\n";
        QCOMPARE(readAll(w->plik), page(expected));
        // Fewer than the 26 lines of the expected page, so the size of Memo1 is no count of the
        // file's lines.
        QCOMPARE(w->Memo1.size(), 21);
        QCOMPARE(w->pasek->value(), 0);
    }

    // Covers the list of single entries; the two amounts, 150,00 and 100,00, add up to the 250,00
    // that the group report shows for 4210. The first entry was stored with U+00A6 and U+00B1
    // where Ś and ą belong, the places these letters have in ISO 8859-2, and must come out as "OSP
    // Środa" and "olej ą". The second has empty fields, whose cells stay in the table.
    void theSubgroupReportByteForByte()
    {
        auto w = dialog(1);
        const int sub = w->cmb_PGrupa->findText(QStringLiteral("4210 - "), Qt::MatchStartsWith);
        // Index 0 stands for all subgroups and -1 for text not found, so both are ruled out.
        QVERIFY(sub > 0);
        w->cmb_PGrupa->setCurrentIndex(sub);
        QCOMPARE(w->PGrupa, QStringLiteral("4210"));
        w->SpeedButton1->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        QCOMPARE(tmpFiles(), QStringList{QStringLiteral("1Raport_4_4210_2018.htm")});
        QCOMPARE(w->plik2, tmp(QStringLiteral("Raport_4_4210_2018.doc")));
        // The heading is expected to repeat the list's text, so that text is taken from the list;
        // the check after it pins its beginning, so an empty or wrong item cannot agree with
        // itself.
        const QString subgroupText = w->cmb_PGrupa->currentText();
        QVERIFY(subgroupText.startsWith(QStringLiteral("4210 - Zakup materiałów")));
        // The other account's entry in the same year, group and subgroup is not listed.
        const QString expected =
            head +
            "<div align=center><b><h3><I>Dział:&nbsp;4 - Wydatki bieżące jednostek budżetowych</I></h3></b></div>\n"
            "\n"
            "<div align=center><b><h3><I>Podgrupa:&nbsp;" +
            subgroupText +
            "</I></h3></b></div><br>\n"
            "\n"
            "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">\n"
            "<tr bgcolor=\"#CECECE\"><td width=5% class=\"b1\"><font size=2><b><div align=center>Nr "
            "ewidencyjny</div></b></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2><b>&nbsp;Jednostka</b></font></td>\n"
            "<td width=11% class=\"b1\"><font size=2><b><div align=center>Faktura</div></b></font></td>\n"
            "<td width=15% class=\"b1\"><font size=2><b><div align=center>Data</div></b></font></td>\n"
            "<td width=13% class=\"b1\"><font size=2><b><div align=center>Kwota brutto</div></b></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2><b><div align=center>Sprzedawca</div></b></font></td>\n"
            "<td width=25% class=\"b1\"><font size=2><b><div align=center>Przeznaczenie</div></b></font></td></tr>\n"
            "<tr><td width=5% class=\"b1\"><font size=2><div align=center>1\\2018</div></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2>&nbsp;OSP Środa</font></td>\n"
            "<td width=11% class=\"b1\"><font size=2><div align=center>FV/3/2018</div></font></td>\n"
            "<td width=15% class=\"b1\"><font size=2><div align=center>15.03.2018</div></font></td>\n"
            "<td width=13% class=\"b1\" style=\"white-space:nowrap; padding:0 3px\"><font size=2><div align=center>150,00</div></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2><div align=left>&nbsp;Orlen &quot;S.A.&quot;</div></font></td>\n"
            "<td width=25% class=\"b1\"><font size=2><div align=left>&nbsp;Paliwo &lt;95&gt; &amp; olej "
            "ą</div></font></td>\n"
            "</tr>\n"
            "<tr><td width=5% class=\"b1\"><font size=2><div align=center>2\\2018</div></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2>&nbsp;</font></td>\n"
            "<td width=11% class=\"b1\"><font size=2><div align=center>FV/1</div></font></td>\n"
            "<td width=15% class=\"b1\"><font size=2><div align=center></div></font></td>\n"
            "<td width=13% class=\"b1\" style=\"white-space:nowrap; padding:0 3px\"><font size=2><div align=center>100,00</div></font></td>\n"
            "<td width=20% class=\"b1\"><font size=2><div align=left>&nbsp;  </div></font></td>\n"
            "<td width=25% class=\"b1\"><font size=2><div align=left>&nbsp;paliwo</div></font></td>\n"
            "</tr>\n"
            "</table>\n"
            "</body></html>\n";
        QCOMPARE(readAll(w->plik), page(expected));
    }

    // The first column is an index into the group list, the others count coloured amount cells,
    // four to a plan line. Index 2 is group 6: 120.00 and 30.50 spent against 100.00 make one red
    // line, so 4. Index 1 is group 4 with two lines inside their plan, so 8 black. Index 0 is
    // group 3, where 50.00 was spent against 0.00, so the percentage has no plan to divide by and
    // the line must still appear, in red.
    void overSpentLinesAreRed_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("black");
        QTest::newRow("spent above the plan") << 2 << 4 << 0;
        QTest::newRow("within the plan") << 1 << 0 << 8;
        QTest::newRow("a zero plan spent") << 0 << 4 << 0;
        QTest::newRow("no plan lines") << 3 << 0 << 0;
    }
    void overSpentLinesAreRed()
    {
        QFETCH(int, group);
        QFETCH(int, red);
        QFETCH(int, black);
        auto w = dialog(group);
        w->SpeedButton1->click();
        QVERIFY(fx->messages.isEmpty());
        // Latin-1 maps every byte to some character, and the strings searched for are pure ASCII,
        // so the page's real encoding does not matter here.
        const QString text = QString::fromLatin1(readAll(w->plik));
        // The centred div is part of the search text because the colour alone would also match the
        // print date in the page's head.
        QCOMPARE(int(text.count(QStringLiteral("color=red><div align=center>"))), red);
        QCOMPARE(int(text.count(QStringLiteral("color=black><div align=center>"))), black);
        // Even without plan lines the header row stands in a closed table.
        QVERIFY(text.contains(QStringLiteral("</table><br>\r\n</body></html>\r\n")));
    }

    void aSubgroupWithoutEntriesWritesNothing()
    {
        auto w = dialog(1);
        w->cmb_PGrupa->setCurrentIndex(w->cmb_PGrupa->findText(QStringLiteral("4010 - "), Qt::MatchStartsWith));
        w->SpeedButton1->click();
        // Compares the complete list of messages, so a second message would fail as well.
        QCOMPARE(fx->messages.texts(),
                 QStringList{QStringLiteral("Dla Podgrupy: 4010 nie zarejestrowano żadnych danych budżetowych")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Information);
        QCOMPARE(tmpFiles(), QStringList{});
        QVERIFY(fx->shell.calls().isEmpty());
        // Runs the generator once more directly to see its return value: false when there is
        // nothing to report. It stands last because another run can add to the messages checked
        // above.
        QVERIFY(!w->Generuj_raport());
    }

    void missingChoicesAreAskedFor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("message");
        // Both buttons must ask for the same things, which gives four data rows: two buttons, each
        // without a group and without a year.
        for (const char* button : {"SpeedButton1", "ms_word"}) {
            QTest::addRow("%s without a group", button) << button << false << "Wybierz z listy grupę budżetową";
            QTest::addRow("%s without a year", button) << button << true << "Wybierz z listy rok budżetowy";
        }
    }
    void missingChoicesAreAskedFor()
    {
        QFETCH(QString, button);
        QFETCH(bool, group);
        QFETCH(QString, message);
        auto w = dialog(group ? 1 : -1);
        // Only one choice is missing at a time: with a group chosen the year is cleared, and
        // without one the year keeps its index, so each row can meet just its own message.
        w->cmb_rok->setCurrentIndex(group ? -1 : w->cmb_rok->currentIndex());
        // The data names the button by its object name, so one test body serves both.
        w->findChild<QPushButton*>(button)->click();
        QCOMPARE(fx->messages.texts(), QStringList{message});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Wybierz..."));
        QCOMPARE(tmpFiles(), QStringList{});
        QVERIFY(fx->shell.calls().isEmpty());
        // The Word flag must be down again after a refused export too; the other tests of ms_word
        // check the same on their ways out.
        QVERIFY(!w->czy_word);
    }

    // Group 4, one of its subgroups, then group 6: all subgroups again, and the report is group 6's.
    void anotherGroupStartsFromAllSubgroups()
    {
        auto w = dialog(1);
        // Any item past the first will do: the point is to have a subgroup chosen before the group
        // changes.
        w->cmb_PGrupa->setCurrentIndex(2);
        QVERIFY(!w->PGrupa.isEmpty());
        w->cmb_grupa->setCurrentIndex(2);
        QCOMPARE(w->Grupa, QStringLiteral("6"));
        QCOMPARE(w->PGrupa, QString());
        QCOMPARE(w->cmb_PGrupa->currentText(), QStringLiteral("Wszystkie Podgrupy"));
        QStringList codes;
        // Starts at 1 to pass over the entry for all subgroups, then keeps the code before the
        // dash.
        for (int i = 1; i < w->cmb_PGrupa->count(); ++i)
            codes << w->cmb_PGrupa->itemText(i).section(QStringLiteral(" - "), 0, 0);
        QCOMPARE(codes, (QStringList{QStringLiteral("6050"), QStringLiteral("6060"), QStringLiteral("6230")}));
        w->SpeedButton1->click();
        // The file name shows what the report was made for: a subgroup left over from group 4
        // would appear in it between the 6 and the year.
        QCOMPARE(tmpFiles(), QStringList{QStringLiteral("1Raport_6_2018.htm")});
    }

    // A report has four possible names, with or without the leading 1 and ending in .htm or .doc.
    // The files in others differ in year, group or subgroup and must survive, which catches a
    // deletion by too wide a pattern: Raport_4_4300_2018.doc also begins with Raport_4_ and ends
    // with the year.
    void earlierVariantsAreDeleted_data()
    {
        QTest::addColumn<int>("subgroup"); // index in the list; 0 all
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QStringList others{QStringLiteral("1Raport_4_2017.htm"), QStringLiteral("1Raport_6_2018.htm"),
                                 QStringLiteral("Raport_4_4300_2018.doc")};
        QTest::newRow("group")
            << 0
            << others + QStringList{"Raport_4_2018.htm", "Raport_4_2018.doc", "1Raport_4_2018.doc", "1Raport_4_2018.htm"}
            << QStringList{"1Raport_4_2017.htm", "1Raport_4_2018.htm", "1Raport_6_2018.htm", "Raport_4_4300_2018.doc"};
        QTest::newRow("subgroup")
            << 6
            << others + QStringList{"Raport_4_4210_2018.htm", "Raport_4_4210_2018.doc", "1Raport_4_4210_2018.doc"}
            << QStringList{"1Raport_4_2017.htm", "1Raport_4_4210_2018.htm", "1Raport_6_2018.htm",
                           "Raport_4_4300_2018.doc"};
    }
    void earlierVariantsAreDeleted()
    {
        QFETCH(int, subgroup);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        for (const QString& name : before)
            fx->folder.writeFile(QStringLiteral("tmp_obj/") + name, "old");
        auto w = dialog(1, subgroup);
        // Confirms that the bare index 6 still means 4210; another subgroup added to the list
        // would shift it. "Wszy" is the start of the entry for all subgroups.
        QCOMPARE(w->cmb_PGrupa->currentText().left(4), subgroup ? QStringLiteral("4210") : QStringLiteral("Wszy"));
        w->SpeedButton1->click();
        QCOMPARE(tmpFiles(), after);
        // In the group case the new report has the same name as one of the old files, so the
        // listing cannot tell them apart and the content has to.
        QVERIFY(readAll(w->plik) != "old");
    }

    // A report that cannot be written says why and is neither shown nor printed.
    void anUnwritableFolderShowsItsText()
    {
        // init has just made the folder, so it is removed first; a plain file under its name then
        // makes every path below it impossible to create.
        QDir(programPath(QStringLiteral("tmp_obj"))).removeRecursively();
        fx->folder.writeFile(QStringLiteral("tmp_obj"), "a file where the folder belongs");
        // Removes the blocking file and puts the folder back, also when a check below fails.
        const auto restore = qScopeGuard([] {
            QFile::remove(programPath(QStringLiteral("tmp_obj")));
            QDir().mkpath(programPath(QStringLiteral("tmp_obj")));
        });
        auto w = dialog(1);
        w->SpeedButton1->click();
        QCOMPARE(fx->messages.messages().size(), 1);
        // Just the beginning is compared, as the reason that follows it can vary with the system.
        QVERIFY2(fx->messages.last().text.startsWith(QStringLiteral("Nie można zapisać pliku")),
                 qPrintable(fx->messages.last().text));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Critical);
        QVERIFY(fx->shell.calls().isEmpty());
    }

    void theReportGoesToVexpoOrThePrinter()
    {
        {
            auto w = dialog(1);
            w->SpeedButton1->click();
            // Without Vexpo.exe in the program folder the report goes to the printer through the
            // "print" verb.
            QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("print ") + w->plik});
        }
        // Leaves just the second run's call for the comparison below.
        fx->shell.clear();
        // Named so that it lives to the end of the test; the second dialog must find the program
        // in place when its button is clicked.
        const test::StandInProgram vexpo(fx->folder, QStringLiteral("Vexpo.exe"));
        auto w = dialog(1);
        w->SpeedButton1->click();
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("start ") + shell::vexpoProgram() + u' ' + w->plik});
    }

    void theWordExportLeavesOneWordDocument()
    {
        if (!wordRuns())
            QSKIP("soffice (Writer) is not installed");
        auto w = dialog(1, 6);
        w->ms_word->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        // The listing has no .htm, so any page written on the way to the Word document must be
        // gone by the end.
        QCOMPARE(tmpFiles(), QStringList{QStringLiteral("Raport_4_4210_2018.doc")});
        const QString doc = tmp(QStringLiteral("Raport_4_4210_2018.doc"));
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("open ") + doc});
        // A binary Word file keeps its text in the OLE stream of this name; an HTML page merely
        // given the ending .doc would have no such stream.
        QVERIFY(test::oleStreams(doc).contains(QStringLiteral("WordDocument")));
        QVERIFY(!w->czy_word);
    }

    // Needs no suite, so it does not skip as the other Word tests do. Besides the message it
    // checks that the refused export leaves no file, no shell call and no raised flag.
    void withoutOfficeTheWordExportSaysSo()
    {
        office::setProgram(QStringLiteral("/nonexistent/soffice"));
        const auto restore = qScopeGuard([] { office::setProgram(QString()); });
        auto w = dialog(1);
        w->ms_word->click();
        QCOMPARE(fx->messages.texts(),
                 QStringList{QStringLiteral("Nie można wyeksportować do Microsoft Word, ponieważ nie masz "
                                            "zainstalowanego pakietu MS Office")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak pakietu Office"));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Warning);
        QCOMPARE(tmpFiles(), QStringList{});
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(!w->czy_word);
    }

    // With the suite there, a failure of the database is no missing Office: its own text shows.
    void aDatabaseErrorInTheWordExportShowsItsText()
    {
        if (!wordRuns())
            QSKIP("soffice (Writer) is not installed");
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // With the table gone, the report's query fails on the server while office support is
        // still reported.
        sql::execute(admin, QStringLiteral("RENAME TABLE Budzet_szcz TO Budzet_szcz_away"));
        // Renames the table back on every way out, since the tests after this one read the
        // entries.
        const auto restore = qScopeGuard(
            [&] { sql::execute(admin, QStringLiteral("RENAME TABLE Budzet_szcz_away TO Budzet_szcz")); });
        auto w = dialog(1);
        w->ms_word->click();
        QCOMPARE(fx->messages.messages().size(), 1);
        // The table's name in the message shows that the server's own error text got through to
        // the user.
        QVERIFY2(fx->messages.last().text.contains(QStringLiteral("Budzet_szcz")), qPrintable(fx->messages.last().text));
        QVERIFY(fx->messages.last().title != QStringLiteral("Brak pakietu Office"));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Critical);
        QCOMPARE(tmpFiles(), QStringList{});
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(!w->czy_word);
    }

    // Amounts as large as the columns hold (and sums and a percentage beyond them), printed as the
    // user gets them: each whole on one line, clear of its neighbours, and joined by no-break spaces
    // in the file, so a browser keeps it whole as well.
    void largeAmountsStayWholeInThePrintout_data()
    {
        QTest::addColumn<QString>("subgroup"); // empty: the group report
        QTest::addColumn<QStringList>("amounts");
        // The sums behind the group report: 4010 has a plan of 999999999999.99 and a refund of the
        // same size, which leaves 1999999999999.98 and gives -100 %. For 4300 a plan of 0.01
        // against 999999999999.99 spent leaves -999999999999.98 and gives 9999999999999900 %. The
        // amounts are written with plain blanks here, and the test puts no-break spaces in where
        // it reads the file.
        QTest::newRow("group report") << QString()
                                      << QStringList{"999999 999 999,99", "-999999 999 999,99", "1999999 999 999,98",
                                                     "-999999 999 999,98", "9999999999 999 900,00 %", "-100,00 %"};
        QTest::newRow("entries") << QStringLiteral("4300") << QStringList{"999999 999 999,99"};
        QTest::newRow("a refund") << QStringLiteral("4010") << QStringList{"-999999 999 999,99"};
    }
    void largeAmountsStayWholeInThePrintout()
    {
        QFETCH(QString, subgroup);
        QFETCH(QStringList, amounts);
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // Set before the rows are added, so that a failure part of the way through is cleaned up
        // as well. The ids 30 to 32 are used for both tables.
        const auto restore = qScopeGuard([&] {
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_Firmy WHERE id BETWEEN 30 AND 32"));
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_szcz WHERE id BETWEEN 30 AND 32"));
        });
        planLine(30, headId, 2021, 4, 4010, QStringLiteral("999999999999.99"));
        entry(30, 30, headId, 2021, 4, 4010, QStringLiteral("-999999999999.99"));
        planLine(31, headId, 2021, 4, 4210, QStringLiteral("999999999999.99"));
        entry(31, 31, headId, 2021, 4, 4210, QStringLiteral("999999999999.99"));
        planLine(32, headId, 2021, 4, 4300, QStringLiteral("0.01"));
        entry(32, 32, headId, 2021, 4, 4300, QStringLiteral("999999999999.99"));
        // Built once the rows are in, so that 2021 can be found in its list of years.
        auto w = dialog(1);
        w->cmb_rok->setCurrentIndex(w->cmb_rok->findText(QStringLiteral("2021")));
        if (!subgroup.isEmpty())
            w->cmb_PGrupa->setCurrentIndex(w->cmb_PGrupa->findText(subgroup + QStringLiteral(" - "), Qt::MatchStartsWith));
        // Confirms the choice for all data rows; for the group report it is empty, as PGrupa is
        // with all subgroups chosen.
        QCOMPARE(w->PGrupa, subgroup);
        w->SpeedButton1->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));

        const QString html = shell::readHtmlFile(w->plik);
        // Prints the same file that was just read, so the file and the printout are judged from
        // one report.
        QVERIFY(shell::printHtmlFile(w->plik));
        // Each word of the printout, a no-break space parting it as a blank does for the eye.
        QList<test::PdfWord> words;
        // An amount joined by no-break spaces can arrive as one word, so it is split into pieces
        // that each carry the whole word's box. 999999 999 999,99 then becomes three pieces,
        // whichever way the PDF divided it.
        for (const test::PdfWord& word : test::pdfWords(fx->printer.path())) {
            // A word that reaches past the right edge of the page would be cut off on paper.
            QVERIFY2(word.box.right() <= word.pageSize.width(), qPrintable(word.text));
            for (const QString& piece : word.text.split(QChar(0x00A0), Qt::SkipEmptyParts))
                words.append({word.page, word.pageSize, word.box, piece});
        }
        QVERIFY(!words.isEmpty());
        for (const QString& amount : amounts) {
            // Checks the file itself: every blank of the amount, the one before the percent sign
            // included, must be a no-break space there.
            QVERIFY2(html.contains(QString(amount).replace(u' ', QChar(0x00A0))), qPrintable(amount));
            const QStringList pieces = amount.split(u' ');
            qsizetype at = -1;
            // Looks for the pieces as consecutive words and stops at the first match; at stays -1
            // if there is none. Pieces are compared whole, so 999999 is not mistaken for -999999.
            // All must be on one page with tops less than 0.5 apart, which fails for an amount
            // broken over two lines.
            for (qsizetype i = 0; at < 0 && i + pieces.size() <= words.size(); ++i) {
                bool same = true;
                for (qsizetype k = 0; same && k < pieces.size(); ++k)
                    same = words[i + k].text == pieces[k] && words[i + k].page == words[i].page &&
                           qAbs(words[i + k].box.top() - words[i].box.top()) < 0.5;
                if (same)
                    at = i;
            }
            QVERIFY2(at >= 0, qPrintable(amount + QStringLiteral(" is not whole on one line")));
            // Starts as a null rectangle, which |= replaces with the first box, and grows to cover
            // every piece.
            QRectF whole;
            for (qsizetype k = 0; k < pieces.size(); ++k)
                whole |= words[at + k].box;
            // Skips the amount's own pieces, which may share one box, and compares the other words
            // of that page. QRectF::intersects needs a real overlap, so boxes that merely touch
            // pass.
            for (qsizetype i = 0; i < words.size(); ++i)
                if ((i < at || i >= at + pieces.size()) && words[i].page == words[at].page)
                    QVERIFY2(!words[i].box.intersects(whole), qPrintable(amount + QStringLiteral(" runs into ") + words[i].text));
        }
    }

    void theOpenerFillsTheLists()
    {
        // Empties the registry first, so the opener found below can come from no other
        // registration than this one.
        budget::registry().clear();
        budget::register_budget_reports();
        bool seen = false;
        // Has to be set up before open is called, because the checks run while the dialog is up,
        // inside that call. A failing check leaves the lambda before seen is set, so seen also
        // tells that the checks ran to their end.
        fx->modals.expect(QStringLiteral("TF_Raporty"), [&](QDialog* d) {
            auto* w = static_cast<TF_Raporty*>(d);
            QStringList groups;
            for (int i = 0; i < w->cmb_grupa->count(); ++i)
                groups << w->cmb_grupa->itemText(i);
            QCOMPARE(groups, ctx->Lista_Grupy());
            QCOMPARE(w->cmb_grupa->currentIndex(), -1);
            // Without a group there is nothing to list, not even the entry for all subgroups.
            QCOMPARE(w->cmb_PGrupa->count(), 0);
            QCOMPARE(w->cmb_rok->count(), 2);
            QCOMPARE(w->cmb_rok->currentText(), QStringLiteral("2018"));
            QCOMPARE(w->cmb_grupa->maxVisibleItems(), 25);
            QVERIFY(!w->czy_word);
            seen = true;
            // Closes the dialog, so that the waiting call to open can return.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(budget::registry().open(budget::names::Kreator_raportow, *ctx, nullptr));
        QVERIFY(seen);
        QVERIFY(fx->modals.problems().isEmpty());
    }

    void theDialogFitsTheSmallScreen()
    {
        auto w = dialog(1, 6);
        // Sizes are measured once the window is on screen, when the layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList problems = test::fitProblems(w.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        for (QPushButton* b : {w->ms_word, w->SpeedButton1, w->Anuluj})
            QVERIFY(b->isVisible());
        // The picture is saved on request, when the variable names a folder; otherwise the test
        // just measures.
        const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
        if (!shot.isEmpty())
            w->grab().save(shot + QStringLiteral("/budzet_raporty.png"));
    }

    // Explains the very statement the report uses, taken from its constant, so a change to the
    // query or to the index shows up here.
    void theEntriesStatementUsesItsIndex()
    {
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // seq_1_to_6000 is a MariaDB sequence table, which delivers 6000 rows without a loop. The
        // modulo terms spread them over 300 accounts, 20 years and 50 subgroups, so one account
        // owns about 20 of them and an index lookup is clearly cheaper than a scan. Their ids run
        // from 1001 to 7000, the range the guard deletes.
        sql::execute(admin, QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                           "Rok_budzet, Brutto) SELECT 1000 + seq, 1000 + seq, seq, seq % 300, "
                                           "seq % 9, 4000 + seq % 50, 2000 + seq % 20, 1 FROM seq_1_to_6000"));
        // Refreshes the table's statistics after the bulk insert, as the optimizer picks its index
        // by them.
        sql::execute(admin, QStringLiteral("ANALYZE TABLE Budzet_szcz"));
        const auto restore =
            qScopeGuard([&] { sql::execute(admin, QStringLiteral("DELETE FROM Budzet_szcz WHERE id >= 1000")); });
        // The list must hold exactly this one key, so a plan that uses another index fails as
        // well.
        QCOMPARE(test::explainKeys(ctx->Polacz(), QString::fromLatin1(budget::statements::wpisyPodgrupy),
                                   {{QStringLiteral(":head"), headId},
                                    {QStringLiteral(":rok"), 2018},
                                    {QStringLiteral(":grupa"), 4},
                                    {QStringLiteral(":pgrupa"), 4210}}),
                 QStringList{QStringLiteral("ix_budzet_szcz_head_rok_kody")});
    }
};

QTEST_MAIN(TstBudgetReports)
#include "tst_budget_reports.moc"
