// The printout page: its head byte for byte, the date line of the start, delete-then-write in
// tmp_obj, and the hand-over to Vexpo or the printer.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/printout.h"
#include "platform/shell/viewer.h"
#include "platform/text/html.h"
#include "tests.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <stdexcept>

using namespace vorn;

namespace {

// Opened without the Text flag, so CRLF pairs stay as they are on disk. A file that cannot be
// opened gives an empty array, which fails any comparison with real content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The date is part of the text, so pages compared with it have to be built for 5 March 2024. The
// blank line at the end belongs to the head.
const char* const expectedHead =
    "<html>\r\n"
    "<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\r\n"
    "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
    "border-collapse: collapse;} --></STYLE></HEAD>\r\n"
    "<body><div align=right><font size=1 color=gray><i>Ardeno Werdan v2.8</i></font></div>"
    "<div align=right><font size=1 color=black>Wydrukowano: 2024-03-05</font></div>\r\n"
    "\r\n";

} // namespace

// Follows a page from its text to its hand-over: Printout collects the bytes, writePrintout puts
// them into tmp_obj, and showPrintout does that and then starts the viewer or prints. The shell
// recorder takes the calls in place of the system, so what would have been started can be
// compared.
class TstPrintout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageByteForByte()
    {
        test::ProgramFolder folder;
        test::ShellRecorder shell;
        // Present so that showPrintout finds a viewer in the program folder.
        const test::StandInProgram viewer(folder, QStringLiteral("Vexpo.exe"));
        core::Printout page(core::logoData(QDate(2024, 3, 5)));
        // One text for three cases: ą has a byte in Windows-1250, & and < need escaping, and ☺ has
        // no byte there and must become a numeric reference (U+263A is 9786).
        page.add(QStringLiteral("<h3>Zarząd OSP ") + text::htmlEscape(QStringLiteral("Kowalski & <syn> ☺")) +
                 QStringLiteral("</h3>"));
        page.end();
        try {
            core::showPrintout(QStringLiteral("zarzad.htm"), page);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // The literal is split after \xB9 because the d that follows is a hex digit and would be
        // read as part of the escape.
        const QByteArray expected = QByteArray(expectedHead) +
                                    "<h3>Zarz\xB9" "d OSP Kowalski &amp; &lt;syn&gt; &#9786;</h3>\r\n"
                                    "</body>\r\n</html>\r\n";
        QCOMPARE(readAll(folder.file(QStringLiteral("tmp_obj/zarzad.htm"))), expected);
    }

    void theDateLineKeepsTheStartDate()
    {
        test::ProgramFolder folder;
        // Ten seconds before midnight, so that the next setting of the clock falls on another day.
        test::PinnedClock clock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 50)));
        auto* window = new core::TForm1();
        clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 10)));
        // Read after the clock has moved to 6 March: the line still has to carry the date on which
        // the window was built. The copy is taken before the window is deleted.
        const QString logo = window->context().Logo_data;
        delete window;
        QCOMPARE(logo, QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2024-03-05</font></div>"));
        QVERIFY(core::Printout(logo).bytes().startsWith(QByteArray(expectedHead)));
    }

    void theFileIsDeletedThenWritten()
    {
        test::ProgramFolder folder;
        test::ShellRecorder shell;
        const QString path = folder.file(QStringLiteral("tmp_obj/czlonek_rep.htm"));
        try {
            core::writePrintout(QStringLiteral("czlonek_rep.htm"), QByteArray("pierwszy, dłuższy wydruk"));
            // Kept open across the second write, to tell a removed file from an overwritten one.
            QFile first(path);
            QVERIFY(first.open(QIODevice::ReadOnly));
            core::writePrintout(QStringLiteral("czlonek_rep.htm"), QByteArray("drugi"));
            // The first file was removed, not overwritten: whoever still holds it reads it whole.
            QCOMPARE(first.readAll(), QByteArray("pierwszy, dłuższy wydruk"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // The second text is the shorter one, so remains of the first would show here.
        QCOMPARE(readAll(path), QByteArray("drugi"));
    }

    void aFileThatCannotBeReplacedStopsThePrintout()
    {
        test::ProgramFolder folder;
        test::ShellRecorder shell;
        // The viewer is present, so the empty call list at the end comes from the failed
        // replacement and not from a missing program.
        const test::StandInProgram viewer(folder, QStringLiteral("Vexpo.exe"));
        // Something that is no file stands at the printout's name.
        QDir().mkpath(folder.file(QStringLiteral("tmp_obj/akcja_rep.htm/zajete")));
        // The directory at the printout's name has a child, so removing it as a file or as an
        // empty directory both fail.
        core::Printout page(core::logoData(QDate(2024, 3, 5)));
        page.end();
        // The error has to reach the caller before the hand-over, or an old page could be shown as
        // the new one.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, core::showPrintout(QStringLiteral("akcja_rep.htm"), page));
        QVERIFY(shell.calls().isEmpty());
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("verb");
        // Whether the viewer gets "1" as a second argument after the path; the row names tie it to
        // the print dialog.
        QTest::addColumn<bool>("withOne");
        QTest::newRow("board: print dialog") << "zarzad.htm" << true << "start" << true;
        QTest::newRow("referral: print dialog") << "bad_lekarskie.htm" << true << "start" << true;
        QTest::newRow("member card: shown") << "czlonek_rep.htm" << true << "start" << false;
        QTest::newRow("fuel card: shown") << "tankowania_raport.htm" << true << "start" << false;
        // The same file as in the first row, so the missing viewer alone turns start into print.
        QTest::newRow("no viewer: printed") << "zarzad.htm" << false << "print" << false;
    }
    void handOver()
    {
        QFETCH(QString, file);
        QFETCH(bool, viewer);
        QFETCH(QString, verb);
        QFETCH(bool, withOne);
        test::ProgramFolder folder;
        test::ShellRecorder shell;
        std::optional<test::StandInProgram> present;
        if (viewer)
            present.emplace(folder, QStringLiteral("Vexpo.exe"));
        core::Printout page(core::logoData(QDate(2024, 3, 5)));
        page.end();
        try {
            core::showPrintout(file, page);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        const QString path = folder.file(QStringLiteral("tmp_obj/") + file);
        QVERIFY(QFile::exists(path));
        // One call exactly: a page must not be both shown and printed.
        QCOMPARE(shell.calls().size(), 1);
        const shell::Call call = shell.calls().first();
        QCOMPARE(call.verb, verb);
        if (verb == QLatin1String("start")) {
            QCOMPARE(call.target, shell::vexpoProgram());
            // The viewer gets the page's path as an argument, while for printing the page itself
            // is the target.
            QStringList args{path};
            if (withOne)
                args << QStringLiteral("1");
            QCOMPARE(call.arguments, args);
        } else {
            QCOMPARE(call.target, path);
        }
    }
};

int runPrintoutTests(int argc, char** argv)
{
    // The result is the number of failed tests, 0 when all passed.
    TstPrintout t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printout.moc"
