// The connection test against the scratch server, a closed port and a peer that accepts and never
// answers: its three steps on timers, the pictures, both final texts and the closing question.
#include "dicts_tests.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/context.h"
#include "main/core/net_test.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace vorn;

namespace {

// QtTest tables store this as an int, which needs no metatype registration, and threeTests casts
// it back before choosing a port.
enum class Server { Reachable, ClosedPort, Silent };

// Indexed by line number minus one. The literals hold UTF-8 bytes, so they are turned into QString
// with fromUtf8 before they are compared.
const char* const errorTexts[3] = {
    "Nie zarejestrowano identyfikatora Jednostki OSP, a to oznacza że nie można wprowadzać, przeglądać żadnych "
    "informacji\r\nWpisz identyfikator Jednostki OSP!",
    "Wystąpił problem z połączeniem się do konfiguracji bazy Ardeno Orvana!\r\nPonowna instalacja Ardeno Orvana "
    "powinna naprawić problem",
    "Wystąpił problem z połączeniem się do sieciowej bazy Ardeno Orvana\r\nSprawdź czy masz poprawnie skonfigurowane "
    "połączenie z Internetem lub problem dotyczy: zapory ogniowej, programu antywirusowego, itp.",
};

// Takes connections and never says a word.
class SilentPeer
{
public:
    // Port 0 lets the system pick a free one, which port() then reports. The loop drains the whole
    // queue because one newConnection signal may stand for several connections. The accepted
    // sockets belong to the server, so they stay open and mute until it is destroyed. The handler
    // runs in the test's own thread, so the count grows only while events are processed.
    SilentPeer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (server_.nextPendingConnection())
                ++accepted;
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int accepted = 0;

private:
    QTcpServer server_;
};

// Binds a port chosen by the system and releases it again, which yields a number that was free a
// moment ago and has no listener. Nothing reserves it afterwards, so it is fetched right where it
// is needed.
quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// The order of the members matters: the folder is built before the context and destroyed after it,
// so it outlasts the connections the context holds.
struct Program
{
    test::ProgramFolder folder;
    core::MainContext ctx;
    // `localText`: the local file is a text file that only bears the database's name.
    explicit Program(bool localFile = true, bool localText = false) : folder(localFile && !localText)
    {
        // The text file takes the place of the database, so localText wins over localFile and the
        // local connection isn't opened at all.
        if (localText)
            folder.writeFile(QStringLiteral("VORN.db"), "To nie jest baza danych.\n");
        else if (localFile)
            ctx.openLocal();
        // Opened in every case, before pointSharedAt can change the port. A row with an unusable
        // server therefore starts with a shared connection made under the good settings, and the
        // run has to end with it closed.
        ctx.openShared();
        ctx.czy_polaczono = true;
    }
    // Copies the scratch server's settings, replaces only the port and writes them to this
    // program's folder, so the shared instance keeps its own. Call it before the run starts; the
    // connection that is already open isn't touched here.
    void pointSharedAt(quint16 port) const
    {
        Installation settings = test::ScratchDatabase::instance().installation();
        settings.set(QStringLiteral("db_port"), QString::number(port));
        folder.writeInstallation(settings);
    }
};

// The label must exist, because the helpers and tests below use the result without a null check.
QLabel* child(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name); }

// Lines count from 1, matching the object names et1 to et3. A font sized in pixels would give -1
// and match neither 8 nor 10.
int pointSize(QWidget* w, int line) { return child(w, QStringLiteral("et%1").arg(line))->font().pointSize(); }

// Reads the palette, so the window has to set its colours there for these checks to see them.
QColor textColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

int markerRow(QWidget* w)
{
    auto* grid = w->findChild<QGridLayout*>(QStringLiteral("layoutLines"));
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(child(w, QStringLiteral("znacznik"))), &row, &column, &rows, &columns);
    return row;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which QtTest then runs
// once per row. Since the class is declared in a source file, its moc output has to be included at
// the end.
class TstNetError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeTests_data()
    {
        QTest::addColumn<bool>("unitId");
        QTest::addColumn<bool>("localFile");
        QTest::addColumn<int>("server");
        // Expected results in the order of the window's lines: unit identifier, local database,
        // shared server. A failure doesn't stop the later tests, hence rows such as false, true,
        // true.
        QTest::addColumn<QList<bool>>("passed");
        QTest::newRow("all pass") << true << true << int(Server::Reachable) << QList<bool>{true, true, true};
        QTest::newRow("no unit identifier") << false << true << int(Server::Reachable) << QList<bool>{false, true, true};
        QTest::newRow("no local file") << true << false << int(Server::Reachable) << QList<bool>{true, false, true};
        QTest::newRow("local file not a database")
            << true << true << int(Server::Reachable) << QList<bool>{true, false, true};
        QTest::newRow("closed port") << true << true << int(Server::ClosedPort) << QList<bool>{true, true, false};
        QTest::newRow("peer never answers") << true << true << int(Server::Silent) << QList<bool>{true, true, false};
        QTest::newRow("all fail") << false << false << int(Server::ClosedPort) << QList<bool>{false, false, false};
    }
    void threeTests()
    {
        QFETCH(bool, unitId);
        QFETCH(bool, localFile);
        QFETCH(int, server);
        QFETCH(QList<bool>, passed);
        try {
            // The row with the text file is recognised by its tag, since its columns equal those
            // of "all pass" except for the expected results. Renaming that row means changing this
            // string too.
            Program p(localFile, QByteArray(QTest::currentDataTag()) == "local file not a database");
            SilentPeer silent;
            if (unitId)
                p.ctx.setActiveUnit(QStringLiteral("1234563218"), p.ctx.unit());
            if (Server(server) == Server::ClosedPort)
                p.pointSharedAt(closedPort());
            else if (Server(server) == Server::Silent)
                p.pointSharedAt(silent.port());
            test::MessageRecorder messages;
            core::TF_Net_Error w(p.ctx);
            // Starts as if opened from the menu. A failed run must turn this to 1 and a good one
            // must leave it at 0, which is checked after the run.
            w.czy_zamknac()->setText(QStringLiteral("0"));
            // Shortens the wait for the silent peer and is the 1500 added to the minimum duration
            // further down.
            w.probeTimeLimitMs = 1500;
            // The window has to be shown, because isVisible() is false for any child of a hidden
            // window and the picture checks would mean nothing.
            w.show();

            // Sample the window while it runs; a blocked event loop would leave gaps in the ticks.
            struct Sample
            {
                int sizes[3];
                bool marker;
                int row;
            };
            QList<Sample> samples;
            int ticks = 0;
            QTimer sampler;
            QObject::connect(&sampler, &QTimer::timeout, [&] {
                ++ticks;
                samples.append({{pointSize(&w, 1), pointSize(&w, 2), pointSize(&w, 3)},
                                child(&w, QStringLiteral("znacznik"))->isVisible(), markerRow(&w)});
            });
            // A run of 2400 ms has 120 ticks due, and the check below asks for half, 60. That
            // tolerates a slow machine but not an event loop blocked for most of the run.
            sampler.start(20);

            QElapsedTimer clock;
            clock.start();
            // click() calls the slot directly and returns when it does, so the time measured next
            // covers only the start of the run. The checks that follow see the state before any
            // timer has fired.
            w.findChild<QPushButton*>(QStringLiteral("Test"))->click();
            QVERIFY2(clock.elapsed() < 300, "the run waits on timers, not inside the click");
            QVERIFY(w.running());
            QCOMPARE(w.Panel1()->text(), QStringLiteral("Testowanie..."));
            QCOMPARE(textColour(w.Panel1()), QColor(255, 0, 0));
            QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("Test"))->isEnabled());
            // Waiting here spins the event loop, which drives the window's timers, the sampler and
            // the silent peer alike.
            QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
            const qint64 took = clock.elapsed();
            sampler.stop();
            // A lower bound for every row, whatever the results: failing tests must not shorten
            // the timed steps.
            QVERIFY2(took >= 2350, qPrintable(QString::number(took)));
            // Ticks every 20 ms throughout, the silent peer's wait included.
            QVERIFY2(ticks >= took / 20 / 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));

            // The three steps in order: one line at 10 points, the marker beside it (on the last line
            // only while the server is asked, which the scratch server answers at once).
            int step = 0;
            for (const Sample& s : samples) {
                // Sizes 8, 10, 8 give 1. A sample between steps may give 0, but two enlarged lines
                // at once are an error.
                const int lit = int(s.sizes[0] == 10) + int(s.sizes[1] == 10) + int(s.sizes[2] == 10);
                QVERIFY(lit <= 1);
                // The samples must show row 0, then 1, then 2 for step to reach 3. Once step is 1,
                // further samples of 10, 8, 8 are ignored because sizes[1] is 8. The test of step
                // < 3 comes first to keep the index inside the array.
                if (step < 3 && s.sizes[step] == 10 && s.row == step && (s.marker || step == 2))
                    ++step;
            }
            QCOMPARE(step, 3);
            for (int line = 1; line <= 3; ++line) {
                QCOMPARE(pointSize(&w, line), 8);
                QCOMPARE(textColour(child(&w, QStringLiteral("et%1").arg(line))), QColor(128, 128, 128));
            }
            QVERIFY(!child(&w, QStringLiteral("znacznik"))->isVisible());

            for (int line = 1; line <= 3; ++line) {
                // Exactly one of the two pictures shows for each line. Lines count from 1 and the
                // list from 0.
                QCOMPARE(child(&w, QStringLiteral("ok%1").arg(line))->isVisible(), passed[line - 1]);
                QCOMPARE(child(&w, QStringLiteral("blad%1").arg(line))->isVisible(), !passed[line - 1]);
            }
            const bool all = !passed.contains(false);
            QCOMPARE(w.Panel1()->text(), all ? QStringLiteral("Wszytstkie testy wypadły pomyślnie...")
                                             : QStringLiteral("Nie wszytstkie testy wypadły pomyślnie!"));
            QCOMPARE(textColour(w.Panel1()), all ? QColor(0, 128, 0) : QColor(255, 0, 0));
            QCOMPARE(w.czy_zamknac()->text(), all ? QStringLiteral("0") : QStringLiteral("1"));
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("Test"))->isEnabled());
            // The run itself opens no message box, even when tests fail; the explanations appear
            // only on a click, as checked below.
            QVERIFY(messages.isEmpty());

            // The connections the tests reopened are usable; a failed one stays closed.
            QCOMPARE(p.ctx.Polacz().isOpen(), passed[1]);
            QCOMPARE(p.ctx.Polacz_mysql().isOpen(), passed[2]);
            // An open flag alone proves little, so a real query goes through each reopened
            // connection.
            if (passed[1])
                QCOMPARE(sql::scalar(p.ctx.Polacz(), QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt(), 1);
            // The condition is never true, so the result is 0 whatever the table holds; the query
            // only needs the table and a working connection.
            if (passed[2])
                QCOMPARE(sql::scalar(p.ctx.Polacz_mysql(), QStringLiteral("SELECT COUNT(*) FROM Archiwa WHERE 1 = 0")).toInt(), 0);
            if (Server(server) == Server::Silent) {
                // Exactly one connection shows that the run gives up after the time limit without
                // trying again. The wait comes on top of the timed steps: 2350 + 1500 = 3850 ms at
                // least.
                QCOMPARE(silent.accepted, 1);
                QVERIFY2(took >= 2350 + 1500, qPrintable(QString::number(took)));
            }

            // Each error picture explains itself.
            for (int line = 1; line <= 3; ++line) {
                if (passed[line - 1])
                    continue;
                // Cleared for each picture so that the list compared below holds only the message
                // from this click.
                messages.clear();
                QTest::mouseClick(child(&w, QStringLiteral("blad%1").arg(line)), Qt::LeftButton);
                QCOMPARE(messages.texts(), QStringList{QString::fromUtf8(errorTexts[line - 1])});
                QCOMPARE(messages.last().title, QStringLiteral("Informacje o błędzie"));
                QCOMPARE(messages.last().icon, QMessageBox::Information);
            }
        } catch (const std::exception& e) {
            // Turns an exception into a failure of this row with its text, and the remaining rows
            // still run.
            QFAIL(e.what());
        }
    }

    void theServerProbe_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("answered");
        // The value "tcp" matches no branch in the test, so this row uses the scratch server's
        // settings unchanged.
        QTest::newRow("server by TCP") << "tcp" << true;
        QTest::newRow("server by its socket") << "socket" << true;
        QTest::newRow("closed port") << "closed" << false;
        QTest::newRow("silent TCP peer") << "silent" << false;
        QTest::newRow("silent socket peer") << "silent socket" << false;
        QTest::newRow("no socket file") << "no socket" << false;
    }
    void theServerProbe()
    {
        QFETCH(QString, peer);
        QFETCH(bool, answered);
        Installation settings = test::ScratchDatabase::instance().installation();
        SilentPeer silent;
        // Declared before the local server, so the server is closed before the directory holding
        // its socket is removed.
        QTemporaryDir dir;
        QLocalServer silentSocket;
        if (peer == QLatin1String("socket")) {
            // The path comes from the environment, so this row depends on the variable being set
            // for the test run.
            settings.set(QStringLiteral("db_socket"), qEnvironmentVariable("VORN_TEST_DB_SOCKET"));
        } else if (peer == QLatin1String("closed")) {
            settings.set(QStringLiteral("db_port"), QString::number(closedPort()));
        } else if (peer == QLatin1String("silent")) {
            settings.set(QStringLiteral("db_port"), QString::number(silent.port()));
        } else if (peer == QLatin1String("silent socket")) {
            // Listening is enough to let a client connect; nothing here reads or writes, so the
            // probe gets no answer.
            QVERIFY(silentSocket.listen(dir.filePath(QStringLiteral("silent.sock"))));
            settings.set(QStringLiteral("db_socket"), silentSocket.fullServerName());
        } else if (peer == QLatin1String("no socket")) {
            settings.set(QStringLiteral("db_socket"), dir.filePath(QStringLiteral("none.sock")));
        }
        core::ServerProbe probe;
        // Attached before start() so that no signal can be missed, however early the probe
        // finishes.
        QSignalSpy done(&probe, &core::ServerProbe::finished);
        QElapsedTimer clock;
        clock.start();
        // The 700 ms limit sets the bounds below. Both silent peers must take at least 650 ms,
        // which leaves 50 for timer inaccuracy, and every other peer must be done before that.
        probe.start(settings, 700);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
        QCOMPARE(done.first().at(0).toBool(), answered);
        QVERIFY(!probe.running());
        // A silent peer costs the limit, no more; a refusal comes at once.
        if (peer.startsWith(QLatin1String("silent")))
            QVERIFY2(clock.elapsed() >= 650 && clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        else
            QVERIFY2(clock.elapsed() < 650, qPrintable(QString::number(clock.elapsed())));
        // Leaves time for a late second signal; the probe must report its result once only.
        QTest::qWait(50);
        QCOMPARE(done.count(), 1);
    }

    void leaving_data()
    {
        QTest::addColumn<QString>("czy_zamknac");
        QTest::addColumn<int>("run"); // 0 none, 1 a good run, 2 a failed run
        QTest::addColumn<bool>("asks");
        QTest::newRow("from the menu") << "0" << 0 << false;
        QTest::newRow("after a loader error") << "1" << 0 << true;
        // The last run decides, not the way the window was opened: a good run lifts the question,
        // and in the next row a failed run brings it on.
        QTest::newRow("after a loader error and a good run") << "1" << 1 << false;
        QTest::newRow("from the menu, after a failed run") << "0" << 2 << true;
    }
    void leaving()
    {
        QFETCH(QString, czy_zamknac);
        QFETCH(int, run);
        QFETCH(bool, asks);
        try {
            Program p;
            // Without an identifier the first of the three tests fails, and the row with a good
            // run would end in the question.
            p.ctx.setActiveUnit(QStringLiteral("1234563218"), p.ctx.unit());
            if (run == 2)
                p.pointSharedAt(closedPort());
            test::MessageRecorder messages;
            core::TF_Net_Error w(p.ctx);
            // Set before the run, because the run may change it.
            w.czy_zamknac()->setText(czy_zamknac);
            w.show();
            if (run != 0) {
                w.TestClick();
                QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
            }
            QPushButton* anuluj = w.findChild<QPushButton*>(QStringLiteral("Anuluj"));
            // Without a question the window closes at once and the program is not told to end.
            if (!asks) {
                anuluj->click();
                QVERIFY(messages.isEmpty());
                QVERIFY(!w.isVisible());
                QVERIFY(!w.koniec_programu);
                return;
            }
            // No keeps the window; Esc asks the same; Yes closes it and ends the program.
            messages.answerNext(QMessageBox::No);
            anuluj->click();
            // The recorder isn't cleared in this test, so the counts add up: 1 after the button, 2
            // after Esc.
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Zamkniecie..."));
            QCOMPARE(messages.last().text, QStringLiteral("Nie można prawować z Ardeno Orvana bez poprawnego połączenia\r\n"
                                                          "Czy chcesz zamknąć Ardeno Orvana?"));
            QCOMPARE(messages.last().icon, QMessageBox::Warning);
            QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
            QVERIFY(w.isVisible());
            messages.answerNext(QMessageBox::No);
            // QDialog closes on Esc by default, so this shows that the key takes the same path
            // through the question as the button.
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(messages.messages().size(), 2);
            QVERIFY(w.isVisible());
            messages.answerNext(QMessageBox::Yes);
            anuluj->click();
            QVERIFY(!w.isVisible());
            QVERIFY(w.koniec_programu);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aLoaderErrorOpensItWithTheError()
    {
        try {
            Program p;
            test::MessageRecorder messages;
            test::ModalDriver modal;
            QString header;
            QString mode;
            // Registered before showNetError because that call returns only after the dialog is
            // done. The texts are copied out here so they can be compared afterwards.
            modal.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
                auto* w = static_cast<core::TF_Net_Error*>(d);
                header = w->Panel1()->text();
                mode = w->czy_zamknac()->text();
                QCOMPARE(w->windowTitle(), QStringLiteral("Test połączenia..."));
                // The answer is queued before the key press, since the question comes up while
                // keyClick is still running.
                messages.answerNext(QMessageBox::Yes);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            // The third argument arrives in czy_zamknac and the fourth follows "Błąd: " in the
            // panel. The result is true because the question was answered with Yes.
            const bool ends = core::showNetError(p.ctx, nullptr, QStringLiteral("1"), QStringLiteral("Lost connection to server"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(header, QStringLiteral("Błąd: Lost connection to server"));
            QCOMPARE(mode, QStringLiteral("1"));
            QVERIFY(ends);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theMenuOpensItFree()
    {
        // The registry is shared by the whole process, so the test starts from an empty one and
        // empties it again at the end.
        core::registry().clear();
        core::register_core();
        {
            // The inner block destroys the program and its helpers before the registry is cleared.
            Program p;
            test::MessageRecorder messages;
            test::ModalDriver modal;
            QString mode;
            modal.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
                auto* w = static_cast<core::TF_Net_Error*>(d);
                mode = w->czy_zamknac()->text();
                QCOMPARE(w->Panel1()->text(), QStringLiteral("Przeprowadź testy połączenia..."));
                w->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
            });
            // Opens the window by its registered name, as the menu does. The mode must come out as
            // 0, so Anuluj closes it without a question.
            QVERIFY(core::registry().open(QStringLiteral("estypoczenia1Click"), p.ctx, nullptr));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(mode, QStringLiteral("0"));
            QVERIFY(messages.isEmpty());
        }
        core::registry().clear();
    }
};

// Lets a common runner start this class along with others; the result is 0 when every test passes.
int runNetErrorTests(int argc, char** argv)
{
    TstNetError t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_net_error.moc"
