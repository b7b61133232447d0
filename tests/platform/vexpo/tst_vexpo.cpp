// The viewer: a Windows-1250 printout shown and printed, the print dialog at once with "1",
// the messages for a missing page, the links between help pages, and the help pages themselves.
#include "platform/shell/printer.h"
#include "platform/text/html.h"
#include "platform/vexpo/vexpo_window.h"
#include "tests/support/fit.h"
#include "tests/support/seams.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace vorn;

namespace {
const QString letters = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");

const QString printout = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">\n"
    "<title>Członkowie OSP</title></head>\n<body>\n"
    "<table class=\"b1\"><tr><td>Nazwisko</td><td>Miejscowość</td></tr>\n"
    "<tr><td>Wójcik Łucja</td><td>Gdańsk ☃</td></tr></table>\n"
    "<p>%1</p>\n</body></html>\n").arg(letters);

QString sourceFolder() { return qEnvironmentVariable("VORN_SOURCE_DIR"); }
} // namespace

class TstVexpo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString page_;

private Q_SLOTS:
    void initTestCase()
    {
        page_ = dir_.filePath(QStringLiteral("czlonek_rep.htm"));
        QFile f(page_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = text::htmlFileBytes(printout);
        QVERIFY(!bytes.contains("\xC5")); // really Windows-1250, not UTF-8
        f.write(bytes);
    }

    void showsAndPrintsAPrintout()
    {
        test::MessageRecorder messages;
        test::PdfPrinter printer;
        test::ModalDriver driver;
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->accept(); });

        const auto window = vexpo::openFromArguments({page_});
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowTitle().contains(QStringLiteral("Członkowie OSP")));
        const QString shown = window->browser()->toPlainText();
        QVERIFY2(shown.contains(letters), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("Wójcik Łucja")));
        QVERIFY(shown.contains(QStringLiteral("Gdańsk ☃")));

        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku"))->text(), QStringLiteral("Podgląd wydruku"));
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Zamknij"))->text(), QStringLiteral("Zamknij"));
        auto* drukuj = window->findChild<QPushButton*>(QStringLiteral("Drukuj"));
        QCOMPARE(drukuj->text(), QStringLiteral("Drukuj"));
        QTest::mouseClick(drukuj, Qt::LeftButton);

        QVERIFY(driver.allUsed());
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(u'\n')));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
        const QString pdf = printer.text();
        QVERIFY2(pdf.contains(letters), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("Wójcik Łucja")));
        QVERIFY(pdf.contains(QStringLiteral("Miejscowość")));
    }

    void windowFitsWithItsButtonsInSight()
    {
        const auto window = vexpo::openFromArguments({page_});
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList problems = test::fitProblems(window.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        for (const char* name : {"Drukuj", "Podglad_wydruku", "Zamknij"})
            QVERIFY(window->findChild<QPushButton*>(QLatin1String(name))->isVisible());
    }

    void cancelledPrintDialogPrintsNothing()
    {
        test::PdfPrinter printer;
        test::ModalDriver driver;
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->reject(); });
        const auto window = vexpo::openFromArguments({page_});
        QVERIFY(window);
        window->DrukujClick();
        QVERIFY(driver.allUsed());
        QVERIFY(!QFile::exists(printer.path()));
    }

    void argumentOneOpensThePrintDialogAtOnce_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("path and 1") << QStringList{QStringLiteral("1")} << true;
        QTest::newRow("path alone") << QStringList{} << false;
        QTest::newRow("path and 0") << QStringList{QStringLiteral("0")} << false;
    }
    void argumentOneOpensThePrintDialogAtOnce()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, dialog);
        test::PdfPrinter printer;
        test::ModalDriver driver;
        bool pageShownFirst = false;
        if (dialog)
            driver.expect(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
                pageShownFirst = d->parentWidget() && d->parentWidget()->isVisible();
                d->accept();
            });
        const auto window = vexpo::openFromArguments(QStringList{page_} + extra);
        QVERIFY(window);
        if (dialog) {
            QTRY_VERIFY(driver.allUsed());
            QVERIFY(pageShownFirst);
            QTRY_VERIFY(printer.text().contains(letters));
        } else {
            QTest::qWait(100);
            QVERIFY(driver.shown().isEmpty());
            QVERIFY(!QFile::exists(printer.path()));
        }
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(u'\n')));
    }

    void printPreview()
    {
        test::ModalDriver driver;
        int pages = 0;
        QString title;
        driver.expect(QStringLiteral("QPrintPreviewDialog"), [&](QDialog* d) {
            title = d->windowTitle();
            if (auto* preview = d->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            d->reject();
        });
        const auto window = vexpo::openFromArguments({page_});
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku")), Qt::LeftButton);
        QVERIFY(driver.allUsed());
        QCOMPARE(title, QStringLiteral("Podgląd wydruku"));
        QCOMPARE(pages, 1);
    }

    void noPageToShow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no argument") << QStringList{} << QStringLiteral("Nie wskazano pliku do wyświetlenia.");
        QTest::newRow("empty argument") << QStringList{QString()} << QStringLiteral("Nie wskazano pliku do wyświetlenia.");
        const QString missing = QDir::tempPath() + QStringLiteral("/brak-takiej-strony/raport.htm");
        QTest::newRow("missing file") << QStringList{missing} << missing;
        QTest::newRow("a folder") << QStringList{QDir::tempPath()} << QDir::tempPath();
    }
    void noPageToShow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        test::MessageRecorder messages;
        QVERIFY(!vexpo::openFromArguments(arguments));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Vexpo"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QVERIFY2(messages.last().text.contains(expected), qPrintable(messages.last().text));
    }

    void linksBetweenPages()
    {
        QTemporaryDir dir;
        QFile a(dir.filePath(QStringLiteral("index.htm")));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Spis</title></head><body>"
                               "<a href=\"Czlonek.htm\">Członek</a></body></html>").toUtf8());
        a.close();
        QFile b(dir.filePath(QStringLiteral("Czlonek.htm")));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Karta członka</title></head>"
                               "<body>Karta członka</body></html>").toUtf8());
        b.close();

        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const auto window = vexpo::openFromArguments({a.fileName()});
        QVERIFY(window);
        Q_EMIT window->browser()->anchorClicked(QUrl(QStringLiteral("Czlonek.htm")));
        QCOMPARE(window->currentFile(), QFileInfo(b.fileName()).absoluteFilePath());
        QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Karta członka")));

        Q_EMIT window->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/osp")));
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
        QCOMPARE(shell.calls().first().target, QStringLiteral("https://example.org/osp"));

        // A link to a page that is gone keeps the page shown and says why.
        Q_EMIT window->browser()->anchorClicked(QUrl(QStringLiteral("Brak.htm")));
        QCOMPARE(window->currentFile(), QFileInfo(b.fileName()).absoluteFilePath());
        QCOMPARE(messages.messages().size(), 1);
    }

    // The help pages the windows open: each one there, UTF-8 with its charset, titled, reached from index.htm.
    void helpPages()
    {
        const QDir help(sourceFolder() + QStringLiteral("/help"));
        QVERIFY2(help.exists(), qPrintable(help.path()));
        const QStringList topics{
            QStringLiteral("index.htm"),      QStringLiteral("Ustawienia.htm"), QStringLiteral("uwagi.htm"),
            QStringLiteral("slowniki.htm"),   QStringLiteral("Baza.htm"),       QStringLiteral("Czlonek.htm"),
            QStringLiteral("Akcje.htm"),      QStringLiteral("Sprzet.htm"),     QStringLiteral("Zawody.htm"),
            QStringLiteral("tankowania.htm"), QStringLiteral("Kalendarz.htm"),  QStringLiteral("Mail.htm"),
            QStringLiteral("Raporty.htm"),    QStringLiteral("Statystyki.htm"), QStringLiteral("akcje_rozlicz.htm"),
            QStringLiteral("budzet.htm")};
        const QStringList pages = help.entryList({QStringLiteral("*.htm")}, QDir::Files);
        for (const QString& topic : topics)
            QVERIFY2(pages.contains(topic), qPrintable(topic));

        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
        QStringList linked;
        for (const QString& name : pages) {
            QFile f(help.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString page = utf8.decode(bytes);
            QVERIFY2(!utf8.hasError(), qPrintable(name));
            QVERIFY2(page.contains(QStringLiteral("charset=utf-8"), Qt::CaseInsensitive), qPrintable(name));
            QVERIFY2(page.contains(QStringLiteral("<title>")), qPrintable(name));
            QCOMPARE(shell::readHtmlFile(help.filePath(name)), page);
            for (auto it = link.globalMatch(page); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(pages.contains(target), qPrintable(name + QStringLiteral(" -> ") + target));
                if (name == QLatin1String("index.htm"))
                    linked << target;
            }
        }
        for (const QString& name : pages)
            if (name != QLatin1String("index.htm"))
                QVERIFY2(linked.contains(name), qPrintable(QStringLiteral("index.htm lacks ") + name));
    }
};

QTEST_MAIN(TstVexpo)
#include "tst_vexpo.moc"
