/*
 * Finds the soffice program, hands out profile folders and works out once which documents the
 * suite can make. The program path, the probe's future and the run folder sit in one State behind
 * a mutex. startProbe() runs probe() on a worker thread with copies of the path and profile, so
 * the worker needs no lock. support() waits for that answer, and setProgram() drops it so that the
 * next call probes again.
 */
#include "platform/office/office.h"

#include "platform/office/conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <future>
#include <unistd.h>

namespace vorn::office {
namespace {

struct State
{
    QMutex mutex;
    QString program;
    std::shared_future<Support> probe;
    QTemporaryDir runDir{QDir::tempPath() + QStringLiteral("/vorn-office-XXXXXX")};

    // This body runs before the members are destroyed, and runDir deletes its folder on
    // destruction.
    ~State()
    {
        // The probe thread uses runDir: let it end before the folder goes.
        if (probe.valid())
            probe.wait();
    }
};

State& state()
{
    static State s;
    return s;
}

// A name with a slash is taken as a path and must be an executable file; a bare name is searched
// on PATH. An empty result means not found, and callers test for that.
QString resolvedProgram(const QString& program)
{
    if (program.isEmpty())
        return QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Runs in a worker thread: no widget, no event loop, only waits with time limits.
Support probe(const QString& program, const QString& profile)
{
    // Both flags start false, so each early return below means that nothing can be made.
    Support support;
    const QString exe = resolvedProgram(program);
    if (exe.isEmpty())
        return support;
    QProcess p;
    p.setProgram(exe);
    p.setArguments({profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--version")});
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    if (!p.waitForStarted(10000))
        return support;
    // soffice may start further processes, so the whole group made by setsid() is killed, not just
    // the first one.
    if (!p.waitForFinished(30000)) {
        ::kill(-pid_t(p.processId()), SIGKILL);
        p.waitForFinished(2000);
        return support;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || p.readAllStandardOutput().trimmed().isEmpty())
        return support;
    // An installed module leaves its registry part beside the program's folder.
    const QString registry = QFileInfo(QFileInfo(exe).canonicalFilePath()).absolutePath() +
                             QStringLiteral("/../share/registry/");
    // canonicalFilePath() has followed links: /usr/bin/soffice pointing to
    // /usr/lib/libreoffice/program/soffice leads to
    // /usr/lib/libreoffice/share/registry/writer.xcd.
    support.word = QFileInfo::exists(registry + QStringLiteral("writer.xcd"));
    support.excel = QFileInfo::exists(registry + QStringLiteral("calc.xcd"));
    return support;
}

} // namespace

void setProgram(const QString& program)
{
    State& s = state();
    std::shared_future<Support> previous;
    {
        QMutexLocker lock(&s.mutex);
        s.program = program;
        previous = std::move(s.probe);
        s.probe = {};
    }
    // Waits outside the lock, as the old probe may take many seconds and other callers need the
    // mutex meanwhile.
    if (previous.valid())
        previous.wait();
}

QString program()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return resolvedProgram(s.program);
}

// The same slot gives the same folder again. The probe uses "probe" and conversions use numbers,
// so they do not share one.
QString profileArgument(const QString& slot)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const QString dir = s.runDir.path() + QStringLiteral("/profile-") + slot;
    QDir().mkpath(dir);
    return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir).toString();
}

void startProbe()
{
    // Called before locking: profileArgument() takes the same mutex, which is not recursive, and
    // would deadlock.
    const QString profile = profileArgument(QStringLiteral("probe"));
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.probe.valid())
        return;
    s.probe = std::async(std::launch::async, probe, s.program, profile).share();
}

bool probeFinished()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // False also when no probe was started or setProgram() has dropped it.
    return s.probe.valid() && s.probe.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Support support()
{
    startProbe();
    std::shared_future<Support> probe;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        probe = s.probe;
    }
    // The GUI thread waits in turns of 20 ms that deliver events, so its callers must expect other
    // handlers to run during this call. Other threads simply block in get().
    if (QThread::currentThread() == qApp->thread()) {
        while (probe.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    return probe.get();
}

} // namespace vorn::office
