#pragma once
#include "updater/fetcher.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>

// A server in memory: files by their server path. It records every request, and can fail, cut short
// or hang on one file.
class FakeFetcher : public vorn::updater::Fetcher
{
public:
    enum class Trouble { None, Error, CutShort, Hang };

    QHash<QString, QByteArray> files;
    QString troubleOn;
    Trouble trouble = Trouble::None;
    QString openError;
    bool toldSizes = false;   // the server answers SIZE before a transfer
    bool silentTotals = false; // the transfer itself reports no total

    QStringList requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

    QString open(const QString& folder, QString* current, const std::atomic_bool& stop) override
    {
        if (stop)
            return QStringLiteral("przerwano");
        *current = folder;
        return openError;
    }

    qint64 size(const QString& remote, const std::atomic_bool&) override
    {
        return toldSizes ? files.value(remote).size() : 0;
    }

    QString fetch(const QString& remote, const QString& local, const std::atomic_bool& stop,
                  const Progress& progress) override
    {
        {
            QMutexLocker lock(&mutex_);
            requests_.append(remote);
        }
        const auto it = files.constFind(remote);
        if (it == files.constEnd())
            return QStringLiteral("Brak pliku na serwerze: ") + remote;
        QByteArray bytes = *it;
        const qint64 total = silentTotals ? 0 : bytes.size();
        if (remote == troubleOn) {
            switch (trouble) {
            case Trouble::Error:
                return QStringLiteral("Połączenie zerwane");
            case Trouble::CutShort:
                bytes.truncate(bytes.size() / 2);
                break;
            case Trouble::Hang:
                write(local, bytes.left(bytes.size() / 2));
                // A real transfer reports several positions in one burst before it stalls.
                if (progress)
                    for (const qint64 at : {qint64(0), bytes.size() / 4, bytes.size() / 2})
                        progress(at, total);
                while (!stop)
                    QThread::msleep(10);
                return QStringLiteral("Przerwano");
            case Trouble::None:
                break;
            }
        }
        if (!write(local, bytes))
            return QStringLiteral("Nie można zapisać ") + local;
        if (progress)
            progress(bytes.size(), total);
        return {};
    }

private:
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    mutable QMutex mutex_;
    QStringList requests_;
};

// Hands a window's calls to a fetcher the test keeps, so the test can look at it after the run.
class ForwardingFetcher : public vorn::updater::Fetcher
{
public:
    explicit ForwardingFetcher(vorn::updater::Fetcher& to)
        : to_(to)
    {
    }
    QString open(const QString& folder, QString* current, const std::atomic_bool& stop) override
    {
        return to_.open(folder, current, stop);
    }
    qint64 size(const QString& remote, const std::atomic_bool& stop) override
    {
        return to_.size(remote, stop);
    }
    QString fetch(const QString& remote, const QString& local, const std::atomic_bool& stop,
                  const Progress& progress) override
    {
        return to_.fetch(remote, local, stop, progress);
    }

private:
    vorn::updater::Fetcher& to_;
};
