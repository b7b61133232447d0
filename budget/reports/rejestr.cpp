/*
 * Exports the order register as an Excel 97 workbook. Rejestr_zamowien copies the template to the
 * working file, turns the register into a list of cells and hands both to wypelnijArkusz, which
 * runs an embedded Python script as a child process. The cells travel to it as JSON on standard
 * input; row progress and an OK come back as lines on standard output. Exit code, OK and time
 * limit together decide the result, which selects between opening the file and deleting it with a
 * message. A process-wide flag refuses a second export while the first still turns the event loop.
 */
#include "budget/reports/rejestr.h"

#include "budget/core/registry.h"
#include "platform/base/appdir.h"
#include "platform/office/office.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

// The job script is built into the library: nothing beside the programs to find, to keep in step
// or to be swapped for another script.
static void initRejestrResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this function at file scope.
    Q_INIT_RESOURCE(rejestr);
}

namespace vorn::budget {

namespace {

QString python()
{
    // Debian's own interpreter: another python3 on PATH may not see the uno module.
    const QFileInfo debian(QStringLiteral("/usr/bin/python3"));
    if (debian.isExecutable())
        return debian.filePath();
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString jobScript()
{
    initRejestrResources();
    QFile f(QStringLiteral(":/budget/wypelnij_arkusz.py"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only an int becomes a JSON number; a value of another type goes out as text. Ordinal 3 in row 8
// gives [8,1,3], a net text gives [8,3,"12,50"].
QByteArray jobInput(const QList<Komorka>& cells)
{
    QJsonArray list;
    for (const Komorka& c : cells) {
        const QJsonValue value = c.wartosc.typeId() == QMetaType::Int ? QJsonValue(c.wartosc.toInt())
                                                                      : QJsonValue(c.wartosc.toString());
        list.append(QJsonArray{c.wiersz, c.kolumna, value});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("cells"), list}}).toJson(QJsonDocument::Compact);
}

void noExcel()
{
    ui::Okno_Komunikatu(QStringLiteral("Brak MS Excel..."),
                        QStringLiteral("Nie można wyeksportować rejestru zamówień!\r\n"
                                       "Brak zainstalowanej aplikacji Microsoft Excel"),
                        2);
}

// One export at a time: the job's window turns the event loop, where a second click could land.
bool& exportRunning()
{
    static bool running = false;
    return running;
}

} // namespace

// Rows are numbered by position, not by ordinal: the first entry lands in row 6, the third in row
// 8. The net text is written twice, to columns 3 and 6.
QList<Komorka> komorkiRejestru(const RejestrZamowien& rejestr)
{
    QList<Komorka> cells{{1, 1, rejestr.tytul}, {2, 1, rejestr.grupa}, {3, 1, rejestr.podgrupa}};
    int row = pierwszyWierszRejestru;
    for (const RejestrZamowien::Wiersz& w : rejestr.wiersze) {
        cells << Komorka{row, 1, w.lp} << Komorka{row, 2, w.przeznaczenie} << Komorka{row, 3, w.netto}
              << Komorka{row, 5, w.sprzedawca} << Komorka{row, 6, w.netto} << Komorka{row, 7, w.brutto}
              << Komorka{row, 8, w.data};
        ++row;
    }
    return cells;
}

WynikArkusza wypelnijArkusz(const QString& path, const QList<Komorka>& cells,
                            const std::function<void(int)>& progress, int timeLimitMs)
{
    const QString soffice = office::program();
    const QString interpreter = python();
    if (soffice.isEmpty() || interpreter.isEmpty())
        return {WynikArkusza::Stan::BrakPakietu, {}};
    const QString script = jobScript();
    if (script.isEmpty())
        return {WynikArkusza::Stan::Blad, QStringLiteral("Brak skryptu wypełniania arkusza")};

    QProcess p;
    p.setProgram(interpreter);
    // With -c the script's sys.argv[0] is "-c", so the office program, the profile argument and
    // the path arrive as arguments 1 to 3. A change of order here must be matched in the script.
    p.setArguments({QStringLiteral("-c"), script, soffice, office::profileArgument(QStringLiteral("rejestr")),
                    QFileInfo(path).absoluteFilePath()});
    // Its own process group: a time-out ends the soffice it started too.
    p.setChildProcessModifier([] { ::setsid(); });
    QEventLoop loop;
    bool timedOut = false;
    bool stored = false;
    QByteArray pending;
    // Output arrives in arbitrary chunks, so only complete lines are taken and the rest waits in
    // pending. "P 12" calls progress(12).
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += p.readAllStandardOutput();
        for (int end; (end = int(pending.indexOf('\n'))) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end).trimmed();
            if (line.startsWith("P ") && progress)
                progress(line.mid(2).toInt());
            else if (line == "OK")
                stored = true;
        }
    });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    // QProcess emits no finished signal after a failed start, so that case must leave the loop by
    // itself; a crash still ends in finished.
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    // The handler does not quit the loop: the killed process's finished signal does. The negative
    // id addresses the whole group that setsid created, whose id equals the child's.
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        if (p.processId() > 0)
            ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
    });
    p.start();
    if (!p.waitForStarted(10000))
        return {WynikArkusza::Stan::BrakPakietu, {}};
    // Closing the channel gives the script its end of input; a script reading to the end would
    // otherwise wait until the time limit.
    p.write(jobInput(cells));
    p.closeWriteChannel();
    limit.start(timeLimitMs);
    // A process that ended before this point has already emitted finished, and a quit sent to a
    // loop not yet running is lost; entering it then would block until the limit.
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    limit.stop();
    if (p.state() != QProcess::NotRunning)
        p.waitForFinished(5000);
    // Catches an OK still buffered or sent without a line end, which the line loop leaves in
    // pending.
    pending += p.readAllStandardOutput();
    if (pending.contains("OK"))
        stored = true;

    if (timedOut)
        return {WynikArkusza::Stan::Blad,
                QStringLiteral("LibreOffice nie wypełnił rejestru zamówień w wyznaczonym czasie")};
    // Exit code 0 alone is not enough: the script must also have reported OK.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && stored)
        return {WynikArkusza::Stan::Zapisano, {}};
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 3)
        return {WynikArkusza::Stan::BrakPakietu, {}};
    const QString detail = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return {WynikArkusza::Stan::Blad,
            QStringLiteral("LibreOffice nie wypełnił rejestru zamówień (kod %1)").arg(p.exitCode()) +
                (detail.isEmpty() ? QString() : QStringLiteral(":\r\n") + detail)};
}

void Rejestr_zamowien(BudgetContext&, QWidget* owner, const RejestrZamowien& rejestr)
{
    if (exportRunning())
        return;
    exportRunning() = true;
    // Set up only after the check above, so a refused second call does not clear the running
    // export's flag; from here each return and exception does.
    const auto done = qScopeGuard([] { exportRunning() = false; });

    ui::WaitCursor wait;
    const QString target = programPath(plikRejestru);
    // Only the file itself: a folder of that name is left for the copy to fail on.
    if (QFileInfo(target).isFile() || QFileInfo(target).isSymLink())
        QFile::remove(target);
    if (!office::support().excel) {
        wait.release();
        noExcel();
        return;
    }
    // QFile::copy never overwrites, so an earlier register must already be gone, or the copy fails
    // here.
    if (!QFile::copy(programPath(szablonRejestru), target)) {
        wait.release();
        ui::Okno_Komunikatu(QStringLiteral("Kopiowa nie..."),
                            QStringLiteral("Nie udało się skopiować szablonu rozliczenia do katalogu tymczasowego"),
                            1);
        return;
    }
    // A read-only template gives a read-only copy, which Calc could not store.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);

    // The event loop runs during the fill, so the bar may be destroyed meanwhile; the QPointer
    // then turns null and the later steps skip it.
    QPointer<QProgressBar> bar = owner ? owner->findChild<QProgressBar*>(QStringLiteral("Pasek2")) : nullptr;
    if (bar) {
        // An empty register gives the range 0 to 0, which Qt shows as a busy indicator.
        bar->setRange(0, int(rejestr.wiersze.size()));
        bar->setValue(0);
        bar->show();
    }
    const WynikArkusza wynik = wypelnijArkusz(target, komorkiRejestru(rejestr), [bar](int n) {
        if (bar)
            bar->setValue(n);
    });
    if (bar) {
        bar->setValue(0);
        bar->hide();
    }
    wait.release();
    switch (wynik.stan) {
    case WynikArkusza::Stan::Zapisano:
        shell::openWrittenFile(target, owner);
        return;
    case WynikArkusza::Stan::BrakPakietu:
        // The working copy may be unfilled or half filled here, so it is not left behind.
        QFile::remove(target);
        noExcel();
        return;
    case WynikArkusza::Stan::Blad:
        QFile::remove(target);
        ui::showDefaultError(std::runtime_error(wynik.blad.toStdString()));
        return;
    }
}

} // namespace vorn::budget
