// The viewer: pages drawn by the web engine as a browser draws them (the member and equipment printouts
// of the demonstration unit), a Windows-1250 printout shown and printed, print and preview of the same
// pages as the page shows now, a browser's margins, the print dialog at once with "1", the messages for
// a missing page, the links between help pages, a page that goes nowhere by itself and runs no script
// of its own, the help pages themselves and an engine that stops.
#include "main/core/Unit_rozne_funkcje.h"
#include "main/equipment/sprzet.h"
#include "main/records/czlonek_druk.h"
#include "platform/shell/printer.h"
#include "platform/text/html.h"
#include "platform/vexpo/vexpo_window.h"
#include "platform/web/browser.h"
#include "tests/support/fit.h"
#include "tests/support/pdf.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {
// The nine Polish letters with marks in both cases, 18 in all. Tests look for the whole string at
// once, so one letter lost to a wrong charset fails the check.
const QString letters = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
// The upper limit of a wait for the engine, 30 seconds. A wait ends as soon as its condition
// holds, so only a failing test takes this long.
constexpr int engineWaitMs = 30000;

// A small page that declares Windows-1250. Its snowman has no place in that code page and yet must
// be seen on the screen, so text::htmlFileBytes has to carry it in some form other than a plain
// byte. The %1 takes the letters above.
const QString printout = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">\n"
    "<title>Członkowie OSP</title></head>\n<body>\n"
    "<table class=\"b1\"><tr><td>Nazwisko</td><td>Miejscowość</td></tr>\n"
    "<tr><td>Wójcik Łucja</td><td>Gdańsk ☃</td></tr></table>\n"
    "<p>%1</p>\n</body></html>\n").arg(letters);

// The print footer of the main program, as its printouts carry it.
const QString logo = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");

// Empty when the variable is not set; helpPages then looks for "/help" at the root of the disk.
QString sourceFolder() { return qEnvironmentVariable("VORN_SOURCE_DIR"); }

// Gives the path back when every byte was taken and an empty string otherwise, so callers check
// isEmpty(). An existing file is truncated first, which lets a test put a shorter page under the
// same name. The file is closed on return, before the viewer is asked to open it.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Member 105 of the demonstration unit as his card shows him on 2026-06-15, with a due for every year
// since he joined, which takes the sheet onto more than one page.
records::MemberSheet demoMember()
{
    records::MemberSheet m;
    m.nazwisko = QStringLiteral("Dąbrowski");
    m.Imie = QStringLiteral("Paweł");
    m.imie_ojca = QStringLiteral("Zenon");
    m.rodzaj = QStringLiteral("Członek czynny");
    m.grupa = QStringLiteral("Mężczyzna");
    m.grupaIndex = 0;
    m.Data_urodzenia = QStringLiteral("1969-01-30");
    // The age is counted to the current day, so the caller must hold a PinnedClock as
    // writeMemberSheet does. From 1969-01-30 to 2026-06-15 it is 57 full years, the number the
    // tests look for.
    m.et_wiek = core::Wiek_slownie(QStringLiteral("Wiek: "), QDate(1969, 1, 30));
    m.miejsce_urodzenia = QStringLiteral("Jaśminowo");
    m.PESEL = QStringLiteral("69013056013");
    m.seria_dowod = QStringLiteral("AXX 000105");
    m.adres = QStringLiteral("ul. Strażacka 1");
    m.kod = QStringLiteral("62-045");
    m.miasto = QStringLiteral("Jaśminowo Dolne");
    m.tel_kom = QStringLiteral("600 000 105");
    m.e_mail = QStringLiteral("pawel.d@example.org");
    m.Data_slozby = QStringLiteral("1988-03-01");
    // Counted to the pinned day like the age, here without a leading word: from 1988-03-01 to
    // 2026-06-15 is 38 full years.
    m.et_staz = core::Wiek_slownie(QString(), QDate(1988, 3, 1));
    m.funkcja = QStringLiteral("Prezes");
    m.Data_bad_lekarskie = QStringLiteral("2026-10-13");
    m.prawo_jazdy = QStringLiteral("B");
    return m;
}

// Gives one decoration and one due for each of the last yearsOfDues years, ending with 2026. The
// count sets the length of the sheet: the tests use 1 for a sheet of one page and 39 for one that
// runs over several.
records::MemberSubLists demoMemberLists(int yearsOfDues)
{
    records::MemberSubLists l;
    l.odznaczenia.append({1, QStringLiteral("BRĄZOWY MEDAL ZA ZASŁUGI DLA POŻARNICTWA"), 0, {}, 0,
                          QStringLiteral("2008-05-04"), 0, {}});
    // With 39 the first year is 2026 - 39 + 1 = 1988, the year the member joined; with 1 it is
    // 2026 alone. Each due is 3600 in hundredths, which the sheet shows as 36,00.
    for (int year = 2026 - yearsOfDues + 1; year <= 2026; ++year)
        l.skladki.append({year, QStringLiteral("Składka członkowska"), 0, {}, 0,
                          QStringLiteral("%1-02-26").arg(year), 3600, {}});
    return l;
}

// The heavy vehicle of the demonstration unit, with its service and the kit mounted on it.
core::Printout demoVehiclePrintout()
{
    // The card is filled by hand, with the texts a window would show already worked out, so the
    // labels and day counts below need no clock.
    equipment::CardView c;
    c.kind = QStringLiteral("Samochód");
    c.typ = 0;
    c.Nazwa = QStringLiteral("GBA 2,5/16");
    c.Model = QStringLiteral("Jelcz 005");
    c.nrUrzadzeniaLabel = QStringLiteral("Nr urządzenia / Nr operacyjny");
    c.nrUrzadzenia = QStringLiteral("VIN XJ0000000000201");
    c.nrSilnikaLabel = QStringLiteral("Nr silnika / VIN");
    c.nrSilnika = QStringLiteral("SW680-0201");
    c.nrRejestracyjny = QStringLiteral("XJA 201A");
    c.status = QStringLiteral("W użyciu");
    c.paliwo = QStringLiteral("Olej napędowy");
    c.norma = QStringLiteral("32,5");
    c.dataProdukcji = QStringLiteral("2011-10-01");
    c.ilosc = QStringLiteral("1");
    c.przeglad = QStringLiteral("2026-06-27");
    // A fixed text that agrees with the inspection date: from 2026-06-15 to 2026-06-27 is 12 days.
    c.et_dni = QStringLiteral("Pozostało dni: 12");
    c.ocDate = QStringLiteral("2026-12-02");
    // The same count for the insurance date: from 2026-06-15 to 2026-12-02 is 170 days.
    c.et_OC = QStringLiteral("Pozostało dni: 170");
    c.uwagi = QStringLiteral("Samochód gaśniczy średni");
    // The cost is in hundredths: 145000 comes out as "1 450,00" in the total that the equipment
    // test looks for.
    const QList<equipment::Repair> repairs{
        {1, QStringLiteral("Przegląd"), QStringLiteral("2025-11-17"), 145000, 0, {},
         QStringLiteral("Przegląd autopompy i wymiana uszczelnień")}};
    // Three entries with 1, 2 and 2 pieces. The printout's total reads 3, so it counts the entries
    // and not the 5 pieces; a change of these quantities leaves it as it is.
    const QList<equipment::KitItem> kit{{QStringLiteral("Motopompa pływająca"), QStringLiteral("Niagara-1"), 1},
                                        {QStringLiteral("Wąż tłoczny W-52"), QString(), 2},
                                        {QStringLiteral("Aparat powietrzny nadciśnieniowy"), QStringLiteral("AP-300"), 2}};
    return equipment::equipmentPrintout(logo, c, repairs, kit);
}

// Waits for the engine's answer; the answer may come after the wait has given up.
template <typename Ask>
QVariant engineAnswer(Ask ask)
{
    // Shared with the callback, which holds a copy of the pointer: an answer that comes after the
    // wait has ended still writes to live memory and not to a stack frame that is gone. The flag
    // stands apart from the value because a script may rightly answer with an invalid QVariant.
    const auto answer = std::make_shared<std::pair<bool, QVariant>>();
    ask([answer](const QVariant& v) { *answer = {true, v}; });
    // The wait runs the event loop, through which the engine's answer arrives. When time runs out
    // there is only a warning and an invalid QVariant, and it is left to the caller's checks to
    // fail.
    if (!QTest::qWaitFor([&] { return answer->first; }, engineWaitMs))
        qWarning("the engine did not answer");
    return answer->second;
}

// The page's text as the engine drew it, no-break spaces as plain ones.
QString shownText(vexpo::VexpoWindow& window)
{
    // Without an answer the result is an empty string, so a caller that checks for text which must
    // be absent should also check for text which must be present. Turning no-break spaces into
    // plain ones lets the tests write the expected text with ordinary spaces.
    return engineAnswer([&](auto done) {
               window.view()->page()->toPlainText([done](const QString& text) { done(text); });
           })
        .toString()
        .replace(QChar(0xA0), QLatin1Char(' '));
}

// Runs the code in the page and gives back the value of its last expression: a number, a string or
// a list inside the QVariant, or an invalid one for undefined. It returns only once the engine has
// answered, so scripts called one after another run in that order.
QVariant script(vexpo::VexpoWindow& window, const QString& js)
{
    // The pages' own scripts are off; the test's run beside them.
    return engineAnswer([&](auto done) {
        // The application world has its own script objects but shares the document with the page,
        // so a click or a selection made here acts on the page the user sees. The switch that
        // turns page scripts off governs the main world, not this one.
        window.view()->page()->runJavaScript(js, QWebEngineScript::ApplicationWorld, done);
    });
}

// Where the first element of the tag holding the text starts, left of the page's body, in pixels.
QString leftOf(const QString& tag, const QString& text)
{
    // Builds the script only; the caller runs it with script(). The text must match the element's
    // whole trimmed content. A missing element gives -1, which cannot pass for the 0 of one that
    // starts at the left edge. The tag is put between quotes as it stands, so it must be a plain
    // tag name, while the text goes through web::scriptLiteral.
    return QStringLiteral("(() => { const e = [...document.querySelectorAll('%1')].find(x => x.textContent.trim() === %2);"
                          " return e ? e.getBoundingClientRect().left - document.body.getBoundingClientRect().left : -1; })()")
        .arg(tag, web::scriptLiteral(text));
}

// The widget of the view that takes the mouse and the keys, as the desktop gives them.
QWidget* pageWidget(vexpo::VexpoWindow& window)
{
    // The web view passes its focus to an inner widget that draws the page, and events sent to the
    // outer view would not reach the page. The proxy is asked for on each call, and the view
    // itself serves while there is none.
    return window.view()->focusProxy() ? window.view()->focusProxy() : window.view();
}

// The centre of the element of that id where it is drawn; null when the page has no such element.
QPoint elementCentre(vexpo::VexpoWindow& window, const QString& id)
{
    // The rectangle is measured from the top left corner of the visible part of the page, so it
    // stays right when the page is scrolled. It is used as a position in the widget, which holds
    // while the page is shown at its normal zoom.
    const QVariantList at =
        script(window, QStringLiteral("(() => { const e = document.getElementById(%1); if (!e) return [];"
                                      " const r = e.getBoundingClientRect();"
                                      " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                           .arg(web::scriptLiteral(id)))
            .toList();
    // Anything but two numbers, such as the empty list for an unknown id or no answer at all,
    // becomes a null point. Callers should test it with isNull() before they click.
    return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
}

// A left click on the element of that id where it is drawn, as the user's mouse gives it.
void clickElement(vexpo::VexpoWindow& window, const QString& id)
{
    const QPoint at = elementCentre(window, id);
    // A failed check here returns from this helper only: the test is marked as failed but its body
    // runs on to its own next check.
    QVERIFY2(!at.isNull(), qPrintable(id));
    QTest::mouseClick(pageWidget(window), Qt::LeftButton, {}, at);
}

// The menu a right click on the page opens, at that spot (by default one away from its links).
QMenu* pageMenu(vexpo::VexpoWindow& window, QPoint at = QPoint())
{
    QWidget* page = pageWidget(window);
    // A null point means the default spot, the middle of the page 20 pixels above its lower edge.
    // The null point of an element that was not found would therefore end up there unnoticed, so
    // check it first where the spot matters.
    QTest::mouseClick(page, Qt::RightButton, {}, at.isNull() ? QPoint(page->width() / 2, page->height() - 20) : at);
    // The engine is asked what lies under the mouse before the menu can open, so the menu comes
    // some time after the click and is waited for. A popup that is not a menu does not end the
    // wait.
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, engineWaitMs))
        return nullptr;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Each command of the menu with whether it can be chosen.
QStringList menuCommands(QMenu* menu)
{
    // Text and state go into one string, so a single comparison covers the commands, their order
    // and which of them are disabled. A separator has no text and would add an empty entry, so the
    // lists compared whole have to allow for it.
    QStringList commands;
    for (QAction* action : menu->actions())
        commands << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (wyłączone)"));
    return commands;
}

// Clicks the first command with exactly this text where the menu draws it, so the choice goes
// through the menu's own mouse handling. A disabled command takes the click without doing
// anything, and the test then fails at its next check. Take a new menu from pageMenu after each
// choice.
void choose(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no command ") + text));
}

// Counts form feeds, taking one as the end of each page, the last included: "a\fb\f" is 2 pages. A
// text without any gives 0, so an empty print cannot match a preview with pages.
int pdfPages(const QString& pdfText) { return int(pdfText.count(QLatin1Char('\f'))); }

// A point is 1/72 of an inch and an inch is 25.4 mm, so a millimetre is about 2.835 points and the
// 595.28 points of A4's width are 210 mm.
constexpr double pointsPerMm = 72.0 / 25.4;

// A web server on 127.0.0.1 that keeps the first line of every request it gets and answers each
// with a page of its own.
class WebPeer
{
public:
    // Starts listening at once. The callbacks run in the test's own event loop, so connections are
    // accepted and answered only while a test waits for something.
    WebPeer()
    {
        // No port is given, so the system picks a free one and tests running side by side do not
        // collide; url() reads it back. A failure to listen shows in ok(), which the test checks
        // first.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Counted before anything is read, so a connection opened without a request is
                // noticed too.
                ++connections_;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The first bytes may hold only part of a line; nothing is read until a whole
                    // one is there, and the next readyRead tries again.
                    if (!socket->canReadLine())
                        return;
                    requests_ << QString::fromLatin1(socket->readLine()).trimmed();
                    // The answer states no length, so the closing of the connection below marks
                    // the end of the body.
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>Obca "
                                  "strona</body></html>");
                    // Closes only after the bytes still waiting have been written, so the answer
                    // is not cut short.
                    socket->disconnectFromHost();
                });
                // Frees the socket as soon as its connection ends; deleteLater is needed because
                // the signal comes from the socket itself.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool ok() const { return server_.isListening(); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    int connections() const { return connections_; }
    QStringList requests() const { return requests_; }

private:
    QTcpServer server_;
    int connections_ = 0;
    QStringList requests_;
};
} // namespace

// Each private slot is a test of its own, and a slot whose name ends in "_data" gives the rows for
// the one named without it. The tests share only the folder and the page that initTestCase writes;
// each opens its own window, so they can be run singly or in another order.
class TstVexpo : public QObject
{
    Q_OBJECT

private:
    // Removed with all its files when the test object goes, which is after the last test.
    QTemporaryDir dir_;
    // The path of the small Windows-1250 page. Tests open it but do not rewrite it, since later
    // ones count on its content.
    QString page_;

    // The program's printouts, apart from the test's own page.
    QString printoutPath(const QString& name) const
    {
        // The subfolder is needed because the member sheet has the same file name as the test's
        // own page, czlonek_rep.htm; side by side, one would overwrite the other. Making a folder
        // that exists already is no error.
        QDir(dir_.path()).mkpath(QStringLiteral("tmp_obj"));
        return dir_.filePath(QStringLiteral("tmp_obj/") + name);
    }

    // The member sheet of the demonstration with dues of that many years, as the program writes it
    // on 2026-06-15.
    QString writeMemberSheet(int yearsOfDues) const
    {
        // Holds the clock only while the sheet is built, which is when the ages are worked out.
        // The file then carries them as text, and the window can open it at any later time.
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // The path is the same on each call, so a second sheet replaces the first.
        // printAndPreviewFollowThePageDrawnAgain relies on this.
        return writeFile(printoutPath(QStringLiteral("czlonek_rep.htm")),
                         records::memberSheetPage(logo, demoMember(), demoMemberLists(yearsOfDues)).bytes());
    }

    // Opens the page as the program does and waits until the engine has drawn it.
    static std::unique_ptr<vexpo::VexpoWindow> openShown(const QStringList& arguments)
    {
        // The result is null when no window could be opened and also when the page was not drawn
        // in time, so one QVERIFY(window) in the test covers both.
        auto window = vexpo::openFromArguments(arguments);
        if (window && !QTest::qWaitFor([&] { return window->isShown(); }, engineWaitMs))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        page_ = dir_.filePath(QStringLiteral("czlonek_rep.htm"));
        // Goes through the program's own conversion, so that step is tested along with the viewer.
        const QByteArray bytes = text::htmlFileBytes(printout);
        // In UTF-8 the letters ł, ń, ś, ź and ż and their capitals all begin with the byte C5. In
        // Windows-1250 that byte is Ĺ, which the page does not contain, so its absence tells the
        // two encodings apart.
        QVERIFY(!bytes.contains("\xC5")); // really Windows-1250, not UTF-8
        QVERIFY(!writeFile(page_, bytes).isEmpty());
    }

    void showsAndPrintsAPrintout()
    {
        test::MessageRecorder messages;
        test::PdfPrinter printer;
        test::ModalDriver driver;
        // The answer has to be set before the click, because the dialog is modal and the click
        // returns only after it has closed.
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->accept(); });

        const auto window = openShown({page_});
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Członkowie OSP"));
        const QString shown = shownText(*window);
        // The letters come out right only if the engine reads the bytes by the charset the page
        // declares.
        QVERIFY2(shown.contains(letters), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("Wójcik Łucja")));
        QVERIFY(shown.contains(QStringLiteral("Gdańsk ☃")));

        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku"))->text(), QStringLiteral("Podgląd wydruku"));
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Zamknij"))->text(), QStringLiteral("Zamknij"));
        auto* drukuj = window->findChild<QPushButton*>(QStringLiteral("Drukuj"));
        QCOMPARE(drukuj->text(), QStringLiteral("Drukuj"));
        // The whole print runs inside this click, since the page is already drawn. The checks
        // below can therefore read the driver and the PDF without waiting.
        QTest::mouseClick(drukuj, Qt::LeftButton);

        QVERIFY(driver.allUsed());
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(u'\n')));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
        const QString pdf = printer.text();
        QVERIFY2(pdf.contains(letters), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("Wójcik Łucja")));
        QVERIFY(pdf.contains(QStringLiteral("Miejscowość")));
    }

    // "&nbsp" without its semicolon is a no-break space to a browser, as "&nbsp;" is.
    void memberSheetShowsTheAgeBesideTheBirthDate()
    {
        // One due is enough here, since the test concerns the head of the sheet and a single
        // total.
        const QString path = writeMemberSheet(1);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Makes sure the file still has the case under test, two entities with a semicolon and a
        // third without. If the program wrote it differently, the checks below would pass without
        // testing anything.
        QVERIFY(file.readAll().contains("1969-01-30&nbsp;&nbsp;-&nbsp<i>")); // the file as the program writes it

        const auto window = openShown({path});
        QVERIFY(window);
        const QString shown = shownText(*window);
        QVERIFY2(!shown.contains(QStringLiteral("&nbsp")), qPrintable(shown));
        // The three no-break spaces arrive as plain ones, two before the dash and one after it, so
        // the text reads "1969-01-30  - Wiek: 57 lat". The line break at the end of the pattern
        // makes sure that nothing follows the age.
        static const QRegularExpression birth(QStringLiteral("Urodzony dnia:\\s+1969-01-30 +- +Wiek: 57 lat\\n"));
        QVERIFY2(birth.match(shown).hasMatch(), qPrintable(shown));
        // In the page's plain text a tab stands between two cells of a table row, so this also
        // shows that label and value are in neighbouring cells.
        QVERIFY2(shown.contains(QStringLiteral("Miejscowość:\t62-045 Jaśminowo Dolne")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Rozpoczęcie służby:\t1988-03-01  - 38 lat")), qPrintable(shown));
        // One due of 3600 hundredths gives the count 1 and the sum 36,00.
        QVERIFY(shown.contains(QStringLiteral("W sumie składek: 1   Kwota: 36,00")));
    }

    // A heading that follows a right-aligned total starts at the left, as the closed division says.
    void equipmentHeadingsAfterATotalStartAtTheLeft()
    {
        const QString path = writeFile(printoutPath(QStringLiteral("sprzet.htm")), demoVehiclePrintout().bytes());
        QVERIFY(!path.isEmpty());
        const auto window = openShown({path});
        QVERIFY(window);
        const QString shown = shownText(*window);
        // All of these must be on the page before their positions are measured below. The two
        // totals come from the demonstration data: 145000 hundredths, and three entries of kit.
        for (const QString& text : {QStringLiteral("Wszystkie koszty: 1 450,00"), QStringLiteral("Przypisany sprzęt"),
                                    QStringLiteral("Aparat powietrzny nadciśnieniowy"), QStringLiteral("W sumie sprzętów: 3"),
                                    QStringLiteral("Uwagi"), QStringLiteral("Samochód gaśniczy średni")})
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" in:\n") + shown));

        // A right alignment still in force would push these headings far from 0. The match is on
        // the tag and the exact text, so a change of either in the printout shows here as -1.
        QCOMPARE(script(*window, leftOf(QStringLiteral("i"), QStringLiteral("Przypisany sprzęt"))).toDouble(), 0.0);
        QCOMPARE(script(*window, leftOf(QStringLiteral("b"), QStringLiteral("Uwagi"))).toDouble(), 0.0);
        QCOMPARE(script(*window, leftOf(QStringLiteral("i"), QStringLiteral("Naprawy - Serwis..."))).toDouble(), 0.0);
        // The totals themselves stand at the right edge.
        const QVariant totalRight = script(*window, QStringLiteral(
            "(() => { const e = [...document.querySelectorAll('font')].find(x => x.textContent.startsWith('W sumie sprzętów'));"
            " return document.body.getBoundingClientRect().right - e.getBoundingClientRect().right; })()"));
        // Positions may fall between pixels, so anything under one pixel counts as the edge.
        QVERIFY2(totalRight.toDouble() < 1.0, qPrintable(totalRight.toString()));
        test::saveGrab(window.get(), QStringLiteral("vexpo_sprzet"));
    }

    // The preview shows the pages the print makes, as many and the same.
    void printAndPreviewHaveTheSamePages()
    {
        test::PdfPrinter printer;
        test::MessageRecorder messages;
        // Dues for 39 years, 1988 to 2026, take the sheet past one page.
        const QString path = writeMemberSheet(39);
        const auto window = openShown({path});
        QVERIFY(window);

        test::ModalDriver driver;
        int previewPages = 0;
        // The driver is told of the preview first and the print second, the order in which the
        // buttons are clicked below. The pages are counted while the dialog is open; without a
        // preview widget the count stays 0 and the check for more than one page fails.
        driver.expect(QStringLiteral("QPrintPreviewDialog"), [&](QDialog* d) {
            if (auto* preview = d->findChild<QPrintPreviewWidget*>())
                previewPages = preview->pageCount();
            test::saveGrab(d, QStringLiteral("vexpo_podglad"));
            // Closes the preview without printing from it, so the PDF holds only what the print
            // button made.
            d->reject();
        });
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->accept(); });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku")), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Drukuj")), Qt::LeftButton);
        QVERIFY(driver.allUsed());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));

        const QString pdf = printer.text();
        // Checked before the two counts are compared: with a sheet of one page, equal counts would
        // say little about where the pages break.
        QVERIFY2(previewPages > 1, qPrintable(QString::number(previewPages)));
        QCOMPARE(pdfPages(pdf), previewPages);
        QVERIFY(pdf.contains(QStringLiteral("Dane osobowe członka OSP")));
        QVERIFY(pdf.contains(QStringLiteral("Składka członkowska")));
        QVERIFY(pdf.contains(QStringLiteral("W sumie składek: 39")));
        // The text taken from the PDF has one space on each side of the dash, while the text from
        // the engine has two before it, so the expected strings differ between the tests.
        QVERIFY2(pdf.contains(QStringLiteral("1969-01-30 - Wiek: 57 lat")), qPrintable(pdf));
        // Keeps the PDF for a look by eye when a folder is named. QFile::copy does not replace an
        // existing file, so remove the old one to get a new one.
        if (qEnvironmentVariableIsSet("VORN_GRAB_DIR"))
            QFile::copy(printer.path(), QDir(qEnvironmentVariable("VORN_GRAB_DIR")).filePath(QStringLiteral("vexpo_druk.pdf")));
    }

    // The program writes a new printout of the name and the engine draws the file again (a reload from
    // the view's menu): the preview and the print are of the page as it shows now.
    void printAndPreviewFollowThePageDrawnAgain()
    {
        test::PdfPrinter printer;
        test::MessageRecorder messages;
        const QString path = writeMemberSheet(1);
        const auto window = openShown({path});
        QVERIFY(window);
        test::ModalDriver driver;
        // Holds one count for each preview in order. A preview without its widget adds nothing,
        // and the check of the size finds that.
        QList<int> previewPages;
        const auto preview = [&](QDialog* d) {
            if (auto* widget = d->findChild<QPrintPreviewWidget*>())
                previewPages << widget->pageCount();
            d->reject();
        };
        driver.expect(QStringLiteral("QPrintPreviewDialog"), preview);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku")), Qt::LeftButton);
        // The short sheet has been laid out for a preview by now. If those pages were used again
        // after the reload, the second count would be 1 once more.
        QCOMPARE(previewPages, QList<int>{1});

        // Comparing the path proves two things: the file was written, and it is the very file the
        // window shows.
        QCOMPARE(writeMemberSheet(39), path);
        // The spy must exist before the reload is started, or a signal that comes early would be
        // missed.
        QSignalSpy shown(window.get(), &vexpo::VexpoWindow::pageShown);
        // Asks the engine directly instead of going through a command of the viewer, so the viewer
        // learns of the new page only from the engine's own signals.
        window->view()->triggerPageAction(QWebEnginePage::Reload);
        QVERIFY(shown.wait(engineWaitMs));
        // The new total must be on the screen before the print is tried, or the test could not
        // tell an old page on the screen from an old page in the print.
        QVERIFY(shownText(*window).contains(QStringLiteral("W sumie składek: 39")));

        driver.expect(QStringLiteral("QPrintPreviewDialog"), preview);
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->accept(); });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Podglad_wydruku")), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Drukuj")), Qt::LeftButton);
        QVERIFY(driver.allUsed());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
        const QString pdf = printer.text();
        QVERIFY2(pdf.contains(QStringLiteral("W sumie składek: 39")), qPrintable(pdf));
        QCOMPARE(previewPages.size(), 2);
        // The first sheet had one page, so a count above 1 can only come from the new one.
        QVERIFY2(previewPages.last() > 1, qPrintable(QString::number(previewPages.last())));
        QCOMPARE(pdfPages(pdf), previewPages.last());
    }

    // "Drukuj" leaves a browser's margins of about 1 cm round the text of every page of A4, which
    // the print dialog still changes.
    void printsWithABrowsersMargins_data()
    {
        QTest::addColumn<double>("margin"); // set in the print dialog; 0 leaves what it offers
        QTest::addColumn<double>("expected");
        // A margin of 0 means that the boxes are left alone, so the expected 10 mm is what the
        // viewer itself sets.
        QTest::newRow("as the dialog offers them") << 0.0 << 10.0;
        QTest::newRow("changed in the dialog") << 25.0 << 25.0;
    }
    void printsWithABrowsersMargins()
    {
        QFETCH(double, margin);
        QFETCH(double, expected);
        test::PdfPrinter printer;
        test::MessageRecorder messages;
        // More than one page, the print footer at the right edge.
        const QString path = writeMemberSheet(39);
        const auto window = openShown({path});
        QVERIFY(window);
        test::ModalDriver driver;
        QList<double> offered; // the margins the dialog's page setup shows, in millimetres
        // The steps nest: the print dialog opens its page setup, the margins are read and perhaps
        // changed there, the setup is accepted, and only then is the print dialog accepted.
        driver.expect(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
            // "properties" and the margin names below are the names of widgets in Qt's own
            // dialogs, not of the viewer, so they depend on Qt.
            auto* properties = d->findChild<QPushButton*>(QStringLiteral("properties"));
            QVERIFY(properties && properties->isEnabled());
            // The page setup runs its own modal loop, where this comes once it is shown.
            QTimer::singleShot(0, d, [&] {
                // While the setup runs it is the active modal window. Finding the print dialog
                // here instead would mean that the setup did not open.
                auto* setup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(setup && setup != d);
                for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
                    auto* box = setup->findChild<QDoubleSpinBox*>(QLatin1String(name));
                    // Read before it is changed, so both rows expect the same offer. A box that is
                    // missing is noted as -1 and spoils the comparison with four times 10.
                    offered << (box ? box->value() : -1);
                    if (box && margin > 0)
                        box->setValue(margin);
                }
                setup->accept();
            });
            // Returns only once the page setup has closed, which is why the timer above has to be
            // set first.
            properties->click();
            d->accept();
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Drukuj")), Qt::LeftButton);
        QVERIFY(driver.allUsed());
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(u'\n')));
        // Four boxes of 10 mm each, in both rows: the offer does not depend on what the test sets
        // afterwards.
        QCOMPARE(offered, QList<double>(4, 10.0));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));

        const QList<test::PdfWord> words = test::pdfWords(printer.path());
        QVERIFY(!words.isEmpty());
        // Pages are counted from 0, so this asks for at least two. A full page is needed, since
        // only there does the text come down to the bottom margin.
        QVERIFY(words.last().page > 0);
        // The least distance of any word from each edge: left, top, right, bottom, in millimetres.
        double edges[4] = {1e9, 1e9, 1e9, 1e9};
        for (const test::PdfWord& w : words) {
            // A4 in points, 210 x 297 mm, with one point of tolerance for rounding. Checked for
            // every word, so a page of another size in the middle is found as well.
            QVERIFY2(qAbs(w.pageSize.width() - 595.28) < 1 && qAbs(w.pageSize.height() - 841.89) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(w.pageSize.width()).arg(w.pageSize.height())));
            // The box is measured from the top left corner of the page, so the right and bottom
            // distances are taken from the page size.
            const double distances[4] = {w.box.left(), w.box.top(), w.pageSize.width() - w.box.right(),
                                         w.pageSize.height() - w.box.bottom()};
            // Keeps the least distance over all pages, in millimetres: a word 28.35 points from
            // the left edge gives 10.
            for (int i = 0; i < 4; ++i)
                edges[i] = std::min(edges[i], distances[i] / pointsPerMm);
        }
        const QString found = QStringLiteral("left %1, top %2, right %3, bottom %4 mm")
                                  .arg(edges[0])
                                  .arg(edges[1])
                                  .arg(edges[2])
                                  .arg(edges[3]);
        for (double edge : edges) {
            // Room for rounding of 1 mm: with a margin of 10 no word may come nearer than 9 mm,
            // and with 25 no nearer than 24.
            QVERIFY2(edge >= expected - 1, qPrintable(found));
            // The upper limit is loose because lines and words seldom end exactly at the margin:
            // 18 mm for a margin of 10, 33 mm for one of 25. It fails when the text is shrunk or a
            // margin is added twice.
            QVERIFY2(edge <= expected + 8, qPrintable(found)); // the text fills the page up to them
        }
    }

    void windowFitsWithItsButtonsInSight()
    {
        const auto window = openShown({page_});
        QVERIFY(window);
        // Sizes and positions are settled only once the window is really on the screen, so the
        // measuring waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList problems = test::fitProblems(window.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        for (const char* name : {"Drukuj", "Podglad_wydruku", "Zamknij"})
            QVERIFY(window->findChild<QPushButton*>(QLatin1String(name))->isVisible());
    }

    void keys()
    {
        test::PdfPrinter printer;
        test::ModalDriver driver;
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->reject(); });
        const auto window = openShown({page_});
        QVERIFY(window);
        // The keys go to the page widget, where the focus is when a user reads, so this shows that
        // the shortcuts work from inside the page.
        QWidget* page = window->view()->focusProxy() ? window->view()->focusProxy() : window->view();
        QTest::keyClick(page, Qt::Key_P, Qt::ControlModifier);
        // Tried repeatedly, because a key pressed in the page need not be acted on before keyClick
        // returns.
        QTRY_VERIFY(driver.allUsed());
        // Back in the window once the dialog has gone, as the desktop gives it back.
        window->activateWindow();
        // Escape is sent only to an active window, since a key given while the dialog still has
        // the focus could be lost.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    void cancelledPrintDialogPrintsNothing()
    {
        test::PdfPrinter printer;
        test::ModalDriver driver;
        driver.expect(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->reject(); });
        // Not openShown: this test needs the window while its page is still being drawn.
        const auto window = vexpo::openFromArguments({page_});
        QVERIFY(window);
        window->DrukujClick(); // before the page is drawn: the dialog comes once it is
        QTRY_VERIFY_WITH_TIMEOUT(driver.allUsed(), engineWaitMs);
        // The printer's file comes into being only with a print, so its absence proves that
        // nothing was printed.
        QVERIFY(!QFile::exists(printer.path()));
    }

    void argumentOneOpensThePrintDialogAtOnce_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("path and 1") << QStringList{QStringLiteral("1")} << true;
        QTest::newRow("path alone") << QStringList{} << false;
        // Shows that the value counts and not just the presence of a second argument.
        QTest::newRow("path and 0") << QStringList{QStringLiteral("0")} << false;
    }
    void argumentOneOpensThePrintDialogAtOnce()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, dialog);
        test::PdfPrinter printer;
        test::ModalDriver driver;
        bool pageShownFirst = false;
        // The rows without a dialog set no answer, so one that opened would be seen by the checks
        // of the driver at the end.
        if (dialog)
            driver.expect(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
                // The dialog must belong to the viewer's window, and at that moment the page has
                // to be drawn; otherwise the print could start from an empty page.
                auto* viewer = qobject_cast<vexpo::VexpoWindow*>(d->parentWidget());
                pageShownFirst = viewer && viewer->isVisible() && viewer->isShown();
                d->accept();
            });
        const auto window = vexpo::openFromArguments(QStringList{page_} + extra);
        QVERIFY(window);
        if (dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(driver.allUsed(), engineWaitMs);
            QVERIFY(pageShownFirst);
            // The dialog is accepted inside the event loop here and not inside a click, so the
            // print may finish a little later and is waited for.
            QTRY_VERIFY(printer.text().contains(letters));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(window->isShown(), engineWaitMs);
            // Gives a dialog that should not come a tenth of a second to appear; checked at once,
            // its absence would prove less.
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
        // Title and page count are read while the dialog is open. The count starts at 0, so a
        // dialog without a preview fails the comparison with 1.
        driver.expect(QStringLiteral("QPrintPreviewDialog"), [&](QDialog* d) {
            title = d->windowTitle();
            if (auto* preview = d->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            d->reject();
        });
        const auto window = openShown({page_});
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
        // An empty string must be treated as no argument at all, with the same message, and not as
        // a file whose name is empty.
        QTest::newRow("empty argument") << QStringList{QString()} << QStringLiteral("Nie wskazano pliku do wyświetlenia.");
        const QString missing = QDir::tempPath() + QStringLiteral("/brak-takiej-strony/raport.htm");
        QTest::newRow("missing file") << QStringList{missing} << missing;
        // A folder exists, so a mere check for existence would let it through; the viewer has to
        // refuse it and name it.
        QTest::newRow("a folder") << QStringList{QDir::tempPath()} << QDir::tempPath();
    }
    void noPageToShow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        test::MessageRecorder messages;
        // The message is recorded by the time this returns, so the checks below need no wait. No
        // window may be left over.
        QVERIFY(!vexpo::openFromArguments(arguments));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Vexpo"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QVERIFY2(messages.last().text.contains(expected), qPrintable(messages.last().text));
    }

    // Links are clicked in the page: help pages open in the viewer, web links in the browser.
    void linksBetweenPages()
    {
        QTemporaryDir dir;
        // Three links, one for each way a click can end: a page that exists, a web address and a
        // page that does not exist.
        QVERIFY(!writeFile(dir.filePath(QStringLiteral("index.htm")),
                           QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Spis</title></head><body>"
                                          "<a id=\"czlonek\" href=\"Czlonek.htm\">Członek</a> "
                                          "<a id=\"www\" href=\"https://example.org/osp\">OSP</a> "
                                          "<a id=\"brak\" href=\"Brak.htm\">Brak</a></body></html>")
                               .toUtf8())
                     .isEmpty());
        const QString second = writeFile(dir.filePath(QStringLiteral("Czlonek.htm")),
                                         QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Karta członka</title>"
                                                        "</head><body>Karta członka</body></html>")
                                             .toUtf8());
        QVERIFY(!second.isEmpty());

        // Takes the calls that would go to the desktop, so no browser opens while the test runs.
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const auto window = openShown({dir.filePath(QStringLiteral("index.htm"))});
        QVERIFY(window);
        const auto click = [&](const char* id) {
            script(*window, QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
        };

        click("www");
        // The click is answered by the engine in its own time, so the call to the desktop is
        // waited for.
        QTRY_COMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
        QCOMPARE(shell.calls().first().target, QStringLiteral("https://example.org/osp"));
        QVERIFY(shownText(*window).contains(QStringLiteral("Członek"))); // the page stays

        // A link to a page that is gone keeps the page shown and says why.
        click("brak");
        QTRY_COMPARE(messages.messages().size(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("Brak.htm")));
        // The file must still be the one shown before, so that a later print or reload does not go
        // to the missing page.
        QCOMPARE(window->currentFile(), QFileInfo(dir.filePath(QStringLiteral("index.htm"))).absoluteFilePath());

        click("czlonek");
        // The file is waited for before isShown(), because isShown() alone could still be true for
        // the index page.
        QTRY_COMPARE_WITH_TIMEOUT(window->currentFile(), QFileInfo(second).absoluteFilePath(), engineWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window->isShown(), engineWaitMs);
        QVERIFY(shownText(*window).contains(QStringLiteral("Karta członka")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Karta członka"));
        // Still the one call from the web link: neither the help page nor the missing page was
        // handed to the desktop.
        QCOMPARE(shell.calls().size(), 1);
    }

    // A printout carries what users typed: whatever in it would take the page elsewhere by itself (a
    // refresh, a frame, a form) goes nowhere and starts nothing, and a click on a link still opens it.
    void aPageGoesNowhereByItself_data()
    {
        // Each row is markup put into the body of an otherwise plain printout; rows without %1
        // stay on the local disk.
        QTest::addColumn<QString>("typed"); // %1: an address of the web peer
        QTest::addColumn<QString>("press"); // an element the user clicks first, or none
        QTest::newRow("a refresh to a web address")
            << "<meta http-equiv=\"refresh\" content=\"0;url=%1\">" << QString();
        QTest::newRow("a refresh of the page itself")
            << "<meta http-equiv=\"refresh\" content=\"0\">" << QString();
        // The page beside really exists, so if the refresh were followed there would be something
        // to show and the checks of the file and the text would notice it.
        QTest::newRow("a refresh to a page beside it")
            << "<meta http-equiv=\"refresh\" content=\"0;url=Czlonek.htm\">" << QString();
        QTest::newRow("a frame from a web address") << "<iframe src=\"%1\"></iframe>" << QString();
        QTest::newRow("a frame of a page beside it") << "<iframe src=\"Czlonek.htm\"></iframe>" << QString();
        QTest::newRow("a form the user sends")
            << "<form action=\"%1\"><input id=\"wyslij\" type=\"submit\" value=\"Wyślij\"></form>"
            << "wyslij";
        // A new window takes another way through the engine than a move in the same one, so it has
        // a row of its own.
        QTest::newRow("a form the user sends to a new window")
            << "<form action=\"%1\" target=\"_blank\"><input id=\"wyslij\" type=\"submit\" value=\"Wyślij\">"
               "</form>"
            << "wyslij";
    }
    void aPageGoesNowhereByItself()
    {
        QFETCH(QString, typed);
        QFETCH(QString, press);
        WebPeer web;
        QVERIFY(web.ok());
        QTemporaryDir dir;
        QVERIFY(!writeFile(dir.filePath(QStringLiteral("Czlonek.htm")),
                           QByteArrayLiteral("<html><head><meta charset=\"utf-8\"><title>Karta</title></head>"
                                             "<body>Karta członka</body></html>"))
                     .isEmpty());
        // The address goes into the row's text before that text goes into the page, since both use
        // %1 as their mark. The row is inserted as it stands, without escaping, because its tags
        // have to reach the engine as tags.
        const QString path = writeFile(
            dir.filePath(QStringLiteral("akcja_rep.htm")),
            text::htmlFileBytes(
                QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                               "content=\"text/html;charset=windows-1250\"><title>Akcja</title></head>"
                               "<body><p>Opis akcji: Pożar stodoły %1</p>"
                               "<a id=\"www\" href=\"https://example.org/osp\">OSP</a></body></html>")
                    .arg(QString(typed).replace(QStringLiteral("%1"), web.url(QStringLiteral("obca"))))));
        QVERIFY(!path.isEmpty());

        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const auto window = openShown({path});
        QVERIFY(window);
        // The press is sent before the link is clicked, so the form has its chance to go somewhere
        // first.
        if (!press.isEmpty())
            script(*window, QStringLiteral("document.getElementById('%1').click()").arg(press));
        // The page's own move would have come first; the user's click is the last thing to wait for.
        script(*window, QStringLiteral("document.getElementById('www').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.calls().isEmpty(), engineWaitMs);
        // Exactly one call, the link's: a refresh, a frame or a form handed to the desktop would
        // add another.
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
        QCOMPARE(shell.calls().first().target, QStringLiteral("https://example.org/osp"));

        QCOMPARE(window->currentFile(), QFileInfo(path).absoluteFilePath());
        QVERIFY(window->isShown());
        const QString shownNow = shownText(*window);
        QVERIFY2(shownNow.contains(QStringLiteral("Opis akcji: Pożar stodoły")), qPrintable(shownNow));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Akcja"));
        // A frame that went nowhere holds the blank page it starts with.
        const QStringList frames =
            script(*window,
                   QStringLiteral(
                       "[...Array(frames.length).keys()].map(i => { try { return frames[i].location.href; }"
                       " catch (e) { return 'elsewhere'; } }).join(' ')"))
                .toString()
                .split(u' ', Qt::SkipEmptyParts);
        // Most rows have no frame: the list is then empty, and 0 equals 0. A frame that holds a
        // page of another origin throws when its address is read and comes out as "elsewhere",
        // which fails here just as a loaded file does.
        QVERIFY2(frames.count(QStringLiteral("about:blank")) == frames.size(), qPrintable(frames.join(u' ')));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(web.requests(), QStringList());
        // Connections are checked besides requests, because even a connection without a request
        // would tell the other side that the page was opened.
        QCOMPARE(web.connections(), 0);
    }

    // Nothing in a page runs: a script in it changes nothing of what is shown.
    void aPageRunsNoScriptOfItsOwn()
    {
        QTemporaryDir dir;
        // The script would change both the paragraph and the title, so either one would give it
        // away.
        const QString path = writeFile(
            dir.filePath(QStringLiteral("zawody.htm")),
            QByteArrayLiteral("<html><head><meta charset=\"utf-8\"><title>Zawody</title></head><body>"
                              "<p id=\"wynik\">Wyniki zawodów</p>"
                              "<script>document.getElementById('wynik').textContent = 'Skrypt strony';"
                              " document.title = 'Skrypt';</script>"
                              "<noscript>Bez skryptów</noscript></body></html>"));
        QVERIFY(!path.isEmpty());
        const auto window = openShown({path});
        QVERIFY(window);
        const QString shown = shownText(*window);
        QVERIFY2(shown.contains(QStringLiteral("Wyniki zawodów")), qPrintable(shown));
        // An engine shows the content of noscript only when scripts are off, so this is the
        // positive proof, while the next check shows that nothing was changed.
        QVERIFY2(shown.contains(QStringLiteral("Bez skryptów")), qPrintable(shown));
        // The comparison minds the case, so "skryptów" in the line above does not count as
        // "Skrypt".
        QVERIFY2(!shown.contains(QStringLiteral("Skrypt")), qPrintable(shown));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Zawody"));
    }

    // The page's menu in Polish, with the commands that work here: back and forward through the pages
    // shown before, and the shown file read again, as F5 also does; a page gone since stays unshown.
    void menuStepsBackAndForwardAndReloads()
    {
        QTemporaryDir dir;
        const QString index = writeFile(
            dir.filePath(QStringLiteral("index.htm")),
            QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Spis</title></head><body>"
                           "<a id=\"czlonek\" href=\"Czlonek.htm\">Członek</a></body></html>")
                .toUtf8());
        // Writes the second page with the given text under the same name each time, as a new issue
        // of a printout would be, and returns an empty string on failure.
        const auto card = [&](const QString& text) {
            return writeFile(dir.filePath(QStringLiteral("Czlonek.htm")),
                             QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Karta członka</title>"
                                            "</head><body>%1</body></html>")
                                 .arg(text)
                                 .toUtf8());
        };
        const QString second = card(QStringLiteral("Karta członka"));
        QVERIFY(!index.isEmpty() && !second.isEmpty());
        // Declared ahead of its opening because the function below refers to it; it must be filled
        // before shows() is called.
        std::unique_ptr<vexpo::VexpoWindow> window;
        // Drawing again, the page shows the text it had until the new one comes.
        const auto shows = [&](const QString& path, const QString& text) {
            return QTest::qWaitFor(
                [&] {
                    // The order saves work: the text is asked for only when the right file is
                    // shown and drawn. The text is needed as well, since after a reload the file
                    // name is the same as before.
                    return window->currentFile() == QFileInfo(path).absoluteFilePath() && window->isShown() &&
                           shownText(*window).contains(text);
                },
                engineWaitMs);
        };

        test::ShellRecorder shell;
        test::MessageRecorder messages;
        window = openShown({index});
        QVERIFY(window);
        QMenu* menu = pageMenu(*window);
        QVERIFY(menu);
        // Nothing was shown before the first page, so both steps are listed but cannot be chosen.
        // The list is compared whole, so a command added to the menu has to be added here.
        QCOMPARE(menuCommands(menu),
                 (QStringList{QStringLiteral("Wstecz (wyłączone)"), QStringLiteral("Dalej (wyłączone)"),
                              QStringLiteral("Odśwież")}));
        // Closes the menu without a choice; left open, it would catch the click on the link below.
        menu->close();

        clickElement(*window, QStringLiteral("czlonek"));
        QVERIFY(shows(second, QStringLiteral("Karta członka")));
        menu = pageMenu(*window);
        QVERIFY(menu);
        // One link followed makes a step back possible but no step forward.
        QCOMPARE(menuCommands(menu), (QStringList{QStringLiteral("Wstecz"), QStringLiteral("Dalej (wyłączone)"),
                                                  QStringLiteral("Odśwież")}));
        test::saveGrab(menu, QStringLiteral("vexpo_menu"));
        choose(menu, QStringLiteral("Wstecz"));
        QVERIFY(shows(index, QStringLiteral("Członek")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Spis"));

        menu = pageMenu(*window);
        QVERIFY(menu);
        // After the step back the two have changed places, since the index is the first page again
        // and the card lies ahead.
        QCOMPARE(menuCommands(menu), (QStringList{QStringLiteral("Wstecz (wyłączone)"), QStringLiteral("Dalej"),
                                                  QStringLiteral("Odśwież")}));
        choose(menu, QStringLiteral("Dalej"));
        QVERIFY(shows(second, QStringLiteral("Karta członka")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vexpo - Karta członka"));

        // The printout written anew under the same name, as the program does, shows as it stands now.
        QVERIFY(!card(QStringLiteral("Karta członka, wydana ponownie")).isEmpty());
        menu = pageMenu(*window);
        QVERIFY(menu);
        choose(menu, QStringLiteral("Odśwież"));
        // Waits for words found only in the new text; "Karta członka" is in the old one too and
        // would pass at once.
        QVERIFY(shows(second, QStringLiteral("wydana ponownie")));
        QVERIFY(!card(QStringLiteral("Karta członka, trzecie wydanie")).isEmpty());
        QTest::keyClick(pageWidget(*window), Qt::Key_F5);
        QVERIFY(shows(second, QStringLiteral("trzecie wydanie")));

        // Pages gone since they were shown: each says so, and the page shown stays.
        QVERIFY(QFile::remove(index));
        // The index is gone from the disk but still in the list of pages shown, so "Wstecz" can be
        // chosen and the missing file is found only then.
        menu = pageMenu(*window);
        QVERIFY(menu);
        choose(menu, QStringLiteral("Wstecz"));
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 1, engineWaitMs);
        QVERIFY2(messages.last().text.contains(QDir::toNativeSeparators(index)), qPrintable(messages.last().text));
        QVERIFY(QFile::remove(second));
        QTest::keyClick(pageWidget(*window), Qt::Key_F5);
        // Checked without a wait: the key is handled, and the message given, before keyClick
        // returns.
        QCOMPARE(messages.messages().size(), 2);
        QVERIFY2(messages.last().text.contains(QDir::toNativeSeparators(second)), qPrintable(messages.last().text));
        // Neither failed step may move the viewer: the file, the drawn page and its text stay as
        // they were, although the file itself no longer exists.
        QCOMPARE(window->currentFile(), QFileInfo(second).absoluteFilePath());
        QVERIFY(window->isShown());
        QVERIFY(window->isVisible());
        QVERIFY(shownText(*window).contains(QStringLiteral("trzecie wydanie")));
        QVERIFY(shell.calls().isEmpty());
            }

    // The page's menu copies what the user selected ("Kopiuj", as Ctrl+C does) and the address of the
    // link under the mouse ("Kopiuj adres odnośnika"); each offered only where there is such a thing.
    void menuCopiesTheSelectionAndALinksAddress()
    {
        QTemporaryDir dir;
        const QString page = writeFile(
            dir.filePath(QStringLiteral("kopia.htm")),
            QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Kopia</title></head><body>"
                           "<p id=\"tekst\" style=\"font-size: 30px\">Zażółć gęślą jaźń</p>"
                           "<p><a id=\"link\" style=\"font-size: 30px\" href=\"http://127.0.0.1:9/strona?a=1&amp;b=%C5%BC\">"
                           "Strona gminy</a></p></body></html>")
                .toUtf8());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        auto window = openShown({page});
        QVERIFY(window);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The selection is made in the page's process and the view hears of it a moment later.
        // Without the wait the menu could open before "Kopiuj" is offered.
        const auto selectText = [&] {
            script(*window, QStringLiteral("window.getSelection().selectAllChildren(document.getElementById('tekst'))"));
            return QTest::qWaitFor([&] { return window->view()->hasSelection(); }, engineWaitMs);
        };

        // Nothing selected, away from the link: no copy offered.
        QMenu* menu = pageMenu(*window);
        QVERIFY(menu);
        QVERIFY(!menuCommands(menu).contains(QStringLiteral("Kopiuj")));
        QVERIFY(!menuCommands(menu).contains(QStringLiteral("Kopiuj adres odnośnika")));
        menu->close();

        QVERIFY(selectText());
        // Emptied before each copy, so the text found afterwards can only come from the command
        // just tested.
        clipboard->clear();
        menu = pageMenu(*window, elementCentre(*window, QStringLiteral("tekst")));
        QVERIFY(menu);
        QCOMPARE(menuCommands(menu).first(), QStringLiteral("Kopiuj"));
        QVERIFY(!menuCommands(menu).contains(QStringLiteral("Kopiuj adres odnośnika")));
        test::saveGrab(menu, QStringLiteral("vexpo_menu_kopiuj"));
        choose(menu, QStringLiteral("Kopiuj"));
        // Trimmed because copying a whole paragraph may bring a line break with it.
        QTRY_COMPARE_WITH_TIMEOUT(clipboard->text().trimmed(), QStringLiteral("Zażółć gęślą jaźń"), engineWaitMs);

        clipboard->clear();
        QVERIFY(selectText());
        QTest::keyClick(pageWidget(*window), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(clipboard->text().trimmed(), QStringLiteral("Zażółć gęślą jaźń"), engineWaitMs);

        // Takes the selection away so that the menu over the link offers the address alone;
        // otherwise "Kopiuj" would be there as well.
        script(*window, QStringLiteral("window.getSelection().removeAllRanges()"));
        clipboard->clear();
        const QPoint link = elementCentre(*window, QStringLiteral("link"));
        // A null point would make pageMenu click at its default spot, away from the link, and the
        // failure would then point to the wrong cause.
        QVERIFY(!link.isNull());
        menu = pageMenu(*window, link);
        QVERIFY(menu);
        QCOMPARE(menuCommands(menu).first(), QStringLiteral("Kopiuj adres odnośnika"));
        QVERIFY(!menuCommands(menu).contains(QStringLiteral("Kopiuj")));
        choose(menu, QStringLiteral("Kopiuj adres odnośnika"));
        // The "&amp;" of the page's source is a plain "&" in the address, while "%C5%BC" stays
        // encoded: the copy is the address as a browser would use it, not the source text and not
        // a decoded form.
        QTRY_COMPARE_WITH_TIMEOUT(clipboard->text(), QStringLiteral("http://127.0.0.1:9/strona?a=1&b=%C5%BC"),
                                  engineWaitMs);
        // Copying follows no link.
        QVERIFY(shell.calls().isEmpty());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
    }

    // A link that asks for a new window goes where any clicked link goes: a web link to the browser,
    // a page beside into the viewer.
    void linksForANewWindow_data()
    {
        QTest::addColumn<QString>("link");
        // Says where the link should end and also chooses the branch of the checks in the test.
        QTest::addColumn<QString>("opened"); // handed to the desktop; empty: shown in the viewer
        QTest::newRow("a web link, a new window")
            << "<a id=\"link\" href=\"https://example.org/osp\" target=\"_blank\">OSP</a>"
            << "https://example.org/osp";
        QTest::newRow("a page beside, a new window")
            << "<a id=\"link\" href=\"Czlonek.htm\" target=\"_blank\">Członek</a>" << QString();
        // A named target is no "_blank", but there is no window of that name yet, so the engine
        // asks for a new one here too.
        QTest::newRow("a page beside, a named window")
            << "<a id=\"link\" href=\"Czlonek.htm\" target=\"karta\">Członek</a>" << QString();
        QTest::newRow("a mail address, a new window")
            << "<a id=\"link\" href=\"mailto:osp@example.org\" target=\"_blank\">Poczta</a>"
            << "mailto:osp@example.org";
    }
    void linksForANewWindow()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        const QString path = writeFile(dir.filePath(QStringLiteral("index.htm")),
                                       QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Spis</title></head>"
                                                      "<body><p>%1</p></body></html>")
                                           .arg(link)
                                           .toUtf8());
        const QString second = writeFile(dir.filePath(QStringLiteral("Czlonek.htm")),
                                         QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Karta członka</title>"
                                                        "</head><body>Karta członka</body></html>")
                                             .toUtf8());
        QVERIFY(!path.isEmpty() && !second.isEmpty());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const auto window = openShown({path});
        QVERIFY(window);
        // A real mouse click, not one from a script, as an engine may treat a new window
        // differently when no user asked for it.
        clickElement(*window, QStringLiteral("link"));
        if (opened.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(window->currentFile(), QFileInfo(second).absoluteFilePath(), engineWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(window->isShown(), engineWaitMs);
            QVERIFY(shownText(*window).contains(QStringLiteral("Karta członka")));
            QVERIFY(shell.calls().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(shell.calls().size(), 1, engineWaitMs);
            QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
            QCOMPARE(shell.calls().first().target, opened);
            // A link given to the desktop must leave the viewer on the page it had.
            QCOMPARE(window->currentFile(), QFileInfo(path).absoluteFilePath());
        }
        QCOMPARE(QApplication::topLevelWidgets().count(qobject_cast<QWidget*>(window.get())), 1);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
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

        // Takes the address up to a "#" or the closing quote: "Czlonek.htm#adres" gives
        // "Czlonek.htm", and a link within the page such as "#adres" gives no match. Every address
        // found must be a help page, so the help may not link to the web or to any other kind of
        // file.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
        QStringList linked;
        for (const QString& name : pages) {
            QFile f(help.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // A new decoder for each file, because it remembers an error once it has met one.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString page = utf8.decode(bytes);
            QVERIFY2(!utf8.hasError(), qPrintable(name));
            QVERIFY2(page.contains(QStringLiteral("charset=utf-8"), Qt::CaseInsensitive), qPrintable(name));
            QVERIFY2(page.contains(QStringLiteral("<title>")), qPrintable(name));
            // The program's own reader must give the same text as a strict reading of UTF-8, so
            // the charset named in the page is the one it goes by.
            QCOMPARE(shell::readHtmlFile(help.filePath(name)), page);
            for (auto it = link.globalMatch(page); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(pages.contains(target), qPrintable(name + QStringLiteral(" -> ") + target));
                // Only the links of the index are gathered, so a page reached just from another
                // topic still counts as missing from the index.
                if (name == QLatin1String("index.htm"))
                    linked << target;
            }
        }
        // The other direction: a help file that is added to the folder but not linked from the
        // index fails here.
        for (const QString& name : pages)
            if (name != QLatin1String("index.htm"))
                QVERIFY2(linked.contains(name), qPrintable(QStringLiteral("index.htm lacks ") + name));
    }

    // When the engine's page process dies the viewer says so and offers the system's print of the file.
    void engineThatStopsOffersThePrintThroughTheSystem()
    {
        test::PdfPrinter printer;
        test::ShellRecorder shell;
        // Lets the recorded print call go on to the printer, so the last check can read the pages
        // and not just the call.
        shell.setPrintThrough(true);
        test::MessageRecorder messages; // answers Yes
        const auto window = openShown({page_});
        QVERIFY(window);
        // An address built into Chromium that ends the process drawing the page; the test's own
        // process lives on.
        window->view()->setUrl(QUrl(QStringLiteral("chrome://crash")));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), engineWaitMs);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Vexpo"));
        QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("Przeglądarka stron przestała działać.\n")),
                 qPrintable(messages.last().text));
        // The message names the file, so the user knows which page is to be printed by other
        // means.
        QVERIFY(messages.last().text.contains(page_));
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("print"));
        // The window is hidden by now but still exists and knows its file, which is what was
        // handed to the system.
        QCOMPARE(shell.calls().first().target, window->currentFile());
        QVERIFY(printer.text().contains(QStringLiteral("Wójcik Łucja")));
    }
};

// Written out because two steps must come before the application object, which the usual test
// macro would create first.
int main(int argc, char** argv)
{
    web::prepareEngine(); // before the application: the engine reads its switches once
    // The web engine draws through OpenGL contexts shared across the application, and Qt heeds
    // this attribute only when it is set before QApplication is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstVexpo tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_vexpo.moc"
