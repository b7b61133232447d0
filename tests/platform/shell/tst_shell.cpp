// Help pages and printouts handed to the viewer, or to the desktop when the viewer is missing.
#include "platform/base/appdir.h"
#include "platform/shell/printer.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/text/html.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace vorn;

Q_DECLARE_METATYPE(vorn::shell::HelpForm)

namespace {
// Shared by both kinds of box that report missing help, which differ only in box type and title.
// The \r\n is part of the expected text, so a plain \n in the message would fail the comparison.
const QString missingHelp =
    QStringLiteral("Nie mogę odszukać modułu pomocy na Twoim dysku\r\nPonowna instalacja Ardeno powinna naprawić problem");

// Builds the full message expected for a file the desktop cannot open. The path is shown with
// native separators, so the expected text must convert it too before the comparison.
QString unopenedText(const QString& path)
{
    return QStringLiteral("Nie udało się otworzyć pliku:\n%1\nSprawdź, czy jest zainstalowany program do plików "
                          "tego typu.")
        .arg(QDir::toNativeSeparators(path));
}

// Flattens a call to one comparable line: verb, target, then the arguments, joined by bars. A
// start of the viewer with one page gives "start|<viewer>|<page>", while a call without arguments
// ends after its target, as in "open|<page>".
QString describe(const shell::Call& c)
{
    return (QStringList{c.verb, c.target} + c.arguments).join(QLatin1Char('|'));
}

QStringList describe(const QList<shell::Call>& calls)
{
    QStringList out;
    for (const shell::Call& c : calls)
        out << describe(c);
    return out;
}

// The snowman has no place in Windows-1250, the charset this page declares, while the Polish
// letters do. One text therefore exercises both the direct encoding and the fallback to a
// character reference.
const QString polishPage = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">"
    "<title>Wykaz</title></head>\n<body><p>Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ ☃</p></body></html>\n");
} // namespace

class TstShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewerIsFoundBesideTheProgram()
    {
        // The running executable's folder, unless a test named a folder of its own.
        QCOMPARE(shell::vexpoProgram(), QCoreApplication::applicationDirPath() + QStringLiteral("/Vexpo"));
        test::ProgramFolder folder(false);
        QCOMPARE(shell::vexpoProgram(), folder.programs() + QStringLiteral("/Vexpo"));
        QVERIFY(!shell::vexpoPresent());
        {
            const test::StandInProgram viewer(folder, QStringLiteral("Vexpo.exe"));
            QVERIFY(shell::vexpoPresent());
        }
        QVERIFY(!shell::vexpoPresent());
        // A file of that name in the data folder does not count: the viewer stands beside the executable.
        folder.writeFile(QStringLiteral("Vexpo"), "#!/bin/sh\n");
        QVERIFY(!shell::vexpoPresent());
    }

    void help_data()
    {
        // HelpForm can be a column type here only because it was declared as a metatype at the
        // top; QFETCH in the test body needs the same declaration.
        QTest::addColumn<shell::HelpForm>("form");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("desktopOpens"); // the desktop has a program for web pages
        QTest::addColumn<QString>("call");       // "start" / "open" / "" (nothing)
        QTest::addColumn<QString>("message");    // "komunikat" / "standard" / "unopened" / ""
        const auto full = shell::HelpForm::Full;
        const auto brief = shell::HelpForm::Short;
        QTest::newRow("full, viewer and page") << full << true << true << true << QStringLiteral("start") << QString();
        // The full form needs the page even when the viewer is there: nothing is started and the
        // user gets a message. The short form below starts the viewer regardless.
        QTest::newRow("full, viewer, no page") << full << true << false << true << QString() << QStringLiteral("komunikat");
        QTest::newRow("full, page, no viewer") << full << false << true << true << QStringLiteral("open") << QString();
        QTest::newRow("full, page, no viewer, no program for it")
            << full << false << true << false << QStringLiteral("open") << QStringLiteral("unopened");
        // With neither viewer nor page the full form stays silent, whereas the short form in the
        // last row shows the standard box. The two forms swap roles between this case and the one
        // where only the page is missing.
        QTest::newRow("full, neither") << full << false << false << true << QString() << QString();
        QTest::newRow("short, viewer and page") << brief << true << true << true << QStringLiteral("start") << QString();
        QTest::newRow("short, viewer, no page") << brief << true << false << true << QStringLiteral("start") << QString();
        QTest::newRow("short, page, no viewer") << brief << false << true << true << QStringLiteral("open") << QString();
        QTest::newRow("short, page, no viewer, no program for it")
            << brief << false << true << false << QStringLiteral("open") << QStringLiteral("unopened");
        QTest::newRow("short, neither") << brief << false << false << true << QString() << QStringLiteral("standard");
    }
    void help()
    {
        QFETCH(shell::HelpForm, form);
        QFETCH(bool, viewer);
        QFETCH(bool, page);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, call);
        QFETCH(QString, message);

        test::ProgramFolder folder(false);
        if (page)
            folder.writeFile(QStringLiteral("Help/Czlonek.htm"), "<html><body>Pomoc</body></html>");
        // An optional lets the row decide whether the viewer exists while keeping it alive until
        // the test ends. Declared after the folder, it is destroyed before the folder it stands
        // in.
        std::optional<test::StandInProgram> viewerFile;
        if (viewer)
            viewerFile.emplace(folder, QStringLiteral("Vexpo.exe"));
        test::ShellRecorder shell;
        // Sets what the recorded call reports back. With false the "open" is still recorded, but
        // showHelp sees it fail and has to tell the user.
        shell.setResult(desktopOpens);
        test::MessageRecorder messages;

        shell::showHelp(QStringLiteral("Czlonek.htm"), form);

        // Computed even when the page was never written: the row "short, viewer, no page" expects
        // the viewer to be started with the path of a page that does not exist.
        const QString pagePath = folder.file(QStringLiteral("Help/Czlonek.htm"));
        QStringList expectedCalls;
        if (call == QLatin1String("start"))
            expectedCalls << QStringList{QStringLiteral("start"), vorn::shell::vexpoProgram(), pagePath}.join(u'|');
        else if (call == QLatin1String("open"))
            expectedCalls << QStringList{QStringLiteral("open"), pagePath}.join(u'|');
        // Compares the whole list, so a second call fails as surely as a wrong one, and rows with
        // an empty call expect an empty list.
        QCOMPARE(describe(shell.calls()), expectedCalls);

        if (message.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
            return;
        }
        // The count comes first because a failed QCOMPARE leaves the test, so last() is not
        // reached on an empty list.
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message m = messages.last();
        if (message == QLatin1String("unopened")) {
            // Told as a written file that cannot be opened is told: where the page lies.
            QCOMPARE(m.box, ui::Message::Box::Standard);
            QCOMPARE(m.icon, QMessageBox::Warning);
            QCOMPARE(m.title, QStringLiteral("Błąd otwierania..."));
            QCOMPARE(m.text, unopenedText(pagePath));
            return;
        }
        QCOMPARE(m.text, missingHelp);
        if (message == QLatin1String("komunikat")) {
            QCOMPARE(m.box, ui::Message::Box::Komunikat);
            QCOMPARE(m.kind, 1);
            QCOMPARE(m.title, QStringLiteral("Brak aplikacji..."));
        } else {
            QCOMPARE(m.box, ui::Message::Box::Standard);
            QCOMPARE(m.icon, QMessageBox::Warning);
            QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(m.title, QStringLiteral("Brak aplikacji"));
        }
    }

    void printout_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("withOne");
        // "@" stands for the printout's path, which is known only once the test has made its
        // folder; the test body puts the real path in its place.
        QTest::addColumn<QStringList>("arguments"); // of the viewer; empty: printed instead
        QTest::newRow("viewer, path alone") << true << false << QStringList{QStringLiteral("@")};
        QTest::newRow("viewer, path and 1") << true << true << QStringList{QStringLiteral("@"), QStringLiteral("1")};
        QTest::newRow("no viewer") << false << false << QStringList{};
        // Without the viewer the extra 1 has nowhere to go, so this row expects the same print
        // call as the one before it.
        QTest::newRow("no viewer, asked for 1") << false << true << QStringList{};
    }
    void printout()
    {
        QFETCH(bool, viewer);
        QFETCH(bool, withOne);
        QFETCH(QStringList, arguments);
        test::ProgramFolder folder(false);
        const QString path = folder.file(QStringLiteral("tmp_obj/zarzad.htm"));
        folder.writeFile(QStringLiteral("tmp_obj/zarzad.htm"), text::htmlFileBytes(polishPage));
        std::optional<test::StandInProgram> viewerFile;
        if (viewer)
            viewerFile.emplace(folder, QStringLiteral("Vexpo.exe"));
        test::ShellRecorder shell;
        test::MessageRecorder messages;

        shell::showPrintout(path, withOne);

        // One call in total proves that viewing and printing exclude each other: a printout shown
        // in the viewer is not printed as well.
        QCOMPARE(shell.calls().size(), 1);
        const shell::Call c = shell.calls().first();
        if (arguments.isEmpty()) {
            QCOMPARE(describe(c), QStringLiteral("print|") + path);
        } else {
            arguments.replace(0, path);
            QCOMPARE(c.verb, QStringLiteral("start"));
            QCOMPARE(c.target, vorn::shell::vexpoProgram());
            QCOMPARE(c.arguments, arguments);
        }
        QVERIFY(messages.isEmpty());
    }

    // Without the viewer the printout reaches the default printer, Windows-1250 letters intact.
    void printoutOnTheDefaultPrinter()
    {
        test::ProgramFolder folder(false);
        const QString path = folder.file(QStringLiteral("tmp_obj/sprzet.htm"));
        folder.writeFile(QStringLiteral("tmp_obj/sprzet.htm"), text::htmlFileBytes(polishPage));
        test::PdfPrinter printer;
        test::ShellRecorder shell;
        // Lets the recorded print go on to the real printing code, which writes into the PDF
        // printer set up above. Without it only the call would be noted and there would be no text
        // to read back.
        shell.setPrintThrough(true);
        test::MessageRecorder messages;

        shell::showPrintout(path);

        QVERIFY(messages.isEmpty());
        const QString printed = printer.text();
        // Only the Polish letters are looked for; the snowman in the same page is left out of the
        // check.
        QVERIFY2(printed.contains(QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ")), qPrintable(printed));
    }

    // A printout that cannot be printed says so instead of vanishing.
    void printoutThatFailsIsReported()
    {
        test::ProgramFolder folder(false);
        test::PdfPrinter printer;
        test::ShellRecorder shell;
        // The print call is made to report failure, and the printout itself is never written to
        // the folder. The call must still be recorded, followed by one warning that names the
        // file.
        shell.setResult(false);
        test::MessageRecorder messages;
        const QString path = folder.file(QStringLiteral("tmp_obj/zawody.htm"));

        shell::showPrintout(path);

        QCOMPARE(describe(shell.calls()), QStringList{QStringLiteral("print|") + path});
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().box, ui::Message::Box::Standard);
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QVERIFY(messages.last().text.contains(QStringLiteral("zawody.htm")));
    }

    // The desktop of a machine with no program for a written file's type: the shell's "open" reports
    // the failure rather than starting an opener that fails unseen, and the user is told where the
    // file lies; it stays there.
    void aWrittenFileNoProgramTakesIsNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << "tmp_obj/Rejestr.xls";
        QTest::newRow("page") << "tmp_obj/raport.htm";
        QTest::newRow("document") << "tmp_obj/export_raport.doc";
    }
    void aWrittenFileNoProgramTakesIsNamed()
    {
        QFETCH(QString, file);
        test::ProgramFolder folder(false);
        folder.writeFile(file, "x");
        // Stands in for a desktop with no settings. Each variable is pointed at its own path
        // inside this empty folder, for example <folder>/XDG_DATA_HOME, so no program associations
        // can be found there. No ShellRecorder is used, because the real open has to notice the
        // failure.
        QTemporaryDir desktop;
        QList<QPair<const char*, QByteArray>> saved;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            saved.append({name, qgetenv(name)});
            qputenv(name, desktop.filePath(QString::fromLatin1(name)).toUtf8());
        }
        // Runs on every way out, including the early return of a failed check, so later tests get
        // their environment back. A null value means the variable was not set and must be unset
        // again; a variable set to an empty string is restored as empty.
        const auto restore = qScopeGuard([&] {
            for (const auto& [name, value] : saved)
                value.isNull() ? qunsetenv(name) : qputenv(name, value);
        });
        test::MessageRecorder messages;
        const QString path = folder.file(file);

        QVERIFY(!shell::openWrittenFile(path));

        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Błąd otwierania..."));
        QCOMPARE(messages.last().text, unopenedText(path));
        QVERIFY(QFile::exists(path));
    }

    // Where the desktop opens the file, nothing more is said.
    void aWrittenFileThatOpensSaysNothing()
    {
        test::ProgramFolder folder(false);
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        // The file is not created: the recorder answers for the desktop with its default result,
        // which counts as success, so only the call and the silence are checked.
        const QString path = folder.file(QStringLiteral("tmp_obj/raport.htm"));
        QVERIFY(shell::openWrittenFile(path));
        QCOMPARE(describe(shell.calls()), QStringList{QStringLiteral("open|") + path});
        QVERIFY(messages.isEmpty());
    }

    void readHtmlFileByItsCharset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("windows-1250 page") << text::htmlFileBytes(polishPage);
        QTest::newRow("utf-8 page with meta") << QStringLiteral(
            "<html><head><meta charset=\"utf-8\"></head><body><p>Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ ☃</p></body></html>").toUtf8();
        // Nothing in these bytes names a charset, so the reader has to settle on UTF-8 by itself;
        // taking Windows-1250 for granted would garble the Polish letters.
        QTest::newRow("utf-8 page without meta") << QStringLiteral(
            "<html><body><p>Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ ☃</p></body></html>").toUtf8();
    }
    void readHtmlFileByItsCharset()
    {
        QFETCH(QByteArray, bytes);
        test::ProgramFolder folder(false);
        folder.writeFile(QStringLiteral("strona.htm"), bytes);
        // Starts false so that the first check proves the reader sets it to true. It is then still
        // true when the missing file is read, so the last check proves the reader also sets it
        // back to false.
        bool ok = false;
        const QString html = shell::readHtmlFile(folder.file(QStringLiteral("strona.htm")), &ok);
        QVERIFY(ok);
        QVERIFY2(html.contains(QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ")), qPrintable(html));
        // The snowman travels as a character reference in Windows-1250 and as itself in UTF-8.
        QVERIFY(html.contains(QStringLiteral("☃")) || html.contains(QStringLiteral("&#9731;")));

        QVERIFY(shell::readHtmlFile(folder.file(QStringLiteral("brak.htm")), &ok).isEmpty());
        QVERIFY(!ok);
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
