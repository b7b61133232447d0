// The budget module's update check against pyftpdlib and a peer that never answers: the notice for
// each first line, a copy left from an earlier run, the watchdog's question, the hand-over to the
// updater and a module that closes while the check runs.
#include "budget/core/aktualizacje.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/core/ustawienia.h"
#include "main/core/aktualizacje.h"
#include "fixture.h"
#include "platform/base/appdir.h"
#include "tests/support/database.h"
#include "tests/support/peers.h"

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TForm1;

namespace {

// Compared whole with the first message of the silent-server test, so the wording and both CRLF
// breaks count.
const QString watchdogText =
    QStringLiteral("W Ardeno Budżet masz ustawioną opcję: Sprawdzaj aktualizacje\r\n"
                   "Wykryto problem z połączeniem się do serwera aktualizacji! Sprawdź czy Zapora ogniowa "
                   "nie blokuje Ardeno Budżet "
                   "lub wyłącz automatyczne aktualizacje\r\nCzy uruchomić okno Zapory ogniowej?");

// The scratch database's installation with the update server's keys and a probe that resolves.
Installation withServer(const Installation& server)
{
    // Only keys the server's installation holds are copied; one it lacks keeps the scratch
    // database's value.
    Installation inst = test::ScratchDatabase::instance().installation();
    for (const char* key : {"ftp_host", "ftp_port", "ftp_user", "ftp_password", "ftp_tls"})
        if (server.contains(QString::fromLatin1(key)))
            inst.set(QString::fromLatin1(key), server.value(QString::fromLatin1(key)));
    // Set last, so the check gets past its probe without an outside network. A test that wants the
    // probe to fail has to override the key on the returned copy.
    inst.set(QStringLiteral("probe_host"), QStringLiteral("localhost"));
    return inst;
}

} // namespace

// One FTP peer serves the whole run and its folder is shared, so a list written by one test stays
// there for the next. Each test that starts a check therefore writes its own list first or aims at
// another port.
class TstBudgetUpdate : public QObject
{
    Q_OBJECT

    QTemporaryDir ftpRoot_;
    // Declared after the folder it serves, so it is destroyed first, while that folder still
    // exists.
    std::unique_ptr<test::FtpPeer> ftp_;

    // Replaces the whole list. The file closes when the function returns, so a check started
    // afterwards reads the full content. A failing QVERIFY here leaves only this helper, and the
    // calling test goes on.
    void writeList(const QByteArray& content) const
    {
        QFile f(ftpRoot_.filePath(QStringLiteral("vorn_budzet/vornb_update.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Needs the peer made in initTestCase. TLS is switched off before withServer copies the keys,
    // so the "0" also replaces whatever the scratch installation says.
    Installation server() const
    {
        Installation inst = ftp_->installation();
        inst.set(QStringLiteral("ftp_tls"), QStringLiteral("0"));
        return withServer(inst);
    }
    // Waits until the check has answered and its thread is gone.
    static bool checkEnded(TForm1* w)
    {
        // The wait runs the event loop, so timers and queued signals of the window are handled
        // meanwhile. It is also true at once when no check exists, so it shows that none is
        // running, not that one ran.
        return QTest::qWaitFor([w] { return !w->aktualizacje(); }, 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The folder has to exist before the list is written, because opening a QFile creates no
        // directories.
        QVERIFY(QDir(ftpRoot_.path()).mkpath(QStringLiteral("vorn_budzet")));
        writeList("BRAK\r\n");
        ftp_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), test::FtpPeer::Setup{});
        QVERIFY2(ftp_->ok(), qPrintable(ftp_->error()));
        budget::registry().clear();
    }

    // The windows here count as build 476: 477 raises the notice, 476 and 475 don't. Letters make
    // the check fail, while an empty list counts as an answer and does raise it.
    void theFirstLineDecidesTheNotice_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("leftover");
        QTest::addColumn<bool>("notice");
        QTest::newRow("BRAK") << QByteArray("BRAK\r\nVORN_Budzet.exe\r\n") << false << false;
        QTest::newRow("newer") << QByteArray("477\r\nVORN_Budzet.exe\r\nbudzet.htm\r\n") << false << true;
        QTest::newRow("same") << QByteArray("476\r\nVORN_Budzet.exe\r\n") << false << false;
        QTest::newRow("older") << QByteArray("475\r\n") << false << false;
        QTest::newRow("letters") << QByteArray("abc\r\nVORN_Budzet.exe\r\n") << false << false;
        QTest::newRow("empty list") << QByteArray() << false << true;
        // The leftover holds 900, which is above 476. If the check read it in place of the served
        // list, the notice would also show in the BRAK row below, where none is expected.
        QTest::newRow("newer, the updaters' copy beside") << QByteArray("477\r\n") << true << true;
        QTest::newRow("BRAK, the updaters' copy beside") << QByteArray("BRAK\r\n") << true << false;
    }
    void theFirstLineDecidesTheNotice()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, leftover);
        QFETCH(bool, notice);
        writeList(list);
        BudgetFixture fx;
        fx.folder.writeInstallation(server());
        // The updaters' and the main program's "tmp.dat" neither misleads the check nor goes with it.
        if (leftover)
            fx.folder.writeFile(QStringLiteral("tmp.dat"), "900\r\n");
        TForm1* w = fx.start();
        QVERIFY(checkEnded(w));
        // isHidden() tells the notice's own state; isVisible() would also depend on whether its
        // parents are shown.
        QCOMPARE(!w->new_Aktualizacje()->isHidden(), notice);
        QCOMPARE(w->Panel_Update()->text(), QStringLiteral("Nowe aktualizacje !"));
        // A failed check leaves the watchdog's count as it was.
        QCOMPARE(w->licznik_aktualizacji == -1, !list.startsWith("abc"));
        // An answered watchdog stops at its next tick.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Timer_akt2()->isActive(), 3000);
        // The pattern also catches temporary copies with a longer name, so a download the check
        // left behind fails the comparison.
        QCOMPARE(QDir(fx.folder.path()).entryList({QStringLiteral("tmp*.dat")}, QDir::Files),
                 leftover ? QStringList{QStringLiteral("tmp.dat")} : QStringList());
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
        QCOMPARE(w->windowTitle(), QStringLiteral("VORN - Budżet"));
    }

    // The module's check and the main program's, started at once in one program folder, each read
    // the list of their own program and leave the other's files alone: the updaters' "tmp.dat" stays.
    void twoChecksAtOnceEachReadTheirOwnList()
    {
        const QString mainList = ftpRoot_.filePath(QStringLiteral("vorn_werdan/vorn_update.dat"));
        QVERIFY(QDir(ftpRoot_.path()).mkpath(QStringLiteral("vorn_werdan")));
        // QVERIFY expands to a plain return on failure, so the lambda has to return void.
        const auto writeMain = [&](const QByteArray& content) {
            QFile f(mainList);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };
        BudgetFixture fx;
        fx.folder.writeInstallation(server());
        // 1800 is above 1739: a main check that took this file for its list would answer Newer in
        // the odd rounds, where NoUpdate is expected.
        fx.folder.writeFile(QStringLiteral("tmp.dat"), "1800\r\n");
        const net::FtpEndpoint endpoint = net::FtpEndpoint::fromInstallation(server());
        // Even rounds offer an update to the main program only (1740 against 1739), odd rounds to
        // the module only (477 against 476). A module check reading the wrong list fails in either
        // kind; a main check does so in the even ones, since 477 is below 1739 anyway.
        for (int round = 0; round < 8; ++round) {
            const bool mainNewer = round % 2 == 0;
            writeMain(mainNewer ? "1740\r\nArdeno_R.exe\r\n" : "BRAK\r\n");
            writeList(mainNewer ? "BRAK\r\n" : "477\r\nVORN_Budzet.exe\r\n");
            budget::TAktualizacje budzet(endpoint, QStringLiteral("localhost"),
                                         programPath(budget::updateListLocal), 476);
            core::TAktualizacje glowny(endpoint, programPath(core::updateListLocal), 1739);
            std::optional<budget::UpdateAnswer> budzetSaid;
            std::optional<core::UpdateAnswer> glownySaid;
            // With the test object as context, an answer sent from another thread is queued to
            // this one, so the optionals change only while the wait below runs the event loop.
            connect(&budzet, &budget::TAktualizacje::answered, this, [&](budget::UpdateAnswer a) { budzetSaid = a; });
            connect(&glowny, &core::TAktualizacje::answered, this, [&](core::UpdateAnswer a) { glownySaid = a; });
            glowny.start();
            budzet.start();
            QVERIFY(QTest::qWaitFor([&] { return budzetSaid && glownySaid; }, 20000));
            QCOMPARE(*glownySaid, mainNewer ? core::UpdateAnswer::Newer : core::UpdateAnswer::NoUpdate);
            QCOMPARE(*budzetSaid, mainNewer ? budget::UpdateAnswer::NoUpdate : budget::UpdateAnswer::Newer);
            // An answer can arrive before its thread has finished. Both must be over before the
            // objects go out of scope and before the folder is listed.
            QVERIFY(budzet.wait(5000) && glowny.wait(5000));
        }
        // Each check took away its own copy, and only that.
        QCOMPARE(QDir(fx.folder.path()).entryList({QStringLiteral("tmp*.dat")}, QDir::Files),
                 QStringList{QStringLiteral("tmp.dat")});
        // The listing shows only that the name survived; the bytes show that neither check wrote
        // over it.
        QFile left(fx.folder.file(QStringLiteral("tmp.dat")));
        QVERIFY(left.open(QIODevice::ReadOnly));
        QCOMPARE(left.readAll(), QByteArray("1800\r\n"));
    }

    void noCheckWhenTheSettingIsOffOrNoInternet()
    {
        // A newer build is on offer, so a check that ran in spite of the setting or the probe
        // would show the notice.
        writeList("477\r\n");
        {
            BudgetFixture fx;
            fx.folder.writeInstallation(server());
            // The seventh line is the update setting, here 0; the silent-server test expects the
            // same file with 1 there.
            fx.folder.writeFile(budget::settingsFileName, "0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n");
            TForm1* w = fx.start();
            QVERIFY(!w->aktualizacje());
            QVERIFY(!w->Timer_akt2()->isActive());
            QVERIFY(w->new_Aktualizacje()->isHidden());
        }
        {
            BudgetFixture fx;
            Installation inst = server();
            // Names under .invalid are reserved and never resolve, so the probe fails on any
            // machine. It is set after server(), which puts localhost there.
            inst.set(QStringLiteral("probe_host"), QStringLiteral("no-such-host.invalid"));
            fx.folder.writeInstallation(inst);
            TForm1* w = fx.start();
            QVERIFY(checkEnded(w));
            QVERIFY(w->new_Aktualizacje()->isHidden());
            QVERIFY(!w->Timer_akt2()->isActive());
            QCOMPARE(w->windowTitle(), QStringLiteral("VORN - Budżet"));
        }
    }

    void aSilentServerBringsTheWatchdogsQuestion()
    {
        test::SilentPeer silent;
        QVERIFY2(silent.ok(), qPrintable(silent.error()));
        BudgetFixture fx;
        Installation inst = server();
        // Only the port changes, so the connection goes to the silent peer.
        inst.set(QStringLiteral("ftp_port"), QString::number(silent.port()));
        fx.folder.writeInstallation(inst);
        // Queued before the window exists, because the question comes from a timer while the test
        // waits. The answer 1 sends the window on to start the firewall applet.
        fx.messages.answerNext(1);
        // Built by hand rather than with fx.start(), so the watchdog's interval can be shortened
        // before show(). At 20 ms a tick, a count of 10 is reached in about 200 ms.
        TForm1* w = new TForm1({QString::number(headId)}, nullptr, connectionName);
        w->Timer_akt2()->setInterval(20);
        w->show();
        QVERIFY(QTest::qWaitFor([&] { return !fx.messages.isEmpty(); }, 10000));
        QCOMPARE(fx.messages.messages().first().title, QStringLiteral("Nie można sprawdzić aktualizacji!"));
        QCOMPARE(fx.messages.messages().first().text, watchdogText);
        QCOMPARE(fx.messages.messages().first().kind, 5);
        QCOMPARE(w->licznik_aktualizacji, 10);
        // The firewall applet is not there; the check is off for this run only.
        QTRY_COMPARE(fx.messages.messages().size(), 2);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd uruchomienia..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Nie mogę uruchomić mudułu Zapory ogniowej Windows!"));
        QCOMPARE(w->context().Ust(budget::UstAktualizacje), 0);
        QVERIFY(!w->Timer_akt2()->isActive());
        // A later "Zapisz" of the settings that changes nothing keeps the file's setting on.
        bool shownOn = false;
        // Registered before the action is triggered, since the dialog is modal and trigger()
        // returns only after it closes.
        fx.modals.expect(QStringLiteral("TF_Ustawienia"), [&](QDialog* d) {
            shownOn = d->findChild<QCheckBox*>(QStringLiteral("ch_update"))->isChecked();
            d->findChild<QPushButton*>(QStringLiteral("Zapisz"))->click();
        });
        w->action(QStringLiteral("Ustawienia_aplikacji"))->trigger();
        QVERIFY(fx.modals.allUsed());
        // The box is ticked although the running window's setting is 0, so the dialog shows the
        // file's value and saving writes 1 back.
        QVERIFY(shownOn);
        {
            QFile settings(fx.folder.file(budget::settingsFileName));
            QVERIFY(settings.open(QIODevice::ReadOnly));
            QCOMPARE(settings.readAll(), QByteArray("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"));
        }
        // The check must still be hanging here, or the timing of close() below would prove
        // nothing.
        QVERIFY(w->aktualizacje());

        // Closing while the check still waits for the server ends at once, thread and all.
        QElapsedTimer timer;
        timer.start();
        w->close();
        QVERIFY(!w->aktualizacje());
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        // The window has no parent, so the test deletes it, and does so before looking for
        // leftover copies.
        delete w;
        QVERIFY(QDir(fx.folder.path()).entryList({QStringLiteral("tmp*.dat")}, QDir::Files).isEmpty());
    }

    void theUpdaterTakesTheBuildAndTheAccount_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true << true;
        QTest::newRow("refused") << true << false;
        QTest::newRow("updater missing") << false << true;
    }
    void theUpdaterTakesTheBuildAndTheAccount()
    {
        QFETCH(bool, present);
        QFETCH(bool, confirmed);
        writeList("477\r\n");
        BudgetFixture fx;
        fx.folder.writeInstallation(server());
        std::unique_ptr<test::StandInProgram> updater;
        if (present)
            updater = std::make_unique<test::StandInProgram>(fx.folder, QStringLiteral("VORNB_Update.exe"));
        TForm1* w = fx.start();
        QVERIFY(checkEnded(w));
        QVERIFY(!w->new_Aktualizacje()->isHidden());
        // Queued before the click, because mouseClick() handles the click, message box included,
        // before it returns.
        fx.messages.answerNext(confirmed ? QMessageBox::Yes : QMessageBox::No);
        // The notice itself starts the updater.
        QTest::mouseClick(w->Panel_Update(), Qt::LeftButton);
        if (!present) {
            QCOMPARE(fx.messages.last().title, QStringLiteral("Brak aplikacji..."));
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Nie mogę odszukać mudułu Aktualizacji na Twoin dysku"));
            QVERIFY(fx.shell.calls().isEmpty());
            QVERIFY(w->isVisible());
            return;
        }
        QCOMPARE(fx.messages.last().title, QStringLiteral("Aktualizacje..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Aby sprawdzić i zaktualizować System, muszę przed tym zamknąć "
                                "Ardeno Budżet\r\nCzy chcesz sprawdzić aktualizację?"));
        if (!confirmed) {
            QVERIFY(fx.shell.calls().isEmpty());
            QVERIFY(w->isVisible());
            return;
        }
        QCOMPARE(fx.shell.calls().size(), 1);
        QCOMPARE(fx.shell.calls().first().target, updater->path());
        // The build comes first, then the head id. The outer parentheses keep the macro from
        // splitting the list at its comma.
        QCOMPARE(fx.shell.calls().first().arguments,
                 (QStringList{QStringLiteral("476"), QString::number(headId)}));
        QVERIFY(!w->isVisible());
    }
};

// The class with Q_OBJECT sits in a source file, so its moc output has to be included below, after
// the class; without it the test doesn't link.
QTEST_MAIN(TstBudgetUpdate)
#include "tst_budget_update.moc"
