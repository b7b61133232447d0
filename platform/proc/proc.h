#pragma once
#include <QList>
#include <QString>

#include <chrono>

namespace vorn::proc {

// Processes of the current user whose executable carries the platform's name of a program named in
// its Windows form ("Ardeno_R.exe" finds "Ardeno_R"). With a folder, only those whose executable lies
// in that folder. Zombies and the calling process are never counted.
QList<qint64> findProcesses(const QString& imageName, const QString& folder = QString());

struct StopLimits
{
    std::chrono::milliseconds grace{3000}; // after SIGTERM, before SIGKILL
    std::chrono::milliseconds overall{10000};
};

// SIGTERM to every such process, SIGKILL to those still running after the grace period; returns once
// none runs (true) or the overall limit has passed (false).
bool stopProcesses(const QString& imageName, const QString& folder = QString(), StopLimits limits = {});

} // namespace vorn::proc

// The process library's entry point: stops every running copy of the program and returns only when
// none runs. The text, when not empty, names the folder the copies to stop run from, so another
// installation's copy is left alone. Answers 1 when none runs any more, 0 when one survived the
// time limit.
int zabij_proces(const QString& imageName, const QString& text);
