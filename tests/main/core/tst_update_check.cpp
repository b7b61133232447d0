// The update check against pyftpdlib (with and without TLS) and a peer that never answers: the
// notice and its blink, the watchdog's question, the hand-over to the updater, and a program that
// closes while the check runs.
#include "main/core/Unit1.h"
#include "main/core/aktualizacje.h"
#include "main/core/context.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"
#include "update_tests.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

const QString ftpUser = QStringLiteral("vorn");
const QString ftpPassword = QStringLiteral("Tajne-Hasło-1");

// A main window that goes when the test ends, however it ends; an active unit with the check on.
class Window
{
public:
    Window() : w(new core::TForm1())
    {
        Form1 = w;
        core::UnitData unit;
        unit.nazwa = QStringLiteral("OSP Psarskie");
        w->context().setActiveUnit(QStringLiteral("1234563218"), unit);
    }
    // Closing may already have destroyed the form. The QPointer is null then and delete does
    // nothing, so the form is not deleted twice.
    ~Window() { delete w.data(); }
    core::TForm1* operator->() const { return w; }
    core::TForm1* get() const { return w; }
    bool gone() const { return w.isNull(); }
    core::MainContext& ctx() const { return w->context(); }
    void setCheck(int on) const
    {
        core::Ustawienia settings = ctx().ust();
        settings.Ust_sprawdzaj_aktualizacje = on;
        ctx().setUstawienia(settings);
    }

private:
    // Turns null when the form is destroyed, which is what gone() reports. After that the arrow
    // and ctx() must not be used.
    QPointer<core::TForm1> w;
};

// The notice's background as the user sees it.
QColor noticeColour(QLabel* notice)
{
    // Renders the label and reads one pixel near its top-left corner, so a colour counts however
    // it was set. The point should stay off the text.
    return notice->grab().toImage().pixelColor(2, 2);
}

// The installation of the program folder (the scratch database) with the update server's keys.
Installation withServer(const Installation& server)
{
    // Starts from the scratch database's settings and copies over just the FTP keys that the
    // server's settings contain. silentServer sets no ftp_ca_file, for example, so that key stays
    // as the scratch settings have it.
    Installation inst = test::ScratchDatabase::instance().installation();
    for (const char* key : {"ftp_host", "ftp_port", "ftp_user", "ftp_password", "ftp_tls", "ftp_ca_file"})
        if (server.contains(QString::fromLatin1(key)))
            inst.set(QString::fromLatin1(key), server.value(QString::fromLatin1(key)));
    return inst;
}

// The same settings serve for a port where nothing listens, so that the check fails, and for a
// peer that never answers, so that it hangs.
Installation silentServer(quint16 port)
{
    Installation inst;
    inst.set(QStringLiteral("ftp_host"), test::Peer::host());
    inst.set(QStringLiteral("ftp_port"), QString::number(port));
    inst.set(QStringLiteral("ftp_user"), ftpUser);
    inst.set(QStringLiteral("ftp_password"), ftpPassword);
    inst.set(QStringLiteral("ftp_tls"), QStringLiteral("0"));
    return withServer(inst);
}

const QString watchdogText = QStringLiteral(
    "W Ardeno Werdan masz ustawioną opcję: Sprawdzaj aktualizacje\r\n"
    "Wykryto problem z połączeniem się do serwera aktualizacji! Sprawdź czy Zapora ogniowa nie blokuje Ardeno lub "
    "wyłącz automatyczne aktualizacje\r\nCzy uruchomić okno Zapory ogniowej?");

} // namespace

// The two FTP servers are started once for the class and serve the same folder, so a test picks
// their answer by rewriting the list file before the check starts. The tests that run a check
// write the settings into a program folder, open a Window and then watch the check's thread, the
// watchdog Timer_akt2 and the recorded messages.
class TstUpdateCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir ftpRoot_;
    // Declared before the servers and so destroyed after them; the TLS server's setup is given a
    // raw pointer to it.
    std::unique_ptr<test::Certificate> cert_;
    std::unique_ptr<test::FtpPeer> ftp_, ftpTls_;

    Installation server(bool tls) const
    {
        Installation inst = (tls ? *ftpTls_ : *ftp_).installation();
        if (tls)
            inst.set(QStringLiteral("ftp_ca_file"), cert_->certFile());
        return withServer(inst);
    }

    // Truncating matters because lists of different length follow one another: a short BRAK must
    // not keep the tail of a longer list. The file is closed on return, so the servers find the
    // whole content.
    void writeList(const QByteArray& content) const
    {
        QFile f(ftpRoot_.filePath(QStringLiteral("vorn_werdan/vorn_update.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir(ftpRoot_.path()).mkpath(QStringLiteral("vorn_werdan")));
        writeList("BRAK\r\n");
        cert_ = std::make_unique<test::Certificate>();
        QVERIFY2(cert_->ok(), qPrintable(cert_->error()));
        test::FtpPeer::Setup plain;
        test::FtpPeer::Setup tls;
        tls.tls = cert_.get();
        ftp_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), plain);
        ftpTls_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), tls);
        QVERIFY2(ftp_->ok(), qPrintable(ftp_->error()));
        QVERIFY2(ftpTls_->ok(), qPrintable(ftpTls_->error()));
    }

    void init()
    {
        // The registry is shared by the whole process, so entries left by another test class are
        // dropped before the core ones go in.
        core::registry().clear();
        core::register_core();
        // The main windows here stand for the shell: their start only opens both databases. The
        // whole start sequence has its own tests.
        core::registry().offer<void(core::TForm1&)>(QStringLiteral("Timer1Timer"), {});
    }
    void cleanup() { core::registry().clear(); }

    void theFirstLineDecides_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("notice");
        for (const bool tls : {false, true}) {
            const char* how = tls ? "TLS" : "plain";
            QTest::addRow("%s, BRAK", how) << tls << QByteArray("BRAK\r\n") << false;
            // 1739 is the running build, so an equal number is no news and 1740 is the first that
            // is. These rows and the argument expected for the updater further down depend on that
            // number.
            QTest::addRow("%s, own build", how) << tls << QByteArray("1739\r\nArdeno_R.exe\r\nindex.htm\r\n") << false;
            QTest::addRow("%s, newer build", how) << tls << QByteArray("1740\r\nArdeno_R.exe\r\nindex.htm\r\n") << true;
            QTest::addRow("%s, not a number", how) << tls << QByteArray("abc\r\nArdeno_R.exe\r\n") << false;
            QTest::addRow("%s, empty file", how) << tls << QByteArray() << false;
        }
    }

    void theFirstLineDecides()
    {
        QFETCH(bool, tls);
        QFETCH(QByteArray, list);
        QFETCH(bool, notice);
        writeList(list);
        test::ProgramFolder folder;
        folder.writeInstallation(server(tls));
        // The updaters' "tmp.dat" in the folder neither misleads the check nor goes with it.
        folder.writeFile(QStringLiteral("tmp.dat"), "1800\r\n");
        test::MessageRecorder messages;
        Window w;
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(w.ctx().start_przerwany, 5000);
        // The notice's colours after each blink step, as the user sees them.
        QLabel* et = w->et_aktualizacje();
        QList<QColor> seen;
        // Slots run in the order they were connected, so this one sees the colour the form's own
        // handler has just set: the first entry is black, not the starting yellow.
        connect(w->Timer_akt(), &QTimer::timeout, this, [&] { seen << noticeColour(et); });
        QVERIFY(core::registry().call<void(core::TForm1&)>(QStringLiteral("Sprawdz_aktualizacje"), *w.get()));
        QVERIFY(w->Timer_akt2()->isActive());
        // The check deletes itself when it is done, so a plain pointer would dangle; a null
        // QPointer is the sign that it has ended.
        QPointer<core::TAktualizacje> check = w->aktualizacje();
        QVERIFY(check);

        // The thread answers, ends and frees itself; the watchdog stops.
        QTRY_VERIFY_WITH_TIMEOUT(check.isNull(), 20000);
        QTRY_VERIFY(!w->Timer_akt2()->isActive());
        QCOMPARE(!w->et_aktualizacje()->isHidden(), notice);
        // The check's own copy is gone, the other file stays.
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("tmp*.dat")}, QDir::Files),
                 QStringList{QStringLiteral("tmp.dat")});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->Timer_akt()->isActive(), notice);
        if (!notice)
            return;

        QCOMPARE(et->text(), QStringLiteral("Są nowe aktualizacje !"));
        QCOMPARE(et->toolTip(), QStringLiteral("Pobierz nowe aktualizacje Ardeno"));
        QCOMPARE(et->cursor().shape(), Qt::PointingHandCursor);
        // Six toggles, black and yellow in turn, ending on the yellow it started with.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Timer_akt()->isActive(), 5000);
        const QColor yellow(Qt::yellow);
        const QColor black(Qt::black);
        // Seven colours for six toggles: the sixth brings back yellow, and the seventh timeout
        // changes no colour but stops the timer, adding a second yellow. The counter therefore
        // ends at 6.
        QCOMPARE(seen, (QList<QColor>{black, yellow, black, yellow, black, yellow, yellow}));
        QCOMPARE(int(w->licznik_migniec_akt), 6);
        QVERIFY(!et->isHidden());
    }

    void theCheckStartsOnceWithTheSettingAndAUnit_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("unit");
        QTest::addColumn<bool>("starts");
        QTest::newRow("on, unit") << 1 << true << true;
        QTest::newRow("on, no unit") << 1 << false << false;
        QTest::newRow("off, unit") << 0 << true << false;
    }

    void theCheckStartsOnceWithTheSettingAndAUnit()
    {
        QFETCH(int, setting);
        QFETCH(bool, unit);
        QFETCH(bool, starts);
        test::ProgramFolder folder;
        folder.writeInstallation(silentServer(test::unusedPort()));
        test::MessageRecorder messages;
        Window w;
        w.setCheck(setting);
        if (!unit)
            w.ctx().clearActiveUnit();
        w->startUpdateCheck();
        QCOMPARE(w->aktualizacje() != nullptr, starts);
        QCOMPARE(w->Timer_akt2()->isActive(), starts);
        if (!starts)
            return;
        // Nothing listens there: the check fails silently.
        QPointer<core::TAktualizacje> check = w->aktualizacje();
        QTRY_VERIFY_WITH_TIMEOUT(check.isNull(), 10000);
        QVERIFY(!w->Timer_akt2()->isActive());
        QVERIFY(w->et_aktualizacje()->isHidden());
        QVERIFY(messages.isEmpty());
        // Once per run.
        w->startUpdateCheck();
        // Setting and unit still allow a check here, so the missing thread and the idle watchdog
        // come from the once-per-run rule and not from those conditions.
        QVERIFY(!w->aktualizacje());
        QVERIFY(!w->Timer_akt2()->isActive());
    }

    void aCheckThatHangsAsksAfterTenSecondsAndTheProgramStillCloses()
    {
        test::SilentPeer silent;
        QVERIFY2(silent.ok(), qPrintable(silent.error()));
        test::ProgramFolder folder;
        folder.writeInstallation(silentServer(silent.port()));
        test::MessageRecorder messages;
        // The answer must be queued before the question comes; 0 declines it, while 1 in the next
        // test confirms it.
        messages.answerNext(0);
        Window w;
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(w.ctx().start_przerwany, 5000);
        QVERIFY(w.ctx().czy_polaczono);

        QElapsedTimer clock;
        clock.start();
        w->startUpdateCheck();
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 1, 16000);
        // The watchdog is due at 10 s. A coarse Qt timer may fire 5% early, at 9.5 s, so the lower
        // limit of 9 s leaves room for that; the upper one allows for a slow machine.
        QVERIFY2(clock.elapsed() >= 9000 && clock.elapsed() < 14000, qPrintable(QString::number(clock.elapsed())));
        const ui::Message asked = messages.last();
        QCOMPARE(asked.box, ui::Message::Box::Komunikat);
        QCOMPARE(asked.kind, 5);
        QCOMPARE(asked.title, QStringLiteral("Nie można sprawdzić aktualizacji!"));
        QCOMPARE(asked.text, watchdogText);

        // Declined: the check goes on, nothing else happens, the question does not come again.
        QVERIFY(!w->Timer_akt2()->isActive());
        QPointer<core::TAktualizacje> check = w->aktualizacje();
        QVERIFY(check && check->isRunning());
        QCOMPARE(w.ctx().ust().Ust_sprawdzaj_aktualizacje, 1);
        QTest::qWait(1200);
        QCOMPARE(messages.messages().size(), 1);

        // Closing the program now stops the transfer and joins the thread before the window goes.
        clock.restart();
        QVERIFY(w->close());
        // At this moment the thread must already have ended, but its object may still wait for
        // deferred deletion, so either state is accepted. The stricter check follows once the
        // window is gone.
        QVERIFY(check.isNull() || check->isFinished());
        QTRY_VERIFY(w.gone());
        // The peer still never answers, so closing in under 2 s shows the transfer was broken off
        // and not waited out.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(check.isNull());
        // A check that was cut short must remove its temporary copy as well; this test put no
        // tmp.dat in the folder, so the list is empty.
        QVERIFY(QDir(folder.path()).entryList({QStringLiteral("tmp*.dat")}, QDir::Files).isEmpty());
        QCOMPARE(messages.messages().size(), 1);
    }

    void confirmingTheQuestionTurnsTheCheckOffForThisRun()
    {
        test::SilentPeer silent;
        QVERIFY2(silent.ok(), qPrintable(silent.error()));
        test::ProgramFolder folder;
        folder.writeInstallation(silentServer(silent.port()));
        test::MessageRecorder messages;
        messages.answerNext(1);
        {
            // The inner scope destroys the window while the thread still hangs, with the silent
            // peer and the program folder still alive around it.
            Window w;
            // A 20 ms interval replaces the ten seconds, and it is set before startUpdateCheck
            // starts the timer.
            w->Timer_akt2()->setInterval(20);
            w->startUpdateCheck();
            QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 2, 5000);
            QCOMPARE(messages.messages().at(0).title, QStringLiteral("Nie można sprawdzić aktualizacji!"));
            // No firewall applet here: the command answers with its failure.
            const ui::Message failed = messages.messages().at(1);
            QCOMPARE(failed.box, ui::Message::Box::Standard);
            QCOMPARE(failed.title, QStringLiteral("Błąd uruchomienia..."));
            QCOMPARE(failed.text, QStringLiteral("Nie mogę uruchomić mudułu Zapory ogniowej Windows!"));
            QCOMPARE(failed.icon, QMessageBox::Critical);
            QCOMPARE(w.ctx().ust().Ust_sprawdzaj_aktualizacje, 0);
            QVERIFY(w->aktualizacje() && w->aktualizacje()->isRunning());
            // The window goes while the check hangs: the thread is joined, not left to crash.
        }
        QCOMPARE(messages.messages().size(), 2);
    }

    // Goes through three outcomes on one window: updater missing, question refused, question
    // accepted. The order matters, because the window must survive the first two and is destroyed
    // by the last.
    void theUpdaterTakesOverOrIsMissing()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        test::ShellRecorder shell;
        Window w;

        // Without the updater: the information box, and the program stays.
        w->findChild<QAction*>(QStringLiteral("Sprawdaktualizacje1"))->trigger();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak aplikacji..."));
        QCOMPARE(messages.last().text, QStringLiteral("Nie mogę odszukać mudułu Aktualizacji na Twoin dysku"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(!w.gone());

        const test::StandInProgram updater(folder, QStringLiteral("VORN_Update.exe"));
        // Refused: nothing starts.
        messages.answerNext(QMessageBox::No);
        w->findChild<QAction*>(QStringLiteral("Sprawdaktualizacje1"))->trigger();
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.last().title, QStringLiteral("Aktualizacje..."));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Aby sprawdzić i zaktualizować System, muszę przed tym zamknąć Ardeno Werdan\r\n"
                                "Czy chcesz sprawdzić aktualizację?"));
        QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(shell.calls().isEmpty());
        // The window goes away through the event loop, which needs a moment to run; checked at
        // once, gone() would be false even if a close were pending.
        QTest::qWait(20);
        QVERIFY(!w.gone());

        // A click on the notice: the updater gets the folder and the build, and the program ends.
        w->et_aktualizacje()->show();
        messages.answerNext(QMessageBox::Yes);
        // The click must raise the same question as the menu action; the notice was shown by hand
        // because no check ran in this test.
        QTest::mouseClick(w->et_aktualizacje(), Qt::LeftButton);
        QCOMPARE(messages.messages().size(), 3);
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().at(0).verb, QStringLiteral("start"));
        QCOMPARE(shell.calls().at(0).target, updater.path());
        QCOMPARE(shell.calls().at(0).arguments,
                 (QStringList{QDir::toNativeSeparators(folder.path() + QLatin1Char('/')), QStringLiteral("1739")}));
        QTRY_VERIFY(w.gone());
    }

    void theMakersUpdatePage()
    {
        test::ProgramFolder folder;
        Installation inst = test::ScratchDatabase::instance().installation();
        inst.set(QStringLiteral("www_updates"), QStringLiteral("https://www.example.pl/aktualizacje"));
        folder.writeInstallation(inst);
        test::ShellRecorder shell;
        Window w;
        w->findChild<QAction*>(QStringLiteral("New_aktualizacje"))->trigger();
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().at(0).verb, QStringLiteral("open"));
        QCOMPARE(shell.calls().at(0).target, QStringLiteral("https://www.example.pl/aktualizacje"));
    }

    // These rows go to readUpdateList directly, so they need no server and can tell Failed from
    // NoUpdate, a difference the notice alone does not show.
    void theFirstLineAlone_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("answer");
        QTest::newRow("newer, LF only") << QByteArray("1740\nArdeno_R.exe\n") << int(core::UpdateAnswer::Newer);
        QTest::newRow("newer, no line end") << QByteArray("2001") << int(core::UpdateAnswer::Newer);
        QTest::newRow("older") << QByteArray("1700\r\n") << int(core::UpdateAnswer::NoUpdate);
        // An empty first line already means no update, even with 1740, a newer build, right below
        // it.
        QTest::newRow("empty first line") << QByteArray("\r\n1740\r\n") << int(core::UpdateAnswer::NoUpdate);
        // The literal is split because B is a hexadecimal digit: in one piece, the escape \xBF
        // would swallow the B of BRAK.
        QTest::newRow("BRAK with a byte-order mark") << QByteArray("\xEF\xBB\xBF" "BRAK\r\n") << int(core::UpdateAnswer::NoUpdate);
        // The whole line has to be a number: 1740 at its start is not enough, and the answer is
        // Failed, not NoUpdate.
        QTest::newRow("number and text") << QByteArray("1740 beta\r\n") << int(core::UpdateAnswer::Failed);
    }

    void theFirstLineAlone()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, answer);
        // The own build is passed in as 1739, so these rows stay valid when the program's build
        // changes.
        QCOMPARE(int(core::readUpdateList(list, 1739)), answer);
    }
};

// Hands back qExec's result, which is 0 when all tests passed.
int runUpdateCheckTests(int argc, char** argv)
{
    TstUpdateCheck t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_update_check.moc"
