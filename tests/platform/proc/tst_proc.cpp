/*
 * Checks finding and stopping processes by program name and folder against real child processes.
 * Tests install a copy of a system binary in one or both temporary folders, start it through
 * run(), then compare what the process functions return with the state their QProcess objects
 * report. The folders and the program name are shared by all tests, so cleanup() must end the
 * children of one test before the next installs its copies.
 */
#include "platform/proc/proc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vorn;

// Every program these tests stop is a copy of a system binary under a name of this test run only,
// so no process of anyone else can match.
class ProcTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dirA_;
    // A second folder holds a program of the same name, so that only the folder can tell the two
    // apart.
    QTemporaryDir dirB_;
    QString name_ = QStringLiteral("vorn_tst_%1").arg(QCoreApplication::applicationPid());
    // Owns the started processes. The raw pointers from run() stay valid until cleanup() clears
    // the list.
    std::vector<std::unique_ptr<QProcess>> children_;

    QString install(const QTemporaryDir& dir, const QString& name, const QString& binary)
    {
        const QString path = dir.filePath(name);
        // QFile::copy() refuses to overwrite, and an earlier test may have left a copy under this
        // name.
        QFile::remove(path);
        if (!QFile::copy(binary, path))
            return {};
        QFile::setPermissions(path, QFile::permissions(binary));
        return path;
    }

    // Returns null when the program does not start within 5 s, which also covers the empty path of
    // a failed install(). Callers check the pointer before use.
    QProcess* run(const QString& program, const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->start(program, args);
        if (!p->waitForStarted(5000))
            return nullptr;
        children_.push_back(std::move(p));
        return children_.back().get();
    }

    static bool ended(QProcess* p)
    {
        // waitForFinished() returns false for a process that has already finished, so the state is
        // tested first. The 20 s limit is shorter than the 30 s sleeps, so their natural end is
        // not taken for a stop.
        return p->state() == QProcess::NotRunning || p->waitForFinished(20000);
    }

    // Whether the process has set SIGTERM to be ignored, as the kernel shows it.
    static bool ignoresTerm(QProcess* p)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(p->processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        // SigIgn is a hex mask in which signal n has bit n-1. SIGTERM is 15, so a mask of 4000
        // shifted right by 14 gives 1.
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("SigIgn:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        return false;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Runs after each test, failed ones included, so no child survives to be matched by the
        // next.
        for (auto& p : children_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
        children_.clear();
    }

    void findsOnlyTheNamedProgramOfTheFolder()
    {
        const QString a = install(dirA_, name_, QStringLiteral("/bin/sleep"));
        const QString b = install(dirB_, name_, QStringLiteral("/bin/sleep"));
        // Same folder, and a name that merely begins with the wanted one: a prefix match would
        // wrongly report it.
        const QString other = install(dirA_, name_ + QStringLiteral("x"), QStringLiteral("/bin/sleep"));
        QProcess* pa = run(a, {QStringLiteral("30")});
        QProcess* pb = run(b, {QStringLiteral("30")});
        QProcess* po = run(other, {QStringLiteral("30")});
        QVERIFY(pa && pb && po);

        // The files on disk have no suffix, so the lookup has to match the name without .exe.
        const QString windowsName = name_ + QStringLiteral(".exe");
        QList<qint64> all = proc::findProcesses(windowsName);
        // Both lists are sorted because the order of the found pids is not part of the check.
        std::sort(all.begin(), all.end());
        QList<qint64> expected{pa->processId(), pb->processId()};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(all, expected);
        QCOMPARE(proc::findProcesses(windowsName, dirA_.path()), QList<qint64>{pa->processId()});
        QCOMPARE(proc::findProcesses(windowsName, dirA_.path() + QStringLiteral("/")),
                 QList<qint64>{pa->processId()});
        // A folder that matches nothing must give an empty list, not fall back to every folder.
        QVERIFY(proc::findProcesses(windowsName, dirA_.path() + QStringLiteral("/missing")).isEmpty());
    }

    void stopsEveryCopyAndReturnsWhenNoneRuns()
    {
        const QString a = install(dirA_, name_, QStringLiteral("/bin/sleep"));
        const QString b = install(dirB_, name_, QStringLiteral("/bin/sleep"));
        QProcess* p1 = run(a, {QStringLiteral("30")});
        QProcess* p2 = run(a, {QStringLiteral("30")});
        QProcess* p3 = run(b, {QStringLiteral("30")});
        QVERIFY(p1 && p2 && p3);

        // An empty folder text puts no limit on the place, so the copies in both folders must go.
        QCOMPARE(zabij_proces(name_ + QStringLiteral(".exe"), QString()), 1);
        QVERIFY(proc::findProcesses(name_).isEmpty());
        for (QProcess* p : {p1, p2, p3}) {
            QVERIFY(ended(p));
            QCOMPARE(p->exitStatus(), QProcess::CrashExit); // ended by the signal, not by itself
        }
    }

    void folderTextLeavesOtherInstallationsAlone()
    {
        const QString a = install(dirA_, name_, QStringLiteral("/bin/sleep"));
        const QString b = install(dirB_, name_, QStringLiteral("/bin/sleep"));
        QProcess* pa = run(a, {QStringLiteral("30")});
        QProcess* pb = run(b, {QStringLiteral("30")});
        QVERIFY(pa && pb);

        QCOMPARE(zabij_proces(name_ + QStringLiteral(".exe"), dirA_.path() + QStringLiteral("/")), 1);
        QVERIFY(ended(pa));
        QCOMPARE(pb->state(), QProcess::Running);
    }

    void killsACopyThatIgnoresTerm()
    {
        const QString sh = install(dirA_, name_, QStringLiteral("/bin/sh"));
        // The empty trap makes the shell ignore SIGTERM. Its short sleeps run under their own
        // name, so only the shell matches name_.
        QProcess* p = run(sh, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 0.1; done")});
        QVERIFY(p);
        // The signal must not arrive before the trap is set, or the shell would end at once and
        // the lower time bound below would fail.
        QTRY_VERIFY_WITH_TIMEOUT(ignoresTerm(p), 20000);
        QElapsedTimer t;
        t.start();
        QVERIFY(proc::stopProcesses(name_, QString(), {std::chrono::milliseconds(300), std::chrono::milliseconds(5000)}));
        // The polite wait is 300 ms. A bound of 250 shows it was given before the kill, with some
        // slack for timing.
        QVERIFY(t.elapsed() >= 250);
        QVERIFY(ended(p));
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    }

    void nothingRunningAnswersAtOnce()
    {
        QElapsedTimer t;
        t.start();
        // Finding nothing to stop also counts as success, so the result is 1 here too.
        QCOMPARE(zabij_proces(name_ + QStringLiteral("_none.exe"), QString()), 1);
        QVERIFY(t.elapsed() < 1000);
    }

    void leavesOtherUsersProcesses()
    {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (getuid() != 0 || setpriv.isEmpty())
            QSKIP("needs root and setpriv to run a process as another user");
        // A temporary folder is open to its owner only. The other user needs to pass through it to
        // execute the copy.
        QFile::setPermissions(dirA_.path(), QFile::permissions(dirA_.path()) | QFile::ExeOther | QFile::ReadOther);
        const QString a = install(dirA_, name_, QStringLiteral("/bin/sleep"));
        QProcess* foreign = run(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                          QStringLiteral("--clear-groups"), a, QStringLiteral("30")});
        QVERIFY(foreign);
        // setpriv changes the user and then executes the copy under the same pid. Until the exe
        // link points to the copy, an empty search would prove nothing.
        QTRY_COMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(foreign->processId())), a);
        QVERIFY(proc::findProcesses(name_).isEmpty());
        // The result is 1 although the other user's copy still runs, since it does not count as a
        // match.
        QCOMPARE(zabij_proces(name_, QString()), 1);
        QCOMPARE(foreign->state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(ProcTest)
#include "tst_proc.moc"
