#include "platform/proc/proc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::proc {
namespace {

QString linuxName(const QString& imageName)
{
    QString name = QFileInfo(imageName).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The executable of a live process, or empty for a zombie, a kernel thread or one we cannot see.
QString executableOf(const QString& procDir)
{
    QFile stat(procDir + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The state follows the command name in parentheses, which may itself hold blanks or ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return {};
    const char state = line.at(close + 2);
    if (state == 'Z' || state == 'X')
        return {};
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    // A program file replaced while it runs still identifies that program.
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

} // namespace

QList<qint64> findProcesses(const QString& imageName, const QString& folder)
{
    const QString name = linuxName(imageName);
    QString wantedFolder;
    if (!folder.isEmpty()) {
        const QFileInfo info(folder);
        wantedFolder = info.canonicalFilePath();
        if (wantedFolder.isEmpty())
            return {}; // nothing can run from a folder that does not exist
    }
    QList<qint64> found;
    if (name.isEmpty())
        return found;
    const uid_t me = getuid();
    const qint64 self = getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString procDir = QStringLiteral("/proc/") + entry;
        struct stat st{};
        if (::stat(QFile::encodeName(procDir).constData(), &st) != 0 || st.st_uid != me)
            continue;
        const QString exe = executableOf(procDir);
        if (exe.isEmpty())
            continue;
        const QFileInfo exeInfo(exe);
        if (exeInfo.fileName() != name)
            continue;
        if (!wantedFolder.isEmpty() && QDir::cleanPath(exeInfo.path()) != wantedFolder)
            continue;
        found.append(pid);
    }
    return found;
}

bool stopProcesses(const QString& imageName, const QString& folder, StopLimits limits)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto graceEnd = start + limits.grace;
    const auto end = start + limits.overall;
    QSet<qint64> asked;
    for (;;) {
        const QList<qint64> running = findProcesses(imageName, folder);
        if (running.isEmpty())
            return true;
        const auto now = Clock::now();
        if (now >= end)
            return false;
        // A copy gets SIGTERM once, also one that appeared meanwhile; after the grace period every
        // copy still running gets SIGKILL.
        const bool hard = now >= graceEnd;
        for (qint64 pid : running) {
            if (hard)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            else if (!asked.contains(pid))
                ::kill(static_cast<pid_t>(pid), SIGTERM);
            asked.insert(pid);
        }
        QThread::msleep(20);
    }
}

} // namespace vorn::proc

int zabij_proces(const QString& imageName, const QString& text)
{
    return vorn::proc::stopProcesses(imageName, text) ? 1 : 0;
}
