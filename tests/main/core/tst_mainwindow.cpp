// The main window offscreen: its shell before and after the start, the formats whatever the locale,
// the close question, the keys, and the registry it runs its commands through.
#include "main/core/Unit1.h"
#include "main/core/pulpit.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/frm_about.h"
#include "main/core/icons.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/base/appdir.h"
#include "platform/sql/query.h"
#include "tests.h"

#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <optional>

using namespace vorn;

namespace {

// A main window that goes when the test ends, however it ends.
class Window
{
public:
    // The assignment runs after the TForm1 constructor has returned, so Form1 does not yet get its
    // value from here while the window is being built.
    Window() : w(new core::TForm1()) { Form1 = w; }
    // A window that was already deleted during the test has left the pointer null, and deleting
    // null does nothing, so it is never deleted twice.
    ~Window() { delete w.data(); }
    core::TForm1* operator->() const { return w; }
    core::TForm1* get() const { return w; }
    // True once the window object is destroyed, not merely hidden. After that operator->, get()
    // and ctx() have no window to offer.
    bool gone() const { return w.isNull(); }
    core::MainContext& ctx() const { return w->context(); }
    void showAndStart() const
    {
        w->show();
        // The flag turns true after a good start and also after one stopped by a missing local
        // file, so it only says that the start is over. Callers look at stan_startu or
        // czy_polaczono for the outcome.
        QTRY_VERIFY_WITH_TIMEOUT(ctx().start_przerwany, 5000);
    }
    // Finds the action by object name, which is also how the tests tell apart entries with the
    // same caption. An unknown name gives null.
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }

private:
    // A QPointer becomes null by itself when the window is destroyed, which the closing tests rely
    // on.
    QPointer<core::TForm1> w;
};

QWidget* membersPage(core::MainContext&, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* date = new QDateEdit(QDate(2024, 3, 5), page);
    date->setObjectName(QStringLiteral("data_od_czlonek"));
    auto* amount = new QDoubleSpinBox(page);
    amount->setObjectName(QStringLiteral("kwota"));
    // With two decimals fixed, 2.5 is shown as "2,50".
    amount->setDecimals(2);
    amount->setValue(2.5);
    auto* search = new QLineEdit(page);
    search->setObjectName(QStringLiteral("znajdz_czlonek"));
    layout->addWidget(date);
    layout->addWidget(amount);
    layout->addWidget(search);
    return page;
}

} // namespace

// Each test makes its own program folder and then its own Window, and drives the form through
// actions, keys and the registry. Messages, dialogs and program starts go to recorders, which are
// created before the window and examined afterwards. Pages have to be registered before the Window
// is made, because its constructor builds them, while commands may be registered later, since they
// are looked up when they run. init() and cleanup() reset the shared registry around every test
// and every data row.
class TstMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The registry is shared by the whole test run, so it is emptied before the core entries
        // are put in; what a test adds must not reach the next one.
        core::registry().clear();
        core::register_core();
        // These cases look at the shell: its start only opens both databases. The whole start
        // sequence has its own tests.
        core::registry().offer<void(core::TForm1&)>(QStringLiteral("Timer1Timer"), {});
    }
    // Runs after failed tests as well. Many registered commands capture local variables of the
    // test by reference, so they must not stay behind once the test has returned.
    void cleanup() { core::registry().clear(); }

    // The window is only constructed here, never shown, so the start has not run and these are the
    // values the constructor leaves.
    void theShellBeforeTheStart()
    {
        test::ProgramFolder folder;
        // Removed beforehand, so that finding the folder further down proves the constructor made
        // it.
        QDir(folder.file(QStringLiteral("tmp_obj"))).removeRecursively();
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        Window w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Ardeno Werdan 3.0"));
        QCOMPARE(w->Panel_Head()->text(), QStringLiteral("      Aktywna Jednostka OSP: BRAK"));
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Rok: "));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: PULPIT"));
        QCOMPARE(w->et_rok()->text(), QStringLiteral("Rok: "));
        // The context already has the year of the pinned clock, while the year labels above still
        // show none.
        QCOMPARE(w.ctx().rok_roboczy(), QStringLiteral("2026"));
        QVERIFY(!w.ctx().czy_polaczono);
        QVERIFY(!w.ctx().czy_dane_jednostki);
        QVERIFY(QFileInfo(folder.file(QStringLiteral("tmp_obj"))).isDir());
        // Pages by index; none is registered, so each is an empty page; the connecting page shows.
        QCOMPARE(w->PC1()->count(), core::stronCount);
        QCOMPARE(w->PC1()->widget(0)->objectName(), QStringLiteral("A_Pulpit"));
        QCOMPARE(w->PC1()->widget(8)->objectName(), QStringLiteral("A_RSS"));
        QVERIFY(w->PC1()->widget(3)->children().isEmpty());
        // The desktop page comes up only after both databases are open.
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
    }

    // The about box labels are the reference: the build number in the context and the caption of
    // the updates entry must agree with them.
    void versionAndBuildFromTheAboutBox()
    {
        test::ProgramFolder folder;
        Window w;
        // Never shown; it is built only so that its labels can be read.
        core::TF_about about;
        QCOMPARE(about.wwww()->text(), QStringLiteral("Wersja 3.0"));
        QCOMPARE(about.Label2()->text(), QStringLiteral(" Kompilacja (Build): 1739"));
        QCOMPARE(w.ctx().nr_kompilacji, 1739);
        // The same build number kept as text beside the integer above.
        QCOMPARE(w.ctx().obecna_wersja, QStringLiteral("1739"));
        QAction* updates = w.action("New_aktualizacje");
        QVERIFY(updates);
        QCOMPARE(updates->text(), QStringLiteral("Aktualizacje: Twoja Wersja 3.0 Kompilacja : 1739"));
        // The caption is filled in although the entry is hidden.
        QVERIFY(!updates->isVisible());
    }

    // Both functions read the about box label. The number after the colon is returned as an
    // integer, or 0 when there is none. The text form drops "(Build)", so " Kompilacja (Build):
    // 1739" becomes " Kompilacja : 1739", and without a number it ends after the colon and the
    // blank.
    void buildNumber_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("as shipped") << " Kompilacja (Build): 1739" << 1739 << " Kompilacja : 1739";
        QTest::newRow("next build") << " Kompilacja (Build): 1800" << 1800 << " Kompilacja : 1800";
        QTest::newRow("no number") << " Kompilacja (Build): " << 0 << " Kompilacja : ";
    }
    void buildNumber()
    {
        QFETCH(QString, label);
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(core::buildNumber(label), number);
        QCOMPARE(core::buildText(label), text);
    }

    void theAboutBoxOpensFromTheMenu()
    {
        test::ProgramFolder folder;
        test::ModalDriver modal;
        Window w;
        QString shownBuild;
        // Registered before the trigger, because the menu action returns only when the dialog has
        // closed. The lambda runs while the dialog is open and closes it through its button; the
        // build text is copied out because the dialog may not be used afterwards.
        modal.expect(QStringLiteral("TF_about"), [&](QDialog* d) {
            shownBuild = d->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            QCOMPARE(d->windowTitle(), QStringLiteral("O programie..."));
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        w.action("Oprogramie1")->trigger();
        // If no dialog had appeared, the checks in the lambda would have been skipped in silence;
        // this line makes that a failure.
        QVERIFY(modal.allUsed());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QCOMPARE(shownBuild, QStringLiteral(" Kompilacja (Build): 1739"));
    }

    // A good start ends with state 0, both connections answering, the desktop page in front and no
    // message shown.
    void theStartOpensBothDatabases()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        Window w;
        w.showAndStart();
        QCOMPARE(w.ctx().stan_startu, 0);
        QVERIFY(w.ctx().czy_polaczono);
        QVERIFY(messages.isEmpty());
        try {
            QCOMPARE(sql::scalar(w.ctx().Polacz(), QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt(), 1);
            // The condition is never true, so the count is 0 whatever the table holds. The query
            // only has to show that the shared connection works and the table exists.
            QCOMPARE(sql::scalar(w.ctx().Polacz_mysql(), QStringLiteral("SELECT COUNT(*) FROM Archiwa WHERE 1 = 0")).toInt(), 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        // A later activation does not start it again.
        w->FormActivate();
        // An idle timer shows that the second activation has not set the start going again.
        QVERIFY(!w->Timer1()->isActive());
    }

    // Without the local file the start stops with state 2, one message and a note in the title
    // bar, and does not go on to open the shared database.
    void aMissingLocalFileEndsTheStart()
    {
        test::ProgramFolder folder(false);
        test::MessageRecorder messages;
        Window w;
        w.showAndStart();
        QCOMPARE(w.ctx().stan_startu, 2);
        QVERIFY(!w.ctx().czy_polaczono);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Uszkodzona Instalacja..."));
        QCOMPARE(messages.last().kind, 2);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(" - BŁĄD Połączenia do bazy!")));
        // The second argument, false, stops QSqlDatabase::database() from opening the connection
        // itself, which it does by default and which would spoil the check.
        QVERIFY(!QSqlDatabase::database(w.ctx().sharedConnectionName(), false).isOpen());
    }

    void theFormatsWhateverTheLocale()
    {
        // A default-constructed QLocale is a copy of the current default, kept here to be put back
        // at the end.
        const QLocale previous;
        // American settings would give "2.50" and the month first, so the expected forms can only
        // come from the program itself.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        test::ProgramFolder folder;
        test::PinnedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        // Has to come before the Window, whose constructor asks the registry for its pages.
        core::registry().setPage(core::A_czlonek, membersPage);
        Window w;
        QWidget* page = w->PC1()->widget(core::A_czlonek);
        QCOMPARE(page->findChild<QDateEdit*>(QStringLiteral("data_od_czlonek"))->text(), QStringLiteral("2024-03-05"));
        QCOMPARE(page->findChild<QDoubleSpinBox*>(QStringLiteral("kwota"))->text(), QStringLiteral("2,50"));
        QCOMPARE(page->objectName(), QStringLiteral("A_czlonek"));
        // The "<" right behind the date makes sure that no time of day follows it.
        QVERIFY(w.ctx().Logo_data.contains(QStringLiteral("Wydrukowano: 2024-03-05<")));
        QCOMPARE(w.ctx().rok_roboczy(), QStringLiteral("2024"));
        QCOMPARE(core::FloatToStr(2.5), QStringLiteral("2,5"));
        // No thousands separator appears, and .125 has an exact binary value, so rounding plays no
        // part in the comparison.
        QCOMPARE(core::FloatToStr(-1234567.125), QStringLiteral("-1234567,125"));
        QLocale::setDefault(previous);
    }

    // One window goes through both answers: 0 refuses and must leave everything running, 1 accepts
    // and must take down the window, both connections and the message file.
    void theCloseQuestionAndItsRefusal()
    {
        test::ProgramFolder folder;
        // Written before the start so that the last check can show that an accepted close deletes
        // it.
        folder.writeFile(QStringLiteral("message.dat"), "Informacja od producenta");
        test::MessageRecorder messages;
        Window w;
        w.showAndStart();
        QVERIFY(w.ctx().czy_polaczono);

        // Queued before the trigger, because the question is asked and answered while the action
        // runs.
        messages.answerNext(0);
        w.action("Zamknij2")->trigger();
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message asked = messages.last();
        QCOMPARE(asked.box, ui::Message::Box::Komunikat);
        QCOMPARE(asked.kind, 3);
        QCOMPARE(asked.title, QStringLiteral("Zamknięcie..."));
        QCOMPARE(asked.text, QStringLiteral("Czy napewno chcesz zamknąć Ardeno Werdan?"));
        // Gives the event loop time to carry out a delayed close or deletion, so that the checks
        // below would notice one.
        QTest::qWait(50);
        QVERIFY(!w.gone());
        QVERIFY(w->isVisible());
        QVERIFY(w.ctx().Polacz().isOpen());

        // The second attempt uses another action, Zamknij1, which must ask the same question.
        messages.answerNext(1);
        w.action("Zamknij1")->trigger();
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.last().kind, 3);
        // The window may be deleted only after the action has returned, so the test waits for it
        // instead of looking once.
        QTRY_VERIFY(w.gone());
        // contains() is stricter than a closed connection: the connection names must have been
        // removed altogether.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Polacz")));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Polacz_mysql")));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("message.dat"))));
    }

    // Unlike the two closing actions, close() on the window puts no question, yet it still empties
    // the lists and removes the connections.
    void closingByTheFrameAsksNothing()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        Window w;
        w.showAndStart();
        w.ctx().addToLista(core::Lista::nazwisk, QStringLiteral("Kowalski Jan"));
        // Attached after the entry was added, so any signal it records comes from the closing.
        QSignalSpy cleared(&w.ctx(), &core::MainContext::listChanged);
        w->close();
        QVERIFY(messages.isEmpty());
        QVERIFY(!cleared.isEmpty());
        QTRY_VERIFY(w.gone());
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Polacz")));
    }

    // Nothing is started or shown here: the labels must react to the context's changes at once,
    // without an event loop.
    void theBannerAndTheYearFollowTheContext()
    {
        test::ProgramFolder folder;
        Window w;
        core::UnitData unit;
        unit.nazwa = QStringLiteral("OSP Psarskie");
        w.ctx().setActiveUnit(QStringLiteral("1234563218"), unit);
        // The banner puts blanks before the unit's name, while the et_OSP label shows the bare
        // name.
        QCOMPARE(w->Panel_Head()->text(), QStringLiteral("     OSP Psarskie"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("et_OSP"))->text(), QStringLiteral("OSP Psarskie"));
        // Clearing the unit brings back the text the window was built with, taken here from the
        // program's constant.
        w.ctx().clearActiveUnit();
        QCOMPARE(w->Panel_Head()->text(), core::noUnitBanner);
        w.ctx().setRok_roboczy(QStringLiteral("2019"));
        QCOMPARE(w->et_rok()->text(), QStringLiteral("Rok: 2019"));
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Rok: 2019"));
    }

    void escapeReturnsToTheDesktop()
    {
        test::ProgramFolder folder;
        core::registry().setPage(core::A_czlonek, membersPage);
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Panel 2 gets a text so that the test can tell whether Esc cleared it: it must stay on
        // the desktop and go on any other page.
        w->setStatusPanel(2, QStringLiteral("Zapisanych Członków: 3"));

        // On the desktop Esc changes nothing.
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("Zapisanych Członków: 3"));

        // The page is switched directly and the caption set by hand in the next line, to imitate a
        // user who has opened the list. Esc must then undo all of it: page, both status panels and
        // the side heading.
        w->PC1()->setCurrentIndex(core::A_czlonek);
        w->setStatusPanel(1, QStringLiteral("Jesteś w: Lista członków OSP"));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Jesteś w: PULPIT"));
        QCOMPARE(w->statusPanel(2)->text(), QString());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Panel3"))->text(), QStringLiteral("Menu opcji"));
    }

    // Ctrl+Z is tied to the search field of the page in front, found on this page as
    // "znajdz_czlonek". It must work while another field has the focus.
    void ctrlZReachesThePagesSearch()
    {
        test::ProgramFolder folder;
        core::registry().setPage(core::A_czlonek, membersPage);
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* search = w->PC1()->widget(core::A_czlonek)->findChild<QLineEdit*>(QStringLiteral("znajdz_czlonek"));
        w->PC1()->setCurrentIndex(core::A_czlonek);
        auto* date = w->PC1()->widget(core::A_czlonek)->findChild<QDateEdit*>(QStringLiteral("data_od_czlonek"));
        date->setFocus();
        // With Shift added it is a different key combination and must leave the focus alone.
        QTest::keyClick(date, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->focusWidget() != search);
        QTest::keyClick(date, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->focusWidget(), search);
    }

    void theReminderTextColumnFollowsTheWidth()
    {
        test::ProgramFolder folder;
        // The real desktop page is needed here, since the list of reminders belongs to it.
        core::registry().setPage(core::A_Pulpit, [](core::MainContext&, QWidget* parent) -> QWidget* {
            return new core::TA_Pulpit(parent);
        });
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* reminders = w->findChild<QTreeWidget*>(QStringLiteral("Lista_przypom"));
        reminders->setParent(nullptr); // on its own, so the test sets its width
        // After setParent(nullptr) the window no longer deletes the list. The guard does so on
        // every way out, including a failed check.
        const auto gone = qScopeGuard([reminders] { delete reminders; });
        reminders->resize(800, 200);
        reminders->show();
        const int first = reminders->columnWidth(0);
        // The text column takes what the others leave: in a viewport 800 wide with a first column
        // of 100, it would get 800 - 100 - 300 = 400. The check is repeated for a while because
        // the widths may settle only after events are handled.
        QTRY_COMPARE(reminders->columnWidth(2), reminders->viewport()->width() - first - 300);
        // Narrower than the first columns: they keep their widths and the list scrolls.
        reminders->resize(250, 200);
        QTRY_VERIFY(reminders->viewport()->width() < first + 300);
        QCOMPARE(reminders->columnWidth(0), first);
        QCOMPARE(reminders->columnWidth(1), 300);
    }

    void everyOptionHasAnIcon()
    {
        // The indices of the side column's option lists.
        for (int index : {3, 9, 10, 11, 13, 14, 15, 23, 25, 26, 27, 35, 42, 52, 59, 71, 78, 79, 84, 85, 69, 70}) {
            // The index is put in the failure text, since the loop would otherwise not tell which
            // icon is missing.
            QVERIFY2(!core::iconName(index).isEmpty(), qPrintable(QString::number(index)));
            QVERIFY2(!core::icon(index).isNull(), qPrintable(QString::number(index)));
        }
        // A man and a woman in the members list must not look alike.
        QVERIFY(core::icon(69).pixmap(16).toImage() != core::icon(70).pixmap(16).toImage());
    }

    // A command, task or routine offered later runs from the menu, the dispatcher and the registry.
    // (Asking for a name nobody offered stops a test run: tst_registry_names checks them all.)
    void registeredNamesRun()
    {
        // The three commands are registered after the window has been made, so they are found only
        // if names are looked up at the moment of use.
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ShellRecorder shell;
        test::ModalDriver modal;
        Window w;
        core::MainContext& ctx = w.ctx();
        int opened = 0;
        int task = 0;
        int search = 0;
        core::registry().setOpener(QStringLiteral("czas_pracyClick"), [&](core::MainContext&, QWidget* owner) {
            // Commands opened from the window must receive that window as the owner.
            QCOMPARE(owner, static_cast<QWidget*>(w.get()));
            ++opened;
        });
        core::registry().setTask(6, [&](core::MainContext&, QWidget*) { ++task; });
        core::registry().offer<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"),
                                                         [&](core::MainContext&) { ++search; });
        w.action("czas_pracy")->trigger();
        w->Wykonaj_zadanie(6);
        // The call returns whether a routine was found under this name; the counter below shows
        // that it really ran.
        QVERIFY(core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), ctx));
        QCOMPARE(opened, 1);
        QCOMPARE(task, 1);
        QCOMPARE(search, 1);
        // Nothing may happen beside the registered commands: no message, no program start, no
        // dialog.
        QVERIFY(messages.isEmpty());
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(modal.shown().isEmpty());
    }

    // One row per entry: object name, caption, visibility and the registered name it must run.
    // Entries in different places may share a handler, as "ZarzadOSP1" and "Zarzad" do. Hidden
    // entries are listed too, because triggering them must still work.
    void everyEntryOfTheMenuAndTheToolBar_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("handler");
        // Captions are decoded as UTF-8 for their Polish letters; object and handler names are
        // plain ASCII, for which Latin-1 is enough.
        const auto row = [](const char* action, const char* caption, bool visible, const char* handler) {
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromUtf8(caption) << visible
                                  << QString::fromLatin1(handler);
        };
        row("JednostkaOSP1", "Jednostka OSP", true, "JednostkaOSP1Click");
        row("ZarzadOSP1", "Zarząd OSP", true, "ZarzadClick");
        row("RodzajeInterwencji1", "Rodzaje Interwencji", true, "RodzajeInterwencji1Click");
        row("RodzajeCzonkw1", "Rodzaje Członków", true, "RodzajeCzonkw1Click");
        row("RodzajeSzkole1", "Rodzaje Szkoleń", true, "RodzajeSzkole1Click");
        row("RodzajeOdznacze1", "Rodzaje Odznaczeń", true, "RodzajeOdznacze1Click");
        row("Kodypocztowe1", "Kody pocztowe", true, "Kodypocztowe1Click");
        row("Kreatorraportw1", "Kreator raportów", true, "rap_miesClick");
        row("Statystyki1", "Statystyki", true, "StatystykiClick");
        row("Zestawienieroczneakcji1", "Zestawienie roczne [Akcje]", true, "Zestawienieroczneakcji1Click");
        row("ZestawienieroczneCao1", "Zestawienie roczne [Całość]", true, "ZestawienieClick");
        row("Statystykiglobalne2", "Statystyki globalne", true, "Statystykiglobalne2Click");
        row("Czaspracy1", "Czas pracy", true, "czas_pracyClick");
        row("Szblonydokumentw1", "Szblony dokumentów", true, "Szblonydokumentw1Click");
        row("Powiadomieniaemail1", "Powiadomienia e-mail", false, "Powiadomieniaemail1Click");
        row("EdytorImieninKalendarium1", "Edytor Imienin - Kalendarium", true, "EdytorImieninKalendarium1Click");
        row("Budzet1", "Budżet", true, "BudzetClick");
        row("Vixel1", "Vixel", true, "Vixel1Click");
        row("Vomex1", "Vomex", true, "Vomex1Click");
        row("Vlens1", "Vlens", true, "Vlens1Click");
        row("estypoczenia1", "Testy połączenia", true, "estypoczenia1Click");
        row("Ustawienia1", "Ustawienia aplikacji", true, "Ustawienia1Click");
        row("Naprawbaz1", "Napraw bazę", true, "Naprawbaz1Click");
        row("Wylijbazdoanalizy1", "Wyślij bazę do analizy...", true, "analiza_bazyClick");
        row("VORN_Import", "Importuj bazę Ardeno", true, "VORN_ImportClick");
        row("wszystkie_przypomnienia", "Wszystkie przypomnienia", true, "PowiadomieniaClick");
        row("Zmierok1", "Zmień rok", true, "Zmierok1Click");
        row("Oczytymczasowepliki1", "Oczyść tymczasowe pliki", true, "Oczytymczasowepliki1Click");
        row("IDJednostkiOSP1", "Identyfikator Jednostki OSP", false, "IDJednostkiOSP1Click");
        row("New_aktualizacje", "Aktualizacje", false, "New_aktualizacjeClick");
        row("Oprogramie1", "O programie", true, "Oprogramie1Click");
        row("Pomoc2", "Pomoc [F1]", true, "Pomoc2Click");
        // This entry and the next three run the same command name.
        row("PolskiZwizekOSP1", "Polski Związek OSP", true, "PolskiZwizekOSP1Click");
        row("Bezpieczestwo1", "Bezpieczeństwo", true, "PolskiZwizekOSP1Click");
        row("Statutwzorcowy1", "Statut wzorcowy", true, "PolskiZwizekOSP1Click");
        row("PodstawyprawneOSP1", "Podstawy prawne OSP", true, "PolskiZwizekOSP1Click");
        row("KanayRSS1", "Kanał RSS", true, "KanayRSS1Click");
        row("ZdalnapomocTeamViewer1", "Zdalna pomoc - TeamViewer", true, "ZdalnapomocTeamViewer1Click");
        row("Stonaaplikacji1", "Stona aplikacji", true, "Stonaaplikacji1Click");
        // The tool bar.
        row("Zarzad", "Zarząd", true, "ZarzadClick");
        row("Jednostka", "Jednostka OSP", true, "JednostkaOSP1Click");
        row("Budzet", "Budżet", true, "BudzetClick");
        row("sprzet", "Sprzęt", false, "sprzetClick");
        row("terminarz", "Terminarz", true, "terminarzClick");
        row("czas_pracy", "Czas pracy", true, "czas_pracyClick");
        row("ustawienia", "Ustawienia", true, "Ustawienia1Click");
        // The "Raportowanie" drop-down.
        row("rap_mies2", "Kreator raportów", true, "rap_miesClick");
        row("Statystyki2", "Statystyki", true, "StatystykiClick");
        // Same caption as the menu's entry above but a different handler:
        // "Zestawienieroczneakcji1Click" there, "ZestawienieroczneAkcje1Click" here. Both names
        // have to be registered.
        row("ZestawienieroczneAkcje1", "Zestawienie roczne [Akcje]", true, "ZestawienieroczneAkcje1Click");
        row("Zestawienieroczne2", "Zestawienie roczne [Całość]", true, "ZestawienieClick");
        row("Statystykiglobalne1", "Statystyki globalne", true, "Statystykiglobalne2Click");
        row("Czaspracy2", "Czas pracy", true, "czas_pracyClick");
        row("Szablonydokumentw2", "Szablony dokumentów", true, "Szblonydokumentw1Click");
    }

    void everyEntryOfTheMenuAndTheToolBar()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(QString, handler);
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ShellRecorder shell;
        test::ModalDriver modal;
        // Drops what init() put in, so the only command that can answer is the one registered
        // below for this row.
        core::registry().clear();
        Window w;
        QAction* entry = w->findChild<QAction*>(action);
        QVERIFY(entry);
        // The update page's caption carries the version, set at start.
        if (action == QLatin1String("New_aktualizacje"))
            QVERIFY2(entry->text().startsWith(caption + QStringLiteral(": Twoja Wersja")), qPrintable(entry->text()));
        else
            QCOMPARE(entry->text(), caption);
        QCOMPARE(entry->isVisible(), visible);

        int ran = 0;
        // Counts the runs under the expected name. An entry tied to another name would leave the
        // count at 0, and one connected twice would make it 2.
        core::registry().setOpener(handler, [&](core::MainContext&, QWidget* owner) {
            QCOMPARE(owner, static_cast<QWidget*>(w.get()));
            ++ran;
        });
        entry->trigger();
        QCOMPARE(ran, 1);
        QVERIFY(messages.isEmpty());
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(modal.shown().isEmpty());
        QVERIFY(!w.gone());
    }

    // Checks what the table of entries leaves out: whole menus that are hidden, a disabled entry,
    // tool tips and the order of entries in the drop-down and on the tool bar.
    void theHiddenMenusAndTheReportDropDown()
    {
        test::ProgramFolder folder;
        Window w;
        const auto menu = [&](const char* name) { return w->findChild<QMenu*>(QString::fromLatin1(name)); };
        QVERIFY(!menu("Sowniki1")->menuAction()->isVisible());
        QVERIFY(!menu("Dodatki1")->menuAction()->isVisible());
        QVERIFY(!w.action("Wynajemsali1")->isEnabled());
        QCOMPARE(w.action("Wicejododatkach1")->text(), QStringLiteral("Więcej o dodatkach"));
        QCOMPARE(menu("Aktualizacje1")->menuAction()->isVisible(), true);

        QStringList dropDown;
        for (QAction* a : w->Menu_raport()->actions())
            dropDown << a->text();
        QCOMPARE(dropDown, (QStringList{QStringLiteral("Kreator raportów"), QStringLiteral("Statystyki"),
                                        QStringLiteral("Zestawienie roczne [Akcje]"),
                                        QStringLiteral("Zestawienie roczne [Całość]"),
                                        QStringLiteral("Statystyki globalne"), QStringLiteral("Czas pracy"),
                                        QStringLiteral("Szablony dokumentów")}));
        QCOMPARE(w.action("raporty")->text(), QStringLiteral("Raportowanie"));
        QCOMPARE(w.action("raporty")->toolTip(), QStringLiteral("Raporty - Statystyki"));
        QCOMPARE(w.action("czas_pracy")->toolTip(), QStringLiteral("Rozliczenie czasów pracy"));
        // The tool button and the registered command both pop the drop-down up.
        w.action("raporty")->trigger();
        QTRY_VERIFY(w->Menu_raport()->isVisible());
        // Closed before the second way is tried, so that its being visible again can only come
        // from the registered command.
        w->Menu_raport()->close();
        QVERIFY(core::registry().open(QStringLiteral("raportyClick"), w.ctx(), w.get()));
        QTRY_VERIFY(w->Menu_raport()->isVisible());
        w->Menu_raport()->close();
        // Hidden actions and those without a text, such as separators, are skipped. "Sprzęt" is
        // therefore missing from the expected list although the action exists.
        QStringList bar;
        for (QAction* a : w->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->actions())
            if (a->isVisible() && !a->text().isEmpty())
                bar << a->text();
        QCOMPARE(bar, (QStringList{QStringLiteral("Zarząd"), QStringLiteral("Jednostka OSP"), QStringLiteral("Budżet"),
                                   QStringLiteral("Terminarz"), QStringLiteral("Czas pracy"),
                                   QStringLiteral("Raportowanie"), QStringLiteral("Ustawienia"),
                                   QStringLiteral("Zamknij")}));
        QCOMPARE(w->et_rok()->toolTip(), QStringLiteral("Zmień rok"));
    }

    void theDesktopsStatisticHeaders()
    {
        test::ProgramFolder folder;
        // June is needed for the month name checked at the end.
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        Window w;
        // Set as a finished start leaves it, and before show(), since showing the window is what
        // sets the start going in showAndStart().
        w.ctx().start_przerwany = true;
        w->resize(974, 633);
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // When the variable names a folder, a picture of the desktop is saved there to be looked
        // at; without it the test saves nothing.
        const QByteArray grabs = qgetenv("VORN_GRAB_DIR");
        if (!grabs.isEmpty())
            w->PC1()->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/desktop.png"));
        for (const char* name : {"Panel_mies_ilosc", "Panel_mies_godz", "Panel_rok_ilosc", "Panel_rok_godz"}) {
            auto* header = w->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(header->font().bold());
            // White letters on grey: the edge is the grey, the caption's strokes are white.
            const QImage picture = header->grab().toImage();
            // One pixel in from the corner is clear of the letters, so it shows the background.
            QCOMPARE(picture.pixelColor(1, 1), QColor(128, 128, 128));
            int white = 0;
            // Counts pixels that are exactly white; the smoothed edges of letters are not counted.
            // More than 20 are required, so a few stray pixels do not pass for a caption.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    white += picture.pixelColor(x, y) == QColor(Qt::white);
            QVERIFY2(white > 20, name);
        }
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Panel_mies_ilosc"))->text(), QStringLiteral("Wyjazdy - CZERWIEC"));
    }

    // The missing account is a row of its own, because the module must still be started then, with
    // an empty id.
    void theBudgetModuleStartsBesideTheProgram_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("account");
        QTest::newRow("the account's id") << true << QStringLiteral("7");
        QTest::newRow("no account registered") << true << QString();
        QTest::newRow("module missing") << false << QStringLiteral("7");
    }
    // The module is asked for twice, by the tool button and by task 31, so two program starts or
    // two messages are expected.
    void theBudgetModuleStartsBesideTheProgram()
    {
        QFETCH(bool, present);
        QFETCH(QString, account);
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ShellRecorder shell;
        const QString program = programExecutable(QStringLiteral("VORN_Budzet.exe"));
        std::optional<test::StandInProgram> module;
        if (present)
            module.emplace(folder, QStringLiteral("VORN_Budzet.exe"));
        Window w;
        w.ctx().HEAD_ID = account;
        w.action("Budzet")->trigger();
        w->Wykonaj_zadanie(31);
        QVERIFY(!w.gone());
        if (present) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(shell.calls().size(), 2);
            for (const shell::Call& call : shell.calls()) {
                QCOMPARE(call.verb, QStringLiteral("start"));
                QCOMPARE(call.target, program);
                // A list with one element even when the account is empty: the argument is passed
                // as an empty string and not left out.
                QCOMPARE(call.arguments, QStringList{account});
            }
        } else {
            QVERIFY(shell.calls().isEmpty());
            // One message for each way of starting, and no attempt to run the program in between.
            QCOMPARE(messages.messages().size(), 2);
            QCOMPARE(messages.last().title, QStringLiteral("Brak aplikacji..."));
            QCOMPARE(messages.last().kind, 1);
            QCOMPARE(messages.last().text, QStringLiteral("Nie mogę odszukać aplikacji: Ardeno Budżet na Twoim dysku\r\n"
                                                          "Ponowna instalacja Ardeno powinna naprawić problem"));
        }
    }

    void theWindowsMadeAtStartComeInOrder()
    {
        test::ProgramFolder folder;
        Window w;
        QStringList made;
        // Returns a function that makes a named dialog and notes the name. The name is captured by
        // value because the returned function outlives the factory call; the list is captured by
        // reference so that every dialog is noted in the same place.
        const auto factory = [&made](const QString& name) {
            return [&made, name](core::MainContext&, QWidget* owner) -> QWidget* {
                made << name;
                auto* d = new QDialog(owner);
                d->setObjectName(name);
                return d;
            };
        };
        // Registered with the numbers 6, 2, 3, while the expected order is 2, 3, 6: the number
        // decides the order and not the sequence of the calls.
        core::registry().addWindow(6, QStringLiteral("F_Jednostki_OSP"), factory(QStringLiteral("F_Jednostki_OSP")));
        core::registry().addWindow(2, QStringLiteral("F_Nowy_czlonek"), factory(QStringLiteral("F_Nowy_czlonek")));
        core::registry().addWindow(3, QStringLiteral("F_Ustawienia"), factory(QStringLiteral("F_Ustawienia")));
        core::registry().createWindows(w.ctx(), w.get());
        // The second call must make nothing new; otherwise the list of names would hold six
        // entries instead of three.
        core::registry().createWindows(w.ctx(), w.get());
        QCOMPARE(made, QStringList({"F_Nowy_czlonek", "F_Ustawienia", "F_Jednostki_OSP"}));
        QWidget* settings = core::registry().window(QStringLiteral("F_Ustawienia"));
        QVERIFY(settings);
        QCOMPARE(settings->parentWidget(), static_cast<QWidget*>(w.get()));
        // The windows are only prepared at this point and stay hidden until something shows them.
        QVERIFY(!settings->isVisible());
    }
};

// The test object lives on the stack for the whole run, and the value returned is 0 only when
// every test passed.
int runMainWindowTests(int argc, char** argv)
{
    TstMainWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainwindow.moc"
