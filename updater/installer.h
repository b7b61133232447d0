#pragma once
#include "updater/fetcher.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace vorn::updater {

struct InstallFolders
{
    QString server;  // the release's folder on the server, with its trailing "/"
    QString program; // the target's program folder, with a trailing separator
    QString help;    // its Help folder, with a trailing separator
};

// What the window shows while the files arrive; each may be empty. Called on the installing thread.
struct InstallEvents
{
    std::function<void(const QString& text)> status;
    std::function<void(qint64 size)> fileStarts; // 0 when a file is asked for, then its size once known
    std::function<void(qint64 received)> progress;
    std::function<void()> fileEnds;
};

struct InstallResult
{
    QString error;          // empty when every file is in place
    bool cancelled = false; // the stop flag ended it
    QStringList installed;  // the files put in place, in list order
};

// Brings in a release: every listed name that is a plain file name is downloaded under a temporary
// name beside its destination; only once every file has arrived whole are they put in place, each by
// one rename. A failure or a stop anywhere puts the previous files back and leaves no temporary file,
// so the folders never hold a mix of two releases. A name that is not a plain file name is never
// requested. A file that is missing on the server or arrives empty is a failure.
InstallResult install(Fetcher& fetcher, const QStringList& names, const InstallFolders& folders,
                      const std::atomic_bool& stop, const InstallEvents& events = {});

// The text of the status line while a file arrives.
QString downloadStatus(const QString& name, qint64 size);
// The refusal of a file that arrived short of its size.
QString incompleteFile(const QString& name);

} // namespace vorn::updater
