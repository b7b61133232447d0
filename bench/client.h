#pragma once
// What the benchmarks share: the median of their runs and the mariadb client's fetch of the same rows.
#include "tests/support/database.h"

#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace vorn::bench {

// A failed run (a negative time) fails the whole: the median is negative then.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.first() < 0 ? values.first() : values.at(values.size() / 2);
}

// Why the client's run failed, empty when it ran to its end.
inline QString clientFailure(QProcess& client)
{
    if (!client.waitForFinished(30000))
        return client.error() == QProcess::Timedout ? QStringLiteral("no answer within 30 s") : client.errorString();
    if (client.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("crashed");
    if (client.exitCode() != 0)
        return QStringLiteral("exit code %1: %2")
            .arg(client.exitCode())
            .arg(QString::fromLocal8Bit(client.readAllStandardError()).trimmed());
    return {};
}

// The client's time for the statement, one process per run (its start included); rows gets the
// number of rows it printed. A run that fails or hangs is told on stderr and ends the runs with a
// time of -1, so the reference measured nothing and the benchmark fails.
inline QList<double> clientFetchMs(const QString& statement, int runs, int& rows)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess client;
        QElapsedTimer t;
        t.start();
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                      QStringLiteral("--socket=") + qEnvironmentVariable("VORN_TEST_DB_SOCKET"), QStringLiteral("-uroot"),
                      QStringLiteral("--batch"), QStringLiteral("--skip-column-names"),
                      test::ScratchDatabase::instance().name(), QStringLiteral("-e"), statement});
        const QString failure = clientFailure(client);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "mariadb client failed: %s\n", qPrintable(failure));
            rows = 0;
            return {-1};
        }
        ms << t.nsecsElapsed() / 1e6;
        rows = int(client.readAllStandardOutput().count('\n'));
    }
    return ms;
}

// The median time of the work over the runs.
inline double programMs(const std::function<void()>& work, int runs)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms << t.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

// The judgement a benchmark exits by: the program's time over the reference measured in the same run,
// within while it stays at most the budget ratio. A reference that measured nothing never passes.
struct Ratio
{
    double value = 0;
    double budget = 0;
    bool within() const { return value <= budget; }
    const char* verdict() const { return within() ? "within" : "OVER"; }
};

inline Ratio ratio(double programMs, double referenceMs, double budget)
{
    return {referenceMs > 0 ? programMs / referenceMs : std::numeric_limits<double>::infinity(), budget};
}

} // namespace vorn::bench
