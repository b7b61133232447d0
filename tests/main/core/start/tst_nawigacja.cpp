// The side column, its option lists, the dispatcher's tasks and the way back to the desktop, on a
// main window whose pages and windows are stand-ins registered by name.
#include "fixture.h"
#include "main/core/icons.h"
#include "main/core/nawigacja.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/sql/error.h"
#include "tests.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace vorn;
using fixture::Window;

namespace {

// Every name the dispatcher reaches, recorded; the list pages get a list that their loader fills.
struct Targets
{
    // Names in the order they were reached. The tests compare the whole list, so a call too many,
    // a missing one or a wrong order all fail.
    QStringList calls;
    int rows = 2; // what a loader puts into its list

    // Builds a page with a list and, unless search is null, an edit. The object names matter:
    // fill() and the tests look the widgets up by them with findChild.
    static QWidget* page(QWidget* parent, const char* list, const char* search)
    {
        auto* page = new QWidget(parent);
        auto* layout = new QVBoxLayout(page);
        auto* l = new QTreeWidget(page);
        l->setObjectName(QString::fromLatin1(list));
        layout->addWidget(l);
        if (search) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QString::fromLatin1(search));
            layout->addWidget(edit);
        }
        return page;
    }

    // Plays the loader's part. It goes through Form1, which the Window fixture sets, so it can run
    // only once a window stands. Clearing first keeps a second load at the same count: with rows
    // at 2 the status texts end in "2", never "4".
    void fill(int pageIndex, const char* list)
    {
        auto* l = Form1->PC1()->widget(pageIndex)->findChild<QTreeWidget*>(QString::fromLatin1(list));
        l->clear();
        for (int i = 0; i < rows; ++i)
            new QTreeWidgetItem(l, {QString::number(i)});
    }

    // Fills the registry with openers that record their name, then with pages and loaders. The
    // lambdas keep a pointer to this object, so it must live as long as they can be called;
    // cleanup() empties the registry after each test.
    explicit Targets(bool withPages = true)
    {
        core::Registry& r = core::registry();
        for (const char* name : {"ZarzadClick", "JednostkaOSP1Click", "czas_pracyClick", "Ustawienia1Click", "rap_miesClick",
                                 "StatystykiClick", "terminarzClick", "PowiadomieniaClick", "ZdalnapomocTeamViewer1Click",
                                 "KanayRSS1Click", "ZestawienieClick", "Statystykiglobalne2Click", "BudzetClick",
                                 "Odwieprzypomnienia1Click", "zmien_jednostkeClick"}) {
            const QString n = QString::fromLatin1(name);
            // The name is captured by value because the opener runs long after the loop has moved
            // on. An owner other than the main window adds a suffix to the record, so a comparison
            // with the bare name also checks the owner.
            r.setOpener(n, [this, n](core::MainContext&, QWidget* owner) {
                calls << n + (owner == Form1 ? QString() : QStringLiteral(" (other owner)"));
            });
        }
        if (!withPages)
            return;
        r.setPage(core::A_czlonek, [](core::MainContext&, QWidget* p) { return page(p, "lista_czlonek", "znajdz_czlonek"); });
        r.setPage(core::A_Sprzet, [](core::MainContext&, QWidget* p) { return page(p, "Lista_sprzet", "znajdz_sprzet"); });
        r.setPage(core::A_Akcje, [](core::MainContext&, QWidget* p) { return page(p, "Lista_akcji", "znajdz_akcje"); });
        r.setPage(core::A_Szablony, [](core::MainContext&, QWidget* p) { return page(p, "Lista_szablony", nullptr); });
        r.setPage(core::A_Zawody, [](core::MainContext&, QWidget* p) { return page(p, "Lista_zawody", "znajdz_zawody"); });
        r.setPage(core::A_RSS, [](core::MainContext&, QWidget* p) { return new QWidget(p); });
        // Besides recording the call this checks its arguments: a bar other than the window's own,
        // or a false second argument, adds "?" to the name and the comparison fails.
        r.offer<void(QProgressBar*, bool)>(QStringLiteral("Zaladuj_czlonkow"), [this](QProgressBar* bar, bool shown) {
            calls << QStringLiteral("Zaladuj_czlonkow") + (bar == Form1->Progress() && shown ? QString() : QStringLiteral("?"));
            fill(core::A_czlonek, "lista_czlonek");
        });
        r.offer<void(core::MainContext&, QProgressBar*)>(QStringLiteral("Zaladuj_Akcje"),
                                                         [this](core::MainContext&, QProgressBar*) {
                                                             calls << QStringLiteral("Zaladuj_Akcje");
                                                             fill(core::A_Akcje, "Lista_akcji");
                                                         });
        // The type goes into the record, since four tasks share this loader and differ only in it:
        // task 8 gives "Zaladuj_sprzet 0" and task 11 gives "Zaladuj_sprzet 3".
        r.offer<void(core::MainContext&, int)>(QStringLiteral("Zaladuj_sprzet"), [this](core::MainContext&, int typ) {
            calls << QStringLiteral("Zaladuj_sprzet %1").arg(typ);
            fill(core::A_Sprzet, "Lista_sprzet");
        });
        r.offer<void(core::MainContext&)>(QStringLiteral("odswiez_zawodyClick"), [this](core::MainContext&) {
            calls << QStringLiteral("odswiez_zawodyClick");
            fill(core::A_Zawody, "Lista_zawody");
        });
        r.offer<void(core::MainContext&)>(QStringLiteral("Odswiez_szablonClick"), [this](core::MainContext&) {
            calls << QStringLiteral("Odswiez_szablonClick");
            fill(core::A_Szablony, "Lista_szablony");
        });
        r.offer<void()>(QStringLiteral("Web_about_blank"), [this] { calls << QStringLiteral("Web_about_blank"); });
    }
};

// Joins the two columns of each option, task number and caption, with a space, as in "8 Lista -
// Samochody". One comparison then checks numbers, captions and order together.
QStringList menuTexts(const Window& w)
{
    QStringList out;
    auto* list = w.find<QTreeWidget>("lista_menu");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
    return out;
}

} // namespace

// QtTest runs each private slot as a test, once per row where a slot with the same name and
// "_data" supplies rows, with init() before and cleanup() after every run. Each test builds its
// own window, so no page, list or selection carries over.
class TstNawigacja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::registry().clear();
        core::register_core();
    }
    // By now the Targets of the test is gone, while its lambdas still sit in the registry with a
    // pointer to it. They are dropped here, before another test could call them.
    void cleanup() { core::registry().clear(); }

    void eachTaskReachesItsTarget_data()
    {
        // An empty place means that the status text must stay as the test set it. An empty count
        // means that the count panel is not looked at, not that it must be empty.
        QTest::addColumn<int>("task");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("count");
        const QString none;
        const int desktop = core::A_Pulpit;
        QTest::newRow("1 members") << 1 << QStringList{"Zaladuj_czlonkow"} << int(core::A_czlonek)
                                   << "Jesteś w: Lista członków OSP" << "Zapisanych Członków: 2";
        QTest::newRow("2 board") << 2 << QStringList{"ZarzadClick"} << desktop << none << none;
        QTest::newRow("3 unit data") << 3 << QStringList{"JednostkaOSP1Click"} << desktop << none << none;
        QTest::newRow("5 actions") << 5 << QStringList{"Zaladuj_Akcje"} << int(core::A_Akcje) << none << "Wszystkich akcji: 2";
        QTest::newRow("6 working time") << 6 << QStringList{"czas_pracyClick"} << desktop << none << none;
        // Tasks 8 to 11 open the same page and pass types 0 to 3, so only the recorded type tells
        // these four rows apart.
        QTest::newRow("8 vehicles") << 8 << QStringList{"Zaladuj_sprzet 0"} << int(core::A_Sprzet) << none << none;
        QTest::newRow("9 equipment") << 9 << QStringList{"Zaladuj_sprzet 1"} << int(core::A_Sprzet) << none << none;
        QTest::newRow("10 other") << 10 << QStringList{"Zaladuj_sprzet 2"} << int(core::A_Sprzet) << none << none;
        QTest::newRow("11 all equipment") << 11 << QStringList{"Zaladuj_sprzet 3"} << int(core::A_Sprzet) << none << none;
        QTest::newRow("12 settings") << 12 << QStringList{"Ustawienia1Click"} << desktop << none << none;
        QTest::newRow("16 templates") << 16 << QStringList{"Odswiez_szablonClick"} << int(core::A_Szablony)
                                      << "Jesteś w: Szablony" << "Zapisanych dokumentów - szablonów: 2";
        QTest::newRow("17 reports") << 17 << QStringList{"rap_miesClick"} << desktop << none << none;
        QTest::newRow("18 statistics") << 18 << QStringList{"StatystykiClick"} << desktop << none << none;
        QTest::newRow("19 calendar") << 19 << QStringList{"terminarzClick"} << desktop << none << none;
        QTest::newRow("21 competitions") << 21 << QStringList{"odswiez_zawodyClick"} << int(core::A_Zawody)
                                         << "Jesteś w: Zawody - Współzawodnictwa" << none;
        QTest::newRow("24 reminders") << 24 << QStringList{"PowiadomieniaClick"} << desktop << none << none;
        QTest::newRow("25 remote help") << 25 << QStringList{"ZdalnapomocTeamViewer1Click"} << desktop << none << none;
        QTest::newRow("26 news") << 26 << QStringList{"KanayRSS1Click"} << desktop << none << none;
        QTest::newRow("27 annual summary") << 27 << QStringList{"ZestawienieClick"} << desktop << none << none;
        QTest::newRow("30 all units") << 30 << QStringList{"Statystykiglobalne2Click"} << desktop << none << none;
        QTest::newRow("31 budget") << 31 << QStringList{"BudzetClick"} << desktop << none << none;
        // Numbers without a target must leave calls, page and status text alone; 32 and 255 lie
        // above the highest task used here. Task 28 is missing on purpose from both groups, since
        // it acts on the side column and theSideColumnAndItsOptionLists() covers it.
        for (int n : {0, 4, 7, 13, 14, 15, 20, 22, 23, 29, 32, 255})
            QTest::newRow(qPrintable(QStringLiteral("%1 offered by no list").arg(n))) << n << QStringList{} << desktop << none << none;
    }
    void eachTaskReachesItsTarget()
    {
        QFETCH(int, task);
        QFETCH(QStringList, calls);
        QFETCH(int, page);
        QFETCH(QString, place);
        QFETCH(QString, count);
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Targets targets; // before the window, which builds its pages from the registry
        Window w;
        // The settings' own task gives way to the stand-in, as any registered task number would.
        core::registry().setTask(12, [&](core::MainContext& ctx, QWidget* owner) {
            // The owner is passed on as received, so the opener in Targets can still tell whether
            // the task came with the main window as its owner.
            core::registry().open(QStringLiteral("Ustawienia1Click"), ctx, owner);
        });
        // Without this flag the commands do nothing, as inertWhileNotConnectedButTheBannerOpens()
        // shows, and the rows that expect a call would fail.
        w.ctx().czy_polaczono = true;
        // Page and status text get known values before the task runs. A task that merely opens a
        // window must leave both as they are, and a task that changes the page shows up against
        // them.
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        w->setStatusPanel(1, QStringLiteral("Jesteś w: PULPIT"));
        w->Wykonaj_zadanie(task);
        QCOMPARE(targets.calls, calls);
        QCOMPARE(w->PC1()->currentIndex(), page);
        // For a row with an empty place this expects the text set above. For task 1 it expects
        // "Jesteś w: Lista członków OSP" instead.
        QCOMPARE(w->statusPanel(1)->text(), place.isEmpty() ? QStringLiteral("Jesteś w: PULPIT") : place);
        if (!count.isEmpty())
            QCOMPARE(w->statusPanel(2)->text(), count);
        // Neither a message nor a modal window may appear, also for numbers that lead nowhere: an
        // unknown task is passed over in silence.
        QVERIFY(messages.isEmpty());
        QVERIFY(modal.shown().isEmpty());
    }

    void aTaskNotYetBuiltDoesNothing()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ModalDriver modal;
        // This also removes what init() registered, so the window is built from an empty registry,
        // with no pages, openers or loaders behind the task numbers.
        core::registry().clear();
        Window w;
        w.ctx().czy_polaczono = true;
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        // The range takes in 28 as well, which may restore the side column but must not change the
        // page. The page is checked after each task, so a failure stops at the first one that
        // moved it.
        for (int task = 0; task <= 32; ++task) {
            w->Wykonaj_zadanie(task);
            QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        }
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: PULPIT"));
        QVERIFY(messages.isEmpty());
        QVERIFY(modal.shown().isEmpty());
    }

    void theListsLoadOnceAndTheActionsEveryTime()
    {
        test::ProgramFolder folder;
        Targets targets; // before the window, which builds its pages from the registry
        Window w;
        // Set before the window is shown; showWithoutStart() then marks the start as done, so no
        // real start runs in between and the test alone decides about the connection.
        w.ctx().czy_polaczono = true;
        w.showWithoutStart();
        w.find<QPushButton>("p1")->click();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_czlonek));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("Zapisanych Członków: 2"));
        // Back on the desktop through "Inne", then the members again: no second load.
        w.find<QPushButton>("p4")->click();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: Inne opcje"));
        QCOMPARE(w->statusPanel(2)->text(), QString());
        // With the first press, this press and the task ask for the members three times in all,
        // and a single load is expected. The load at the first press filled the list with two
        // rows, which the later requests reuse.
        w.find<QPushButton>("p1")->click();
        w->Wykonaj_zadanie(1);
        QCOMPARE(targets.calls, QStringList{QStringLiteral("Zaladuj_czlonkow")});

        // Emptied so that the next comparison counts the loads of the actions alone.
        targets.calls.clear();
        w.find<QPushButton>("p2")->click();
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w Akcjach-wyjazdach"));
        // Two presses and two tasks make four requests, yet three loads are expected. The record
        // shows the number of loads, not which request went without one.
        w.find<QPushButton>("p2")->click();
        w->Wykonaj_zadanie(5);
        w->Wykonaj_zadanie(5);
        QCOMPARE(targets.calls, (QStringList{QStringLiteral("Zaladuj_Akcje"), QStringLiteral("Zaladuj_Akcje"),
                                             QStringLiteral("Zaladuj_Akcje")}));

        targets.calls.clear();
        // The button loads type 3, the same as task 11 "Wszystkie sprzęty", and a second press
        // below adds no further load.
        w.find<QPushButton>("p3")->click();
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: Lista Sprzętów"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("Sprzętów: 2"));
        w.find<QPushButton>("p3")->click();
        w.find<QPushButton>("P5")->click();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Zawody));
        // The button and task 21 open the same page but word the status differently: here "Lista
        // współzawodnictw", there "Zawody - Współzawodnictwa". The two texts have to be kept apart
        // when either is changed.
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: Lista współzawodnictw"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("Wszystkich współzawodnictw: 2"));
        w.find<QPushButton>("P5")->click();
        QCOMPARE(targets.calls, (QStringList{QStringLiteral("Zaladuj_sprzet 3"), QStringLiteral("odswiez_zawodyClick")}));
    }

    void theSideColumnAndItsOptionLists()
    {
        test::ProgramFolder folder;
        Targets targets; // before the window, which builds its pages from the registry
        Window w;
        w.ctx().czy_polaczono = true;
        w.showWithoutStart();
        core::Nawigacja& nav = *w->nawigacja();
        auto* list = w.find<QTreeWidget>("lista_menu");
        auto* logo = w.find<QWidget>("Image_logo");
        // isVisible() is true only when the window itself is shown, so these checks depend on
        // showWithoutStart() above. The list and the logo take turns: one is hidden while the
        // other shows.
        QVERIFY(!list->isVisible());
        QVERIFY(logo->isVisible());

        w.find<QPushButton>("p3")->click();
        // The caption ends in a space and the comparison is exact, so trimming it would fail here.
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Sprzęt "));
        QVERIFY(list->isVisible());
        QVERIFY(!logo->isVisible());
        // The first number is the one that Wykonaj_zadanie() takes, so an option's number has to
        // agree with the task it starts.
        QCOMPARE(menuTexts(w), (QStringList{"8 Lista - Samochody", "9 Lista - Sprzęt", "10 Lista - Inne", "11 Wszystkie sprzęty"}));
        QVERIFY(!list->topLevelItem(2)->icon(1).isNull());
        QVERIFY(nav.wybrany(QStringLiteral("p3")));
        QVERIFY(!nav.wybrany(QStringLiteral("p1")));
        QCOMPARE(w.find<QPushButton>("Panel_wsz")->text(), QStringLiteral("Pokaż wszystkie opcje"));

        // Enter with nothing selected runs nothing; a click on an option runs its task.
        targets.calls.clear();
        // Current item and selection are separate states in Qt, so both are cleared. Otherwise
        // Enter could still find an item to run.
        list->setCurrentItem(nullptr);
        list->clearSelection();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(targets.calls.isEmpty());
        // The item at index 1 is "9 Lista - Sprzęt", so Enter runs task 9 and loads type 1. The
        // list already holds the rows of type 3 from the button, and the load must happen all the
        // same, because another type was asked for.
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(targets.calls, QStringList{QStringLiteral("Zaladuj_sprzet 1")});

        w.find<QPushButton>("p4")->click();
        QCOMPARE(menuTexts(w).size(), 12);
        QCOMPARE(menuTexts(w).last(), QStringLiteral("28 Cofnij"));
        // This button replaces the 12 options of "p4" with 22 and takes over the selection, so
        // "p4" must no longer count as chosen.
        w.find<QPushButton>("Panel_wsz")->click();
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Pokaż wszystkie opcje"));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: Wszystkie opcje"));
        QCOMPARE(menuTexts(w).size(), 22);
        QVERIFY(nav.wybrany(QStringLiteral("Panel_wsz")));
        QVERIFY(!nav.wybrany(QStringLiteral("p4")));
        // Reads the option tables directly, without the window. Indexes start at 0, so at(7) is
        // the eighth option of list 6, and a list number without options, here 5, gives an empty
        // list.
        QCOMPARE(core::opcjeMenu(6).at(7).ikona, 23);
        QCOMPARE(core::opcjeMenu(2).at(2).ikona, 3);
        QVERIFY(core::opcjeMenu(5).isEmpty());

        // Task 28 only restores the column; the page stays.
        w.find<QPushButton>("p1")->click();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_czlonek));
        const auto back = list->findItems(QStringLiteral("28"), Qt::MatchExactly, 0);
        QVERIFY(back.isEmpty()); // the members list offers no "Cofnij"
        // Called directly, since the list now open has no such option to click.
        w->Wykonaj_zadanie(28);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_czlonek));
        QVERIFY(!list->isVisible());
        QVERIFY(logo->isVisible());
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Menu opcji"));
        // After the way back none of the six buttons may stay marked, including "p1", which was
        // pressed last.
        for (const char* b : {"p1", "p2", "p3", "P5", "p4", "Panel_wsz"})
            QVERIFY(!nav.wybrany(QString::fromLatin1(b)));
    }

    void aLoadThatFailsShowsTheErrorBox_data()
    {
        // Pairs each button with the loader it reaches, so that the test can make exactly that
        // loader fail.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("routine");
        QTest::newRow("members") << "p1" << "Zaladuj_czlonkow";
        QTest::newRow("actions") << "p2" << "Zaladuj_Akcje";
        QTest::newRow("equipment") << "p3" << "Zaladuj_sprzet";
        QTest::newRow("competitions") << "P5" << "odswiez_zawodyClick";
    }
    void aLoadThatFailsShowsTheErrorBox()
    {
        QFETCH(QString, button);
        QFETCH(QString, routine);
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        Targets targets; // before the window, which builds its pages from the registry
        // Throws what a query would throw when the server goes away. The text is checked in the
        // message box further down.
        const auto fail = [] { throw sql::DbError(QStringLiteral("Lost connection to server during query"), QStringLiteral("2013")); };
        // Replaces the loader that Targets has just offered under the same name. Each branch
        // repeats the signature used there, because the four loaders take different arguments and
        // offer() is typed by them.
        core::Registry& r = core::registry();
        if (routine == QLatin1String("Zaladuj_czlonkow"))
            r.offer<void(QProgressBar*, bool)>(routine, [fail](QProgressBar*, bool) { fail(); });
        else if (routine == QLatin1String("Zaladuj_Akcje"))
            r.offer<void(core::MainContext&, QProgressBar*)>(routine, [fail](core::MainContext&, QProgressBar*) { fail(); });
        else if (routine == QLatin1String("Zaladuj_sprzet"))
            r.offer<void(core::MainContext&, int)>(routine, [fail](core::MainContext&, int) { fail(); });
        else
            r.offer<void(core::MainContext&)>(routine, [fail](core::MainContext&) { fail(); });
        Window w;
        w.ctx().czy_polaczono = true;
        w.showWithoutStart();
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        // Override cursors form a stack, so anything left from building or showing the window is
        // taken off first. The later check for no override cursor then speaks for the failed
        // command alone.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        QWidget* b = w->findChild<QPushButton*>(button);
        // The click is sent to the native window at the button's centre, mapped to window
        // coordinates, so it travels the way real mouse input does instead of calling the button
        // directly. The window has to be exposed for this, which showWithoutStart() waits for.
        QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {}, b->mapTo(b->window(), b->rect().center()));
        // Exactly one box: the failure must not be reported twice. The check also comes first
        // because it ends the test when there is no message, before last() is asked for one.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        QVERIFY(messages.last().text.contains(QStringLiteral("Lost connection to server during query")));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        // The command stopped where it failed: the list is open, the cursor is back, the page unchanged.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w.find<QTreeWidget>("lista_menu")->isVisible());
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
    }

    void inertWhileNotConnectedButTheBannerOpens()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        Targets targets; // before the window, which builds its pages from the registry
        Window w;
        w.showWithoutStart(); // nothing is connected
        // All six buttons of the side column are pressed in one go, and the checks after the loop
        // cover them together: no call, no option list, no new caption, no change of page.
        for (const char* b : {"p1", "p2", "p3", "P5", "p4", "Panel_wsz"})
            w.find<QPushButton>(b)->click();
        QVERIFY(targets.calls.isEmpty());
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Menu opcji"));
        // The test never sets a page, so this is the one the window opens with, and the presses
        // must not have left it.
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
        // The unit name in the side column needs the connection too.
        QTest::mouseClick(w.find<QLabel>("et_OSP"), Qt::LeftButton);
        QVERIFY(targets.calls.isEmpty());

        // The banner and the button lead to the same opener, hence the same name twice. Changing
        // the unit has to work without a connection, unlike the commands above. The bare names
        // also show that the main window was passed as owner.
        QTest::mouseClick(w->Panel_Head(), Qt::LeftButton);
        w.find<QPushButton>("zmien_jednostke")->click();
        QCOMPARE(targets.calls, (QStringList{QStringLiteral("zmien_jednostkeClick"), QStringLiteral("zmien_jednostkeClick")}));
        QVERIFY(messages.isEmpty());
    }

    void theWayBackToTheDesktop_data()
    {
        QTest::addColumn<int>("reminders");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("calls");
        // The setting is 0 for off and -1 for on, and the reminders are refreshed only in the
        // second case. The third row keeps them off, so its single call comes from leaving the
        // news page.
        QTest::newRow("reminders off") << 0 << int(core::A_czlonek) << QStringList{};
        QTest::newRow("reminders on") << -1 << int(core::A_Akcje) << QStringList{"Odwieprzypomnienia1Click"};
        QTest::newRow("from the news") << 0 << int(core::A_RSS) << QStringList{"Web_about_blank"};
    }
    void theWayBackToTheDesktop()
    {
        QFETCH(int, reminders);
        QFETCH(int, from);
        QFETCH(QStringList, calls);
        test::ProgramFolder folder;
        Targets targets; // before the window, which builds its pages from the registry
        Window w;
        // Works on a copy of the settings and hands it back through setUstawienia(); changing the
        // copy alone would not reach the window.
        core::Ustawienia u = w.ctx().ust();
        u.Ust_Przypomnienia = reminders;
        w.ctx().setUstawienia(u);
        w.ctx().czy_polaczono = true;
        w.showWithoutStart();
        // Opens the option list and changes the caption, so that the checks for a hidden list and
        // "Menu opcji" have something to undo. The load it causes is dropped from the record
        // below.
        w.find<QPushButton>("p2")->click();
        // Fills the search edits of all four pages, not just the page being left, since the way
        // back must empty every one of them. The templates page has no such edit and is missing
        // here.
        for (const char* name : {"znajdz_sprzet", "znajdz_czlonek", "znajdz_akcje", "znajdz_zawody"})
            w.find<QLineEdit>(name)->setText(QStringLiteral("Kowal"));
        w->PC1()->setCurrentIndex(from);
        targets.calls.clear();
        // The "Idź do Pulpit" button of a page.
        QVERIFY(core::registry().open(QStringLiteral("Cofnij_Pulpit1Click"), w.ctx(), w->PC1()->widget(from)));
        // The command got the page as its owner, yet "Odwieprzypomnienia1Click" is expected
        // without the suffix for another owner: the refresh has to be opened with the main window.
        QCOMPARE(targets.calls, calls);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: PULPIT"));
        QCOMPARE(w->statusPanel(2)->text(), QString());
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Menu opcji"));
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        // Emptied, each shows its prompt (never as its text, which a search would take).
        for (const char* name : {"znajdz_sprzet", "znajdz_czlonek", "znajdz_akcje", "znajdz_zawody"})
            QCOMPARE(w.find<QLineEdit>(name)->text(), QString());

        // Esc is the lighter way back: the search edits keep what was typed.
        w.find<QLineEdit>("znajdz_czlonek")->setText(QStringLiteral("Nowak"));
        // The page is set directly and the key goes to the window itself, so this part does not
        // depend on which widget has the focus.
        w->PC1()->setCurrentIndex(core::A_czlonek);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        QCOMPARE(w.find<QLineEdit>("znajdz_czlonek")->text(), QStringLiteral("Nowak"));
    }

    void theHoverColours()
    {
        test::ProgramFolder folder;
        Window w;
        w.showWithoutStart();
        core::Nawigacja& nav = *w->nawigacja();
        // Sends the enter event straight to the widget, without moving the real pointer.
        // sendEvent() returns after the event is handled, so the colours can be read at once.
        const auto enter = [&](QWidget* target) {
            QEvent e(QEvent::Enter);
            QCoreApplication::sendEvent(target, &e);
        };
        // Collects the buttons whose caption is cyan, in the fixed order of this loop and not in
        // the order they were entered. That is why "P5" stands before "Panel_wsz" in the
        // comparisons.
        const auto aqua = [&] {
            QStringList out;
            for (const char* b : {"p1", "p2", "p3", "P5", "p4", "Panel_wsz"})
                if (nav.kolorPodpisu(QString::fromLatin1(b)) == QColor(Qt::cyan))
                    out << QString::fromLatin1(b);
            return out;
        };
        QVERIFY(aqua().isEmpty());
        enter(w.find<QPushButton>("Panel_wsz"));
        QCOMPARE(aqua(), QStringList{"Panel_wsz"});
        // Over the competitions button the all-options button keeps its colour.
        enter(w.find<QPushButton>("P5"));
        QCOMPARE(aqua(), (QStringList{"P5", "Panel_wsz"}));
        enter(w.find<QPushButton>("p2"));
        // Entering "p2" takes the colour from both buttons that had it; only the competitions
        // button lets "Panel_wsz" keep it.
        QCOMPARE(aqua(), QStringList{"p2"});
        enter(w.find<QWidget>("Panel3"));
        QVERIFY(aqua().isEmpty());
        enter(w.find<QPushButton>("P5"));
        enter(w.find<QWidget>("Panel3"));
        // The same panel that cleared "p2" leaves "P5" coloured, and so does Panel4 below. It
        // takes the desktop page to clear it.
        QCOMPARE(aqua(), QStringList{"P5"});
        enter(w.find<QWidget>("Panel4"));
        QCOMPARE(aqua(), QStringList{"P5"});
        enter(w->PC1()->widget(core::A_Pulpit));
        QVERIFY(aqua().isEmpty());
        // Over the option list the reminder header turns bold.
        enter(w.find<QPushButton>("p1"));
        // In a Qt item view the rows are drawn on the viewport, a child widget that receives the
        // mouse events, so the event goes there and not to the tree itself.
        enter(w.find<QTreeWidget>("lista_menu")->viewport());
        QVERIFY(aqua().isEmpty());
        QVERIFY(w.find<QWidget>("Panel_przyp_nag")->font().bold());
    }
};

// qExec() returns 0 when all tests pass and otherwise the number that failed, which main() adds to
// its total.
int runNavigationTests(int argc, char** argv)
{
    TstNawigacja t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_nawigacja.moc"
