// The news page against a local HTTP server: the feed decoded and listed line by line, a topic
// opened in the page's browser or in the default one, only web links opened, the probe and the
// download failing with their messages, and the list that hides itself.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/news/A_RSS.h"
#include "main/core/news/register_news.h"
#include "main/core/news/rss.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "platform/base/installation.h"
#include "platform/text/cp1250.h"
#include "platform/web/browser.h"
#include "platform/web/links.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

// Each of these letters exists in ISO-8859-2 and windows-1250 as well as in Unicode, so the one
// string can serve every encoding tried in decodeFeed().
const QString polish = QStringLiteral("Zażółć gęślą jaźń, Świętokrzyskie, ŁÓDŹ, Ęą");

// A template, still holding %1 to %3 for the first topic's title and the links of both topics;
// writeFeed() fills them in. Each title and its link stand on lines of their own, as the parser
// works line by line. The last title has both typographic quotes and escaped ones, to be made
// plain.
QByteArray utf8Feed()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<rss version=\"2.0\">\n"
                          "<channel>\n"
                          "<title>Związek OSP RP</title>\n"
                          "<link>http://www.osp.org.pl/</link>\n"
                          "<item>\n"
                          "<title>%1</title>\n"
                          "<link>%2</link>\n"
                          "</item>\n"
                          "<item>\n"
                          "<title>„Strażak roku” &quot;2026&quot;</title>\n"
                          "<link>%3</link>\n"
                          "</item>\n"
                          "</channel>\n"
                          "</rss>\n")
        .toUtf8();
}

// The page in a stand-in PC1 of nine pages, shown, as the main window holds it.
class Page
{
public:
    // The registry is shared by the process, so entries from an earlier test are cleared before
    // the news page registers itself. The opener for the desktop has to be set afterwards, or the
    // clearing would take it away too.
    Page()
    {
        core::registry().clear();
        core::register_news();
        // The desktop's return of the main window, which these pages stand without.
        core::registry().setOpener(core::names::Cofnij_Pulpit1Click,
                                   [this](core::MainContext&, QWidget*) { pc1.setCurrentIndex(core::A_Pulpit); });
        pc1.resize(900, 600);
        // The blank pages are there to keep the numbers right: A_RSS and A_Pulpit are used as
        // positions in the stack, so each page must sit at its own index. The real page is built
        // by the factory it registered.
        for (int i = 0; i < core::stronCount; ++i)
            pc1.addWidget(i == core::A_RSS ? core::registry().page(i)(ctx, &pc1) : new QWidget(&pc1));
        page = qobject_cast<core::TA_RSS*>(pc1.widget(core::A_RSS));
        pc1.setCurrentIndex(core::A_RSS);
        pc1.show();
        if (!QTest::qWaitForWindowExposed(&pc1))
            qWarning("page not exposed");
        // Every test starts with the list shown, the state from which the collapse is measured.
        page->Pokaz_RSSClick();
    }
    // The opener set in the constructor holds a pointer to this object, so it has to leave the
    // registry before the object is gone.
    ~Page() { core::registry().clear(); }

    template <class T> T* child(const char* name) const { return page->findChild<T*>(QString::fromLatin1(name)); }
    QTreeWidget* list() const { return child<QTreeWidget>("Lista_RSS"); }
    QWidget* panel() const { return child<QWidget>("Panel_RSS_g"); }
    // The list shown takes a third of the height it shares with the browser.
    bool listTakesAThird() const
    {
        const int list = panel()->height();
        const int web = child<QWidget>("Panel_web")->height();
        // Tests list = (list + web) / 3 without dividing, within a pixel. Heights of 200 and 400
        // give 600 - 600 = 0 and 201 and 399 give 3, both accepted; 202 and 398 give 6 and fail.
        // The floor of 30 keeps a collapsed list from passing when both heights are tiny.
        return list > 30 && qAbs(3 * list - (list + web)) <= 3;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(c);
        return out;
    }
    // wait() sees only signals that arrive after it has begun, so this relies on feedLoaded coming
    // from the event loop and not from within the click. False stands for two things: no signal in
    // ten seconds, or a signal that reports failure.
    bool load()
    {
        QSignalSpy loaded(page, &core::TA_RSS::feedLoaded);
        page->odswiez_kanalyClick();
        return loaded.wait(10000) && loaded.first().first().toBool();
    }
    // The position comes from visualItemRect(), which is in viewport coordinates, so the click
    // goes to the viewport. Row 0 is the first title of the feed, normally the channel, and the
    // topics follow from row 1.
    void click(int row) const
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }

    // The context is declared before the stack so that it outlives the page, which was built on it
    // and which the stack owns.
    core::MainContext ctx;
    QStackedWidget pc1;
    core::TA_RSS* page = nullptr;
};

// A program folder whose installation reaches a web server serving root.
class Site
{
public:
    Site() : http(root.path())
    {
        // The settings are loaded, changed and written back whole, so whatever else the folder's
        // file holds is kept.
        Installation inst = Installation::load(folder.file(QStringLiteral("Instalacja.dat")));
        // The port is known only once the server is up, so the address is put together at run
        // time.
        inst.set(QStringLiteral("rss_host"), test::Peer::host() + QLatin1Char(':') + QString::number(http.port()));
        // The name resolves on the machine itself, so the probe doesn't depend on an outside
        // network.
        inst.set(QStringLiteral("probe_host"), QStringLiteral("localhost"));
        folder.writeInstallation(inst);
    }
    QString url(const QString& file) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(http.port()).arg(file);
    }
    // Truncating matters when a file is written twice: a shorter feed would otherwise keep the
    // tail of the longer one. A failed QVERIFY marks the test as failed but returns only from this
    // helper.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The association's feed: the channel, a topic with Polish letters on a.html (or second), one on b.html.
    void writeFeed(const QString& second = QStringLiteral("b.html")) const
    {
        // Giving all three values to one arg() call replaces the markers in a single pass. In a
        // chain of calls, a percent sign followed by a digit in an earlier value could be taken
        // for the next marker.
        write(QStringLiteral("rss.xml"), QString::fromUtf8(utf8Feed()).arg(polish, url("a.html"), url(second)).toUtf8());
    }
    // The title appears both as the page's title, by which the tests tell that the page has
    // loaded, and in its body. The link with the id plik points to a local file, and a script
    // clicks it to see that the browser stays where it is.
    void writePage(const QString& name, const QString& title) const
    {
        write(name, QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%1"
                                   "<a id=\"plik\" href=\"file:///etc/hostname\">plik</a></body></html>")
                        .arg(title)
                        .toUtf8());
    }

    // The members are built in this order: root has to exist before http is given its path, and
    // the constructor body needs both folder and the running server.
    QTemporaryDir root;
    test::ProgramFolder folder;
    test::HttpPeer http;
};

} // namespace

class TstNews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseFeed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("links");
        // The basic rule: a line with a title starts a topic, and the line after it gives the
        // link. The channel's own title is a topic like the others and comes first.
        QTest::newRow("channel first, then the items")
            << "<channel>\n<title>Kanał</title>\n<link>http://a/</link>\n<item>\n<title>Temat</title>\n"
               "<link>http://a/1</link>\n</item>\n"
            << QStringList{"Kanał", "Temat"} << QStringList{"http://a/", "http://a/1"};
        // Only the title and link tags are cut out, and the rest of the line is kept as it stands.
        // That is why <item> and the pubDate element stay in the title, and two leading blanks in
        // the link. A closing tag written with a blank, </ link>, is cut as well.
        QTest::newRow("text around the tags stays, blanks stay")
            << "<item><title>Temat</title><pubDate>x</pubDate>\n  <link>http://a/1</ link>\n"
            << QStringList{"<item>Temat<pubDate>x</pubDate>"} << QStringList{"  http://a/1"};
        QTest::newRow("windows line ends")
            << "<title>A</title>\r\n<link>http://a/</link>\r\n<title>B</title>\r\n<link>http://b/</link>\r\n"
            << QStringList{"A", "B"} << QStringList{"http://a/", "http://b/"};
        // The line after a title is its link whatever it holds, so A gets the whole text
        // <title>B</title>. The same line is then read again as a title, which is how B still gets
        // its own link.
        QTest::newRow("a title on the link line starts another topic")
            << "<title>A</title>\n<title>B</title>\n<link>http://b/</link>"
            << QStringList{"A", "B"} << QStringList{"<title>B</title>", "http://b/"};
        // The title is not dropped for want of a link: the topic is listed with an empty one.
        // onlyWebLinksAreOpened() clicks on such a topic.
        QTest::newRow("a title on the last line gets an empty link")
            << "<title>A</title>\n<link>http://a/</link>\n<title>Ostatni</title>\n"
            << QStringList{"A", "Ostatni"} << QStringList{"http://a/", ""};
        // The low and high typographic quotes and the escaped &quot; all become the same plain
        // character.
        QTest::newRow("quotes made plain")
            << "<title>„Strażak” &quot;roku&quot;</title>\n<link></link>"
            << QStringList{"\"Strażak\" \"roku\""} << QStringList{""};
        QTest::newRow("no title") << "<rss>\n</rss>\n" << QStringList{} << QStringList{};
    }
    void parseFeed()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, links);
        QStringList gotTitles, gotLinks;
        for (const core::news::RssItem& item : core::news::parseFeed(text)) {
            gotTitles << item.tytul;
            gotLinks << item.link;
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotLinks, links);
    }

    void decodeFeed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString body = QStringLiteral("<title>") + polish + QStringLiteral("</title>");
        // Names an encoding in the declaration and writes the body in that very encoding, so the
        // right text comes out only if the declaration is obeyed. The declaration itself is plain
        // ASCII.
        auto declared = [&](const char* encoding) {
            QStringEncoder enc(encoding);
            return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n" + QByteArray(enc.encode(body));
        };
        QTest::newRow("UTF-8 declared") << declared("UTF-8");
        QTest::newRow("UTF-8, nothing declared") << (QByteArray("<?xml version=\"1.0\"?>\n") + body.toUtf8());
        // The mark stands right before <title>, and the parser keeps text around the tags. If
        // decoding didn't drop the mark, it would become the first character of the title and the
        // comparison would fail.
        QTest::newRow("UTF-8 with a byte order mark") << (QByteArray("\xEF\xBB\xBF") + body.toUtf8());
        QTest::newRow("ISO-8859-2 declared") << declared("ISO-8859-2");
        // The declaration must be understood with single quotes too, which XML allows.
        QTest::newRow("windows-1250 declared, single quotes")
            << QByteArray("<?xml version='1.0' encoding='windows-1250'?>\n" + text::toWindows1250(body));
        QTest::newRow("an unknown encoding is read as UTF-8")
            << (QByteArray("<?xml version=\"1.0\" encoding=\"x-nieznane\"?>\n") + body.toUtf8());
    }
    void decodeFeed()
    {
        QFETCH(QByteArray, bytes);
        const QList<core::news::RssItem> items = core::news::parseFeed(core::news::decodeFeed(bytes));
        // The body is a lone title line with no link after it, which still makes exactly one
        // topic.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().tytul, polish);
    }

    void webLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // A link has to pass on two counts, its scheme and its host. Only http and https go
        // through, in either case, and blanks at the ends don't matter.
        QTest::newRow("http") << "http://www.osp.org.pl/a?b=1" << true;
        QTest::newRow("https, blanks around") << "  https://osp.org.pl/  " << true;
        QTest::newRow("scheme in capitals") << "HTTPS://osp.org.pl/" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("ftp") << "ftp://osp.org.pl/" << false;
        // Three slashes leave the host empty: rss.xml is the path here, so there is no server to
        // go to.
        QTest::newRow("no host") << "http:///rss.xml" << false;
        // An address without a scheme is refused, not completed with http.
        QTest::newRow("no scheme") << "www.osp.org.pl" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QCOMPARE(web::isWebLink(link), opened);
    }

    void theFeedIsListed()
    {
        Site site;
        site.writeFeed();
        // The old copy is planted so that its replacement can be seen: its text doesn't begin with
        // <?xml, while the new feed does.
        site.folder.writeFile(QStringLiteral("temp.osp_rss.xml"), "stara kopia");
        Page p;
        QVERIFY(p.load());
        // The channel comes first and then its two topics. The quotes of the last one have been
        // made plain on the way.
        QCOMPARE(p.column(0), (QStringList{QStringLiteral("Związek OSP RP"), polish,
                                           QStringLiteral("\"Strażak roku\" \"2026\"")}));
        QCOMPARE(p.column(1), (QStringList{QStringLiteral("http://www.osp.org.pl/"), site.url("a.html"),
                                           site.url("b.html")}));
        QCOMPARE(p.list()->headerItem()->text(0), QStringLiteral("Lista tematów..."));
        // The copy is left in the program folder, the old one replaced.
        QFile copy(site.folder.file(QStringLiteral("temp.osp_rss.xml")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().startsWith("<?xml"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // "Odśwież" lists the feed anew, not twice.
        QSignalSpy loaded(p.page, &core::TA_RSS::feedLoaded);
        // The button itself is pressed here, where load() calls the slot, so the connection
        // between the two is tested as well.
        QTest::mouseClick(p.child<QToolButton>("odswiez_kanaly"), Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(p.list()->topLevelItemCount(), 3);
    }

    // The topics take the list's whole width; their links stay out of sight in a 1 px column.
    void theLinksStayOutOfSight()
    {
        Site site;
        site.writeFeed();
        Page p;
        QVERIFY(p.load());
        QCOMPARE(p.list()->topLevelItemCount(), 3);
        test::saveGrab(&p.pc1, QStringLiteral("wiadomosci"));
        const QHeaderView* header = p.list()->header();
        QCOMPARE(header->sectionSize(1), 1);
        // The topics and the 1 px column must add up to exactly the viewport's width, which leaves
        // neither a gap on the right nor anything to scroll sideways.
        QCOMPARE(header->sectionSize(0) + 1, p.list()->viewport()->width());
        // A wider page widens the topics, never the links.
        p.pc1.resize(1200, 600);
        // The columns may follow the new size only after some events have been handled, so the sum
        // is retried until it fits.
        QTRY_COMPARE(header->sectionSize(0) + 1, p.list()->viewport()->width());
        QCOMPARE(header->sectionSize(1), 1);
    }

    void theMenuProbesThenLoadsAndShowsThePage()
    {
        Site site;
        site.writeFeed();
        test::MessageRecorder messages;
        core::registry().clear();
        core::register_news();
        // The main window holds the page at index 8; the menu and task 26 reach it.
        core::TForm1 w;
        // The global pointer is set to the window for the length of this test and put back to null
        // at the end, since w is a local and won't outlive the function.
        Form1 = &w;
        w.context().start_przerwany = true; // the start sequence is not this test's
        core::registry().setOpener(core::names::Cofnij_Pulpit1Click,
                                   [&w](core::MainContext&, QWidget*) { w.PC1()->setCurrentIndex(core::A_Pulpit); });
        QVERIFY(core::registry().hasTask(26));
        auto* page = qobject_cast<core::TA_RSS*>(w.PC1()->widget(core::A_RSS));
        // The cast gives null if some other kind of page sits at this index, so this check has to
        // come before page is used.
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("A_RSS"));
        // Taken before the task so that opening the page can be shown to leave the caption of the
        // main window alone.
        const QString caption = w.windowTitle();
        QSignalSpy opened(page, &core::TA_RSS::opened);
        QSignalSpy loaded(page, &core::TA_RSS::feedLoaded);
        w.Wykonaj_zadanie(26);
        QVERIFY(opened.wait(5000));
        QCOMPARE(opened.first().first().toBool(), true);
        QCOMPARE(w.PC1()->currentIndex(), int(core::A_RSS));
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.statusPanel(2)->text(), QString());
        // The feed may have arrived while opened was being waited for, and then a further wait
        // would see nothing. So the count is looked at first.
        QVERIFY(loaded.count() == 1 || loaded.wait(10000));
        QCOMPARE(page->findChild<QTreeWidget*>(QStringLiteral("Lista_RSS"))->topLevelItemCount(), 3);

        // With a filled list the menu shows the page without loading again.
        w.PC1()->setCurrentIndex(core::A_Pulpit);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("ToolButton11")), Qt::LeftButton);
        w.findChild<QAction*>(QStringLiteral("KanayRSS1"))->trigger();
        QVERIFY(opened.wait(5000));
        QCOMPARE(w.PC1()->currentIndex(), int(core::A_RSS));
        // There is no signal to wait for when nothing is loaded. The pause gives an unwanted
        // second load time to show itself, and the count of 1 then proves that the filled list was
        // used again.
        QTest::qWait(200);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(messages.isEmpty());
        Form1 = nullptr;
        core::registry().clear();
    }

    void noProbeHostOrNoFeedGiveTheirMessages()
    {
        Site site;
        test::MessageRecorder messages;
        Page p;
        // No probe host: the warning, and the page is not shown.
        Installation inst = Installation::load(site.folder.file(QStringLiteral("Instalacja.dat")));
        // From here on the probe host stays empty, also when inst is changed and written again
        // below. The last load still succeeds, so load() works without the probe, which belongs to
        // the way in from the menu.
        inst.set(QStringLiteral("probe_host"), QString());
        site.folder.writeInstallation(inst);
        // The test starts from the desktop so that staying there can be told from the page being
        // shown.
        p.pc1.setCurrentIndex(core::A_Pulpit);
        QSignalSpy opened(p.page, &core::TA_RSS::opened);
        p.page->KanayRSS1Click();
        QVERIFY(opened.wait(5000));
        QCOMPARE(opened.first().first().toBool(), false);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak sieci Internet"));
        QCOMPARE(messages.last().text, QStringLiteral("Kanały RSS niedostępne! Nie wykryto połączenia z Internetem"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QCOMPARE(p.pc1.currentIndex(), int(core::A_Pulpit));
        QCOMPARE(p.list()->topLevelItemCount(), 0);

        // The server has no feed: the framework's error box; the list stays empty, the old copy gone.
        messages.clear();
        // The old copy holds a valid title. If it were read in place of the missing feed, the list
        // would get one topic and the check for zero would fail.
        site.folder.writeFile(QStringLiteral("temp.osp_rss.xml"), "<title>stara</title>\n");
        // No rss.xml has been written to the server's folder yet, so the server is there but can't
        // deliver the feed.
        QVERIFY(!p.load());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Unable to connect to the Internet, make sure you are connected!")});
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QCOMPARE(p.list()->topLevelItemCount(), 0);
        QVERIFY(!QFile::exists(site.folder.file(QStringLiteral("temp.osp_rss.xml"))));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // Nothing listens there: the same; the page stays usable once the server is back.
        messages.clear();
        // Now the connection itself fails, with no server behind the port. The user gets the same
        // message as for a missing feed.
        inst.set(QStringLiteral("rss_host"), QStringLiteral("127.0.0.1:%1").arg(test::unusedPort()));
        site.folder.writeInstallation(inst);
        QVERIFY(!p.load());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Unable to connect to the Internet, make sure you are connected!")});
        inst.set(QStringLiteral("rss_host"), QStringLiteral("127.0.0.1:%1").arg(site.http.port()));
        site.folder.writeInstallation(inst);
        site.write(QStringLiteral("rss.xml"), "<title>Kanał</title>\n<link>http://a/</link>\n");
        // The same page object loads again after two failures, so neither may leave it stuck in a
        // loading state.
        QVERIFY(p.load());
        QCOMPARE(p.column(0), QStringList{QStringLiteral("Kanał")});
    }

    void aTopicOpensInTheViewAndTheListHides()
    {
        Site site;
        site.writePage(QStringLiteral("a.html"), QStringLiteral("Pierwsza"));
        site.writePage(QStringLiteral("b.html"), QStringLiteral("Druga"));
        site.writeFeed();
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        Page p;
        QVERIFY(p.load());
        auto* header = p.child<QLabel>("Panel_RSS");
        QCOMPARE(header->text(), QStringLiteral("Kanały RSS dla OSP"));

        p.click(1);
        // The address, the header and the title of the loaded page change at different moments, so
        // each is waited for on its own.
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->address(), QUrl(site.url("a.html")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(header->text(), "Adres RSS: [" + site.url("a.html") + "]", 10000);
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->view()->title(), QStringLiteral("Pierwsza"), 10000);
        QVERIFY(shell.calls().isEmpty());
        // Auto-hide is on: the list collapses in steps and "Pokaż..." becomes available.
        QTRY_VERIFY_WITH_TIMEOUT(p.panel()->height() <= 5, 5000);
        // The timer that drives the collapse must stop by itself once the list is down, or it
        // would go on ticking behind the page.
        QTRY_VERIFY(!p.page->Timer_RSS()->isActive());
        QVERIFY(p.child<QToolButton>("Pokaz_RSS")->isEnabled());
        QTest::mouseClick(p.child<QToolButton>("Pokaz_RSS"), Qt::LeftButton);
        // "Pokaż..." brings back the full share of the height, a third, and then goes grey again,
        // as there is nothing more to show.
        QTRY_VERIFY(p.listTakesAThird());
        QVERIFY(!p.child<QToolButton>("Pokaz_RSS")->isEnabled());

        // A second topic, then "Cofnij" goes back to the first.
        p.click(2);
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->view()->title(), QStringLiteral("Druga"), 10000);
        QTest::mouseClick(p.child<QToolButton>("Cofnij_www"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->address(), QUrl(site.url("a.html")), 10000);

        // A link inside the shown page cannot take the browser to a local file.
        const QUrl before = p.page->Web()->address();
        p.page->Web()->view()->page()->runJavaScript(QStringLiteral("document.getElementById('plik').click();"));
        // The script runs asynchronously, and the wanted outcome is that nothing changes. With no
        // event to wait for, half a second is given to the click before the address is compared.
        QTest::qWait(500);
        QCOMPARE(p.page->Web()->address(), before);

        // Leaving for the desktop empties the browser.
        p.page->ToolButton11Click();
        // Going to about:blank drops the topic, so no page stays loaded behind the desktop.
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->address(), QUrl(QStringLiteral("about:blank")), 5000);
        QCOMPARE(p.pc1.currentIndex(), int(core::A_Pulpit));
        QVERIFY(messages.isEmpty());
    }

    void tickedTheDefaultBrowserOpensIt()
    {
        Site site;
        site.writeFeed();
        test::ShellRecorder shell;
        Page p;
        QVERIFY(p.load());
        p.child<QCheckBox>("ch_IE")->setChecked(true);
        // Noted before the click, so that the comparison after the pause shows whether the list
        // has moved at all.
        const int height = p.panel()->height();
        p.click(2);
        // Checked with no waiting: the link is handed to the default browser within the click
        // itself.
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
        QCOMPARE(shell.calls().first().target, site.url("b.html"));
        // Nothing else: the view stays empty and the list does not collapse.
        QVERIFY(!p.page->Timer_RSS()->isActive());
        // Long enough for a collapse to start if one had been set off. The height must be the same
        // afterwards.
        QTest::qWait(200);
        QCOMPARE(p.panel()->height(), height);
        QVERIFY(p.page->Web()->address().isEmpty());
    }

    void onlyWebLinksAreOpened_data()
    {
        QTest::addColumn<bool>("defaultBrowser");
        QTest::newRow("in the view") << false;
        QTest::newRow("in the default browser") << true;
    }
    void onlyWebLinksAreOpened()
    {
        QFETCH(bool, defaultBrowser);
        Site site;
        // Three ways for a link to be refused: a script, a local file and, for the last title with
        // no line after it, an empty link.
        site.write(QStringLiteral("rss.xml"), "<title>Kanał</title>\n<link>javascript:alert(document.cookie)</link>\n"
                                              "<title>Plik</title>\n<link>file:///etc/passwd</link>\n"
                                              "<title>Ostatni</title>\n");
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        Page p;
        QVERIFY(p.load());
        QCOMPARE(p.column(1), (QStringList{"javascript:alert(document.cookie)", "file:///etc/passwd", ""}));
        // The box is set in both runs, as it decides which of the two ways a link takes. The
        // refusal has to hold for either.
        p.child<QCheckBox>("ch_IE")->setChecked(defaultBrowser);
        for (int row = 0; row < 3; ++row)
            p.click(row);
        // The shell is checked at once, since a call would have come within the click. The view
        // loads later, so it gets 300 ms before its address is looked at.
        QVERIFY(shell.calls().isEmpty());
        QTest::qWait(300);
        QVERIFY(p.page->Web()->address().isEmpty());
        // One message for each of the three clicks: a topic with an empty link is answered too,
        // not passed over in silence.
        QCOMPARE(messages.messages().size(), 3);
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
    }

    void autoHideOffKeepsTheList()
    {
        Site site;
        site.writePage(QStringLiteral("a.html"), QStringLiteral("Pierwsza"));
        // The second topic points to a.html as well, so the feed has no link to a page that was
        // not written.
        site.writeFeed(QStringLiteral("a.html"));
        Page p;
        QVERIFY(p.load());
        auto* autoHide = p.child<QToolButton>("ukryj_rss");
        auto* mirror = p.child<QCheckBox>("ch_autoukrywanie");
        QVERIFY(autoHide->isChecked());
        QVERIFY(mirror->isChecked());
        // The check box is hidden from the user but follows the button, so the state can be read
        // from either.
        QVERIFY(!mirror->isVisible());
        QTest::mouseClick(autoHide, Qt::LeftButton);
        QVERIFY(!mirror->isChecked());
        const int height = p.panel()->height();
        p.click(1);
        QTRY_COMPARE_WITH_TIMEOUT(p.page->Web()->view()->title(), QStringLiteral("Pierwsza"), 10000);
        // The page has loaded by now, so a collapse would already have been set off: an idle timer
        // and an unchanged height show that the list stays.
        QVERIFY(!p.page->Timer_RSS()->isActive());
        QCOMPARE(p.panel()->height(), height);

        // Down again: the list goes at once; up again: it comes back.
        QTest::mouseClick(autoHide, Qt::LeftButton);
        QVERIFY(mirror->isChecked());
        // The button that brings the list back is available as soon as the collapse begins, before
        // the height has reached its end.
        QVERIFY(p.child<QToolButton>("Pokaz_RSS")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(p.panel()->height() <= 5, 5000);
        QTest::mouseClick(autoHide, Qt::LeftButton);
        // Switching auto-hide off also undoes the collapse, with no need to press "Pokaż...".
        QTRY_VERIFY(p.listTakesAThird());
    }
};

int main(int argc, char** argv)
{
    web::prepareEngine(); // before the application: the engine reads its switches once
    QApplication app(argc, argv);
    TstNews tests;
    // The exit code is QtTest's own result, zero when no test has failed.
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_news.moc"
