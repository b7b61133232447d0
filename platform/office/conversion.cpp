/*
 * Converts documents by running soffice as a child process and judging the result by the file it
 * leaves. start() launches the process and a time limit; process exit, failed start, time-out and
 * cancel all end in finish(), which stores the result and emits finished(). active_ marks a job
 * still owed an answer, so the exit of a killed process is not reported a second time. convert()
 * wraps this in a local event loop for callers that want to wait.
 */
#include "platform/office/conversion.h"

#include "platform/office/office.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace vorn::office {
namespace {

// Two soffice processes on one profile hand their work to each other; each running conversion
// takes a profile no other running one holds.
QSet<QString>& busyProfiles()
{
    static QSet<QString> busy;
    return busy;
}

// Takes the lowest free number: with "0" and "2" busy it gives "1". Released numbers come back
// into use, so there are no more profile folders than conversions that ran at once.
QString takeProfileSlot()
{
    for (int i = 0;; ++i) {
        const QString slot = QString::number(i);
        if (!busyProfiles().contains(slot)) {
            busyProfiles().insert(slot);
            return slot;
        }
    }
}

} // namespace

// Must match the name soffice picks itself, as start() looks for the output here. "report.v2.html"
// with filter "doc:MS Word 97" gives "report.v2.doc".
QString outputPath(const Job& job)
{
    const QString extension = job.filter.section(QLatin1Char(':'), 0, 0);
    return QDir(job.outDir).filePath(QFileInfo(job.input).completeBaseName() + QLatin1Char('.') + extension);
}

Conversion::Conversion(QObject* parent) : QObject(parent) {}

Conversion::~Conversion()
{
    if (isRunning())
        kill();
    // The process goes before its slot is released, so no other conversion can take a profile
    // still in use.
    process_.reset();
    if (!profileSlot_.isEmpty())
        busyProfiles().remove(profileSlot_);
}

bool Conversion::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

void Conversion::start(const Job& job)
{
    job_ = job;
    result_ = {};
    result_.output = outputPath(job);
    const QString exe = program();
    if (exe.isEmpty()) {
        // Queued, so a caller always hears finished() after start() returned.
        QTimer::singleShot(0, this, [this] {
            finish({false, false, result_.output, QStringLiteral("Nie znaleziono pakietu LibreOffice")});
        });
        return;
    }
    QDir().mkpath(job.outDir);
    // A file left from an earlier run would otherwise pass the size check and look like a success.
    QFile::remove(result_.output);
    if (profileSlot_.isEmpty())
        profileSlot_ = takeProfileSlot();

    QStringList args{profileArgument(profileSlot_), QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!job.inFilter.isEmpty())
        args << QStringLiteral("--infilter=") + job.inFilter;
    args << QStringLiteral("--convert-to") << job.filter << QStringLiteral("--outdir") << job.outDir << job.input;

    process_ = std::make_unique<QProcess>();
    process_->setProgram(exe);
    process_->setArguments(args);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Makes the child leader of a new process group whose number is its pid, which is what kill()
    // signals.
    process_->setChildProcessModifier([] { ::setsid(); });
    // Other errors are left out here: a crash also emits finished(), and the handler below reports
    // it.
    connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (active_ && error == QProcess::FailedToStart)
            finish({false, false, result_.output, QStringLiteral("Nie można uruchomić pakietu LibreOffice")});
    });
    connect(process_.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        if (!active_)
            return; // killed: the time limit or the cancel already finished the job
        Result r{false, false, result_.output, {}};
        // soffice exits 0 also when it wrote nothing, so the file decides.
        const QFileInfo out(result_.output);
        if (status == QProcess::NormalExit && out.isFile() && out.size() > 0)
            r.ok = true;
        else
            r.error = QStringLiteral("LibreOffice nie utworzył pliku %1 (kod %2)")
                          .arg(QFileInfo(result_.output).fileName())
                          .arg(code);
        finish(r);
    });

    delete limit_;
    limit_ = new QTimer(this);
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] {
        kill();
        finish({false, false, result_.output,
                QStringLiteral("LibreOffice nie zakończył konwersji w wyznaczonym czasie")});
    });
    // Set before start(), since the handlers ignore events while it is false.
    active_ = true;
    limit_->start(job.timeLimitMs);
    process_->start();
}

void Conversion::cancel()
{
    if (!active_)
        return;
    kill();
    // Removed only after the kill, so soffice cannot write the file again.
    QFile::remove(result_.output);
    finish({false, true, result_.output, {}});
}

// active_ is cleared first because waitForFinished() can emit the process's finished() before it
// returns; the handler must then stay silent and leave the report to the caller.
void Conversion::kill()
{
    active_ = false;
    if (!process_)
        return;
    const qint64 pid = process_->processId();
    // A pid of 0 means no process is running, and signalling group 0 would hit this program's own
    // group.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process_->kill();
    process_->waitForFinished(3000);
}

// The slot is free and result_ is set before the signal, so a handler already sees the final
// state.
void Conversion::finish(Result result)
{
    active_ = false;
    if (limit_)
        limit_->stop();
    if (!profileSlot_.isEmpty()) {
        busyProfiles().remove(profileSlot_);
        profileSlot_.clear();
    }
    result_ = std::move(result);
    Q_EMIT finished();
}

Result convert(const Job& job, const std::function<bool()>& cancelled)
{
    Conversion conversion;
    bool done = false;
    QObject::connect(&conversion, &Conversion::finished, &conversion, [&done] { done = true; });
    conversion.start(job);
    // Each turn lasts at most 50 ms, then cancelled() is asked. cancel() emits finished() before
    // it returns, which sets done and ends the loop.
    while (!done) {
        QEventLoop loop;
        QObject::connect(&conversion, &Conversion::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        if (!done && cancelled && cancelled())
            conversion.cancel();
    }
    return conversion.result();
}

} // namespace vorn::office
