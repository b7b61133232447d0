// LibreOffice headless as the stand-in for Word and Excel: the probe, real conversions, the time limit.
#include "platform/office/conversion.h"
#include "platform/office/office.h"
#include "tests/support/olefile.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn::office;

namespace {

// True only when the file opened and all bytes were taken. The QFile closes on return, so a
// program started afterwards can read or run the file.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A process that still runs (a zombie waits only for its parent to read its status).
bool running(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    // No stat entry means the pid is gone, which counts as not running.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold spaces or a closing one, so the
    // state letter is sought after the last. In "123 (sleep) Z 1" that is index 10, and the state
    // is at 12.
    const qsizetype close = text.lastIndexOf(')');
    // Text without a parenthesis counts as running, so a failed parse cannot pass for an ended
    // process.
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

} // namespace

class TstOffice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program path outlives a single test, so a fake script set by one would otherwise serve
    // the next.
    void init() { setProgram(QString()); }
    void cleanupTestCase() { setProgram(QString()); }

    void probeFindsWriterAndCalc()
    {
        if (program().isEmpty())
            QSKIP("soffice is not installed");
        QElapsedTimer timer;
        timer.start();
        startProbe();
        QVERIFY2(timer.elapsed() < 500, "the probe must not run on the calling thread");
        // The answer is asked for while the probe may still be working. The next check expects
        // support() to return only once the probe is complete.
        const Support s = support();
        QVERIFY(probeFinished());
        QVERIFY(s.word);
        QVERIFY(s.excel);
    }

    void probeWithoutSuite()
    {
        setProgram(QStringLiteral("/nonexistent/soffice"));
        const Support s = support();
        QVERIFY(!s.word);
        QVERIFY(!s.excel);

        // A conversion without the suite fails with a message, and after start() has returned.
        QTemporaryDir dir;
        Conversion conversion;
        QSignalSpy finished(&conversion, &Conversion::finished);
        conversion.start({dir.filePath(QStringLiteral("a.htm")), QStringLiteral("doc:MS Word 97"), dir.path(), {}, 5000});
        // The signal must arrive through the event loop, never from inside start(), so the count
        // is still 0 here.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(5000));
        QVERIFY(!conversion.result().ok);
        QVERIFY(!conversion.result().error.isEmpty());
    }

    void htmlToWord97()
    {
        if (program().isEmpty())
            QSKIP("soffice is not installed");
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("export_report.htm"));
        // The bytes are windows-1250, as the meta tag declares. The letter d is written \x64
        // because a hex escape swallows the hex digits after it, and a plain d would join \xF3.
        QVERIFY(writeFile(input, "<html><head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">"
                                 "</head><body><table><tr><td>\xA3\xF3\x64\x9F</td></tr></table></body></html>\r\n"));
        const Result r = convert({input, QStringLiteral("doc:MS Word 97"), dir.filePath(QStringLiteral("out")), {}});
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.output, dir.filePath(QStringLiteral("out/export_report.doc")));
        // A WordDocument stream exists only in the binary format, so HTML merely renamed to .doc
        // would fail here.
        QVERIFY(vorn::test::oleStreams(r.output).contains(QStringLiteral("WordDocument")));
    }

    void cancelKillsTheConversion()
    {
        if (program().isEmpty())
            QSKIP("soffice is not installed");
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("a.htm"));
        QVERIFY(writeFile(input, "<html><body>x</body></html>"));
        QElapsedTimer timer;
        timer.start();
        int turns = 0;
        // The callback is asked repeatedly during the wait. Calls 1 to 3 return false and the
        // fourth returns true, which cancels.
        const Result r = convert({input, QStringLiteral("doc:MS Word 97"), dir.filePath(QStringLiteral("out")), {}},
                                 [&] { return ++turns > 3; });
        QVERIFY(r.cancelled);
        QVERIFY(!r.ok);
        QVERIFY(!QFile::exists(r.output));
        QVERIFY(timer.elapsed() < 5000);
    }

    void timeLimitKillsAHangingProgram()
    {
        // A program that never finishes, in the place of soffice.
        QTemporaryDir dir;
        const QString hang = dir.filePath(QStringLiteral("soffice"));
        const QString childPid = dir.filePath(QStringLiteral("child.pid"));
        // The shell starts sleep in the background, records its pid and waits. Killing the shell
        // alone would leave the sleep behind.
        QVERIFY(writeFile(hang, "#!/bin/sh\nsleep 60 &\necho $! > \"" + childPid.toUtf8() + "\"\nwait\n"));
        // Without the execute bit the script could not start, and the failure would not be the
        // time limit.
        QFile::setPermissions(hang, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setProgram(hang);
        QElapsedTimer timer;
        timer.start();
        int turns = 0;
        const Result r = convert({dir.filePath(QStringLiteral("a.htm")), QStringLiteral("doc:MS Word 97"),
                                  dir.filePath(QStringLiteral("out")), {}, 700},
                                 [&] {
                                     ++turns;
                                     return false;
                                 });
        QVERIFY(!r.ok);
        QVERIFY(!r.cancelled);
        QCOMPARE(r.error, QStringLiteral("LibreOffice nie zakończył konwersji w wyznaczonym czasie"));
        // Well above the 700 ms limit and far below the 60 s sleep, so returning in time means the
        // program was stopped.
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY2(turns >= 5, "the event loop must keep running while the conversion waits");
        // The whole process group went, the sleeping child included.
        QFile pidFile(childPid);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QByteArray pid = pidFile.readAll().trimmed();
        QVERIFY(!pid.isEmpty());
        // The child is orphaned once its shell dies, so its end is polled for. The 20 s stay below
        // its 60 s sleep, so it cannot pass by ending naturally.
        QTRY_VERIFY_WITH_TIMEOUT(!running(QString::fromLatin1(pid)), 20000);
    }

    void programThatWritesNothingFails()
    {
        // soffice exits 0 also when it wrote nothing: the missing file is the failure.
        QTemporaryDir dir;
        const QString fake = dir.filePath(QStringLiteral("soffice"));
        QVERIFY(writeFile(fake, "#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setProgram(fake);
        // The script exits long before the 10 s limit, so only the missing output can cause the
        // failure.
        const Result r = convert({dir.filePath(QStringLiteral("a.htm")), QStringLiteral("xls:MS Excel 97"),
                                  dir.filePath(QStringLiteral("out")), {}, 10000});
        QVERIFY(!r.ok);
        // The expected name joins the input's base name, a, to the part of the filter before the
        // colon, xls.
        QCOMPARE(r.error, QStringLiteral("LibreOffice nie utworzył pliku a.xls (kod 0)"));
    }
};

QTEST_MAIN(TstOffice)
#include "tst_office.moc"
