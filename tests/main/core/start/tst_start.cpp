// The whole start of the main program offscreen, against the scratch database and a temporary
// program folder: one case per start state, the login before the unit choice, the working year.
#include "fixture.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/register_core.h"
#include "main/core/jednostki_osp.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "main/core/start.h"
#include "platform/auth/password.h"
#include "tests.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace vorn;
using fixture::Window;

namespace {

// Typed key by key, as the user types.
void typeKeys(QLineEdit* edit, const QString& text)
{
    // Each character goes as its own key click with Key_unknown and the text attached, so the edit
    // takes the text and no key code has to exist for letters such as "ż". "Straż-2026" arrives as
    // ten clicks.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// What the start calls of the parts not built yet, recorded in order with the windows it opens.
struct Calls
{
    QStringList order;
    // Sampled inside the unit choice handler, because the flag read after the start would not tell
    // when the connection was declared. It stays false if that dialog never opens.
    bool connectedAtUnitChoice = false;

    // The unit choice: its list of the account's units, the unit chosen (or none).
    void unitChoice(test::ModalDriver& modal, core::MainContext& ctx, bool choose)
    {
        // Only registers the handler; it runs later, when the start shows the dialog, so this must
        // be called before the start. The handler keeps this object and the context by reference,
        // and both have to live until then. The flag "choose" is copied.
        modal.expect(QStringLiteral("TF_Jednostki_OSP"), [this, &ctx, choose](QDialog* d) {
            order << QStringLiteral("unit choice");
            connectedAtUnitChoice = ctx.czy_polaczono;
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
            if (choose) {
                // The list may still be filling when the dialog comes up, so the check retries
                // instead of reading the count once. A failed check in here leaves the handler,
                // not the test function, so the callers look at the modal driver and the order
                // afterwards.
                QTRY_VERIFY(list->topLevelItemCount() > 0);
                // The unit is found by its exact NIP in column 0, not by its position, so the
                // sorting of the list does not matter.
                const QList<QTreeWidgetItem*> found = list->findItems(fixture::nipId, Qt::MatchExactly, 0);
                QVERIFY(!found.isEmpty());
                list->setCurrentItem(found.first());
                d->findChild<QPushButton*>(QStringLiteral("Zaloguj"))->click();
            } else {
                d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
            }
        });
    }

    // The login: the password typed, then OK.
    void login(test::ModalDriver& modal, const QString& password)
    {
        // The password is captured by value: the handler runs after this function has returned,
        // when a reference to a temporary argument would dangle.
        modal.expect(QStringLiteral("TF_Logowanie"), [this, password](QDialog* d) {
            order << QStringLiteral("login");
            typeKeys(d->findChild<QLineEdit*>(QStringLiteral("haslo")), password);
            d->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
    }

    // The head account window, closed as it stands.
    void headAccountClosed(test::ModalDriver& modal)
    {
        modal.expect(QStringLiteral("TF_Jednostka"), [this](QDialog* d) {
            order << QStringLiteral("head account");
            d->done(QDialog::Rejected);
        });
    }

    Calls()
    {
        core::Registry& r = core::registry();
        // The registers' pages are not built here.
        for (const QString& name : core::unitListClearers())
            r.offer<void(core::MainContext&)>(name, [](core::MainContext&) {});
        // The opener hands back a null widget, so this name is known to the registry without any
        // page being built for it.
        r.addWindow(2, QStringLiteral("F_Nowy_czlonek"), [](core::MainContext&, QWidget*) -> QWidget* { return nullptr; });
        r.offer(core::names::Szukaj_przypomnien,
                                          [this](core::MainContext&) { order << QStringLiteral("reminders"); });
        r.offer(core::names::Laduj_Statystyke_wyjazdow,
                                          [this](core::MainContext&) { order << QStringLiteral("statistics"); });
        r.offer(core::names::Sprawdz_aktualizacje,
                                     [this](core::TForm1&) { order << QStringLiteral("update check"); });
        // The templates are the first step recorded in each start that gets past the connection,
        // which makes this entry the mark of how far a start came: an order of "templates" alone
        // means it stopped at the login.
        r.offer(
            core::names::Zaladuj_szablony, [this](core::MainContext&, QProgressBar* bar) {
                // The progress bar passed in is part of the check. A null bar, or one with another
                // name than Pasek2, records the second text, and the comparison of the order then
                // fails with words that tell the cause.
                order << (bar && bar->objectName() == QLatin1String("Pasek2") ? QStringLiteral("templates")
                                                                              : QStringLiteral("templates without Pasek2"));
            });
    }
};

// The commands a failed start switches off.
const char* const toolCommands[] = {"raporty", "ustawienia", "terminarz", "sprzet", "Jednostka", "Zarzad", "czas_pracy"};

// The line on the connecting page that tells the outcome of the connection, read as the user sees
// it. Both the failed and the successful starts are checked through it.
QString label1(const Window& w) { return w.find<QLabel>("Label1")->text(); }

} // namespace

// Each case prepares the local file and the shared database, then builds the message recorder,
// modal driver, window and Calls, registers the dialogs it expects, and only then calls start().
// The order matters, since the start shows modal dialogs while it runs and the handlers must be
// waiting for them. The state is read from the context and the widgets afterwards, with the
// dialogs' own moments sampled in their handlers.
class TstStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. A failure here makes Qt Test skip the
    // function itself, so no case runs on a database that could not be cleared. The exception is
    // caught to report its text as the failure.
    void init()
    {
        // The registry is one for the whole process, so it is emptied before the core registers
        // its entries again; Calls then adds its own on top.
        core::registry().clear();
        core::register_core();
        try {
            fixture::clearShared();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
    // Qt Test calls this after the test function has returned, when its local Calls object is
    // already destroyed. The registry still holds lambdas pointing to that object, and clearing
    // drops them before the next case.
    void cleanup() { core::registry().clear(); }

    void withoutTheLocalFile()
    {
        // With false the program folder is made without the local database file, the condition for
        // start state 2.
        test::ProgramFolder folder(false);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        QVERIFY(w.start());
        core::MainContext& ctx = w.ctx();
        // The start states met in these tests: 0 for an account that was read, 1 when the account
        // is new, missing or without a name and has to be registered, 2 without the local file, 3
        // when the shared database cannot be reached.
        QCOMPARE(ctx.stan_startu, 2);
        QVERIFY(!ctx.czy_polaczono);
        // Exactly one message: a second one would mean the start went on to a step that needs the
        // missing file.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Uszkodzona Instalacja..."));
        QCOMPARE(messages.last().text, QStringLiteral("Wystąpił problem z połączeniem się do konfiguracji bazy Ardeno "
                                                      "Werdan!\r\nPonowna instalacja Ardeno Orvana powinna naprawić problem"));
        QCOMPARE(messages.last().kind, 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ardeno Werdan 3.0 - BŁĄD Połączenia do bazy!"));
        QCOMPARE(label1(w), QStringLiteral("BŁĄD! Brak bazy Ardeno na Twoim dysku! Zainstaluj ponownie aplikację..."));
        QVERIFY(!w.find<QGroupBox>("GroupBox1")->isVisible());
        QVERIFY(!w->et_rok()->isVisible());
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));

        // The commands are off; only the administration menu stays, for an import of another file.
        for (const char* name : toolCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char* name : {"Ustawienia1", "wszystkie_przypomnienia", "Zmierok1", "KanayRSS1", "Powiadomieniaemail1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char* name : {"Plik1", "Sowniki1", "Raporty1"})
            QVERIFY2(!w.find<QMenu>(name)->menuAction()->isEnabled(), name);
        QVERIFY(w.find<QMenu>("Administracja1")->menuAction()->isEnabled());
        // Triggering a disabled action and clicking the side column must both have no effect. The
        // checks that follow look for the hidden list, the unchanged heading, the empty order and
        // no dialog shown.
        w.action("Jednostka")->trigger();
        w.find<QPushButton>("p1")->click();
        w.find<QPushButton>("Panel_wsz")->click();
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        QCOMPARE(w.find<QLabel>("Panel3")->text(), QStringLiteral("Menu opcji"));
        // Nothing after the message: no settings, no login, no unit, no registration.
        QVERIFY(calls.order.isEmpty());
        QVERIFY(modal.shown().isEmpty());
    }

    void anImportedFileTakesEffectWithAStartAgain()
    {
        // Holds the file to import apart from both program folders, so it outlives the one it is
        // copied from.
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("inna.db"));
        {
            // The inner scope ends this folder before the one under test is made. It exists only
            // to give a valid local file to copy.
            test::ProgramFolder source;
            QVERIFY(QFile::copy(source.localFile(), chosen));
        }
        test::ProgramFolder folder(false);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        QVERIFY(w.start());
        QCOMPARE(w.ctx().stan_startu, 2);
        // The file dialog is modal as well, so its handler is set before the import is triggered.
        // It picks the copied file and accepts, as a user would.
        modal.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->selectFile(chosen);
            d->accept();
        });
        w.action("VORN_Import")->trigger();
        QVERIFY(modal.allUsed());
        QCOMPARE(messages.last().title, QStringLiteral("Powodzenie importu..."));
        // The program stays as its start left it: no command runs on the file before a start.
        QVERIFY(!w.ctx().czy_polaczono);
        // The connection flag is still false after a successful import, and the side column must
        // go on ignoring clicks: replacing the file alone does not make a start.
        w.find<QPushButton>("p1")->click();
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        QVERIFY(calls.order.isEmpty());

        // "Zmień" runs the start over the imported file: a new installation, its account registered.
        calls.headAccountClosed(modal);
        // The click is sent to the top-level window at the button's centre, mapped to window
        // coordinates, and not straight to the button. Qt then finds the target itself, so a
        // button that is hidden or covered would not receive it and the test would fail.
        QWidget* change = w.find<QPushButton>("zmien_jednostke");
        QTest::mouseClick(change->window()->windowHandle(), Qt::LeftButton, {},
                          change->mapTo(change->window(), change->rect().center()));
        QVERIFY(modal.allUsed());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        // Both entries come from the second start. The first stopped at the missing file and
        // recorded nothing, which was checked before the click.
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("head account")}));
        QVERIFY(w.ctx().czy_polaczono);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ardeno Werdan 3.0"));
        QVERIFY(w->et_rok()->isVisible());
        for (const char* name : {"Ustawienia1", "wszystkie_przypomnienia", "Zmierok1", "KanayRSS1"})
            QVERIFY2(w.action(name)->isEnabled(), name);
        for (const char* name : {"Plik1", "Raporty1"})
            QVERIFY2(w.find<QMenu>(name)->menuAction()->isEnabled(), name);
    }

    // Two ways to fail with the same outcome for the user: a server that refuses at once, and a
    // peer that stays silent until the time-out ends the wait.
    void theSharedDatabaseFails_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("refuses the account") << false;
        QTest::newRow("never answers") << true;
    }
    void theSharedDatabaseFails()
    {
        QFETCH(bool, silent);
        test::ProgramFolder folder;
        // A local password is set, yet with the shared database away no login is asked.
        fixture::local(folder, QStringLiteral("INSERT INTO Ustawienia (id, haslo, Przypomnienia, ile_dni) VALUES (1, 'lokalne', -1, 7)"));
        // A copy of the working settings of the scratch database. Each row spoils only what it
        // needs, so the rest of the installation stays valid and the failure has a single cause.
        Installation inst = test::ScratchDatabase::instance().installation();
        std::unique_ptr<test::SilentPeer> peer;
        if (silent) {
            peer = std::make_unique<test::SilentPeer>();
            QVERIFY2(peer->ok(), qPrintable(peer->error()));
            inst.set(QStringLiteral("db_host"), test::Peer::host());
            inst.set(QStringLiteral("db_port"), QString::number(peer->port()));
            // The socket setting is emptied together with the new host and port, so that the
            // connection goes to the silent peer and not through a local socket to the real
            // server.
            inst.set(QStringLiteral("db_socket"), QString());
        } else {
            inst.set(QStringLiteral("db_password"), QStringLiteral("to-nie-jest-haslo"));
        }
        // Written before the window starts, since the start takes its connection settings from
        // this folder.
        folder.writeInstallation(inst);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        QElapsedTimer clock;
        clock.start();
        // The wait given here is longer than the limit checked next, so a start that is too slow
        // still comes back and is reported with its measured time.
        QVERIFY(w.start(20000));
        // Within the connect time-out of 5 s, with a margin for a loaded machine.
        QVERIFY2(clock.elapsed() < 9000, qPrintable(QString::number(clock.elapsed())));
        core::MainContext& ctx = w.ctx();
        QCOMPARE(ctx.stan_startu, 3);
        QVERIFY(!ctx.czy_polaczono);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Problem z połączeniem..."));
        QCOMPARE(messages.last().text, core::start::brakSieciTekst);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Wystąpił problem z połączeniem się do sieciowej bazy Ardeno Werdan\r\nSprawdź")));
        QCOMPARE(messages.last().kind, 2);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(" - BŁĄD Połączenia do bazy!")));
        QCOMPARE(label1(w), QStringLiteral("BŁĄD! Nie udało się połączyć ze zdalną bazą danych..."));
        // The local row holds the password 'lokalne' and reminders set to -1. An empty password
        // and a 0 here show that the local settings were not taken over, because the start stopped
        // at the connection.
        QVERIFY(ctx.haslo.isEmpty());
        QCOMPARE(ctx.ust().Ust_Przypomnienia, 0);
        QVERIFY(modal.shown().isEmpty());
        QVERIFY(calls.order.isEmpty());
        for (const char* name : toolCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        // Stricter than the start without a local file: there the administration menu stays on for
        // an import, here it is off too, and the side column's buttons are hidden instead of
        // merely inert.
        QVERIFY(!w.find<QMenu>("Administracja1")->menuAction()->isEnabled());
        QVERIFY(!w.find<QPushButton>("p1")->isVisible());
        QVERIFY(!w.find<QWidget>("Panel4")->isVisible());
    }

    void aNewInstallationRegistersItsAccount()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // -1 is no page, so the later comparison with A_Pulpit can hold only if the dialog's
        // handler ran and sampled the page.
        int pageWhenAsked = -1;
        // The page is read while the account window is up. Read only after the start, it would not
        // show whether the desktop was put in place before or after the dialog.
        modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
            calls.order << QStringLiteral("head account");
            pageWhenAsked = w->PC1()->currentIndex();
            QCOMPARE(d->windowTitle(), QStringLiteral("Zarządca OSP - Rejestracja"));
            // Its Anuluj would end the program; the window is closed as it stands.
            d->done(QDialog::Rejected);
        });
        QVERIFY(w.start());
        core::MainContext& ctx = w.ctx();
        QCOMPARE(ctx.stan_startu, 1);
        QVERIFY(ctx.HEAD_ID.isEmpty());
        QVERIFY(ctx.czy_polaczono);
        // Without a password to ask, the login counts as passed though no login dialog was shown.
        QVERIFY(ctx.loginPassed);
        // No password, no unit to choose: the desktop, then the account window in registration mode.
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QCOMPARE(modal.shown(), QStringList{QStringLiteral("TF_Jednostka")});
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("head account")}));
        QCOMPARE(pageWhenAsked, int(core::A_Pulpit));
        QVERIFY(messages.isEmpty());
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        QVERIFY(w->isMaximized());
        // No unit is active, so the working year must not be registered for anyone.
        QCOMPARE(fixture::archiwaRows(ctx.rok_roboczy()), 0);
    }

    void aSetPasswordIsAskedBeforeTheUnitChoice_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("right password") << false;
        QTest::newRow("the user leaves") << true;
    }
    void aSetPasswordIsAskedBeforeTheUnitChoice()
    {
        QFETCH(bool, cancel);
        test::ProgramFolder folder;
        try {
            // The shared database gets the hash of the password, while the login is given the
            // plain text. The local row below holds a different word, so accepting "Straż-2026"
            // proves which of the two is checked.
            fixture::registerAccount(folder, auth::hashPassword(QStringLiteral("Straż-2026")));
            // The account's password wins over the local one.
            fixture::local(folder, QStringLiteral("INSERT INTO Ustawienia (id, haslo) VALUES (1, 'lokalne')"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // Starts as true, the opposite of what is expected, so that the check after the start
        // fails if the login handler never ran.
        bool connectedAtLogin = true;
        int ended = 0;
        modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
            calls.order << QStringLiteral("login");
            connectedAtLogin = w.ctx().czy_polaczono;
            auto* login = qobject_cast<core::TF_Logowanie*>(d);
            QVERIFY(login);
            // Replaces the dialog's way of ending the program with a counter. The cancelled case
            // can then look at the window after the start, and the count shows that the end was
            // asked for exactly once.
            login->zakonczProgram = [&] { ++ended; };
            if (cancel) {
                // The answer is queued before the click, because Anuluj brings up its question
                // during the click and there is no later moment to give it.
                messages.answerNext(QMessageBox::Yes);
                d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
                return;
            }
            typeKeys(d->findChild<QLineEdit*>(QStringLiteral("haslo")), QStringLiteral("Straż-2026"));
            d->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        // A cancelled login must not lead to the unit choice, so none is announced in that row; an
        // announced dialog that never came would make allUsed() fail.
        if (!cancel)
            calls.unitChoice(modal, w.ctx(), true);
        QVERIFY(w.start());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QVERIFY(modal.allUsed());
        QVERIFY(!connectedAtLogin);
        core::MainContext& ctx = w.ctx();
        QCOMPARE(ctx.loginPassed, !cancel);
        // Holds in both rows: the account's id is known before the login, so having it does not
        // mean that the login was passed.
        QCOMPARE(ctx.HEAD_ID, QString::number(fixture::headId));
        if (cancel) {
            QCOMPARE(ended, 1);
            QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("login")}));
            // The connection flag is false while the login is up and stays so when the user
            // leaves. With the right password it is already true when the unit choice opens, which
            // makes it the mark of a passed login and not of the bare database connection.
            QVERIFY(!ctx.czy_polaczono);
            QVERIFY(!ctx.hasActiveUnit());
            QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
            // The commands stay inert: the side column opens nothing.
            w.find<QPushButton>("p1")->click();
            QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
            QCOMPARE(fixture::archiwaRows(ctx.rok_roboczy()), 0);
            return;
        }
        QCOMPARE(ended, 0);
        QVERIFY(calls.connectedAtUnitChoice);
        // Only the first three entries are compared here. What follows a chosen unit belongs to
        // the complete start, which compares the whole list.
        QCOMPARE(calls.order.mid(0, 3),
                 (QStringList{QStringLiteral("templates"), QStringLiteral("login"), QStringLiteral("unit choice")}));
        QVERIFY(ctx.czy_polaczono);
        QCOMPARE(ctx.stan_startu, 0);
        QVERIFY(messages.isEmpty());
    }

    // Anuluj at the login, confirmed: the main window closes as its own close does, which ends the
    // program.
    void leavingAtTheLoginEndsTheProgram()
    {
        test::ProgramFolder folder;
        try {
            fixture::registerAccount(folder, auth::hashPassword(QStringLiteral("Straż-2026")));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // Here the dialog keeps its own way of ending the program, unlike the test before, so the
        // real closing of the main window is exercised.
        modal.expect(QStringLiteral("TF_Logowanie"), [](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
        });
        // The result is not checked, because the window may already be closing when start() comes
        // back.
        w.start();
        // Waits until the window object is gone. From here on neither the window nor its context
        // may be touched; the remaining checks use only the messages, the modal driver and the
        // recorded calls.
        QTRY_VERIFY(!w.get());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QVERIFY(modal.allUsed());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Wyjście..."));
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates")}));
    }

    void aCompleteStartWithAUnit()
    {
        test::ProgramFolder folder;
        // Fixes the date at 14 March 2026, so the working year is 2026 on whatever day the test
        // runs. It stands before the window so that the start already sees it.
        test::PinnedClock clock(QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
        try {
            fixture::registerAccount(folder);
            // Reminders on; a colour text that is no colour and empty periods take the defaults.
            fixture::local(folder, QStringLiteral("INSERT INTO Ustawienia (id, czy_kolorowac_liste, kolor_listy, Przypomnienia, "
                                                  "ile_dni, Port_SMTP, Wyswietlaj_reklamy, sprawdzaj_aktualizacje) "
                                                  "VALUES (1, -1, 'nie-kolor', -1, NULL, NULL, 0, 1)"));
            // "Członek czynny" is inserted twice on purpose: three rows must give a list of two
            // names.
            for (const char* kind : {"Członek czynny", "Członek wspierający", "Członek czynny"})
                sql::execute(fixture::admin(), QStringLiteral("INSERT INTO Rodzaje_straz (Rodzaj) VALUES (:r)"),
                             {{QStringLiteral(":r"), QString::fromUtf8(kind)}});
            for (const char* kind : {"Pożar", "Miejscowe zagrożenie"})
                sql::execute(fixture::admin(), QStringLiteral("INSERT INTO Akcje_slowniki (Akcja) VALUES (:a)"),
                             {{QStringLiteral(":a"), QString::fromUtf8(kind)}});
            // An older year of the unit.
            sql::execute(fixture::admin(), QStringLiteral("INSERT INTO Archiwa (Rok, NIP_ID) VALUES ('2025', :nip)"),
                         {{QStringLiteral(":nip"), fixture::nipId}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }

        // The same folder and database are started twice. The first run adds the row for 2026, the
        // second has to find it: the count of 1 is checked in both runs, so a start that inserted
        // blindly would fail with 2 in the second.
        for (int run = 1; run <= 2; ++run) {
            test::MessageRecorder messages;
            test::ModalDriver modal;
            Window w;
            Calls calls;
            calls.unitChoice(modal, w.ctx(), true);
            QVERIFY(w.start());
            core::MainContext& ctx = w.ctx();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char(';'))));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(modal.shown(), QStringList{QStringLiteral("TF_Jednostki_OSP")});
            QCOMPARE(ctx.stan_startu, 0);
            QVERIFY(ctx.czy_polaczono);
            QVERIFY(ctx.czy_dane_jednostki);
            // The full order of a start with a unit. Reminders, statistics and the update check
            // come only after the choice, since they need the active unit or follow its loading.
            QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("unit choice"),
                                               QStringLiteral("reminders"), QStringLiteral("statistics"),
                                               QStringLiteral("update check")}));
            QCOMPARE(w->Panel_Head()->text(), QStringLiteral("     OSP Psarskie"));
            QCOMPARE(w->et_rok()->text(), QStringLiteral("Rok: 2026"));
            QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Rok: 2026"));
            QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
            QCOMPARE(fixture::archiwaRows(QStringLiteral("2026")), 1);
            QCOMPARE(ctx.Lista_lat().count(QStringLiteral("2026")), 1);
            // Settings that no reader could use took the defaults of a missing row.
            QCOMPARE(ctx.ust().Ust_kolor_listy, QColor(240, 240, 240));
            // The row exists but its Port_SMTP is NULL, so the port becomes 587. In the same way
            // the NULL in ile_dni gives 0.
            QCOMPARE(ctx.ust().Ust_Port_SMTP, 587);
            QCOMPARE(ctx.ust().Ust_Ile_dni, 0);
            // The dictionaries: each member kind once, the action kinds behind "Wszystkie akcje...".
            QCOMPARE(ctx.Lista_rodzaje_straz(),
                     (QStringList{QStringLiteral("Członek czynny"), QStringLiteral("Członek wspierający")}));
            QCOMPARE(ctx.Lista_rodzaje_akcji(), (QStringList{QStringLiteral("Pożar"), QStringLiteral("Miejscowe zagrożenie")}));
            QCOMPARE(w.find<QLabel>("et_OSP")->text(), QStringLiteral("OSP Psarskie"));
            // The label keeps the text of its last loading step after the start is over, while the
            // bar has gone back to 0.
            QCOMPARE(w.find<QLabel>("et_akcja")->text(), QStringLiteral("Akcja: Ładowanie danych [8] z [9]"));
            QCOMPARE(w.find<QProgressBar>("Pasek")->value(), 0);
        }
        QCOMPARE(fixture::archiwaRows(QStringLiteral("2025")), 1);
    }

    void withoutAUnitNoUpdateCheck()
    {
        test::ProgramFolder folder;
        try {
            fixture::registerAccount(folder);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // The unit choice is left without a unit.
        calls.unitChoice(modal, w.ctx(), false);
        // The choice is left with Anuluj, and the start still completes: a unit is optional once
        // the account has been read.
        QVERIFY(w.start());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        // Reminders, statistics and the update check are all missing from the list, as each of
        // them follows only a chosen unit.
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("unit choice")}));
        QVERIFY(w.ctx().czy_polaczono);
        // State 0 speaks of the account and not of a unit, so code that needs a unit cannot rely
        // on it.
        QCOMPARE(w.ctx().stan_startu, 0);
        // The unit choice leaves the working year shown; no year of a unit is registered.
        QCOMPARE(w->et_rok()->text(), QStringLiteral("Rok: ") + w.ctx().rok_roboczy());
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        // Counts every row and not just the working year's, so a year registered under any other
        // number would be noticed too.
        QCOMPARE(sql::scalar(fixture::admin(), QStringLiteral("SELECT COUNT(*) FROM Archiwa")).toInt(), 0);
        // The account's data stand in the side column.
        QCOMPARE(w.find<QLabel>("et_OSP")->text(), QStringLiteral("Gmina Żółkiewka"));
    }

    void aStartThatStopsLeavesTheCommandsOff()
    {
        test::ProgramFolder folder;
        try {
            // The local file is present but lacks the row the start reads from it. This is a third
            // kind of stop, between no file at all and a shared database that does not answer.
            fixture::local(folder, QStringLiteral("DELETE FROM VORN_Key"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        QVERIFY(w.start());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().box, ui::Message::Box::Standard);
        // Only the table's name is looked for, so the check holds whatever the rest of the error
        // text says.
        QVERIFY(messages.last().text.contains(QStringLiteral("VORN_Key")));
        QVERIFY(!w.ctx().czy_polaczono);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
        QVERIFY(calls.order.isEmpty());
        // The connecting page says the start stopped, in the words of the error box.
        QCOMPARE(label1(w), messages.last().text);
        QVERIFY(w.find<QLabel>("Label1")->styleSheet().contains(QStringLiteral("red")));
        // Nothing of the account is within reach: the commands are off, the side column is inert.
        for (const char* name : {"Jednostka", "ustawienia", "Budzet", "Ustawienia1", "Budzet1", "KanayRSS1",
                                 "wszystkie_przypomnienia", "Zmierok1"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        for (const char* name : {"Plik1", "Raporty1"})
            QVERIFY2(!w.find<QMenu>(name)->menuAction()->isEnabled(), name);
        // What mends or replaces the local file stays, as without the file.
        QVERIFY(w.find<QMenu>("Administracja1")->menuAction()->isEnabled());
        for (const char* name : {"VORN_Import", "Naprawbaz1", "Wylijbazdoanalizy1", "Oczytymczasowepliki1"})
            QVERIFY2(w.action(name)->isEnabled(), name);
        w.find<QPushButton>("p1")->click();
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        // Neither does the unit name in the side column open the account.
        QTest::mouseClick(w.find<QLabel>("et_OSP"), Qt::LeftButton);
        QVERIFY(calls.order.isEmpty());
        // Esc keeps the page that tells why.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        // The page stays at the connecting one, although Esc was sent to the main window;
        // otherwise the reason for the stop would vanish from view.
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
        QVERIFY(modal.shown().isEmpty());
    }

    // Another installation deletes the account while its login is up: whatever is typed (its own
    // password, or the one the local settings keep), the login says the account is gone and the start
    // stops before the unit choice, as when the account cannot be read.
    void anAccountDeletedAtTheLoginStopsTheStart_data()
    {
        QTest::addColumn<QString>("localPassword");
        QTest::addColumn<QString>("typed");
        // No local password in this row, so the text typed is the account's own. In the second row
        // the typed word matches only the local settings and must not let the user in either.
        QTest::newRow("its own password") << "" << "Straż-2026";
        QTest::newRow("the local password") << "lokalne" << "lokalne";
    }
    void anAccountDeletedAtTheLoginStopsTheStart()
    {
        QFETCH(QString, localPassword);
        QFETCH(QString, typed);
        test::ProgramFolder folder;
        try {
            fixture::registerAccount(folder, auth::hashPassword(QStringLiteral("Straż-2026")));
            if (!localPassword.isEmpty())
                fixture::local(folder, QStringLiteral("INSERT INTO Ustawienia (id, haslo) VALUES (1, :h)"),
                               {{QStringLiteral(":h"), localPassword}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // Set at the end of the handler, so it also tells that the handler got that far.
        bool closed = false;
        modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
            // The row is deleted from inside the handler, after the start has read the account and
            // decided to ask for its password. Deleting it before the start would give the
            // registration case instead.
            sql::execute(fixture::admin(), QStringLiteral("DELETE FROM Jednostki_Head WHERE id = :id"),
                         {{QStringLiteral(":id"), fixture::headId}});
            typeKeys(d->findChild<QLineEdit*>(QStringLiteral("haslo")), typed);
            d->findChild<QPushButton*>(QStringLiteral("OK"))->click();
            // Read straight after the click: the login closes by itself, where staying open would
            // invite another try against an account that no longer exists.
            closed = !d->isVisible();
        });
        QVERIFY(w.start());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QVERIFY(modal.allUsed());
        QVERIFY(closed);
        core::MainContext& ctx = w.ctx();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Logowanie..."));
        QCOMPARE(messages.last().text, QStringLiteral("Zarządca OSP tej instalacji został usunięty z bazy"));
        QCOMPARE(messages.last().kind, 2);
        QVERIFY(!ctx.czy_polaczono);
        // The dialog closed without passing the login. The start must tell this apart from a right
        // password, or it would go on to the unit choice.
        QVERIFY(!ctx.loginPassed);
        QVERIFY(!ctx.hasActiveUnit());
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
        QCOMPARE(label1(w), messages.last().text);
        QVERIFY(w.find<QLabel>("Label1")->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates")}));
        for (const char* name : toolCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);
        QCOMPARE(fixture::archiwaRows(ctx.rok_roboczy()), 0);
    }

    void anUnreadableAccountStopsTheStartUntilItCanBeRead()
    {
        test::ProgramFolder folder;
        // Table names cannot be bound as query values, so they are put into the text. The result
        // of the statement is not looked at; a rename that failed shows up in the checks that
        // follow.
        const auto rename = [](const char* from, const char* to) {
            QSqlQuery(fixture::admin()).exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(QLatin1String(from), QLatin1String(to)));
        };
        try {
            // The account has a password; the local settings row holds none.
            fixture::registerAccount(folder, auth::hashPassword(QStringLiteral("Straż-2026")));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // Done after the account was written, since that needs the table, and before the start.
        // The name is then missing, so reading the account is an error and not merely an empty
        // result.
        rename("Jednostki_Head", "Jednostki_Head_away");
        // A failed check returns from the function early. The guard then still gives the table its
        // name back, without which the later tests on the same database would fail as well.
        auto restore = qScopeGuard([&] { rename("Jednostki_Head_away", "Jednostki_Head"); });
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        QVERIFY(w.start());
        core::MainContext& ctx = w.ctx();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Błąd zapytania..."));
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Wystąpił niespodziewany błąd: \r\n")));
        QVERIFY(messages.last().text.contains(QStringLiteral("Jednostki_Head")));
        QCOMPARE(messages.last().kind, 2);
        // Neither a login nor the unit choice: the account's units stay out of reach.
        QVERIFY(modal.shown().isEmpty());
        // An unreadable account must not be treated as one without a password: that would let
        // anyone in past the login. So the flag for the connection, the login and the active unit
        // all stay off.
        QVERIFY(!ctx.czy_polaczono);
        QVERIFY(!ctx.loginPassed);
        QVERIFY(!ctx.hasActiveUnit());
        QVERIFY(ctx.unit().nazwa.isEmpty());
        QCOMPARE(w->Panel_Head()->text(), core::noUnitBanner);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Polacz));
        // Red, with the message's words, not the green line of the connection before.
        QCOMPARE(label1(w), QString(messages.last().text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(w.find<QLabel>("Label1")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(calls.order.isEmpty());
        w.find<QPushButton>("p1")->click();
        QVERIFY(!w.find<QTreeWidget>("lista_menu")->isVisible());
        for (const char* name : toolCommands)
            QVERIFY2(!w.action(name)->isEnabled(), name);

        // The read works again: "Zmień" runs the start once more, which asks for the account's password.
        restore.dismiss();
        // Renamed by hand at this point, as the second start needs the table. The guard was
        // dismissed first, so the rename is not tried again when the function ends.
        rename("Jednostki_Head_away", "Jednostki_Head");
        calls.login(modal, QStringLiteral("Straż-2026"));
        // The window and its context are the same as in the first start, so the reference taken
        // earlier is still good. Both dialogs are announced before the click that runs the second
        // start.
        calls.unitChoice(modal, ctx, true);
        QWidget* change = w.find<QPushButton>("zmien_jednostke");
        QTest::mouseClick(change->window()->windowHandle(), Qt::LeftButton, {},
                          change->mapTo(change->window(), change->rect().center()));
        QTRY_VERIFY(modal.allUsed());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        // The first start recorded nothing, so the first three entries are all from the second
        // one.
        QCOMPARE(calls.order.mid(0, 3),
                 (QStringList{QStringLiteral("templates"), QStringLiteral("login"), QStringLiteral("unit choice")}));
        // Still the one message of the failed start; the second start added none.
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(ctx.czy_polaczono);
        QVERIFY(ctx.loginPassed);
        QCOMPARE(ctx.NIP_ID(), fixture::nipId);
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Pulpit));
        // The commands back as the window was made ("Sprzęt" is never shown, so never on).
        for (const char* name : toolCommands)
            QVERIFY2(w.action(name)->isEnabled() == w.action(name)->isVisible(), name);
        QVERIFY(w.find<QMenu>("Administracja1")->menuAction()->isEnabled());
        QCOMPARE(label1(w), QStringLiteral("Połączenie do zdalnej bazy danych wykonano z powodzeniem"));
    }

    void anAccountWithoutANameStillTakesItsPassword_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("asked");
        // The password is asked although the account has no name. The second row turns it round: a
        // local password alone, with none on the account, must not bring up a login.
        QTest::newRow("the account's password is asked") << QStringLiteral("Straż-2026") << QString() << true;
        QTest::newRow("an account without one asks none") << QString() << QStringLiteral("lokalne") << false;
    }
    void anAccountWithoutANameStillTakesItsPassword()
    {
        QFETCH(QString, account);
        QFETCH(QString, local);
        QFETCH(bool, asked);
        test::ProgramFolder folder;
        try {
            // An empty text is passed on as it is and not hashed, because the hash of an empty
            // password would count as a password that is set.
            fixture::registerAccount(folder, account.isEmpty() ? QString() : auth::hashPassword(account));
            sql::execute(fixture::admin(), QStringLiteral("UPDATE Jednostki_Head SET Nazwa = ''"));
            if (!local.isEmpty())
                fixture::local(folder, QStringLiteral("INSERT INTO Ustawienia (id, haslo) VALUES (1, :h)"),
                               {{QStringLiteral(":h"), local}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        if (asked)
            calls.login(modal, account);
        // No unit is chosen (the desktop alone confirmed); then the account window for its missing name.
        messages.answerNext(QMessageBox::Yes);
        // Leaving the choice brings up a question whether to go on without a unit. Its answer was
        // queued just before, ahead of the start.
        calls.unitChoice(modal, w.ctx(), false);
        calls.headAccountClosed(modal);
        QVERIFY(w.start());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QVERIFY(modal.allUsed());
        // Built for the row without a login. Where a password is asked, "login" is inserted at
        // index 1, between the templates and the unit choice.
        QStringList expected{QStringLiteral("templates"), QStringLiteral("unit choice"), QStringLiteral("head account")};
        if (asked)
            expected.insert(1, QStringLiteral("login"));
        QCOMPARE(calls.order, expected);
        // No wrong-password message: the password asked is the one the login checks.
        QCOMPARE(messages.texts().filter(QStringLiteral("błędne hasło")), QStringList());
        // The missing name alone leads to state 1 and to the account window, even though the
        // account exists and its login was passed.
        QCOMPARE(w.ctx().stan_startu, 1);
        QVERIFY(w.ctx().czy_polaczono);
        QVERIFY(w.ctx().loginPassed);
        QCOMPARE(w.find<QLabel>("et_OSP")->text(), QStringLiteral("Brak danych..."));
    }

    void anAccountRowMissingAsksForRegistration()
    {
        test::ProgramFolder folder;
        try {
            // No account has the id 99, so the read succeeds and finds nothing. That leads to
            // registration, in contrast to a read that fails or an account deleted during the
            // login, which stop the start.
            fixture::local(folder, QStringLiteral("UPDATE VORN_Key SET HEAD_ID = 99 WHERE id = 1"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // The account has no units to choose from: the choice is left, the desktop alone confirmed.
        messages.answerNext(QMessageBox::Yes);
        calls.unitChoice(modal, w.ctx(), false);
        calls.headAccountClosed(modal);
        QVERIFY(w.start());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QCOMPARE(w.ctx().stan_startu, 1);
        // The flag for the account's data is off, and the side column shows its text for missing
        // data instead of a name.
        QVERIFY(!w.ctx().czy_dane_jednostki);
        QCOMPARE(w.find<QLabel>("et_OSP")->text(), QStringLiteral("Brak danych..."));
        QCOMPARE(calls.order, (QStringList{QStringLiteral("templates"), QStringLiteral("unit choice"),
                                           QStringLiteral("head account")}));
    }

    void aLaterActivationDoesNotStartAgain()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ModalDriver modal;
        Window w;
        Calls calls;
        // A new installation: the account window opens once, and closing it starts nothing again.
        modal.expect(QStringLiteral("TF_Jednostka"), [](QDialog* d) { d->done(QDialog::Rejected); });
        QVERIFY(w.start());
        QVERIFY(modal.allUsed());
        // Taken after the first start has finished, so that any later growth can come only from a
        // start that ran again.
        const int seen = calls.order.size();
        // Calls the activation handler by hand, as if the window had become active once more. The
        // start belongs to the first activation only.
        w->FormActivate();
        // A command that shows nothing, so only the return to the main window is seen.
        core::registry().setOpener(QStringLiteral("bez_okna"), [](core::MainContext&, QWidget*) {});
        w->openWindow(QStringLiteral("bez_okna"));
        // A repeated start would come through the event loop and not at once, so the loop is given
        // 300 ms to run one before the checks that nothing happened.
        QTest::qWait(300);
        QVERIFY(!w->Timer1()->isActive());
        QCOMPARE(calls.order.size(), seen);
        QCOMPARE(modal.shown().size(), 1);
    }
};

// Gives back the result of qExec, which is 0 when all cases pass. The test object lives on the
// stack for the length of the run.
int runStartTests(int argc, char** argv)
{
    TstStart t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_start.moc"
