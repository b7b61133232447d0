// The list exporter, the print and export wizard and the phrase search, on a small list with "<", "&"
// and Polish letters; DOC and XLS through LibreOffice headless.
#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "listtools/T_Export_LV.h"
#include "listtools/writers.h"
#include "platform/office/conversion.h"
#include "platform/office/office.h"
#include "platform/shell/printer.h"
#include "tests/support/columns.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/olefile.h"
#include "tests/support/seams.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace vorn;
using namespace vorn::listtools;

namespace {

// Nazwisko (left, 120 px), Imię (centred), Kwota (zł) (right, 40 px); the second row holds "<", "&"
// and Polish letters.
void fillSmallList(QTreeWidget& list)
{
    // QTreeWidget::clear() removes the rows but keeps the header, so the captions, alignments and
    // widths are set again below. Without that, a caption changed by one test, such as "Ulica, nr"
    // in column 1, would carry over into the next.
    list.clear();
    list.setHeaderLabels({QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Kwota (zł)")});
    // Alignment is set on the header item only; the rows carry none. The expected pages still
    // centre "Jan" and put "10" to the right, so the writers must take a column's alignment from
    // its header.
    list.headerItem()->setTextAlignment(1, Qt::AlignHCenter);
    list.headerItem()->setTextAlignment(2, Qt::AlignRight);
    // The widths matter to the spreadsheet test: 120 px and 40 px come out there as the column
    // styles "co20" and "co10".
    list.setColumnWidth(0, 120);
    list.setColumnWidth(1, 100);
    list.setColumnWidth(2, 40);
    // Passing the list as parent appends the row and hands its ownership to the list, so the next
    // clear() deletes it and nothing here does.
    new QTreeWidgetItem(&list, {QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral("10")});
    new QTreeWidgetItem(&list, {QStringLiteral("Łącka <b>"), QStringLiteral("Zofia & Anna"), QStringLiteral("20")});
    new QTreeWidgetItem(&list, {QStringLiteral("Nowak"), QStringLiteral("Żaneta"), QStringLiteral("5")});
}

// Joins the lines with CR LF after each, the last one included. An empty string gives a bare CR
// LF, which is how the expected empty title line is written. Letters outside ASCII must be given
// as windows-1250 bytes, since nothing is converted here.
QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as an empty array, so a test that expected
    // content fails in its comparison with both values printed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the recorded calls in order, one "verb target" line for each. Tests compare the whole
// list, so a second call or a call in the wrong order fails as surely as a missing one.
QStringList callsOf(const test::ShellRecorder& shell)
{
    QStringList out;
    for (const shell::Call& c : shell.calls())
        out << c.verb + QLatin1Char(' ') + c.target;
    return out;
}

// Finds the exporter's window by object name among the top-level widgets. A hidden window counts
// as none, so a null result means that no progress is in sight, whether the exporter still exists
// or not.
QWidget* progressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TExportuj_Liste") && w->isVisible())
            return w;
    return nullptr;
}

// The cells of a sheet as LibreOffice reads them back, one CSV line per row (UTF-8).
QStringList sheetAsCsv(const QString& workbook)
{
    // The temporary folder is deleted when dir goes out of scope at the return, so the converted
    // file has to be read into a string before that.
    QTemporaryDir dir;
    // The filter options set the comma as separator and the encoding that fromUtf8 decodes below;
    // changing either here would break the expected lines of the tests that read a workbook.
    const office::Result r = office::convert({workbook, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                              dir.filePath(QStringLiteral("csv")), {}});
    // A failed conversion comes back as a single line holding the error, so the caller's
    // comparison prints the reason in place of an unexplained empty list.
    if (!r.ok)
        return {QStringLiteral("conversion failed: ") + r.error};
    // Skipping empty parts drops the empty string after the last line feed. A row with empty cells
    // survives, because its commas remain, as in "Lista,,".
    return QString::fromUtf8(readAll(r.output)).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
}

// The cells of the flat spreadsheet: per row, per cell, the text and the properties of its style.
struct SheetCell
{
    // Stays empty for a cell that has no text paragraph.
    QString text;
    // Keyed by the attribute's name with its prefix, such as "fo:font-size". A property the style
    // does not set reads as a null string, which is how the tests check that a row has no
    // background.
    QMap<QString, QString> style;
};

// Reads the flat spreadsheet in one pass and keeps no second look at the styles, so a style must
// stand before the cells that use it. The two optional outputs may be null; column styles are
// appended in column order. On malformed XML the loop ends and the rows read so far are returned.
QList<QList<SheetCell>> parseSheet(const QByteArray& fods, QStringList* columnStyles = nullptr,
                                   QMap<QString, QString>* columnWidths = nullptr)
{
    QMap<QString, QMap<QString, QString>> styles;
    QList<QList<SheetCell>> rows;
    QXmlStreamReader x(fods);
    // The style element read last. The property elements nested in it do not repeat its name, so
    // they are filed under this one.
    QString style;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QString name = x.qualifiedName().toString();
        if (name == QLatin1String("style:style")) {
            style = x.attributes().value(QStringLiteral("style:name")).toString();
        } else if (name.endsWith(QLatin1String("-properties"))) {
            // A style spreads its attributes over several property elements, for text, paragraph
            // and cell. They are merged into one map, so that a test can ask a cell for its font
            // weight and its background in the same way.
            for (const QXmlStreamAttribute& a : x.attributes())
                styles[style][a.qualifiedName().toString()] = a.value().toString();
            if (columnWidths && name == QLatin1String("style:table-column-properties"))
                (*columnWidths)[style] = x.attributes().value(QStringLiteral("style:column-width")).toString();
        } else if (name == QLatin1String("table:table-column") && columnStyles) {
            *columnStyles << x.attributes().value(QStringLiteral("table:style-name")).toString();
        } else if (name == QLatin1String("table:table-row")) {
            // The row is opened empty and the cells that follow are appended to the last row, so
            // the order row, cell, paragraph is required: last() on an empty list is not allowed.
            rows.append(QList<SheetCell>());
        } else if (name == QLatin1String("table:table-cell")) {
            // The properties are copied into the cell here, at its start tag. A style name not yet
            // read gives an empty map.
            SheetCell cell;
            cell.style = styles.value(x.attributes().value(QStringLiteral("table:style-name")).toString());
            rows.last().append(cell);
        } else if (name == QLatin1String("text:p")) {
            // Child elements are included because readElementText otherwise raises an error at the
            // first nested tag. If a cell had several paragraphs, the last would replace the
            // others.
            rows.last().last().text = x.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return rows;
}

// Clicks the progress window's "Anuluj" at its n-th enabled sighting.
class CancelAt : public QObject
{
public:
    // The count starts at 1, the first enabled sighting. An interval of 0 makes the timer fire
    // whenever the event loop turns, so the click can land only where the export lets events
    // through. The object must therefore exist before the export starts and outlive it.
    explicit CancelAt(int sighting) : sighting_(sighting)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            // The window is looked up anew on each tick, because it may appear after the timer has
            // started and be destroyed before the timer stops.
            QWidget* w = progressWindow();
            auto* button = w ? w->findChild<QPushButton*>(QStringLiteral("Anuluj")) : nullptr;
            // The counter comes last in the condition, so ticks with no window or with a disabled
            // button are not counted. It runs on past the wanted number, which makes the click
            // happen once: with sighting 3 the ticks count 1, 2, click, 4, 5.
            if (button && button->isEnabled() && ++seen_ == sighting_) {
                button->click();
                clicked = true;
            }
        });
        timer_.start();
    }
    // Lets a test tell a cancelled export from one that finished before the wanted sighting came.
    bool clicked = false;

private:
    QTimer timer_;
    int sighting_;
    int seen_ = 0;
};

} // namespace

// The tests share one program folder and one list. Qt Test calls init() before each test function,
// and for each data row, so a test may change captions and rows freely. Shell, printer and message
// recorders are made inside the tests and end with them.
class TstListTools : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ProgramFolder> folder;
    // A widget held by value: it needs the application object to exist first, which QTEST_MAIN
    // sees to by creating that before the test object.
    QTreeWidget list;

    // The path of an exported file in the program folder's tmp_obj, where the wizard writes too.
    // It reads the folder, so it may be called only after initTestCase().
    QString tmp(const QString& name) const { return folder->file(QStringLiteral("tmp_obj/") + name); }

    // Asks for Writer and Calc together, even for a test that needs just one of them, so the
    // document and workbook tests are skipped under the same condition, the one their skip message
    // names.
    bool officeRuns()
    {
        office::setProgram(QString());
        const office::Support s = office::support();
        return s.word && s.excel;
    }

    // A wizard for the small list, shown, on the format page with `radio` chosen.
    std::unique_ptr<TF_Export> wizardOnFormatPage(const QString& radio, Program program = Program::Main)
    {
        // The wizard gets no parent, so the returned pointer is its only owner and destroys it at
        // the end of the test.
        auto w = std::make_unique<TF_Export>(nullptr, program);
        w->naglowek->setText(QStringLiteral("Lista członków"));
        // The wizard exports its own copy of the list. Whatever a test changes in the list's
        // captions or rows has to be changed before this call to reach the exported file.
        copyListView(list, *w->tmp_lista_export);
        w->show();
        // The main program's wizard starts on printing, so export is chosen first; that brings in
        // the "Dalej" button, whose press then turns to the format page.
        w->r_export->click();
        w->Dalej_export->click();
        // An empty name leaves the format the wizard starts with, which is HTML. Any other must be
        // the object name of a radio button in the wizard, since findChild gives null for an
        // unknown one and the result is used at once.
        if (!radio.isEmpty())
            w->findChild<QRadioButton*>(radio)->click();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this once, before the first init(), which already needs the folder.
        folder = std::make_unique<test::ProgramFolder>();
        office::startProbe();
    }

    void init()
    {
        // With the list refilled and tmp_obj deleted, a file found there afterwards can only have
        // been written by the running test. That is what gives the checks for a file's absence
        // their meaning, and the export has to bring the folder back itself.
        fillSmallList(list);
        QDir(folder->file(QStringLiteral("tmp_obj"))).removeRecursively();
    }

    // ---- the writers

    void htmlHeadAndTable()
    {
        // The title holds "<", ">" and "&" to show that it is escaped like the cells. The last
        // argument asks for colouring, which marks the second of the three rows.
        const Output out = htmlPage(snapshot(list), QStringLiteral("Lista <członków> & co"), true);
        QVERIFY(!out.cancelled);
        // Literals such as "\xA3\xB9" "cka" are split on purpose. A hex escape takes in all hex
        // digits that follow it, and "c" is one, so in a single literal "\xB9c" would be read as
        // one escape and not as the byte B9 and a letter.
        const QByteArray expected = crlfLines({
            "<html>",
            "<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\"><meta name=\"Ardeno "
            "Werdan\"><meta name=\"Generator\" content=\"Ardeno Werdan\">",
            "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b2  {border: 0px solid white; "
            "border-collapse: collapse;} --></STYLE>",
            "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
            "border-collapse: collapse;} --></STYLE></HEAD>",
            "<body><div align=center><font size=3><b>Lista &lt;cz\xB3onk\xF3w&gt; &amp; co</b></font></div>",
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">",
            "<tr>",
            "<td class=\"b1\" bgcolor=\"silver\"><font size=2 color=black><div align=left><b>Nazwisko</b></div></font></td>",
            "<td class=\"b1\" bgcolor=\"silver\"><font size=2 color=black><div align=center><b>Imi\xEA</b></div></font></td>",
            "<td class=\"b1\" bgcolor=\"silver\"><font size=2 color=black><div align=right><b>Kwota (z\xB3)</b></div></font></td>",
            "</tr>",
            "<tr>",
            "<td class=\"b1\"><font size=2 color=black><div align=left>Kowalski</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=center>Jan</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=right>10</div></font></td>",
            "</tr>",
            "<tr bgcolor=yellow>",
            "<td class=\"b1\"><font size=2 color=black><div align=left>\xA3\xB9"
            "cka &lt;b&gt;</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=center>Zofia &amp; Anna</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=right>20</div></font></td>",
            "</tr>",
            "<tr>",
            "<td class=\"b1\"><font size=2 color=black><div align=left>Nowak</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=center>\xAF"
            "aneta</div></font></td>",
            "<td class=\"b1\"><font size=2 color=black><div align=right>5</div></font></td>",
            "</tr>",
            "</table><br>",
            "<hr>",
            "<div align=left><b><font size=1>Pozycji na li\x9C"
            "cie: 3</font></b></div>",
            "</body></html>",
        });
        QCOMPARE(out.bytes, expected);

        // Without colouring no row is yellow.
        const QByteArray plain = htmlPage(snapshot(list), QStringLiteral("x"), false).bytes;
        QVERIFY(!plain.contains("yellow"));
        // Four plain rows are the header and the three people. With colouring there would be
        // three, as the second person's row then opens with "<tr bgcolor=yellow>".
        QCOMPARE(plain.count("<tr>\r\n"), 4);
    }

    void htmlOfAnEmptyList()
    {
        list.clear();
        const QByteArray page = htmlPage(snapshot(list), QStringLiteral("Pusta"), true).bytes;
        // The count looks for "<tr" without the closing bracket, so it would catch a coloured row
        // as well. One match means that the header row stands alone, with its three silver cells.
        QCOMPARE(page.count("<tr"), 1);
        QCOMPARE(page.count("bgcolor=\"silver\""), 3);
        // Matching the end of the page from "</tr>" on shows that the table closes right after the
        // header row, and that the count at the foot is written even when it is 0.
        QVERIFY(page.endsWith(crlfLines({"</tr>", "</table><br>", "<hr>",
                                         "<div align=left><b><font size=1>Pozycji na li\x9C"
                                         "cie: 0</font></b></div>",
                                         "</body></html>"})));
    }

    void txtFiles_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("expected");
        // The title carries two things parted by "^": the first line of the file and the
        // separator. From "Lista członków^ * " comes the line "Lista członków", then lines of
        // caption and value in turn with " * " after each, the last value included. "<" and "&"
        // stay as they are, as this is plain text.
        QTest::newRow("title and separator")
            << false << QStringLiteral("Lista członków^ * ")
            << crlfLines({"Lista cz\xB3onk\xF3w",
                          "Nazwisko * Kowalski * Imi\xEA * Jan * Kwota (z\xB3) * 10 * ",
                          "Nazwisko * \xA3\xB9"
                          "cka <b> * Imi\xEA * Zofia & Anna * Kwota (z\xB3) * 20 * ",
                          "Nazwisko * Nowak * Imi\xEA * \xAF"
                          "aneta * Kwota (z\xB3) * 5 * "});
        // Without "^" the title line is empty and the whole title separates.
        QTest::newRow("no caret") << false << QStringLiteral("|")
                                  << crlfLines({"", "Nazwisko|Kowalski|Imi\xEA|Jan|Kwota (z\xB3)|10|",
                                                "Nazwisko|\xA3\xB9"
                                                "cka <b>|Imi\xEA|Zofia & Anna|Kwota (z\xB3)|20|",
                                                "Nazwisko|Nowak|Imi\xEA|\xAF"
                                                "aneta|Kwota (z\xB3)|5|"});
        // Captions appear only beside values, so with no rows nothing is left but the title line.
        QTest::newRow("empty list") << true << QStringLiteral("Lista członków^ * ")
                                    << crlfLines({"Lista cz\xB3onk\xF3w"});
    }

    void txtFiles()
    {
        QFETCH(bool, empty);
        QFETCH(QString, title);
        QFETCH(QByteArray, expected);
        if (empty)
            list.clear();
        QCOMPARE(txtFile(snapshot(list), title).bytes, expected);
    }

    void xmlNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        // Blanks at the ends are trimmed before the inner one turns into an underscore; otherwise
        // the result would be "_Nazwisko_Imię_".
        QTest::newRow("blank") << QStringLiteral(" Nazwisko Imię ") << QStringLiteral("Nazwisko_Imię") << true;
        // An XML name may not start with a digit, so an underscore is put in front.
        QTest::newRow("digit first") << QStringLiteral("1x") << QStringLiteral("_1x") << true;
        QTest::newRow("brackets") << QStringLiteral("Kwota (zł)") << QStringLiteral("Kwota_zł") << true;
        // The eleven signs between the letters are dropped with nothing in their place, so two
        // captions that differ only in such signs give the same element name.
        QTest::newRow("removed signs") << QStringLiteral("a.b%c(d)e/f\\g;h$i#j@k:l") << QStringLiteral("abcdefghijkl")
                                       << true;
        QTest::newRow("question mark") << QStringLiteral("Czy?") << QStringLiteral("Czy_") << true;
        QTest::newRow("hyphen stays") << QStringLiteral("Nr-dowodu") << QStringLiteral("Nr-dowodu") << true;
        // The last rows are captions that do not end up as valid names. The corrected text is
        // still compared exactly, and isXmlName must then refuse it, which is what stops an XML
        // export before it writes a file.
        QTest::newRow("less than") << QStringLiteral("a<b") << QStringLiteral("a&ltb") << false;
        QTest::newRow("comma") << QStringLiteral("Ulica, nr") << QStringLiteral("Ulica,_nr") << false;
        QTest::newRow("ampersand") << QStringLiteral("A&B") << QStringLiteral("A&B") << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }

    void xmlNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // The expected name has two uses: it is compared with the corrected caption, then judged
        // by isXmlName on its own. Both functions can thus fail separately.
        QCOMPARE(popraw_nazwe_XML(text), name);
        QCOMPARE(isXmlName(name), valid);
    }

    void xmlDocumentOfTheList()
    {
        // The two captions cover a blank inside a name and a caption of nothing but blanks, which
        // becomes the element "_". The cells are left alone, so "<" and "&" have to survive the
        // writing and the reading back.
        list.headerItem()->setText(0, QStringLiteral("Nazwisko Imię"));
        list.headerItem()->setText(2, QStringLiteral("  "));
        const Output out = xmlDocument(snapshot(list), QStringLiteral("Sample"));
        QXmlStreamReader x(out.bytes);
        QStringList seen;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                // Only the root "xml" and the row element "Sample" contain other elements. They
                // must not go to readElementText, which reports an error when it meets a child;
                // the remaining elements hold text alone.
                const QString name = x.name().toString();
                if (name == QLatin1String("xml") || name == QLatin1String("Sample"))
                    seen << name;
                else
                    seen << name + QLatin1Char('=') + x.readElementText();
            }
        }
        // atEnd() is true after a parsing error too, so the loop would end quietly on a malformed
        // document. This check comes first to show the parser's own reason before the lists are
        // compared.
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QCOMPARE(seen, QStringList({"xml", "Sample", "Nazwisko_Imię=Kowalski", "Imię=Jan", "_=10", "Sample",
                                    "Nazwisko_Imię=Łącka <b>", "Imię=Zofia & Anna", "_=20", "Sample",
                                    "Nazwisko_Imię=Nowak", "Imię=Żaneta", "_=5"}));
    }

    void xlsSheetFormatting()
    {
        // Hiding a column narrows it in the sheet but does not leave it out: its cells are still
        // expected below, "Zofia & Anna" among them.
        list.setColumnHidden(1, true);
        QStringList columns;
        QMap<QString, QString> widths;
        const Output out = xlsSheet(snapshot(list), QStringLiteral("Lista członków"), true, Program::Main);
        const auto rows = parseSheet(out.bytes, &columns, &widths);
        // Widths: 120 px -> 20 characters, hidden -> 5, 40 px -> 10.
        QCOMPARE(columns, QStringList({"co20", "co5", "co10"}));
        QVERIFY(widths.value(QStringLiteral("co5")).toDouble() == 0);
        QCOMPARE(widths.value(QStringLiteral("co20")), QStringLiteral("1.5104in"));

        // Row 0 is the title, row 1 the captions, rows 2 to 4 the people and row 5 the count. The
        // indices used below rest on this.
        QCOMPARE(rows.size(), 6);
        const SheetCell& title = rows.at(0).at(0);
        QCOMPARE(title.text, QStringLiteral("Lista członków"));
        QCOMPARE(title.style.value("fo:font-size"), QStringLiteral("10pt"));
        QCOMPARE(title.style.value("fo:font-weight"), QStringLiteral("bold"));
        QCOMPARE(title.style.value("fo:color"), QStringLiteral("#000000"));

        QCOMPARE(rows.at(1).size(), 3);
        for (const SheetCell& head : rows.at(1)) {
            QCOMPARE(head.style.value("fo:font-weight"), QStringLiteral("bold"));
            QCOMPARE(head.style.value("fo:font-size"), QStringLiteral("8pt"));
            QCOMPARE(head.style.value("fo:background-color"), QStringLiteral("#c0c0c0"));
        }
        // Excel's numbering: left for a left column, centre for a centred one, general for a right one.
        QCOMPARE(rows.at(1).at(0).style.value("fo:text-align"), QStringLiteral("start"));
        QCOMPARE(rows.at(1).at(1).style.value("fo:text-align"), QStringLiteral("center"));
        // The right-aligned column gets no fixed side. Its alignment follows the type of the
        // value, which puts numbers to the right.
        QCOMPARE(rows.at(1).at(2).style.value("style:text-align-source"), QStringLiteral("value-type"));

        QCOMPARE(rows.at(3).at(0).text, QStringLiteral("Łącka <b>"));
        QCOMPARE(rows.at(3).at(1).text, QStringLiteral("Zofia & Anna"));
        // Index 3 is the second person, the same row that the HTML page colours. For rows 2 and 4
        // the style must lack the background property, which reads as a null string.
        for (int r : {2, 3, 4}) {
            for (const SheetCell& cell : rows.at(r)) {
                QCOMPARE(cell.style.value("fo:font-size"), QStringLiteral("8pt"));
                QCOMPARE(cell.style.value("fo:background-color"), r == 3 ? QStringLiteral("#ffff00") : QString());
            }
        }
        QCOMPARE(rows.at(5).at(0).text, QStringLiteral("Pozycja na liście: 3"));
        QCOMPARE(rows.at(5).at(0).style.value("fo:font-weight"), QStringLiteral("bold"));

        // The budget program words the count differently, "Pozycji" against "Pozycja". The count
        // is still in row 5 although the title is empty, so the title's row is kept even without
        // text.
        const auto budget = parseSheet(xlsSheet(snapshot(list), QString(), false, Program::Budget).bytes);
        QCOMPARE(budget.at(5).at(0).text, QStringLiteral("Pozycji na liście: 3"));
        QCOMPARE(budget.at(3).at(0).style.value("fo:background-color"), QString());
    }

    // ---- the exporter

    void exporterWritesAndOpens_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("call");
        QTest::newRow("HTML open") << "HTML" << "open" << "report.htm" << "open";
        // Printing differs from opening only in the verb handed to the shell; the file written is
        // the same.
        QTest::newRow("HTML print") << "HTML" << "print" << "report.htm" << "print";
        // A DOC to print goes to the printer as the page and never reaches the office suite.
        QTest::newRow("DOC print") << "DOC" << "print" << "report.doc" << "print";
        QTest::newRow("TXT open") << "TXT" << "open" << "report.txt" << "open";
        QTest::newRow("XML open") << "XML" << "open" << "report.xml" << "open";
    }

    void exporterWritesAndOpens()
    {
        QFETCH(QString, format);
        QFETCH(QString, param);
        QFETCH(QString, file);
        QFETCH(QString, call);
        test::ShellRecorder shell;
        {
            // The constructor already shows the progress window, while the writing and the shell
            // call happen in Drukuj(), which also hides the window again. The inner block ends the
            // exporter before the files are examined.
            TExportuj_Liste exporter(list, param, tmp(file), format, QStringLiteral("Sample"), QString(), false, true);
            QVERIFY(exporter.progressWindow()->isVisible());
            QCOMPARE(exporter.progressWindow()->windowTitle(), QStringLiteral("Eksport danych..."));
            exporter.Drukuj();
            QVERIFY(!exporter.progressWindow()->isVisible());
        }
        QCOMPARE(callsOf(shell), QStringList{call + QLatin1Char(' ') + tmp(file)});
        const QByteArray bytes = readAll(tmp(file));
        // The file has to equal the writer's own output byte for byte. The last branch serves both
        // HTML and the DOC to print, which is the HTML page under another file name. "Sample"
        // holds no "^", so in the TXT case the whole word is the separator.
        if (format == QLatin1String("TXT"))
            QCOMPARE(bytes, txtFile(snapshot(list), QStringLiteral("Sample")).bytes);
        else if (format == QLatin1String("XML"))
            QCOMPARE(bytes, xmlDocument(snapshot(list), QStringLiteral("Sample")).bytes);
        else
            QCOMPARE(bytes, htmlPage(snapshot(list), QStringLiteral("Sample"), false).bytes);
        // This is the name a converted Word document gets, so its absence shows that no conversion
        // took place.
        QVERIFY(!QFile::exists(tmp(QStringLiteral("export_report.doc"))));
    }

    // The exporter's progress window in this platform's font: its caption whole, its disabled
    // "Anuluj" looking disabled.
    void progressWindowShowsItsTextsWhole()
    {
        test::ShellRecorder shell;
        TExportuj_Liste exporter(list, QStringLiteral("open"), tmp(QStringLiteral("report.htm")), QStringLiteral("HTML"),
                                 QStringLiteral("T"), QString(), true, true);
        QWidget* window = progressWindow();
        QVERIFY(window);
        // Sizes and fonts are final only once the window is on screen, so the measuring waits for
        // that.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(380, 120));
        const QStringList problems = test::fitProblems(window);
        // The pictures are saved before the check because QVERIFY2 leaves the test function when
        // it fails, and a failing window is the one whose picture is wanted.
        test::saveGrabs(window, QStringLiteral("TExportuj_Liste"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void cancelWritesAndOpensNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("sighting");
        // The numbers are the rows in the list and the enabled sighting at which "Anuluj" is
        // pressed. With 1 the press comes at the first chance the export gives.
        QTest::newRow("HTML at once") << "HTML" << 3 << 1;
        QTest::newRow("DOC at once") << "DOC" << 3 << 1;
        // A long list: the writer turns the event loop every few rows, so the click lands mid-way.
        QTest::newRow("HTML mid-way") << "HTML" << 20 * TExportuj_Liste::kPumpEvery << 3;
    }

    void cancelWritesAndOpensNothing()
    {
        QFETCH(QString, format);
        QFETCH(int, rows);
        QFETCH(int, sighting);
        // Fills the list up from the three rows init() made. With 3 wanted rows the loop adds
        // nothing.
        while (list.topLevelItemCount() < rows)
            new QTreeWidgetItem(&list, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        const QString target = tmp(format == QLatin1String("DOC") ? QStringLiteral("report.doc") : QStringLiteral("report.htm"));
        test::ShellRecorder shell;
        // Made before the exporter, so that its timer is already running when Drukuj() first lets
        // events through.
        CancelAt cancel(sighting);
        {
            TExportuj_Liste exporter(list, QStringLiteral("open"), target, format, QStringLiteral("T"), QString(), true,
                                     true);
            exporter.Drukuj();
        }
        // Checked first, since the absence of files proves something only if the button really was
        // pressed.
        QVERIFY(cancel.clicked);
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(tmp(QStringLiteral("export_report.doc"))));
        QVERIFY(shell.calls().isEmpty());
        // The exporter is gone by now, so this shows that a cancelled export leaves no progress
        // window behind.
        QVERIFY(!progressWindow());
    }

    void txtAndXmlKeepCancelDisabled()
    {
        test::ShellRecorder shell;
        // Can become true only if the event loop turned while the progress window was in sight and
        // the button was disabled then. Each later tick overwrites it, so the last sighting
        // decides.
        bool sawDisabled = false;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (QWidget* w = progressWindow())
                sawDisabled = !w->findChild<QPushButton*>(QStringLiteral("Anuluj"))->isEnabled();
        });
        probe.start();
        TExportuj_Liste exporter(list, QStringLiteral("open"), tmp(QStringLiteral("report.txt")), QStringLiteral("TXT"),
                                 QStringLiteral("T^;"), QString(), false, true);
        exporter.Drukuj();
        QVERIFY(sawDisabled);
        QVERIFY(QFile::exists(tmp(QStringLiteral("report.txt"))));
    }

    void xmlWithAnInvalidNameStops()
    {
        // The comma survives the correction, giving "Ulica,_nr", which is no XML name. The caption
        // has to change before the wizard is made, as the wizard copies the list at that point.
        list.headerItem()->setText(1, QStringLiteral("Ulica, nr"));
        test::ShellRecorder shell;
        // Records the message box in place of showing it, so the test does not wait for someone to
        // press OK.
        test::MessageRecorder messages;
        auto wizard = wizardOnFormatPage(QStringLiteral("r_xml_ex"));
        wizard->Dalej_export->click();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Nie można wyeksportować listy do XML: nieprawidłowa nazwa kolumny")});
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        QVERIFY(!QFile::exists(tmp(QStringLiteral("report.xml"))));
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(!progressWindow());
    }

    // ---- the wizard

    void wizardFileAndTitlePerFormat_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("expected");
        // The expected bytes are a piece of the file that shows where the wizard's title went:
        // into the HTML heading and the first TXT line. The XML rows are named "Sample" whatever
        // the title is.
        QTest::newRow("HTML") << "r_html_ex" << "report.htm" << QByteArray("<b>Lista cz\xB3onk\xF3w</b>");
        QTest::newRow("XML") << "r_xml_ex" << "report.xml" << QByteArray("<Sample>");
        QTest::newRow("TXT") << "r_txt_ex" << "report.txt"
                             << QByteArray("Lista cz\xB3onk\xF3w\r\nNazwisko * Kowalski * ");
    }

    void wizardFileAndTitlePerFormat()
    {
        QFETCH(QString, radio);
        QFETCH(QString, file);
        QFETCH(QByteArray, expected);
        test::ShellRecorder shell;
        // No format is chosen yet, so that the page, the button captions and the visible buttons
        // can be checked before a choice changes anything.
        auto w = wizardOnFormatPage(QString());
        QCOMPARE(w->Pc1->currentIndex(), 1);
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("OK"));
        QVERIFY(w->Cofnij_export->isVisible());
        w->findChild<QRadioButton*>(radio)->click();
        // Among the three formats of this table, the separator belongs to TXT alone and the
        // colouring to HTML alone, so either control has to vanish when another format is chosen.
        QCOMPARE(w->cmb_format->isVisible(), radio == QLatin1String("r_txt_ex"));
        QCOMPARE(w->czy_kolorowac->isVisible(), radio == QLatin1String("r_html_ex"));
        QVERIFY(w->findChild<QRadioButton*>(radio)->font().underline());
        w->Dalej_export->click();
        // A finished export closes the wizard as accepted, in contrast to the one-column export
        // and to printing, which leave it open.
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + tmp(file)});
        QVERIFY(readAll(tmp(file)).contains(expected));
    }

    // A desktop with no program for the exported file (or no printer): the user is told so with the
    // file's path, and the file stays written where the message says.
    void wizardSaysWhereAFileItCannotOpenLies_data()
    {
        QTest::addColumn<QString>("radio"); // "" the wizard's print button
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("office");
        QTest::newRow("HTML") << "r_html_ex" << "report.htm" << "open" << "Błąd otwierania..." << false;
        QTest::newRow("XML") << "r_xml_ex" << "report.xml" << "open" << "Błąd otwierania..." << false;
        QTest::newRow("TXT") << "r_txt_ex" << "report.txt" << "open" << "Błąd otwierania..." << false;
        // Word is the one format here whose opened file is not called report: the converted
        // document has its own name, and the message must give that one.
        QTest::newRow("Word") << "r_word_ex" << "export_report.doc" << "open" << "Błąd otwierania..." << true;
        QTest::newRow("Excel") << "r_excel_ex" << "report.xls" << "open" << "Błąd otwierania..." << true;
        QTest::newRow("print") << "" << "report.htm" << "print" << "Błąd wydruku" << false;
    }
    void wizardSaysWhereAFileItCannotOpenLies()
    {
        QFETCH(QString, radio);
        QFETCH(QString, file);
        QFETCH(QString, verb);
        QFETCH(QString, title);
        QFETCH(bool, office);
        // Only the Word and Excel rows need a conversion; the others run on a machine without the
        // office suite too.
        if (office && !officeRuns())
            QSKIP("soffice (Writer and Calc) is not installed");
        // Gives the print row a printer. Without one the wizard stops earlier with its "Brak
        // drukarki..." message and never reaches the shell.
        test::PdfPrinter printer;
        test::ShellRecorder shell;
        // Makes the recorder answer that the shell could not open or print the file. It must be
        // set before the wizard's button is pressed.
        shell.setResult(false);
        test::MessageRecorder messages;
        std::unique_ptr<TF_Export> w;
        // Printing starts from the wizard's first page, so this branch sets the wizard up itself;
        // wizardOnFormatPage would already have moved on to the formats.
        if (radio.isEmpty()) {
            w = std::make_unique<TF_Export>(nullptr);
            w->naglowek->setText(QStringLiteral("Lista członków"));
            copyListView(list, *w->tmp_lista_export);
            w->show();
            w->Drukuj_export->click();
        } else {
            w = wizardOnFormatPage(radio);
            w->Dalej_export->click();
        }
        QCOMPARE(callsOf(shell), QStringList{verb + QLatin1Char(' ') + tmp(file)});
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, title);
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        const QString text = messages.last().text;
        QVERIFY2(text.startsWith(verb == QLatin1String("open") ? QStringLiteral("Nie udało się otworzyć pliku:\n")
                                                               : QStringLiteral("Nie udało się wydrukować pliku:\n")),
                 qPrintable(text));
        // The line feeds on both sides make sure that the path has a line to itself, complete and
        // with nothing added, in the form the platform writes it.
        QVERIFY2(text.contains(QLatin1Char('\n') + QDir::toNativeSeparators(tmp(file)) + QLatin1Char('\n')),
                 qPrintable(text));
        // The size of a missing file is 0, so this covers both that the file is still there and
        // that it holds something.
        QVERIFY(QFileInfo(tmp(file)).size() > 0);
    }

    void wizardSeparators_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("separator");
        // The order is that of the entries in the wizard's list, because the loop uses the
        // position here as the index to choose there.
        const char* const signs[] = {" * ", " : ", " . ", " / ", " \\ ", " & ", " $ ", " % "};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(signs[i]) << i << QByteArray(signs[i]);
    }

    void wizardSeparators()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, separator);
        test::ShellRecorder shell;
        auto w = wizardOnFormatPage(QStringLiteral("r_txt_ex"));
        QCOMPARE(w->cmb_format->currentIndex(), 0);
        // Nine entries are the eight separators and, at index 8, the export of a single column,
        // which wizardOneColumnTxt covers.
        QCOMPARE(w->cmb_format->count(), 9);
        w->cmb_format->setCurrentIndex(index);
        w->Dalej_export->click();
        const QByteArray bytes = readAll(tmp(QStringLiteral("report.txt")));
        // Splitting at the line feed leaves the carriage return on each part, hence the "\r" at
        // the end. Part 0 is the title line and part 1 the first person; value() gives an empty
        // array if the file is too short.
        QCOMPARE(bytes.split('\n').value(1), "Nazwisko" + separator + "Kowalski" + separator + "Imi\xEA" + separator +
                                                 "Jan" + separator + "Kwota (z\xB3)" + separator + "10" + separator + "\r");
    }

    void wizardOneColumnTxt()
    {
        test::ShellRecorder shell;
        auto w = wizardOnFormatPage(QStringLiteral("r_txt_ex"));
        // Choosing the last entry is enough to turn to the column page; no button is pressed for
        // it.
        w->cmb_format->setCurrentIndex(8);
        QCOMPARE(w->Pc1->currentIndex(), 2);
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("OK"));
        QStringList captions;
        for (int i = 0; i < w->Lista_kolumn->count(); ++i)
            captions << w->Lista_kolumn->item(i)->text();
        QCOMPARE(captions, QStringList({"Nazwisko", "Imię", "Kwota (zł)"}));

        // No column chosen: nothing happens.
        w->Dalej_export->click();
        QVERIFY(shell.calls().isEmpty());

        w->Lista_kolumn->setCurrentRow(1);
        w->Dalej_export->click();
        // A one-column file holds the caption and then one value per line, with neither the
        // wizard's title nor a separator.
        QCOMPARE(readAll(tmp(QStringLiteral("report.txt"))), crlfLines({"Imi\xEA", "Jan", "Zofia & Anna", "\xAF"
                                                                                                          "aneta"}));
        // The wizard stays on the column page for the next column.
        QVERIFY(w->isVisible());
        QCOMPARE(w->Pc1->currentIndex(), 2);
        w->Lista_kolumn->setCurrentRow(2);
        // A double click on a column does the same as choosing it and pressing the button. The
        // signal is sent directly, so the current item has to be set first.
        Q_EMIT w->Lista_kolumn->itemDoubleClicked(w->Lista_kolumn->currentItem());
        // The second export replaces the file of the first, as none of the "Imię" lines are left.
        QCOMPARE(readAll(tmp(QStringLiteral("report.txt"))), crlfLines({"Kwota (z\xB3)", "10", "20", "5"}));
        QCOMPARE(shell.calls().size(), 2);
    }

    void wizardBackAndEsc()
    {
        test::ShellRecorder shell;
        auto w = wizardOnFormatPage(QStringLiteral("r_txt_ex"));
        w->cmb_format->setCurrentIndex(8);
        // Back from the column page: caption "Dalej >" again, so the next press only returns to the page.
        w->Cofnij_export->click();
        QCOMPARE(w->Pc1->currentIndex(), 1);
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("Dalej >"));
        // Going back resets the list to the first separator. A combo box reports a change only
        // when the index differs, so this reset lets the next choice of entry 8 open the column
        // page again.
        QCOMPARE(w->cmb_format->currentIndex(), 0);
        QCOMPARE(w->Lista_kolumn->x(), 0);
        w->Dalej_export->click();
        QCOMPARE(w->Pc1->currentIndex(), 1);
        QVERIFY(shell.calls().isEmpty());
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("OK"));

        // Esc on the column page goes back to the format page, and the column item is no separator.
        w->cmb_format->setCurrentIndex(8);
        QCOMPARE(w->Pc1->currentIndex(), 2);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->Pc1->currentIndex(), 1);
        QCOMPARE(w->cmb_format->currentIndex(), 0);
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("OK"));

        // Esc on page 1 shows page 0 and the button still reads "OK": the next press exports.
        w->r_xml_ex->click();
        // The XML format chosen just before stays chosen while page 0 is shown, which is why the
        // press below opens report.xml.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->Pc1->currentIndex(), 0);
        QCOMPARE(w->Dalej_export->text(), QStringLiteral("OK"));
        QVERIFY(w->Cofnij_export->isVisible());
        w->Dalej_export->click();
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + tmp(QStringLiteral("report.xml"))});

        // Cofnij from page 1 puts the group back and hides itself; Esc on page 0 closes.
        auto v = wizardOnFormatPage(QString());
        v->Cofnij_export->click();
        QCOMPARE(v->Pc1->currentIndex(), 0);
        QVERIFY(!v->Cofnij_export->isVisible());
        QCOMPARE(v->Grupa7->x(), 8);
        QCOMPARE(v->Grupa5->x(), 0);
        QTest::keyClick(v.get(), Qt::Key_Escape);
        QVERIFY(!v->isVisible());
        QCOMPARE(v->result(), int(QDialog::Rejected));
    }

    // The wizard in this platform's font, in both programs, with each format chosen: on each of its
    // pages every caption shows whole and no picture or control lies over another, at its starting
    // size, the buttons in sight. Without the office suite Word and Excel look disabled.
    void wizardShowsEveryTextWhole_data()
    {
        // The program travels as an int, a type Qt Test stores in its data table without
        // registration, and is cast back where the wizard is made.
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("office");
        for (const char* radio : {"r_html_ex", "r_xml_ex", "r_txt_ex", "r_word_ex", "r_excel_ex"})
            QTest::addRow("main, %s", radio) << int(Program::Main) << QString::fromLatin1(radio) << true;
        for (const char* radio : {"r_html_ex", "r_txt_ex"})
            QTest::addRow("budget, %s", radio) << int(Program::Budget) << QString::fromLatin1(radio) << true;
        QTest::newRow("main, no office suite") << int(Program::Main) << "r_txt_ex" << false;
        QTest::newRow("budget, no office suite") << int(Program::Budget) << "r_html_ex" << false;
    }

    void wizardShowsEveryTextWhole()
    {
        QFETCH(int, program);
        QFETCH(QString, radio);
        // This local variable does not get in the way of the namespace of the same name: before
        // "::" C++ looks only for namespaces and types, so office::setProgram still means the
        // function.
        QFETCH(bool, office);
        // Word and Excel offered as where the office suite runs, whatever this machine has.
        office::setProgram(office ? QString() : QStringLiteral("/nonexistent/soffice"));
        // The failing macros return from the middle of the test, so the reset is tied to the
        // scope. Otherwise the nonexistent path would stay set and the later tests would find no
        // office suite.
        const auto restore = qScopeGuard([] { office::setProgram(QString()); });
        auto w = wizardOnFormatPage(QString(), Program(program));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (office) {
            w->r_word_ex->setEnabled(true);
            w->r_excel_ex->setEnabled(true);
        }
        QCOMPARE(w->r_word_ex->isEnabled(), office);
        w->findChild<QRadioButton*>(radio)->click();
        QCOMPARE(w->size(), QSize(480, 263));
        const QStringList problems = test::fitProblems(w.get());
        test::saveGrabs(w.get(), QStringLiteral("TF_Export_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // The separator's list and its caption show only with TXT, clear of the format's picture.
        QCOMPARE(w->cmb_format->isVisible(), radio == QLatin1String("r_txt_ex"));
        QCOMPARE(w->et_format->isVisible(), radio == QLatin1String("r_txt_ex"));
    }

    void wizardStartChoice()
    {
        TF_Export main(nullptr, Program::Main);
        // The main program's wizard starts on printing and the budget program's on export. The
        // choice decides which of the two action buttons is shown, and the chosen entry is
        // underlined.
        main.show();
        QVERIFY(main.r_drukuj->isChecked());
        QVERIFY(main.r_drukuj->font().underline());
        QVERIFY(main.Drukuj_export->isVisible());
        QVERIFY(!main.Dalej_export->isVisible());
        main.r_export->click();
        QVERIFY(main.Dalej_export->isVisible());
        QVERIFY(!main.Drukuj_export->isVisible());
        QVERIFY(!main.r_drukuj->font().underline());
        // The colouring box exists twice, and the two are kept equal in both directions: ticking
        // the second ticks the first, and clearing the first clears the second.
        main.czy_kolorowac2->click();
        QVERIFY(main.czy_kolorowac->isChecked());
        main.czy_kolorowac->click();
        QVERIFY(!main.czy_kolorowac2->isChecked());

        TF_Export budget(nullptr, Program::Budget);
        budget.show();
        QVERIFY(budget.r_export->isChecked());
        QVERIFY(budget.Dalej_export->isVisible());
        QVERIFY(!budget.Drukuj_export->isVisible());
        QVERIFY(budget.img_zapisz->isVisible());
        QVERIFY(!budget.img_druk->isVisible());
    }

    void wizardNoPrinter()
    {
        // No printer seam is set up here, so the wizard sees the machine's real printers and the
        // test can run only where there are none.
        if (shell::hasPrinter())
            QSKIP("this machine has a printer");
        test::MessageRecorder messages;
        test::ShellRecorder shell;
        TF_Export w(nullptr);
        copyListView(list, *w.tmp_lista_export);
        w.show();
        w.Drukuj_export->click();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak drukarki..."));
        QCOMPARE(messages.last().text, QStringLiteral("Nie można wydrukować. nie masz zainstalowanej żadnej drukarki"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // The printer is looked for before anything is written, so no page is left behind that
        // nobody can print.
        QVERIFY(!QFile::exists(tmp(QStringLiteral("report.htm"))));
        QVERIFY(shell.calls().isEmpty());
    }

    void wizardPrints()
    {
        test::PdfPrinter printer;
        test::ShellRecorder shell;
        // Here the recorder also lets the print go through, so that the PDF printer receives the
        // page and its text can be read back.
        shell.setPrintThrough(true);
        TF_Export w(nullptr);
        w.naglowek->setText(QStringLiteral("Lista członków"));
        copyListView(list, *w.tmp_lista_export);
        w.show();
        w.Drukuj_export->click();
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("print ") + tmp(QStringLiteral("report.htm"))});
        const QString text = printer.text();
        QVERIFY2(text.contains(QStringLiteral("Lista członków")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Łącka <b>")));
        // (the PDF text sets "fi" as one ligature)
        QVERIFY2(text.contains(QStringLiteral("& Anna")), qPrintable(text));
        // Printing leaves the wizard open on its first page.
        QVERIFY(w.isVisible());
        QCOMPARE(w.Pc1->currentIndex(), 0);
    }

    void wizardWithoutOfficeSuite()
    {
        office::setProgram(QStringLiteral("/nonexistent/soffice"));
        const auto restore = qScopeGuard([] { office::setProgram(QString()); });
        test::ShellRecorder shell;
        auto w = wizardOnFormatPage(QString());
        QVERIFY(!w->r_word_ex->isEnabled());
        QVERIFY(!w->r_excel_ex->isEnabled());
        QVERIFY(w->r_html_ex->isEnabled());
        QVERIFY(w->r_xml_ex->isEnabled());
        QVERIFY(w->r_txt_ex->isEnabled());
        // No format was chosen, so this also shows that the wizard starts with HTML, which needs
        // no office suite.
        w->Dalej_export->click();
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + tmp(QStringLiteral("report.htm"))});
    }

    void wizardThroughTheCallersProtocol()
    {
        test::ModalDriver modal;
        test::ShellRecorder shell;
        // showExportWizard does not return until its dialog is closed, so the steps must be
        // registered beforehand. The QVERIFY inside leaves only this function, not the test, and
        // the checks after the call still run.
        modal.expect(QStringLiteral("TF_Export"), [](QDialog* d) {
            auto* w = static_cast<TF_Export*>(d);
            // F_Export points to the wizard for as long as it is open and is null again once
            // showExportWizard has returned.
            QVERIFY(F_Export == w);
            QCOMPARE(w->naglowek->text(), QStringLiteral("Lista członków"));
            QCOMPARE(w->tmp_lista_export->topLevelItemCount(), 3);
            w->r_export->click();
            w->Dalej_export->click();
            w->r_html_ex->click();
            w->Dalej_export->click();
        });
        showExportWizard(nullptr, QStringLiteral("Lista członków"), list);
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(", ")));
        QVERIFY(modal.allUsed());
        QVERIFY(F_Export == nullptr);
        // The wizard's colouring box was not touched, so the page has to match the one written
        // without colouring.
        QCOMPARE(readAll(tmp(QStringLiteral("report.htm"))),
                 htmlPage(snapshot(list), QStringLiteral("Lista członków"), false).bytes);
        QCOMPARE(list.topLevelItemCount(), 3);
    }

    // ---- DOC and XLS through LibreOffice

    void wizardWordDocument()
    {
        if (!officeRuns())
            QSKIP("soffice (Writer and Calc) is not installed");
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        auto w = wizardOnFormatPage(QStringLiteral("r_word_ex"));
        QVERIFY(w->r_word_ex->isEnabled());
        w->Dalej_export->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(", ")));
        const QString doc = tmp(QStringLiteral("export_report.doc"));
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + doc});
        // The page is written as report.doc for the conversion and must be removed afterwards;
        // only the converted document stays.
        QVERIFY(!QFile::exists(tmp(QStringLiteral("report.doc"))));
        // This stream is found in a binary Word document. An HTML page merely named .doc would
        // open in Word as well, so the file name alone would prove nothing.
        QVERIFY(vorn::test::oleStreams(doc).contains(QStringLiteral("WordDocument")));
    }

    void wizardExcelWorkbookStaysResponsive()
    {
        if (!officeRuns())
            QSKIP("soffice (Writer and Calc) is not installed");
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        auto w = wizardOnFormatPage(QStringLiteral("r_excel_ex"));
        w->czy_kolorowac->click();

        // While soffice works the event loop runs: the ticks keep coming and the progress window stays up.
        QElapsedTimer clock;
        // Milliseconds since the start at which the heartbeat found the progress window in sight.
        // Ticks without the window are not recorded, so a window that disappears for a while shows
        // up as a gap.
        QList<qint64> ticks;
        QTimer heartbeat;
        heartbeat.setInterval(50);
        connect(&heartbeat, &QTimer::timeout, this, [&] {
            if (progressWindow())
                ticks << clock.elapsed();
        });
        clock.start();
        heartbeat.start();
        // The click returns only when the export is over. The ticks in between come from the event
        // loop turning inside it.
        w->Dalej_export->click();
        heartbeat.stop();

        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(", ")));
        const QString xls = tmp(QStringLiteral("report.xls"));
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + xls});
        QVERIFY(vorn::test::oleStreams(xls).contains(QStringLiteral("Workbook")));
        // Ten ticks at 50 ms mean that the window was up and alive for about 450 ms. They also
        // guarantee that the loop below has neighbours to compare.
        QVERIFY2(ticks.size() >= 10, qPrintable(QString::number(ticks.size())));
        // The longest time between two neighbouring ticks: 50, 100 and 900 give 800, which is
        // below the limit of 1500 ms. A blocked event loop would show as one large gap however
        // many ticks came before it.
        qint64 gap = 0;
        for (qsizetype i = 1; i < ticks.size(); ++i)
            gap = qMax(gap, ticks.at(i) - ticks.at(i - 1));
        QVERIFY2(gap < 1500, qPrintable(QStringLiteral("longest gap %1 ms").arg(gap)));

        // The title and the count fill one cell each, and the CSV pads them to the width of the
        // sheet, three columns, hence the two commas.
        QCOMPARE(sheetAsCsv(xls), QStringList({"Lista członków,,", "Nazwisko,Imię,Kwota (zł)", "Kowalski,Jan,10",
                                               "Łącka <b>,Zofia & Anna,20", "Nowak,Żaneta,5",
                                               "Pozycja na liście: 3,,"}));
    }

    void excelCancelAmongTheRowsShowsWhatWasWritten()
    {
        if (!officeRuns())
            QSKIP("soffice (Writer and Calc) is not installed");
        test::ShellRecorder shell;
        // The first enabled sighting falls before the first person is written, so the sheet below
        // has its title, captions and count but no people.
        CancelAt cancel(1);
        {
            TExportuj_Liste exporter(list, QStringLiteral("open"), tmp(QStringLiteral("report.xls")),
                                     QStringLiteral("XLS"), QStringLiteral("Lista"), QString(), false, true);
            exporter.Drukuj();
        }
        QVERIFY(cancel.clicked);
        // Unlike HTML and DOC, a cancelled XLS export is still written and opened. Its foot says
        // 3, the number of rows in the list, although none of them reached the sheet.
        QCOMPARE(callsOf(shell), QStringList{QStringLiteral("open ") + tmp(QStringLiteral("report.xls"))});
        QCOMPARE(sheetAsCsv(tmp(QStringLiteral("report.xls"))),
                 QStringList({"Lista,,", "Nazwisko,Imię,Kwota (zł)", "Pozycja na liście: 3,,"}));
    }

    // ---- the phrase search

    void searchHitColumns()
    {
        list.headerItem()->setText(2, QStringLiteral("Uwagi"));
        // The phrase "łą" is given in small letters and both cells hold "Łą", so the test also
        // shows that the search ignores case for Polish letters.
        list.topLevelItem(0)->setText(2, QStringLiteral("ma Łąkę"));
        TF_SearchLV s(nullptr);
        s.fraza->setText(QStringLiteral("łą"));
        // The list must be set before show(), since showing the window is what starts the search.
        s.LV_List = &list;
        s.show();
        // Right after show() the search is still under way: the single button reads "STOP" and the
        // results stay hidden. It later turns into "Zastosuj" or "Anuluj", and the tests wait for
        // that caption as the sign that the search has ended.
        QCOMPARE(s.Anuluj->text(), QStringLiteral("STOP"));
        QVERIFY(!s.Lista->isVisible());
        QTRY_COMPARE(s.Anuluj->text(), QStringLiteral("Zastosuj"));
        // Column 0 holds "Łącka" and column 2 "Łąkę": each listed once, in column order.
        QCOMPARE(s.Lista->topLevelItemCount(), 2);
        QCOMPARE(s.Lista->topLevelItem(0)->text(0), QStringLiteral("0"));
        QCOMPARE(s.Lista->topLevelItem(0)->text(1), QStringLiteral("Nazwisko"));
        QCOMPARE(s.Lista->topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(s.Lista->topLevelItem(1)->text(1), QStringLiteral("Uwagi"));
        QCOMPARE(s.windowTitle(), QStringLiteral("Wyszukiwanie zakończone..."));
        QCOMPARE(s.Panel->text(), QStringLiteral("Wyszukiwanie zakończone!"));
        QCOMPARE(s.et_fraza->text(), QStringLiteral("Fraza: łą"));
        QVERIFY(s.Lista->isVisible());
        // The first result is selected in advance, so "Zastosuj" can be pressed at once.
        QVERIFY(s.Lista->topLevelItem(0)->isSelected());
    }

    // The found column's number, which "Zastosuj" reads, stays out of sight in its 1 px column; the
    // captions keep their width.
    void searchResultsKeepTheColumnNumberOutOfSight()
    {
        TF_SearchLV s(nullptr);
        s.fraza->setText(QStringLiteral("a"));
        s.LV_List = &list;
        s.show();
        QTRY_COMPARE(s.Anuluj->text(), QStringLiteral("Zastosuj"));
        // "a" is found in the names of columns 0 and 1; column 2 holds only digits. Its caption
        // "Kwota (zł)" has an "a" too but gives no result, so captions are not searched.
        QCOMPARE(s.Lista->topLevelItemCount(), 2);
        test::saveGrab(&s, QStringLiteral("szukaj_frazy"));
        QCOMPARE(s.Lista->header()->sectionSize(0), 1);
        const QStringList problems = test::columnWidthProblems(s.Lista, {1, 400});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The search window in this platform's font, with a result and with none: every caption whole,
    // nothing lying over anything else.
    void searchWindowShowsEveryTextWhole_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("button");
        QTest::newRow("found") << "a" << "Zastosuj";
        QTest::newRow("not found") << "xyz" << "Anuluj";
    }

    void searchWindowShowsEveryTextWhole()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, button);
        TF_SearchLV s(nullptr);
        s.fraza->setText(phrase);
        s.LV_List = &list;
        s.show();
        // The caption tells the outcome as well as the end: "Zastosuj" when there is something to
        // apply and "Anuluj" when there is not.
        QTRY_COMPARE(s.Anuluj->text(), button);
        const QStringList problems = test::fitProblems(&s);
        test::saveGrabs(&s, QStringLiteral("TF_SearchLV_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void searchNotFoundAndStopped_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("stopWhen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("fraza");
        QTest::addColumn<int>("results");
        QTest::newRow("not found") << "xyz" << "" << "Anuluj" << "Frazy nie znaleziono" << "Fraza: xyz" << 0;
        // A stop with nothing found leaves the phrase label empty and offers "Anuluj". A stop
        // after a result, in the next row, is treated like a finished search with the results so
        // far.
        QTest::newRow("stopped before a result") << "5" << "searching" << "Anuluj" << "Wyszukiwanie zatrzymane !" << "" << 0;
        // "a" is in columns 0 and 1; the stop comes once column 0 is listed.
        QTest::newRow("stopped after a result") << "a" << "result" << "Zastosuj" << "Wyszukiwanie zakończone!"
                                                << "Fraza: a" << 1;
    }

    void searchNotFoundAndStopped()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, stopWhen);
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(QString, fraza);
        QFETCH(int, results);
        TF_SearchLV s(nullptr);
        s.fraza->setText(phrase);
        s.LV_List = &list;
        QTimer stopper;
        stopper.setInterval(0);
        connect(&stopper, &QTimer::timeout, this, [&] {
            // The same button stops, applies and closes, depending on its caption. Without this
            // guard a tick that comes after the search has ended would press "Zastosuj" or
            // "Anuluj" and close the window before it is checked.
            if (s.Anuluj->text() != QLatin1String("STOP") || s.Panel->text() != QLatin1String("Szukam frazy. Czekaj..."))
                return;
            if ((stopWhen == QLatin1String("searching")) ||
                (stopWhen == QLatin1String("result") && s.Lista->topLevelItemCount() > 0))
                s.Anuluj->click();
        });
        if (!stopWhen.isEmpty())
            stopper.start();
        s.show();
        QTRY_COMPARE(s.Anuluj->text(), button);
        QCOMPARE(s.Panel->text(), panel);
        QCOMPARE(s.et_fraza->text(), fraza);
        QCOMPARE(s.Lista->topLevelItemCount(), results);
        // "Anuluj" closes and the list is untouched.
        s.Anuluj->click();
        if (button == QLatin1String("Anuluj"))
            QVERIFY(!s.isVisible());
        // Three is right for the "Zastosuj" row as well: Kowalski, Łącka and Nowak all hold an "a"
        // in column 0, so keeping only the matching rows would drop none.
        QCOMPARE(list.topLevelItemCount(), 3);
    }

    void searchApplyKeepsMatchingRows()
    {
        // The new rows take the indices 3 to 5. "Łucja" puts a "ł" into column 1, so the search
        // has two columns to offer, while Wróbel's row must still go when column 0 is applied.
        new QTreeWidgetItem(&list, {QStringLiteral("Łukasik"), QStringLiteral("Ola"), QStringLiteral("7")});
        new QTreeWidgetItem(&list, {QStringLiteral("Wróbel"), QStringLiteral("Łucja"), QStringLiteral("8")});
        new QTreeWidgetItem(&list, {QStringLiteral("Mały"), QStringLiteral("Jan"), QStringLiteral("9")});
        list.show();
        // Lets two rows be selected at once, and is a mode other than the default, so that the
        // check after the search shows whether it was given back.
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // One row that holds the phrase and one that does not are selected before the search.
        list.topLevelItem(3)->setSelected(true);
        // Index 2 is Nowak, who does not hold the phrase; index 3 just above is Łukasik, who does.
        list.topLevelItem(2)->setSelected(true);

        test::ModalDriver modal;
        modal.expect(QStringLiteral("TF_SearchLV"), [](QDialog* d) {
            auto* s = static_cast<TF_SearchLV*>(d);
            QTRY_COMPARE(s->Anuluj->text(), QStringLiteral("Zastosuj"));
            // The results are columns, not rows: "ł" stands in several names of column 0, yet that
            // column is listed once.
            QCOMPARE(s->Lista->topLevelItemCount(), 2);
            // No result chosen: "Zastosuj" does nothing.
            s->Lista->clearSelection();
            s->Anuluj->click();
            QVERIFY(s->isVisible());
            // Column 0 chosen with Enter.
            s->Lista->topLevelItem(0)->setSelected(true);
            // Return in the results does the same as pressing "Zastosuj", which closes the window
            // and lets showPhraseSearch go on.
            QTest::keyClick(s->Lista, Qt::Key_Return);
        });
        showPhraseSearch(nullptr, list, QStringLiteral("ł"));
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(", ")));
        QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
        QStringList kept;
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            kept << list.topLevelItem(r)->text(0);
        // "ł" finds "Łącka", "Łukasik" and "Mały" in column 0, in their order; "Wróbel" held it elsewhere.
        QCOMPARE(kept, QStringList({"Łącka <b>", "Łukasik", "Mały"}));
        // Łukasik moved from index 3 to 1 when the rows before were removed, and kept the
        // selection. It belongs to the row, not to the position.
        QVERIFY(list.topLevelItem(1)->isSelected());
        QVERIFY(list.isVisible());
    }

    void searchEscClosesWithoutChange()
    {
        TF_SearchLV s(nullptr);
        s.fraza->setText(QStringLiteral("a"));
        s.LV_List = &list;
        s.show();
        QTRY_COMPARE(s.Anuluj->text(), QStringLiteral("Zastosuj"));
        // Esc is pressed when a result is selected and ready to apply, the moment at which closing
        // could most easily be taken for applying.
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QCOMPARE(list.topLevelItemCount(), 3);
    }
};

// Creates the application object, which widgets need, then the test object, and runs its private
// slots. The class has Q_OBJECT inside a source file, so the moc output has to be included after
// it, as the last line does.
QTEST_MAIN(TstListTools)
#include "tst_listtools.moc"
