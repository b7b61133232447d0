#include "updater/installer.h"

#include "updater/updatelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vorn::updater {
namespace {

struct Staged
{
    QString temp;   // the downloaded file under its temporary name
    QString dest;   // where it goes
    QString backup; // the previous file, kept under a temporary name until the end
    bool placed = false;
};

// Reserves a new, unused name in the destination's folder; empty when the folder cannot be written.
QString reserveName(const QString& dest, const char* suffix)
{
    const QFileInfo info(dest);
    QTemporaryFile reserved(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX")
                            + QLatin1String(suffix));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return {};
    return reserved.fileName();
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Keeps the previous file under the backup name while the destination stays in place (a hard link,
// or a copy where the file system has none).
bool keepBackup(Staged& s)
{
    s.backup = reserveName(s.dest, ".old");
    if (s.backup.isEmpty())
        return false;
    ::unlink(encoded(s.backup).constData());
    if (::link(encoded(s.dest).constData(), encoded(s.backup).constData()) == 0)
        return true;
    return QFile::copy(s.dest, s.backup);
}

void removeFile(const QString& path)
{
    if (!path.isEmpty())
        ::unlink(encoded(path).constData());
}

// Undoes what was put in place, last first, so a name listed twice ends as it began.
void rollBack(QList<Staged>& staged)
{
    for (qsizetype i = staged.size() - 1; i >= 0; --i) {
        Staged& s = staged[i];
        if (s.placed) {
            if (!s.backup.isEmpty())
                ::rename(encoded(s.backup).constData(), encoded(s.dest).constData());
            else
                removeFile(s.dest);
        }
        removeFile(s.backup);
        removeFile(s.temp);
    }
}

QString putInPlace(QList<Staged>& staged)
{
    for (Staged& s : staged) {
        const QFileInfo old(s.dest);
        const bool hadFile = old.exists() && old.isFile();
        if (hadFile && !keepBackup(s))
            return QStringLiteral("Nie można zachować poprzedniej wersji pliku %1").arg(s.dest);
        // A replaced program must stay runnable: the new file takes the old one's permissions.
        QFile::setPermissions(s.temp, hadFile ? old.permissions()
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (::rename(encoded(s.temp).constData(), encoded(s.dest).constData()) != 0)
            return QStringLiteral("Nie można zapisać pliku %1 (%2)").arg(s.dest, systemError());
        s.temp.clear();
        s.placed = true;
    }
    return {};
}

} // namespace

QString downloadStatus(const QString& name, qint64 size)
{
    return QStringLiteral("Ściągam: ") + name + QStringLiteral(" [Rozmiar: ") + QString::number(size / 1024)
           + QStringLiteral(" kB]");
}

QString incompleteFile(const QString& name)
{
    return QStringLiteral("Plik %1 nie został pobrany w całości").arg(name);
}

InstallResult install(Fetcher& fetcher, const QStringList& names, const InstallFolders& folders,
                      const std::atomic_bool& stop, const InstallEvents& events)
{
    InstallResult result;
    QList<Staged> staged;
    auto failWith = [&](const QString& error) {
        rollBack(staged);
        result.error = error;
        result.cancelled = stop.load();
        result.installed.clear();
        return result;
    };

    if (events.status)
        events.status(QStringLiteral("Nowych aktualizacjia: ") + QString::number(names.size()));
    for (const QString& name : names) {
        if (!updatelist::isPlainFileName(name))
            continue;
        if (stop)
            return failWith(QStringLiteral("Aktualizację przerwano"));
        if (events.fileStarts)
            events.fileStarts(0);
        Staged s;
        s.dest = (updatelist::belongsInHelp(name) ? folders.help : folders.program) + name;
        s.temp = reserveName(s.dest, ".part");
        if (s.temp.isEmpty())
            return failWith(QStringLiteral("Nie można zapisać pliku %1").arg(s.dest));
        staged.append(s);

        // The size the server gives before the transfer, or, failing that, the transfer's own total.
        qint64 announced = 0;
        const auto announce = [&](qint64 total) {
            announced = total;
            if (events.fileStarts)
                events.fileStarts(total);
            if (events.status)
                events.status(downloadStatus(name, total));
        };
        if (const qint64 told = fetcher.size(folders.server + name, stop); told > 0)
            announce(told);
        auto progress = [&](qint64 received, qint64 total) {
            if (total > 0 && announced == 0)
                announce(total);
            if (events.progress)
                events.progress(received);
        };
        const QString error = fetcher.fetch(folders.server + name, s.temp, stop, progress);
        if (events.fileEnds)
            events.fileEnds();
        if (stop)
            return failWith(QStringLiteral("Aktualizację przerwano"));
        if (!error.isEmpty())
            return failWith(error);
        const qint64 size = QFileInfo(s.temp).size();
        if (size <= 0)
            return failWith(QStringLiteral("Plik %1 jest pusty lub brak go na serwerze aktualizacji").arg(name));
        if (announced > 0 && size != announced)
            return failWith(incompleteFile(name));
    }
    if (stop)
        return failWith(QStringLiteral("Aktualizację przerwano"));

    const QString error = putInPlace(staged);
    if (!error.isEmpty())
        return failWith(error);
    for (const Staged& s : staged) {
        removeFile(s.backup);
        result.installed.append(s.dest);
    }
    return result;
}

} // namespace vorn::updater
